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
/// encodings and kept as the bytes the server sent (UTF-8 for this system's peers).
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

} // namespace plat
