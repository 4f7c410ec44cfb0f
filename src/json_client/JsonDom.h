#pragma once

// Reading and printing the JSON of requests and replies with the platform JSON
// reader and writer (nlohmann::ordered_json), safely for texts that come from
// outside: parsing is linear (members are appended, not looked up, so a key given
// twice keeps both members, in order, and a look-up finds the first), bounded in
// depth, and never throws.

#include "platform/Exception.h"
#include "platform/JsonPath.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace jsondom {

using Json = nlohmann::ordered_json;

/// Deepest nesting of objects and arrays read; a deeper text counts as no JSON.
inline constexpr int kMaxDepth = plat::kMaxJsonDepth;

using BaseException = plat::Exception;

/// A look-up of a member that the packet lacks ("Value 'PER' not found"), or a
/// packet of another shape than the one asked for.
PLAT_DECLARE_EXCEPTION(EJSONException, BaseException);

/// The value of `text`, or nothing when it is empty, is not JSON (strict syntax,
/// UTF-8), or is nested deeper than kMaxDepth.
std::optional<Json> parse(std::string_view text);

/// Compact text (no blanks between tokens); bytes that are not UTF-8 are printed
/// as U+FFFD instead of failing.
std::string compact(const Json& value);

/// The first member of `object` named exactly `name` (case-sensitive), or null;
/// null also when `object` is no object.
const Json* find(const Json& object, std::string_view name);

/// As find, but a member whose value is JSON null counts as absent.
const Json* findNotNull(const Json& object, std::string_view name);

/// The first member named `name`; EJSONException "Value 'name' not found" without one.
const Json& require(const Json& object, std::string_view name);

/// Appends the member `name`: `value` after the others, also when a member of that
/// name exists already. `object` must be an object.
void append(Json& object, std::string name, Json value);

/// The text of a JSON object (or of an array whose first element is an object)
/// with the member `name`: `value` appended to that object; every other byte
/// stays as it came, so numbers keep their written form. `text` must be valid
/// JSON of that shape (EJSONException otherwise).
std::string appendMemberToText(std::string_view text, std::string_view name, const Json& value);

/// Removes the first member named exactly `name`; false when there is none.
bool removeFirst(Json& object, std::string_view name);

/// A value's plain text: a string's own text, the compact text of anything else.
std::string text(const Json& value);

/// A value as a 32-bit integer the way a text is read as one: an integral number,
/// or a string of an optional sign and decimal digits (or "$"/"0x" and hexadecimal
/// digits). Anything else raises plat::EConvertError.
std::int32_t toInt(const Json& value);

/// The same for a text.
std::int32_t toInt(std::string_view text);

/// Whether `text` reads as a 32-bit integer as toInt reads it.
bool tryToInt(std::string_view text, std::int32_t& out) noexcept;

} // namespace jsondom
