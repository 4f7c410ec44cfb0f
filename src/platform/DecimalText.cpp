#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace plat {
namespace {

// Every power of ten a double holds exactly that these paths use.
constexpr double kPowers[] = { 1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

int digitCount(std::uint64_t n)
{
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

} // namespace

// Its digits make an integer that a double holds exactly, and so does the power
// of ten below it, so the one division is rounded correctly.
bool parsePlainDecimal(const char* text, double& out)
{
  const bool negative = *text == '-';
  const char* p = text + (negative ? 1 : 0);
  const char* start = p;
  std::uint64_t digits = 0; // wraps only past 15 digits, which are refused below
  for (; isDigit(*p); ++p) {
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  const auto whole = p - start;
  decltype(p - start) fraction = 0;
  if (*p == '.') {
    const char* point = ++p;
    for (; isDigit(*p); ++p) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    fraction = p - point;
    if (fraction == 0) {
      return false;
    }
  }
  if (*p != '\0' || whole == 0 || whole + fraction > 15) {
    return false;
  }
  const double value = static_cast<double>(digits) / kPowers[fraction];
  out = negative ? -value : value;
  return true;
}

// A value that is some integer m of at most 15 digits over 10^k reads back from
// the text of m with k decimals; the least such k gives the fewest digits, and
// no text of other digits reads back (two decimals of 15 digits lie more than a
// unit of the last place apart). The text is then the shorter of its "%f" and
// "%e" forms, "%f" on a tie, as the standard asks.
char* writeShortest(char* first, char* last, double value)
{
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15)) { // also NaN
    return std::to_chars(first, last, value).ptr;
  }
  int k = 0;
  double scaled = magnitude;
  for (; k <= 15; ++k) {
    scaled = std::nearbyint(magnitude * kPowers[k]);
    if (scaled < 1e15 && scaled / kPowers[k] == magnitude) {
      break;
    }
  }
  if (k > 15 || scaled >= 1e15) {
    return std::to_chars(first, last, value).ptr;
  }
  auto m = static_cast<std::uint64_t>(scaled);
  char* out = first;
  if (std::signbit(value)) {
    *out++ = '-';
  }
  if (m == 0) {
    *out++ = '0';
    return out;
  }
  char digits[20];
  const int count = digitCount(m);
  for (int i = count - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  int significant = count; // without the zeros at the end
  while (digits[significant - 1] == '0') {
    --significant;
  }
  const int exponent = count - 1 - k; // of the first digit
  const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
  const int fixedLength = (exponent >= 0 ? exponent + 1 : 1) + (k > 0 ? 1 + k : 0);
  const int scientificLength = 1 + (significant > 1 ? significant : 0) + 2 + exponentDigits;
  if (fixedLength <= scientificLength) {
    if (exponent < 0) {
      *out++ = '0';
      *out++ = '.';
      for (int i = 0; i < -exponent - 1; ++i) {
        *out++ = '0';
      }
      std::memcpy(out, digits, static_cast<std::size_t>(count));
      return out + count;
    }
    const int whole = exponent + 1;
    std::memcpy(out, digits, static_cast<std::size_t>(whole));
    out += whole;
    if (k > 0) {
      *out++ = '.';
      std::memcpy(out, digits + whole, static_cast<std::size_t>(count - whole));
      out += count - whole;
    }
    return out;
  }
  *out++ = digits[0];
  if (significant > 1) {
    *out++ = '.';
    std::memcpy(out, digits + 1, static_cast<std::size_t>(significant - 1));
    out += significant - 1;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int e = std::abs(exponent);
  if (exponentDigits == 3) {
    *out++ = static_cast<char>('0' + e / 100);
  }
  *out++ = static_cast<char>('0' + e / 10 % 10);
  *out++ = static_cast<char>('0' + e % 10);
  return out;
}

} // namespace plat
