/*
 * Converts between calendar parts and a day count from 1899-12-30 whose fraction is the time of
 * day, and prints such values by a token pattern. Encoding checks the ranges first and then joins
 * the day number with the milliseconds of the day; decoding splits the number and turns each half
 * back into parts. A clock time goes through localParts and then encodeDateTime, and a day count
 * to be printed goes through decodeDateTime first. Nothing is kept between calls.
 */
#include "platform/DateTime.h"

#include "platform/Exception.h"

#include <cctype>
#include <cmath>
#include <ctime>

namespace plat {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days from 0000-03-01 based civil calendar (H. Hinnant's algorithm), shifted so
// that 1899-12-30 is day 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
  // The year starts in March here, so January and February belong to the year before and a leap
  // day falls at its end, where it shifts no other month.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Months count from March as 0, so January is 10: 1900-01-01 has doy 306 in year 1899 and comes
  // out as day 2.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 25569;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day)
{
  z += 719468 - 25569;
  // Division truncates toward zero, so a negative count is moved down first to keep doe within 0
  // to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool isLeap(int y)
{
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

std::string pad(int value, int width)
{
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) {
    s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  }
  return s;
}

} // namespace

double encodeDateTime(const DateTimeParts& p)
{
  // The month is tested before daysInMonth runs, because that indexes a table of twelve with it.
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1
      || p.day > daysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0
      || p.minute > 59 || p.second < 0 || p.second > 59 || p.millisecond < 0
      || p.millisecond > 999) {
    throw EConvertError("Invalid argument to date encode");
  }
  const auto days = static_cast<double>(daysFromCivil(p.year, static_cast<unsigned>(p.month),
                                                      static_cast<unsigned>(p.day)));
  const double time =
    ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond;
  // The checks above keep the time at 86,399,999 ms or less, so the fraction stays below one day.
  // 1899-12-29 06:00 is day -1 and gives -1.25.
  const double fraction = time / static_cast<double>(kMsPerDay);
  // Before 1899-12-30 the fraction still counts forward from midnight.
  return days < 0 ? days - fraction : days + fraction;
}

DateTimeParts decodeDateTime(double days)
{
  double whole = std::trunc(days);
  // The sign is dropped because the fraction counts forward on either side of day 0: -1.25 gives
  // 06:00 on 1899-12-29.
  auto ms = static_cast<std::int64_t>(std::llround(std::fabs(days - whole) * kMsPerDay));
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    whole += days < 0 ? -1 : 1;
  }
  DateTimeParts p;
  civilFromDays(static_cast<std::int64_t>(whole), p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3'600'000);
  p.minute = static_cast<int>(ms / 60'000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

DateTimeParts localParts(std::chrono::system_clock::time_point when)
{
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
  auto secs = static_cast<std::time_t>(ms.count() / 1000);
  auto rem = static_cast<int>(ms.count() % 1000);
  // Before 1970 the remainder can be negative: -1 ms gives 0 s and -1, which becomes second -1 and
  // 999 ms.
  if (rem < 0) {
    rem += 1000;
    --secs;
  }
  std::tm tm{};
  localtime_r(&secs, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, rem};
}

double toDateTime(std::chrono::system_clock::time_point when)
{
  return encodeDateTime(localParts(when));
}

std::string formatDateTime(std::string_view pattern, const DateTimeParts& p)
{
  std::string out;
  // Set by an hour token and used up by the next "mm" or "m": "dd/mm hh:mm" prints 03/07 14:05 for
  // 3 July at 14:05.
  bool afterHour = false;
  std::size_t i = 0;
  auto starts = [&](std::string_view token) {
    if (pattern.size() - i < token.size()) {
      return false;
    }
    for (std::size_t k = 0; k < token.size(); ++k) {
      if (std::tolower(static_cast<unsigned char>(pattern[i + k])) != token[k]) {
        return false;
      }
    }
    return true;
  };
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      const auto end = pattern.find(c, i + 1);
      // An unclosed quote runs to the end of the pattern. Quoted text leaves afterHour as it was.
      const auto stop = end == std::string_view::npos ? pattern.size() : end;
      out.append(pattern.substr(i + 1, stop - i - 1));
      i = end == std::string_view::npos ? pattern.size() : end + 1;
      continue;
    }
    // Longer tokens are tried before their shorter forms, or "yyyy" would print as two "yy". A
    // lone "y" matches no token and is copied.
    if (starts("yyyy")) {
      out += pad(p.year, 4);
      i += 4;
    } else if (starts("yy")) {
      out += pad(p.year % 100, 2);
      i += 2;
    } else if (starts("mm")) {
      out += afterHour ? pad(p.minute, 2) : pad(p.month, 2);
      afterHour = false;
      i += 2;
      continue;
    } else if (starts("m")) {
      out += afterHour ? std::to_string(p.minute) : std::to_string(p.month);
      afterHour = false;
      i += 1;
      continue;
    } else if (starts("dd")) {
      out += pad(p.day, 2);
      i += 2;
    } else if (starts("d")) {
      out += std::to_string(p.day);
      i += 1;
    } else if (starts("hh")) {
      out += pad(p.hour, 2);
      i += 2;
      afterHour = true;
      continue;
    } else if (starts("h")) {
      out += std::to_string(p.hour);
      i += 1;
      afterHour = true;
      continue;
    } else if (starts("nn")) {
      out += pad(p.minute, 2);
      i += 2;
    } else if (starts("n")) {
      out += std::to_string(p.minute);
      i += 1;
    } else if (starts("ss")) {
      out += pad(p.second, 2);
      i += 2;
    } else if (starts("s")) {
      out += std::to_string(p.second);
      i += 1;
    } else if (starts("zzz")) {
      out += pad(p.millisecond, 3);
      i += 3;
    } else if (starts("z")) {
      out += std::to_string(p.millisecond);
      i += 1;
    } else {
      out += c;
      ++i;
      // Separators keep an hour token's claim on the next "mm" (hh:mm).
      continue;
    }
    // A year, day, "n", second or millisecond token ends the hour's claim, so in "hh:ss mm" the
    // last part is the month.
    afterHour = false;
  }
  return out;
}

std::string formatDateTime(std::string_view pattern, double days)
{
  return formatDateTime(pattern, decodeDateTime(days));
}

} // namespace plat
