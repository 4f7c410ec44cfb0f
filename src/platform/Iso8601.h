#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

/// The local time zone's offset from UTC, in minutes east of Greenwich, in force
/// at a local date-time (days since 1899-12-30).
int localUtcOffsetMinutes(double localDays);

/// A local date-time as "yyyy-mm-ddThh:nn:ss.zzz±hh:nn" with the offset in force
/// at that moment.
std::string formatIso8601Local(double localDays);

/// A whole ISO 8601 date-time, "yyyy-mm-ddThh:nn[:ss[.fraction]]" with an
/// optional "Z" or "±hh[:mm]" (or "±hhmm"), as local days since 1899-12-30: an
/// offset or "Z" converts to local time, none means local time already. A date
/// alone counts only with `acceptDateOnly`. nullopt for any other text.
std::optional<double> parseIso8601(std::string_view text, bool acceptDateOnly = false);

} // namespace plat
