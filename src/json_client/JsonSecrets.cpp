/*
 * Finds values that follow secret names in a text and copies the text with a mask in their place.
 * findSecretValues walks the text once, tests quoted and bare words with isSecretKey, and records
 * the byte range of the value after a ':' or '='. appendMasked then copies a span of that same
 * text and puts the mask where a range overlaps it; maskJsonSecrets runs both over the whole text.
 * The ranges are offsets, so they hold only for the text they came from.
 */
#include "json_client/JsonSecrets.h"

#include "json_client/Utf8.h"

#include <algorithm>
#include <array>

namespace ujson {
namespace {

bool isStop(unsigned char c) noexcept
{
  switch (c) {
    case ',':
    case ':':
    case ']':
    case '}':
    case '/':
    case '\\':
    case '"':
    case '[':
    case '{':
    case ';':
    case '=':
    case '#':
      return true;
    default:
      return false;
  }
}

bool isWordChar(char ch) noexcept
{
  const auto c = static_cast<unsigned char>(ch);
  return c > ' ' && c != '\'' && !isStop(c);
}

// Unlike a word, a bare value may hold blanks and apostrophes, so "Authorization: Bearer abc"
// gives one range over both words after the colon.
bool isBareValueChar(char ch) noexcept
{
  const auto c = static_cast<unsigned char>(ch);
  return c >= ' ' && !isStop(c);
}

/// End of a quoted text whose opening quote is at `open`: the offset of the closing
/// quote, or of the line end or text end that cuts it short.
std::size_t quotedEnd(std::string_view text, std::size_t open)
{
  const char quote = text[open];
  std::size_t j = open + 1;
  while (j < text.size() && text[j] != quote && text[j] != '\n' && text[j] != '\r') {
    // Steps over the character after a backslash, so an escaped quote does not end the text.
    if (text[j] == '\\' && j + 1 < text.size()) {
      ++j;
    }
    ++j;
  }
  return std::min(j, text.size());
}

void skipBlanks(std::string_view text, std::size_t& k)
{
  while (k < text.size() && static_cast<unsigned char>(text[k]) <= ' ') {
    ++k;
  }
}

} // namespace

bool isSecretKey(std::string_view key) noexcept
{
  static constexpr std::array<std::string_view, 5> kWords = {
    "token", "senha", "password", "secret", "authorization"
  };
  for (std::string_view word : kWords) {
    if (key.size() < word.size()) {
      continue;
    }
    for (std::size_t i = 0; i + word.size() <= key.size(); ++i) {
      if (utf8::equalsIgnoreCase(key.substr(i, word.size()), word)) {
        return true;
      }
    }
  }
  return false;
}

std::vector<TextRange> findSecretValues(std::string_view text)
{
  std::vector<TextRange> found;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::string_view word;
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t close = quotedEnd(text, i);
      word = text.substr(i + 1, close - i - 1);
      i = (close < n && text[close] == c) ? close + 1 : close;
    } else if (isWordChar(c)) {
      const std::size_t start = i;
      while (i < n && isWordChar(text[i])) {
        ++i;
      }
      word = text.substr(start, i - start);
    } else {
      ++i;
      continue;
    }
    // A value is tested as a word too when its name is not secret: in {"a":"token"} the text token
    // matches, but no ':' or '=' follows it, so nothing is recorded.
    if (!isSecretKey(word)) {
      continue;
    }
    std::size_t k = i;
    skipBlanks(text, k);
    if (k >= n || (text[k] != ':' && text[k] != '=')) {
      continue;
    }
    if (text[k] == '=' && k + 1 < n && text[k + 1] == '>') {
      ++k;
    }
    ++k;
    skipBlanks(text, k);
    if (k >= n) {
      break;
    }
    if (text[k] == '"' || text[k] == '\'') {
      const std::size_t close = quotedEnd(text, k);
      if (close > k + 1) {
        found.push_back({ k + 1, close });
      }
      i = (close < n && text[close] == text[k]) ? close + 1 : close;
    } else if (isBareValueChar(text[k])) {
      const std::size_t start = k;
      while (k < n && isBareValueChar(text[k])) {
        ++k;
      }
      std::size_t end = k;
      // Blanks before a delimiter are not part of the value: "token=abc ;" records only abc.
      while (end > start && text[end - 1] == ' ') {
        --end;
      }
      found.push_back({ start, end });
      i = k;
    } else {
      i = k;
    }
  }
  return found;
}

void appendMasked(std::string& out,
                  std::string_view text,
                  std::size_t begin,
                  std::size_t end,
                  const std::vector<TextRange>& secrets)
{
  end = std::min(end, text.size());
  std::size_t p = std::min(begin, end);
  for (const TextRange& r : secrets) {
    if (r.end <= p) {
      continue;
    }
    if (r.begin >= end) {
      break;
    }
    // The span may start inside a secret: for "token=abc;x=1" with range [6, 9) and begin 7,
    // nothing is copied before the mask and p moves to 9, giving "***;x=1". The ranges must be
    // ascending and must not overlap, as p only moves forward.
    const std::size_t from = std::max(r.begin, p);
    out.append(text.substr(p, from - p));
    out.append(kSecretMask);
    p = std::min(r.end, end);
  }
  out.append(text.substr(p, end - p));
}

std::string maskJsonSecrets(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  appendMasked(out, text, 0, text.size(), findSecretValues(text));
  return out;
}

} // namespace ujson
