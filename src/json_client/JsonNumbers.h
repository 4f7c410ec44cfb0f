#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The number conversions of uJSON. They never depend on the process locale: the
/// decimal separator is always '.', and ',' is never accepted.
namespace ujson::numbers {

/// Decimal integer conversion: an optional sign and decimal digits that fit in 32
/// bits; nothing else (no blanks, no leading '$' or "0x").
bool tryParseInt(std::string_view text, std::int32_t& out) noexcept;

/// Hexadecimal conversion: upper-case the text, drop a leading '$', drop the first
/// two characters when the second one is then 'X', and read the rest as hexadecimal
/// digits whose sum wraps to 32 bits. False for an empty rest or a non-digit.
bool tryParseHex(std::string_view text, std::int32_t& out) noexcept;

/// Floating-point conversion: an optional sign, digits with at most one '.' (at
/// least one digit) and an optional exponent. A magnitude beyond the double range
/// fails; one below it gives zero.
bool tryParseFloat(std::string_view text, double& out) noexcept;

/// Appends the decimal text of `value`.
void appendInt(std::string& out, std::int64_t value);

/// Appends `value` with at most 15 significant digits and no trailing zeros: fixed
/// notation from 1E-5 up to 15 integral digits ("2", "0.5", "0.00001"), otherwise
/// one digit, the fraction and an exponent ("1E20", "1.5E-7"). Zero is "0"; not a
/// number and infinities are "NAN", "INF" and "-INF".
void appendFloat(std::string& out, double value);

/// `value` cut towards zero; false when that is outside the 32-bit range.
bool tryTruncate(double value, std::int32_t& out) noexcept;

/// The text of the conversion error for a text that is not an integer.
std::string invalidInteger(std::string_view text);

/// The text of the conversion error for a text that is not a floating-point number.
std::string invalidFloat(std::string_view text);

} // namespace ujson::numbers
