/*
 * Checks, repairs, walks, decodes, encodes and case-folds UTF-8 text. findInvalid and sanitize
 * accept raw bytes and judge them with sequenceLength; the counting, moving, decoding and
 * comparing functions do not validate, so their input must already be well-formed. decode and
 * append convert between bytes and code points, and the text form of foldCase sends each non-ASCII
 * character through decode, the single-character foldCase and append. Folding keeps a character's
 * byte length, which lets equalsIgnoreCase walk both texts with one index.
 */
#include "json_client/Utf8.h"

#include <cstdint>
#include <cstring>

namespace ujson::utf8 {
namespace {

/// Length of the well-formed sequence at `i`, or 0 when it is not well-formed.
std::size_t sequenceLength(std::string_view s, std::size_t i) noexcept
{
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    return 1;
  }
  const std::size_t left = s.size() - i;
  // Tests the bound before reading, so a sequence cut off by the end of the text counts as
  // malformed instead of being read past its end.
  auto cont = [&](std::size_t k) {
    return k < left && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which have a
  // one-byte form.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    return cont(1) ? 2 : 0;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) {
      return 0;
    }
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0)) {
      return 0; // overlong, or a surrogate
    }
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) {
      return 0;
    }
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 >= 0x90)) {
      return 0; // overlong, or above U+10FFFF
    }
    return 4;
  }
  // Reached by a lead byte of 0x80 to 0xC1 or 0xF5 to 0xFF: a stray continuation byte or a byte
  // that starts no valid sequence.
  return 0;
}

bool isContinuation(char c) noexcept
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::size_t findInvalid(std::string_view text) noexcept
{
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // Eight ASCII bytes at a time: packets are mostly ASCII.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      // Tests the top bit of the eight bytes at once. If one is set, the code below steps over a
      // single character and the fast loop is tried again from there.
      if (word & 0x8080808080808080ULL) {
        break;
      }
      i += 8;
    }
    if (i >= n) {
      break;
    }
    const std::size_t len = sequenceLength(text, i);
    if (len == 0) {
      return i;
    }
    i += len;
  }
  return std::string_view::npos;
}

std::string sanitize(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t len = sequenceLength(text, i);
    if (len == 0) {
      append(out, kReplacement);
      // Moves by one byte, not by the length the lead byte promised: E2 82 followed by 'A' gives
      // two replacement characters and keeps the 'A'.
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::size_t countChars(std::string_view text) noexcept
{
  std::size_t count = 0;
  for (char c : text) {
    count += isContinuation(c) ? 0 : 1;
  }
  return count;
}

std::size_t advanceChars(std::string_view text, std::size_t offset, std::size_t chars) noexcept
{
  while (chars > 0 && offset < text.size()) {
    ++offset;
    // The step above may have left a lead byte, so its continuation bytes are skipped to land on
    // the start of the next character.
    while (offset < text.size() && isContinuation(text[offset])) {
      ++offset;
    }
    --chars;
  }
  return offset < text.size() ? offset : text.size();
}

char32_t decode(std::string_view text, std::size_t& offset) noexcept
{
  const auto b0 = static_cast<unsigned char>(text[offset]);
  if (b0 < 0x80) {
    ++offset;
    return b0;
  }
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : 1;
  // The mask keeps the payload bits of the lead byte: 0x1F for one extra byte, 0x0F for two and
  // 0x07 for three.
  char32_t c = b0 & (0x3F >> extra);
  ++offset;
  while (extra-- > 0 && offset < text.size()) {
    c = (c << 6) | (static_cast<unsigned char>(text[offset]) & 0x3F);
    ++offset;
  }
  return c;
}

void append(std::string& out, char32_t c)
{
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    c = kReplacement;
  }
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t foldCase(char32_t c) noexcept
{
  if (c < 0x80) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  }
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
    return c + 32; // Latin-1
  }
  if (c >= 0x100 && c <= 0x17F) { // Latin Extended-A
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
      return c; // their partners have UTF-8 forms of another length
    }
    if (c == 0x178) {
      return 0xFF;
    }
    // In these two runs the capitals have odd code points (0x139 pairs with 0x13A); in the rest of
    // the block they have even ones (0x100 pairs with 0x101).
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper) {
      return (c & 1) ? c + 1 : c;
    }
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
    return c + 32; // Greek
  }
  switch (c) {
    case 0x386:
      return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
      // 0x388 becomes 0x3AD; the accented Greek capitals lie at other distances from their small
      // letters than the plain ones.
      return c + 37;
    case 0x38C:
      return 0x3CC;
    case 0x38E:
    case 0x38F:
      return c + 63;
    default:
      break;
  }
  if (c >= 0x410 && c <= 0x42F) {
    return c + 32; // Cyrillic
  }
  if (c >= 0x400 && c <= 0x40F) {
    return c + 80;
  }
  return c;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept
{
  // Rejecting on size is correct only while foldCase keeps byte lengths; a new pair with forms of
  // unequal length would break this test and the shared index below.
  if (a.size() != b.size()) {
    return false;
  }
  std::size_t i = 0;
  const std::size_t n = a.size();
  while (i < n) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if ((ca | cb) < 0x80) {
      if (ca != cb) {
        const unsigned la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        const unsigned lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (la != lb) {
          return false;
        }
      }
      ++i;
      continue;
    }
    std::size_t ia = i;
    std::size_t ib = i;
    const char32_t da = decode(a, ia);
    const char32_t db = decode(b, ib);
    // Characters of different byte lengths cannot fold to the same one, so unequal end offsets
    // settle the answer before folding.
    if (ia != ib || (da != db && foldCase(da) != foldCase(db))) {
      return false;
    }
    i = ia;
  }
  return true;
}

std::string foldCase(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b));
      ++i;
      continue;
    }
    append(out, foldCase(decode(text, i)));
  }
  return out;
}

} // namespace ujson::utf8
