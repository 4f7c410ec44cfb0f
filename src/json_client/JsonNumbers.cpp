/*
 * Converts between text and numbers, both integer and floating-point, and builds the two
 * conversion error messages. The functions share no state. The parsers check the whole text and
 * write their result only on success, returning false otherwise. tryParseFloat checks the syntax
 * itself, lets std::from_chars compute the value and uses decimalExponent to tell overflow from
 * underflow. appendFloat takes the digits of std::to_chars apart and lays them out again in fixed
 * or exponent notation.
 */
#include "json_client/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ujson::numbers {
namespace {

bool isDigit(char c) noexcept
{
  return c >= '0' && c <= '9';
}

/// The decimal exponent of the leading digit of a well-formed number text without
/// its sign, or 0 for a zero mantissa. Saturates for absurd exponents.
long long decimalExponent(std::string_view text) noexcept
{
  long long leading = 0; // exponent of the first non-zero digit relative to the text's point
  bool found = false;
  long long intDigits = 0;
  std::size_t i = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (!found && text[i] != '0') {
      found = true;
      intDigits = 0;
    }
    if (found) {
      ++intDigits;
    }
  }
  if (found) {
    leading = intDigits - 1;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    long long position = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      ++position;
      if (!found && text[i] != '0') {
        found = true;
        // The first non-zero digit after the point sets a negative exponent: "0.05e3" finds the 5
        // at position 2, so leading is -2 and the result is -2 + 3 = 1.
        leading = -position;
      }
    }
  }
  if (!found) {
    return 0;
  }
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negative = text[i] == '-';
      ++i;
    }
    for (; i < text.size() && isDigit(text[i]); ++i) {
      if (exponent < 1'000'000'000) {
        exponent = exponent * 10 + (text[i] - '0');
      }
    }
    if (negative) {
      exponent = -exponent;
    }
  }
  return leading + exponent;
}

} // namespace

bool tryParseInt(std::string_view text, std::int32_t& out) noexcept
{
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) {
    return false;
  }
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
    if (digit > 9) {
      return false;
    }
    value = value * 10 + digit;
    // The limit is one above the largest int32 because the sign is applied later: "-2147483648"
    // must get through here, while "2147483648" is turned down by the check after the loop.
    // Stopping here also keeps value far from the int64 limit, however long the text is.
    if (value > 2147483648LL) {
      return false;
    }
  }
  if (negative) {
    value = -value;
  }
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

bool tryParseHex(std::string_view text, std::int32_t& out) noexcept
{
  if (!text.empty() && text[0] == '$') {
    text.remove_prefix(1);
  }
  // Only the second character is tested, so the one before the x may be anything. "$0x1F" loses
  // "$" and then "0x", leaving "1F", which gives 31.
  if (text.size() >= 2 && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  if (text.empty()) {
    return false;
  }
  std::uint32_t sum = 0;
  std::uint32_t weight = 1;
  for (std::size_t k = text.size(); k-- > 0;) {
    const char c = text[k];
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return false;
    }
    sum += digit * weight; // wraps: digits beyond the eighth add nothing
    weight *= 16;
  }
  // The 32 bits are taken over as two's complement, so "FFFFFFFF" gives -1 and "80000000" the
  // lowest int32.
  out = static_cast<std::int32_t>(sum);
  return true;
}

bool tryParseFloat(std::string_view text, double& out) noexcept
{
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // std::from_chars accepts no leading '+', so the number is handed over without its sign, which
  // is put back at the end.
  const std::size_t start = i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    std::size_t expDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      ++expDigits;
    }
    if (expDigits == 0) {
      return false;
    }
  }
  if (i != text.size()) {
    return false;
  }
  const std::string_view unsignedText = text.substr(start);
  double value = 0.0;
  const auto result =
    std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
  // from_chars reports this error for numbers too large and too small alike. The decimal exponent
  // decides: "1e400" gives 400 and fails, "1e-400" gives -400 and becomes zero.
  if (result.ec == std::errc::result_out_of_range) {
    if (decimalExponent(unsignedText) >= 0) {
      return false; // beyond the largest double
    }
    value = 0.0;
  } else if (result.ec != std::errc() || result.ptr != unsignedText.data() + unsignedText.size()) {
    return false;
  }
  out = negative ? -value : value;
  return true;
}

void appendInt(std::string& out, std::int64_t value)
{
  char buf[24];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

void appendFloat(std::string& out, double value)
{
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  if (value == 0.0) {
    out += '0';
    return;
  }
  // "d.dddde+x": the significant digits and the exponent. The shortest form that
  // reads back is the 15-digit rounding whenever it has at most 15 digits (a
  // double's rounding error is below half a unit of the 15th digit), and it is
  // much cheaper to produce; longer ones, and subnormal numbers (whose rounding
  // error is larger), are rounded to 15 digits.
  char buf[40];
  auto result =
    std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  // Rounded to 15 digits the largest doubles would pass the largest double and no
  // longer read back: they keep the digits they need.
  const bool tooLarge = std::fabs(value) >= 1.797693134862315e308;
  // With 15 digits the 'e' stands at index 16, after one digit, the point and 14 more, so a larger
  // index means more than 15 digits. Precision 14 counts the digits after the point, giving 15 in
  // total.
  if ((text.find('e') > 16 && !tooLarge) || std::fabs(value) < std::numeric_limits<double>::min()) {
    result =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    text = std::string_view(buf, static_cast<std::size_t>(result.ptr - buf));
  }
  char digits[20];
  int count = 0;
  std::size_t p = 0;
  for (; p < text.size() && text[p] != 'e'; ++p) {
    if (text[p] != '.') {
      digits[count++] = text[p];
    }
  }
  int exponent = 0;
  std::size_t e = p + 1;
  if (e < text.size() && text[e] == '+') {
    ++e; // from_chars reads a '-' but no '+'
  }
  std::from_chars(text.data() + e, text.data() + text.size(), exponent);
  // Rounding can leave zeros at the end: 0.1 + 0.2 becomes 3.00000000000000e-01, and cutting that
  // down to the single digit 3 gives "0.3".
  while (count > 1 && digits[count - 1] == '0') {
    --count;
  }
  if (value < 0) {
    out += '-';
  }
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      // The point falls after exponent + 1 digits, with zeros standing in for missing ones: 1234.5
      // has digits 12345 and exponent 3, while 1200 has digits 12 and gets two zeros.
      const int integral = exponent + 1;
      for (int k = 0; k < integral; ++k) {
        out += k < count ? digits[k] : '0';
      }
      if (count > integral) {
        out += '.';
        out.append(digits + integral, static_cast<std::size_t>(count - integral));
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out.append(digits, static_cast<std::size_t>(count));
    }
    return;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  out += 'E';
  appendInt(out, exponent);
}

bool tryTruncate(double value, std::int32_t& out) noexcept
{
  // Both bounds are exclusive, since truncation drops the fraction: 2147483647.9 still gives
  // 2147483647. The negated form also turns away NaN, which fails both comparisons. The test must
  // come before the cast, which is undefined for a value out of range.
  if (!(value > -2147483649.0 && value < 2147483648.0)) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

std::string invalidInteger(std::string_view text)
{
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value";
  return message;
}

std::string invalidFloat(std::string_view text)
{
  std::string message = "'";
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

} // namespace ujson::numbers
