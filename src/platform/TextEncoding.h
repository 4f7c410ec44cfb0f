#pragma once

#include <string>
#include <string_view>

namespace plat {

/// How the bytes of a text file are written.
enum class TextEncoding
{
  Utf8,        ///< UTF-8 without byte-order mark
  Utf8Bom,     ///< UTF-8 with byte-order mark
  Utf16LeBom,  ///< UTF-16 little-endian with byte-order mark
  Utf16BeBom,  ///< UTF-16 big-endian with byte-order mark
  Windows1252, ///< the Windows "ANSI" code page of the stations' older files
};

/// A text file's content as UTF-8 together with the encoding it was read in.
struct DecodedText
{
  std::string text;
  TextEncoding encoding = TextEncoding::Utf8;
};

/// Reads the bytes of a text file: a byte-order mark decides UTF-8 or UTF-16;
/// without one, valid UTF-8 is taken as it is and anything else as Windows-1252.
/// Never fails: broken UTF-16 comes out with U+FFFD in its place.
DecodedText decodeText(std::string_view bytes);

/// Windows-1252 bytes (also what ISO-8859-1 labels mean on the web) as UTF-8.
std::string windows1252ToUtf8(std::string_view bytes);

/// The bytes of UTF-8 `text` in `encoding`, byte-order mark included. Characters
/// that Windows-1252 cannot hold become "?".
std::string encodeText(std::string_view text, TextEncoding encoding);

/// True when every character Windows-1252 can hold `text` (valid UTF-8).
bool fitsWindows1252(std::string_view text);

/// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

/// `bytes` with every ill-formed UTF-8 sequence and every NUL replaced by U+FFFD;
/// clean text (the usual case) costs one scan and one copy.
std::string sanitizeUtf8(std::string_view bytes);

/// The code points of UTF-8 text; ill-formed sequences become U+FFFD.
std::u32string toUtf32(std::string_view utf8);

/// UTF-8 of code points.
std::string toUtf8(std::u32string_view text);

/// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t cp);

/// Number of code points of UTF-8 text (an ill-formed byte counts as one).
std::size_t utf8Length(std::string_view utf8);

/// Lower case for ASCII and Latin-1 letters ("Ç" -> "ç"), other code points unchanged.
char32_t foldLatin1(char32_t cp);

/// Case-insensitive equality of UTF-8 texts over ASCII and Latin-1 letters, so
/// "configuração" equals "CONFIGURAÇÃO".
bool equalsIgnoringCase(std::string_view a, std::string_view b);

/// `text` without leading and trailing control characters and blanks (every
/// byte up to and including " ").
std::string_view trimView(std::string_view text);

/// The same, as a copy.
std::string trim(std::string_view text);

} // namespace plat
