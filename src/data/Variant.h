#pragma once

#include "platform/Variant.h"

namespace data {

/// A value as a database field or a caller's key gives it: the platform's
/// variant (null, Boolean, integer, float, text, date-time, bytes, nested data).
using Variant = plat::Variant;
using plat::VarIsNull;
using plat::VarToStr;

} // namespace data
