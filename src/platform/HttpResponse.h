#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

/// Headers of a reply in the order received; names are looked up ignoring case.
class HttpHeaders
{
public:
  using Entry = std::pair<std::string, std::string>;

  void add(std::string name, std::string value);
  void clear() { m_entries.clear(); }

  /// The first value of `name`, or nullptr when the header is absent.
  const std::string* find(std::string_view name) const;
  /// The first value of `name`, or "" when the header is absent.
  std::string value(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }

  const std::vector<Entry>& entries() const { return m_entries; }

private:
  std::vector<Entry> m_entries;
};

/// The reply to one request. The body is decoded from its transfer and content
/// encodings; a text reply is then converted to UTF-8 from its charset
/// (decodeReplyCharset), so readers of JSON and text see UTF-8 whatever the
/// server wrote.
struct HttpResponse
{
  int status = 0;
  HttpHeaders headers;
  std::string body;

  /// Value of Content-Type, e.g. "application/json; charset=utf-8"; "" when absent.
  std::string contentType() const { return headers.value("Content-Type"); }
  /// 200 to 299.
  bool isSuccess() const { return status >= 200 && status <= 299; }
};

/// Converts the body of a text reply to UTF-8 by the charset its Content-Type
/// declares: ISO-8859-1, Latin-1, Windows-1252 and US-ASCII are read as
/// Windows-1252 (as the web does); UTF-8 stays as it is. Without a declared
/// charset the body stays when it is valid UTF-8 and is read as Windows-1252
/// otherwise. Replies whose type is not text (images, archives...) and
/// charsets it does not know stay as the bytes that came.
void decodeReplyCharset(HttpResponse& response);

} // namespace plat
