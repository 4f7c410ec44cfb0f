/*
 * Converts between local date-times, held as days since 1899-12-30, and ISO 8601 text. Formatting
 * asks the C library for the zone offset in force and appends it. Parsing walks fixed positions
 * and, when an offset is present, goes through Unix seconds in UTC and back to local calendar
 * fields. Both directions rest on the process's time zone.
 */
#include "platform/Iso8601.h"

#include "platform/DateTime.h"
#include "platform/Exception.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace plat {

namespace {

constexpr double kUnixEpochDays = 25569.0; // 1970-01-01 counted from 1899-12-30

// The bounds test comes before the indexing, so callers may ask for digits past the end.
bool digits(std::string_view s, std::size_t pos, std::size_t n, int& out)
{
  if (pos + n > s.size()) {
    return false;
  }
  out = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') {
      return false;
    }
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// Turns a refusal by encodeDateTime into an empty result, so parsing reports it like other bad
// text.
std::optional<double> encode(const DateTimeParts& p)
{
  try {
    return encodeDateTime(p);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

/// Seconds since 1970 of a date-time given as days since 1899-12-30 that holds
/// whole seconds.
std::int64_t unixSeconds(double wholeSecondDays)
{
  // Rounds because many seconds have no exact binary day fraction; 25569.5 gives 43200.
  return std::llround((wholeSecondDays - kUnixEpochDays) * 86400.0);
}

} // namespace

int localUtcOffsetMinutes(double localDays)
{
  const DateTimeParts p = decodeDateTime(localDays);
  std::tm tm{};
  tm.tm_year = p.year - 1900;
  tm.tm_mon = p.month - 1;
  tm.tm_mday = p.day;
  tm.tm_hour = p.hour;
  tm.tm_min = p.minute;
  tm.tm_sec = p.second;
  // A negative value makes mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::string formatIso8601Local(double localDays)
{
  const int offset = localUtcOffsetMinutes(localDays);
  // The sign is printed apart, so -210 minutes becomes -03:30.
  const int a = offset < 0 ? -offset : offset;
  char zone[32];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', a / 60, a % 60);
  return formatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz", localDays) + zone;
}

std::optional<double> parseIso8601(std::string_view s, bool acceptDateOnly)
{
  DateTimeParts p;
  if (!digits(s, 0, 4, p.year) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, p.month) ||
      s[7] != '-' || !digits(s, 8, 2, p.day)) {
    return std::nullopt;
  }
  if (s.size() == 10) {
    return acceptDateOnly ? encode(p) : std::nullopt;
  }
  if (s[10] != 'T' || !digits(s, 11, 2, p.hour) || s.size() < 16 || s[13] != ':' ||
      !digits(s, 14, 2, p.minute)) {
    return std::nullopt;
  }
  std::size_t i = 16;
  if (i < s.size() && s[i] == ':') {
    if (!digits(s, i + 1, 2, p.second)) {
      return std::nullopt;
    }
    i += 3;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
      ++i;
      const std::size_t start = i;
      int ms = 0;
      // Weights run 100, 10, 1, then 0: ".5" gives 500 ms, and digits after the third are read but
      // dropped.
      int scale = 100;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ms += (s[i] - '0') * scale;
        scale /= 10;
        ++i;
      }
      if (i == start) {
        return std::nullopt;
      }
      p.millisecond = ms;
    }
  }
  // Also guarantees that encode(whole) below has a value, as only the milliseconds differ.
  const auto local = encode(p);
  if (!local) {
    return std::nullopt;
  }
  if (i == s.size()) {
    return local; // no offset: local time already
  }
  int offsetMinutes = 0;
  if (s[i] == 'Z' && i + 1 == s.size()) {
    offsetMinutes = 0;
  } else if (s[i] == '+' || s[i] == '-') {
    int hh = 0;
    int mm = 0;
    const std::string_view zone = s.substr(i + 1);
    if (!digits(zone, 0, 2, hh)) {
      return std::nullopt;
    }
    // The conditions themselves fill mm: "+05:30" and "+0530" give 30, "+05" leaves 0.
    if (zone.size() == 5 && zone[2] == ':' && digits(zone, 3, 2, mm)) {
    } else if (zone.size() == 4 && digits(zone, 2, 2, mm)) {
    } else if (zone.size() != 2) {
      return std::nullopt;
    }
    if (hh > 23 || mm > 59) {
      return std::nullopt;
    }
    offsetMinutes = (hh * 60 + mm) * (s[i] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  // The moment in UTC, then the local clock at that moment.
  DateTimeParts whole = p;
  // unixSeconds needs whole seconds; the milliseconds return through q.
  whole.millisecond = 0;
  // 12:00-03:00 has offset -180, and subtracting it adds 10800 seconds, giving 15:00 UTC.
  const std::int64_t seconds =
    unixSeconds(*encode(whole)) - static_cast<std::int64_t>(offsetMinutes) * 60;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) {
    return std::nullopt;
  }
  DateTimeParts q{ tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                   p.millisecond };
  return encode(q);
}

} // namespace plat
