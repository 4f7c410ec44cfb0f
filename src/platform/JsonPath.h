#pragma once

// The JSON reader with dotted paths: a value is found by its member names
// joined by "." ("mvpJsSaleData.sale.orders"), from an object or from an
// element of an array. A read is required (a missing member raises
// "Value '<path>' not found") or optional with a default (a missing member or
// a JSON null gives the default). A value of another type than the one asked
// for raises EConvertError naming the path; texts are never guessed into
// numbers and numbers never cut to fit.
//
//   const plat::Json t = plat::parseJsonObject(body);
//   std::string id = plat::readString(t, "mvpJsSaleData.transactionId");
//   std::int32_t km = plat::readInt32(t, "mvpJsSaleData.vehicleData.odometer", 0);

#include "platform/Exception.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace plat {

/// JSON values keep their members in the order they came in.
using Json = nlohmann::ordered_json;

/// A text that is not JSON (or not the JSON value asked for), or a required
/// member that is missing ("Value 'a.b' not found").
PLAT_DECLARE_EXCEPTION(EJsonError, Exception);

/// Deepest nesting of objects and arrays that any JSON read from outside may
/// have; deeper texts are refused before they can exhaust the stack of a
/// printer or a walk over them.
inline constexpr int kMaxJsonDepth = 512;

/// Parses `text`; throws EJsonError with the position of the fault for a text
/// that is not JSON (ill-formed UTF-8 included) or is nested deeper than
/// kMaxJsonDepth.
Json parseJson(std::string_view text);

/// The same, and the value must be an object; throws EJsonError otherwise.
Json parseJsonObject(std::string_view text);

/// Compact JSON text of `value`, UTF-8 unchanged.
std::string toJsonText(const Json& value);

/// The value at `path`, nullptr when a member on the way is missing or a value
/// on the way is not an object. An empty path is `root` itself.
const Json* findPath(const Json& root, std::string_view path);

// Required reads: EJsonError "Value '<path>' not found" for a missing member;
// EConvertError for a value of another type (a null included).

/// A string; a number also reads as its JSON text ("7" for 7).
std::string readString(const Json& root, std::string_view path);
/// An integral number from -2147483648 to 2147483647 (12.0 counts as 12).
std::int32_t readInt32(const Json& root, std::string_view path);
/// A number.
double readDouble(const Json& root, std::string_view path);
/// An array.
const Json& readArray(const Json& root, std::string_view path);

// Optional reads: a missing member or a null gives the default; a value of
// another type throws EConvertError.

std::string readString(const Json& root, std::string_view path, std::string_view padrao);
std::int32_t readInt32(const Json& root, std::string_view path, std::int32_t padrao);
double readDouble(const Json& root, std::string_view path, double padrao);
/// The array, nullptr when it is missing or null.
const Json* readOptionalArray(const Json& root, std::string_view path);

} // namespace plat
