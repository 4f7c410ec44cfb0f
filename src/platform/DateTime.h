#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

/// A date and time as days since 1899-12-30 with the time of day as the
/// fraction: the storage of the entities' date, time and date-time properties.
/// The three are distinct types so that the mapping can tell them apart.
struct TDateTime
{
  double value = 0.0;
  friend bool operator==(TDateTime, TDateTime) = default;
};
struct TDate
{
  double value = 0.0;
  friend bool operator==(TDate, TDate) = default;
};
struct TTime
{
  double value = 0.0;
  friend bool operator==(TTime, TTime) = default;
};

/// The calendar parts of a date-time value.
struct DateTimeParts
{
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

/// Days since 1899-12-30 of a calendar date and time; throws EConvertError for an
/// impossible date or time.
double encodeDateTime(const DateTimeParts& parts);

/// Calendar parts of days since 1899-12-30, rounded to the millisecond. A negative
/// value counts days backwards while its fraction is still the time of day.
DateTimeParts decodeDateTime(double days);

/// Local calendar parts of a point in time.
DateTimeParts localParts(std::chrono::system_clock::time_point when);

/// The local time of a point in time as days since 1899-12-30.
double toDateTime(std::chrono::system_clock::time_point when);

/// Formats with the tokens yyyy, yy, mm, m, dd, d, hh, h, nn, n, ss, s and zzz
/// (case-insensitive); "mm" right after an hour token means minutes. Text in
/// double or single quotes is copied; every other character stands for itself.
std::string formatDateTime(std::string_view pattern, const DateTimeParts& parts);

/// The same for days since 1899-12-30.
std::string formatDateTime(std::string_view pattern, double days);

} // namespace plat
