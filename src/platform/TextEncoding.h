#pragma once

#include <cstddef>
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

/// What a PostgreSQL database can store, by its encoding. Our sessions speak
/// UTF-8 and the server converts; a character its encoding lacks is refused,
/// and with it the whole statement.
enum class DatabaseCharset
{
  Unicode,     ///< UTF8; also SQL_ASCII, which stores the bytes unchecked
  Windows1252, ///< WIN1252: Latin-1 less the C1 controls, plus € and the like in 0x80-0x9F
  Latin1,      ///< LATIN1: exactly U+0000-U+00FF
  Ascii,       ///< any other encoding: only ASCII is sure to fit
};

/// The charset of a database whose server_encoding is `serverEncoding`
/// ("UTF8", "WIN1252", "LATIN1"...).
DatabaseCharset databaseCharset(std::string_view serverEncoding);

/// True when a database of `charset` can hold code point `cp`. None holds NUL.
bool databaseHolds(DatabaseCharset charset, char32_t cp);

/// UTF-8 `text` with every character `charset` cannot hold (NUL included) and
/// every ill-formed byte replaced by "?"; a text it holds whole is unchanged.
std::string toDatabaseText(std::string_view text, DatabaseCharset charset);

/// Characters of the tail that ends the form of an id longer than its column
/// (see toDatabaseId): "\u#" and 32 hex digits.
inline constexpr std::size_t kDatabaseIdTailLength = 35;

/// An identifier in a form a database of `charset` holds, without loss, in a
/// column of `width` characters: each character it cannot hold (NUL included)
/// written as a JSON string writes it ("\u011e", beyond the Basic Multilingual
/// Plane as a surrogate pair), and a backslash doubled where it would
/// otherwise read as the start of such an escape (before "u", another
/// backslash or an escaped character). Any other text, an ordinary id among
/// them, stays as it is.
///
/// When that form is longer than `width` characters, the id is kept as the
/// form of its first characters, then "\u#" and the first 32 hex digits of the
/// SHA-256 of its bytes, at most `width` characters in all. An escaped form
/// never holds "\u" followed by anything but four hex digits, and the kept
/// characters never end in a lone backslash (it would pair with the one of
/// "\u#"), so such a form is never that of an id that fits; two long ids share
/// one only when their digests do.
///
/// A text gives the same form every time. Throws std::invalid_argument when
/// `width` is below kDatabaseIdTailLength.
std::string toDatabaseId(std::string_view text, DatabaseCharset charset, std::size_t width);

/// The first `n` code points of UTF-8 `text` (an ill-formed byte counts as one).
std::string utf8Prefix(std::string_view text, std::size_t n);

/// JSON text with every character `charset` cannot hold written as a JSON
/// \u escape (beyond the Basic Multilingual Plane as its surrogate pair), so
/// that it parses to the same value; the characters it holds stay as they are.
/// A text that is not JSON comes back unchanged: escaping it could change what
/// it says, and storing it fails as it would have.
std::string toDatabaseJson(std::string_view json, DatabaseCharset charset);

/// `text` without leading and trailing control characters and blanks (every
/// byte up to and including " ").
std::string_view trimView(std::string_view text);

/// The same, as a copy.
std::string trim(std::string_view text);

} // namespace plat
