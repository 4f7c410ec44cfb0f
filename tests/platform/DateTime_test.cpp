/*
 * Checks the conversion between calendar parts and a day count in which 1899-12-30 is zero, and
 * the patterns that turn a date into text.
 */
#include "platform/DateTime.h"

#include "platform/Exception.h"

#include <cmath>
#include <gtest/gtest.h>

using plat::DateTimeParts;

TEST(DateTime, EncodesAndDecodesAroundTheEpochOfTheStorage)
{
  struct Case
  {
    DateTimeParts parts;
    double days;
  };
  // Noon on 1900-01-01 is two days and a half after zero. Before zero the fraction still counts
  // forward from midnight: 06:00 on 1899-12-29 is -1.25 and not -0.75.
  const Case cases[] = {
    {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
    {{1900, 1, 1, 12, 0, 0, 0}, 2.5},
    {{2026, 12, 17, 6, 0, 0, 0}, 46373.25},
    {{1899, 12, 29, 6, 0, 0, 0}, -1.25},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(plat::encodeDateTime(c.parts), c.days);
    const auto back = plat::decodeDateTime(c.days);
    EXPECT_EQ(plat::formatDateTime("yyyy-mm-dd hh:nn:ss.zzz", back),
              plat::formatDateTime("yyyy-mm-dd hh:nn:ss.zzz", c.parts));
  }
  EXPECT_THROW(plat::encodeDateTime({2026, 2, 29, 0, 0, 0, 0}), plat::EConvertError);
  // A time that rounds up to midnight belongs to the next day: "24:00:00" is no time.
  EXPECT_EQ(plat::formatDateTime("yyyy-mm-dd hh:nn:ss.zzz", std::nextafter(1.0, 0.0)),
            "1899-12-31 00:00:00.000");
}

TEST(DateTime, FormatsWithTheTokensOfTheStoredPatterns)
{
  const DateTimeParts p{2026, 3, 7, 9, 5, 4, 7};
  EXPECT_EQ(plat::formatDateTime("yyyy-mm-dd hh:nn:ss.zzz", p), "2026-03-07 09:05:04.007");
  // Here mm is the month after a day and the minutes after hh.
  EXPECT_EQ(plat::formatDateTime("DD/MM/YYYY hh:mm:ss", p), "07/03/2026 09:05:04");
  EXPECT_EQ(plat::formatDateTime("hh:mm:ss", p), "09:05:04");
  EXPECT_EQ(plat::formatDateTime("'quoted dd' yyyy", p), "quoted dd 2026");
}
