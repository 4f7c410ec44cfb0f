/*
 * Stores reply headers in arrival order and brings text bodies to UTF-8. Look-ups return the first
 * match, so later headers of the same name are reached only through entries(). The conversion
 * splits Content-Type into media type and charset; a declared charset decides alone, and only
 * without one do the media type and the bytes themselves count.
 */
#include "platform/HttpResponse.h"

#include "platform/AsciiCase.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>

namespace plat {

void HttpHeaders::add(std::string name, std::string value)
{
  m_entries.emplace_back(std::move(name), std::move(value));
}

const std::string* HttpHeaders::find(std::string_view name) const
{
  for (const auto& [n, v] : m_entries) {
    if (equalsIgnoringAsciiCase(n, name)) {
      return &v;
    }
  }
  return nullptr;
}

std::string HttpHeaders::value(std::string_view name) const
{
  const auto* v = find(name);
  return v != nullptr ? *v : std::string();
}

namespace {

std::string lowerAscii(std::string_view text)
{
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return out;
}

// The media type ("application/json") and the charset parameter ("iso-8859-1",
// unquoted), both in lower case.
std::pair<std::string, std::string> mediaTypeAndCharset(std::string_view contentType)
{
  // Text/HTML; Charset="Latin1" gives "text/html" and "latin1". Without a semicolon substr takes
  // the whole text and the loop below is skipped.
  const auto semicolon = contentType.find(';');
  std::string media = lowerAscii(trimView(contentType.substr(0, semicolon)));
  std::string charset;
  std::size_t at = semicolon;
  while (at != std::string_view::npos) {
    const auto next = contentType.find(';', at + 1);
    const std::string_view parameter = trimView(contentType.substr(
      at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1));
    const auto equals = parameter.find('=');
    if (equals != std::string_view::npos &&
        lowerAscii(trimView(parameter.substr(0, equals))) == "charset") {
      std::string_view value = trimView(parameter.substr(equals + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      charset = lowerAscii(value);
    }
    at = next;
  }
  return { media, charset };
}

bool isTextMedia(const std::string& media)
{
  // A reply without a media type counts as text, which leaves the decision to the UTF-8 check.
  return media.empty() || media.starts_with("text/") || media == "application/json" ||
         media.ends_with("+json") || media == "application/xml" || media.ends_with("+xml") ||
         media == "application/javascript" || media == "application/x-www-form-urlencoded";
}

} // namespace

// Call it once per reply: Content-Type keeps the old charset, so a second call on a body declared
// as Latin-1 would turn an "é", by then the bytes C3 A9, into two characters.
void decodeReplyCharset(HttpResponse& response)
{
  static constexpr std::array<std::string_view, 10> kWindows1252 = {
    "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1",
    "windows-1252", "cp1252", "x-cp1252", "us-ascii", "ascii",
  };
  const auto [media, charset] = mediaTypeAndCharset(response.contentType());
  if (!charset.empty()) {
    if (std::find(kWindows1252.begin(), kWindows1252.end(), charset) != kWindows1252.end()) {
      response.body = windows1252ToUtf8(response.body);
    }
    return;
  }
  // A lone byte E9 is not valid UTF-8, so the body is read as Windows-1252 and the byte becomes C3
  // A9. Plain ASCII passes the check and stays.
  if (isTextMedia(media) && !isValidUtf8(response.body)) {
    response.body = windows1252ToUtf8(response.body);
  }
}

} // namespace plat
