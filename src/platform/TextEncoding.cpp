#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <stdexcept>

namespace plat {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr char kHexDigits[] = "0123456789abcdef";

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves
// undefined, which are read as the C1 control of the same number.
constexpr std::array<char32_t, 32> kCp1252High = {
  0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
  0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t cp1252ToUnicode(unsigned char b)
{
  if (b >= 0x80 && b <= 0x9F) {
    const char32_t mapped = kCp1252High[b - 0x80];
    return mapped != 0 ? mapped : b;
  }
  return b;
}

// Windows-1252 byte of a code point, or -1 when the code page has none.
int unicodeToCp1252(char32_t cp)
{
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    return static_cast<int>(cp);
  }
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == cp || (kCp1252High[i] == 0 && cp == 0x80 + i)) {
      return static_cast<int>(0x80 + i);
    }
  }
  return -1;
}

// Decodes one UTF-8 sequence at `pos`; returns its length, or 0 when ill-formed
// (the caller then takes one byte as U+FFFD).
std::size_t decodeOne(std::string_view s, std::size_t pos, char32_t& cp)
{
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (pos + len > s.size()) {
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[pos + k]);
    if ((b & 0xC0) != 0x80) {
      return 0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return len;
}

std::string decodeUtf16(std::string_view bytes, bool littleEndian)
{
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b));
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    char32_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const char32_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      u = kReplacement;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      u = kReplacement;
    }
    appendUtf8(out, u);
  }
  if (i < bytes.size()) {
    appendUtf8(out, kReplacement); // an odd trailing byte
  }
  return out;
}

void appendUtf16(std::string& out, char32_t unit, bool littleEndian)
{
  const auto hi = static_cast<char>((unit >> 8) & 0xFF);
  const auto lo = static_cast<char>(unit & 0xFF);
  if (littleEndian) {
    out += lo;
    out += hi;
  } else {
    out += hi;
    out += lo;
  }
}

std::string encodeUtf16(std::string_view text, bool littleEndian)
{
  std::string out;
  out.reserve(text.size() * 2 + 2);
  appendUtf16(out, 0xFEFF, littleEndian);
  for (const char32_t cp : toUtf32(text)) {
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      appendUtf16(out, 0xD800 + (v >> 10), littleEndian);
      appendUtf16(out, 0xDC00 + (v & 0x3FF), littleEndian);
    } else {
      appendUtf16(out, cp, littleEndian);
    }
  }
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
  return s.substr(0, prefix.size()) == prefix;
}

// "\u" and four hex digits: one UTF-16 unit as a JSON string writes it.
void appendJsonEscape(std::string& out, char32_t unit)
{
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += kHexDigits[(unit >> shift) & 0xF];
  }
}

// A code point as a JSON string escapes it: "\uXXXX", beyond the Basic
// Multilingual Plane as its surrogate pair.
void appendJsonEscapes(std::string& out, char32_t cp)
{
  if (cp >= 0x10000) {
    appendJsonEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
    appendJsonEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    appendJsonEscape(out, cp);
  }
}

// SHA-256 of `bytes` as 64 lowercase hex digits.
std::string sha256Hex(std::string_view bytes)
{
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 unavailable");
  }
  std::string hex;
  hex.reserve(2 * size);
  for (unsigned int k = 0; k < size; ++k) {
    hex += kHexDigits[digest[k] >> 4];
    hex += kHexDigits[digest[k] & 0xF];
  }
  return hex;
}

// Where the first character of `text` that `charset` cannot hold (or an
// ill-formed byte) stands; the size when there is none.
std::size_t firstUnheld(std::string_view text, DatabaseCharset charset)
{
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(text, i, cp);
    if (len == 0 || !databaseHolds(charset, cp)) {
      break;
    }
    i += len;
  }
  return i;
}

// Appends `text` from `from` on, with `replace(out, cp)` in place of each
// character that `charset` cannot hold; an ill-formed byte counts as U+FFFD,
// which no single-byte charset holds.
template<typename Replace>
void appendHeld(std::string& out,
                std::string_view text,
                std::size_t from,
                DatabaseCharset charset,
                Replace replace)
{
  std::size_t i = from;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(text, i, cp);
    if (len != 0 && databaseHolds(charset, cp)) {
      out.append(text.substr(i, len));
    } else {
      replace(out, len == 0 ? kReplacement : cp);
    }
    i += len == 0 ? 1 : len;
  }
}

} // namespace

void appendUtf8(std::string& out, char32_t cp)
{
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isValidUtf8(std::string_view bytes)
{
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t len = decodeOne(bytes, i, cp);
    if (len == 0) {
      return false;
    }
    i += len;
  }
  return true;
}

std::string sanitizeUtf8(std::string_view bytes)
{
  std::size_t i = 0;
  // Fast path: most texts are clean, and then the copy is the only work.
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0) {
      break;
    }
    if (b < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t len = decodeOne(bytes, i, cp);
    if (len == 0) {
      break;
    }
    i += len;
  }
  std::string out(bytes.substr(0, i));
  if (i == bytes.size()) {
    return out;
  }
  while (i < bytes.size()) {
    char32_t cp = 0;
    const std::size_t len = bytes[i] == '\0' ? 0 : decodeOne(bytes, i, cp);
    if (len == 0) {
      appendUtf8(out, kReplacement);
      ++i;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::u32string toUtf32(std::string_view utf8)
{
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(utf8, i, cp);
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      out += cp;
      i += len;
    }
  }
  return out;
}

std::string toUtf8(std::u32string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (const char32_t cp : text) {
    appendUtf8(out, cp);
  }
  return out;
}

std::size_t utf8Length(std::string_view utf8)
{
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(utf8, i, cp);
    i += len == 0 ? 1 : len;
    ++n;
  }
  return n;
}

DecodedText decodeText(std::string_view bytes)
{
  if (startsWith(bytes, "\xEF\xBB\xBF")) {
    return { sanitizeUtf8(bytes.substr(3)), TextEncoding::Utf8Bom };
  }
  if (startsWith(bytes, "\xFF\xFE")) {
    return { decodeUtf16(bytes.substr(2), true), TextEncoding::Utf16LeBom };
  }
  if (startsWith(bytes, "\xFE\xFF")) {
    return { decodeUtf16(bytes.substr(2), false), TextEncoding::Utf16BeBom };
  }
  if (isValidUtf8(bytes)) {
    return { std::string(bytes), TextEncoding::Utf8 };
  }
  return { windows1252ToUtf8(bytes), TextEncoding::Windows1252 };
}

std::string windows1252ToUtf8(std::string_view bytes)
{
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
  }
  return out;
}

bool fitsWindows1252(std::string_view text)
{
  for (const char32_t cp : toUtf32(text)) {
    if (unicodeToCp1252(cp) < 0) {
      return false;
    }
  }
  return true;
}

std::string encodeText(std::string_view text, TextEncoding encoding)
{
  switch (encoding) {
    case TextEncoding::Utf8:
      return std::string(text);
    case TextEncoding::Utf8Bom:
      return "\xEF\xBB\xBF" + std::string(text);
    case TextEncoding::Utf16LeBom:
      return encodeUtf16(text, true);
    case TextEncoding::Utf16BeBom:
      return encodeUtf16(text, false);
    case TextEncoding::Windows1252: {
      std::string out;
      out.reserve(text.size());
      for (const char32_t cp : toUtf32(text)) {
        const int b = unicodeToCp1252(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
      }
      return out;
    }
  }
  return std::string(text);
}

DatabaseCharset databaseCharset(std::string_view serverEncoding)
{
  if (serverEncoding == "UTF8" || serverEncoding == "SQL_ASCII") {
    return DatabaseCharset::Unicode;
  }
  if (serverEncoding == "WIN1252") {
    return DatabaseCharset::Windows1252;
  }
  if (serverEncoding == "LATIN1") {
    return DatabaseCharset::Latin1;
  }
  return DatabaseCharset::Ascii;
}

bool databaseHolds(DatabaseCharset charset, char32_t cp)
{
  if (cp == 0) {
    return false; // no server encoding stores NUL in a text
  }
  switch (charset) {
    case DatabaseCharset::Unicode:
      return true;
    case DatabaseCharset::Windows1252:
      // Unlike a Windows file, the server maps no C1 control, not even to
      // the five bytes the code page leaves undefined.
      return (cp < 0x80 || cp > 0x9F) && unicodeToCp1252(cp) >= 0;
    case DatabaseCharset::Latin1:
      return cp <= 0xFF;
    case DatabaseCharset::Ascii:
      return cp < 0x80;
  }
  return false;
}

std::string toDatabaseText(std::string_view text, DatabaseCharset charset)
{
  const std::size_t first = firstUnheld(text, charset);
  std::string out(text.substr(0, first));
  if (first == text.size()) {
    return out;
  }
  out.reserve(text.size());
  appendHeld(out, text, first, charset, [](std::string& o, char32_t) { o += '?'; });
  return out;
}

std::string toDatabaseId(std::string_view text, DatabaseCharset charset, std::size_t width)
{
  if (width < kDatabaseIdTailLength) {
    throw std::invalid_argument("toDatabaseId: a column of " + std::to_string(width) +
                                " characters cannot hold a long id's tail");
  }
  const auto held = [&](std::size_t at) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(text, at, cp);
    return len != 0 && databaseHolds(charset, cp);
  };
  // A backslash is its own character unless what follows it in the form
  // would read as an escape: "u", another backslash, or an escaped character.
  const auto guarded = [&](std::size_t next) {
    return next < text.size() && (text[next] == 'u' || text[next] == '\\' || !held(next));
  };
  // What a long id keeps: the form of its first characters, within the room
  // the tail leaves, never ending in a lone backslash.
  const std::size_t room = width - kDatabaseIdTailLength;
  std::size_t kept = 0;
  std::size_t length = 0; // characters of the form so far
  std::string out;
  out.reserve(std::min(text.size(), width));
  std::size_t i = 0;
  while (i < text.size() && length <= width) {
    char32_t cp = 0;
    std::size_t len = decodeOne(text, i, cp);
    if (len == 0) {
      cp = kReplacement;
      len = 1;
    }
    bool loneBackslash = false;
    if (!databaseHolds(charset, cp)) {
      const std::size_t before = out.size();
      appendJsonEscapes(out, cp);
      length += out.size() - before; // ASCII
    } else if (cp == U'\\' && guarded(i + 1)) {
      out += "\\\\";
      length += 2;
    } else {
      out.append(text.substr(i, len));
      loneBackslash = cp == U'\\';
      ++length;
    }
    if (length <= room && !loneBackslash) {
      kept = out.size();
    }
    i += len;
  }
  if (length <= width) {
    return out;
  }
  out.resize(kept);
  out += "\\u#";
  out += sha256Hex(text).substr(0, kDatabaseIdTailLength - 3);
  return out;
}

std::string utf8Prefix(std::string_view text, std::size_t n)
{
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < text.size(); ++k) {
    char32_t cp = 0;
    const std::size_t len = decodeOne(text, i, cp);
    i += len == 0 ? 1 : len;
  }
  return std::string(text.substr(0, i));
}

std::string toDatabaseJson(std::string_view json, DatabaseCharset charset)
{
  const std::size_t first = firstUnheld(json, charset);
  if (first == json.size() || !nlohmann::json::accept(json.begin(), json.end())) {
    return std::string(json);
  }
  // Valid JSON is well-formed UTF-8 and holds characters beyond ASCII only
  // inside strings, where an escape stands for the same character. Every
  // server encoding holds ASCII.
  std::string out(json.substr(0, first));
  out.reserve(json.size() + 32);
  appendHeld(out, json, first, charset, appendJsonEscapes);
  return out;
}

char32_t foldLatin1(char32_t cp)
{
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) {
    return cp + 0x20;
  }
  return cp;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t ca = 0;
    char32_t cb = 0;
    std::size_t la = decodeOne(a, i, ca);
    std::size_t lb = decodeOne(b, j, cb);
    if (la == 0) {
      ca = 0x110000 + static_cast<unsigned char>(a[i]); // a raw byte equals only itself
      la = 1;
    }
    if (lb == 0) {
      cb = 0x110000 + static_cast<unsigned char>(b[j]);
      lb = 1;
    }
    if (foldLatin1(ca) != foldLatin1(cb)) {
      return false;
    }
    i += la;
    j += lb;
  }
  return i == a.size() && j == b.size();
}

std::string_view trimView(std::string_view text)
{
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') {
    ++begin;
  }
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') {
    --end;
  }
  return text.substr(begin, end - begin);
}

std::string trim(std::string_view text)
{
  return std::string(trimView(text));
}

} // namespace plat
