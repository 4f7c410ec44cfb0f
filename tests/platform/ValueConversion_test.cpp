/*
 * Checks the conversions between text and numbers, dates and Variant values. The StrTo functions
 * raise EConvertError on bad text unless a default is given, while the TryStrTo ones return an
 * empty result, so the tests dereference only where a value is due. Date texts follow the process
 * settings, here day/month/year, or ISO.
 */
#include "platform/ValueConversion.h"

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueConversion, ParsesIntegersStrictly)
{
  EXPECT_EQ(plat::StrToInt("-12"), -12);
  EXPECT_EQ(plat::StrToInt("+7"), 7);
  EXPECT_EQ(plat::StrToInt64("9000000000"), 9000000000LL);
  // "2147483648" is one above the largest 32-bit int: overflow must raise, not wrap. Blanks around
  // the digits are refused too.
  for (const char* bad : { "", " 1", "1 ", "1.0", "0x10", "2147483648", "+-1", "abc" }) {
    EXPECT_THROW(plat::StrToInt(bad), plat::EConvertError) << bad;
  }
  try {
    plat::StrToInt("abc");
  } catch (const plat::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
  EXPECT_EQ(plat::StrToIntDef("x", 5), 5);
}

TEST(ValueConversion, ParsesFloatsWithTheGivenSeparatorOnly)
{
  EXPECT_DOUBLE_EQ(*plat::TryStrToFloat("1,5", ','), 1.5);
  EXPECT_DOUBLE_EQ(*plat::TryStrToFloat("-2.25", '.'), -2.25);
  // The point is neither skipped nor taken as the end: reading this as 15 or 1 would silently
  // change an amount.
  EXPECT_FALSE(plat::TryStrToFloat("1.5", ','));
  EXPECT_FALSE(plat::TryStrToFloat("1.234,5", ','));
  EXPECT_FALSE(plat::TryStrToFloat("inf", '.'));
  EXPECT_FALSE(plat::TryStrToFloat("", '.'));
}

TEST(ValueConversion, ParsesDatesWithTheProcessSettingsOrIso)
{
  const auto when = [](int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
  };
  EXPECT_EQ(*plat::TryStrToDateTime("07/03/2025 14:05:09"), when(2025, 3, 7, 14, 5, 9));
  EXPECT_EQ(*plat::TryStrToDateTime("07/03/2025"), when(2025, 3, 7));
  EXPECT_EQ(*plat::TryStrToDateTime("2025-03-07 14:05:09.250"),
            plat::encodeDateTime({ 2025, 3, 7, 14, 5, 9, 250 }));
  // A time alone falls on 30 December 1899, day zero of TDateTime.
  EXPECT_EQ(*plat::TryStrToDateTime("14:05"), when(1899, 12, 30, 14, 5));
  EXPECT_FALSE(plat::TryStrToDateTime("31/02/2025"));
  EXPECT_FALSE(plat::TryStrToDateTime("ontem"));
  EXPECT_FALSE(plat::TryStrToDateTime("07/03/2025 25:00"));
}

TEST(ValueConversion, VariantTexts)
{
  using plat::Variant;
  EXPECT_EQ(plat::VarToStr(Variant{}), "");
  EXPECT_EQ(plat::VarToStr(Variant(true)), "True");
  EXPECT_EQ(plat::VarToStr(Variant(std::int64_t{ -7 })), "-7");
  EXPECT_EQ(plat::VarToStr(Variant(3.0)), "3");
  // At midnight the time is left out of the text.
  EXPECT_EQ(plat::VarToStr(Variant(plat::TDateTime{ plat::encodeDateTime({ 2025, 3, 7 }) })),
            "07/03/2025");
  EXPECT_EQ(plat::VarToStr(Variant(plat::Bytes{ 'a', 'b' })), "ab");
  EXPECT_STREQ(plat::VarTypeName(Variant(plat::Bytes{})), "Array of Byte");
  // Unlike TryStrToFloat this takes either separator and ignores outer blanks, but a text with
  // both is still refused.
  EXPECT_EQ(*plat::TryStrToFloatAny(" 1,5 "), 1.5);
  EXPECT_EQ(*plat::TryStrToFloatAny("1.5"), 1.5);
  EXPECT_FALSE(plat::TryStrToFloatAny("1.234,5"));
}

} // namespace
