#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <string>
#include <variant>

namespace data {

/// A value as a database field or a caller's key gives it: null, Boolean,
/// integer, float, text or date-time.
using Variant =
  std::variant<std::monostate, bool, std::int64_t, double, std::string, plat::TDateTime>;

inline bool VarIsNull(const Variant& v)
{
  return std::holds_alternative<std::monostate>(v);
}

/// The text of a value: "" for null, "True"/"False", decimal integers, floats
/// in the general format with ".", date-times as "dd/mm/yyyy hh:nn:ss" (the
/// date alone at midnight) with the process's separators.
std::string VarToStr(const Variant& v);

} // namespace data
