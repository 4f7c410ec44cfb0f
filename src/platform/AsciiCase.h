#pragma once

#include <algorithm>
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

} // namespace plat
