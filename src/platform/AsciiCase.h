#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace plat {

/// Lower case of an ASCII letter; every other byte unchanged, whatever the locale.
constexpr char asciiLower(char c) noexcept
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Equality ignoring the case of ASCII letters only (header and parameter names).
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciiLower(x) == asciiLower(y);
         });
}

/// Upper case of an ASCII letter; every other byte unchanged.
constexpr char asciiUpper(char c) noexcept
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with its ASCII letters in lower case (other bytes unchanged).
inline std::string toLowerAscii(std::string_view text)
{
  std::string out(text);
  for (char& c : out) {
    c = asciiLower(c);
  }
  return out;
}

/// The text with its ASCII letters in upper case (other bytes unchanged).
inline std::string toUpperAscii(std::string_view text)
{
  std::string out(text);
  for (char& c : out) {
    c = asciiUpper(c);
  }
  return out;
}

} // namespace plat
