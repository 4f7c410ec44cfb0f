#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// UTF-8 helpers of the JSON client: every text is UTF-8 and a "character" is one
/// Unicode code point.
namespace ujson::utf8 {

/// The character that replaces what cannot be represented.
inline constexpr char32_t kReplacement = 0xFFFD;

/// Byte offset of the first byte that is not part of well-formed UTF-8 (overlong
/// forms, surrogates and code points above U+10FFFF are not well-formed), or npos.
std::size_t findInvalid(std::string_view text) noexcept;

/// `text` with every byte that is not part of well-formed UTF-8 replaced by U+FFFD,
/// so that each such byte still counts as one character.
std::string sanitize(std::string_view text);

/// Number of characters of well-formed UTF-8 text.
std::size_t countChars(std::string_view text) noexcept;

/// Byte offset of the character `chars` characters after `offset` in well-formed
/// text, or text.size() when the text ends first.
std::size_t advanceChars(std::string_view text, std::size_t offset, std::size_t chars) noexcept;

/// Decodes the character at `offset` of well-formed text and moves `offset` past it.
char32_t decode(std::string_view text, std::size_t& offset) noexcept;

/// Appends the UTF-8 form of `c`; surrogates and values above U+10FFFF become U+FFFD.
void append(std::string& out, char32_t c);

/// The lower-case form of a letter of the Latin, Greek and Cyrillic alphabets;
/// every other character is returned unchanged. Each pair has UTF-8 forms of equal
/// length, so texts equal ignoring case have equal byte lengths.
char32_t foldCase(char32_t c) noexcept;

/// Whether two well-formed texts are equal after lower-casing both with foldCase.
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;

/// The text lower-cased with foldCase.
std::string foldCase(std::string_view text);

} // namespace ujson::utf8
