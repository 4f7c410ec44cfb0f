#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class HttpMethod
{
  Get,
  Post,
  Put,
  Delete,
  Patch,
};

/// "GET", "POST", ...
const char* httpMethodName(HttpMethod method) noexcept;

/// Where a parameter travels.
enum class ParamKind
{
  UrlSegment, ///< replaces "{name}" in the resource, percent-encoded
  Query,      ///< "name=value" in the query string, percent-encoded
  FormField,  ///< "name=value" in an application/x-www-form-urlencoded body
  Header,     ///< request header "name: value", sent as is
  Body,       ///< the request body; `contentType` says what it holds
};

struct HttpParameter
{
  std::string name;
  std::string value;
  ParamKind kind = ParamKind::Query;
  std::string contentType; ///< Body only
};

/// Whether the reply may come compressed.
enum class AcceptEncoding
{
  Gzip,     ///< send "Accept-Encoding: gzip"; a gzip reply is decoded transparently
  Identity, ///< send no Accept-Encoding; the body arrives as the server sends it
};

/// Whether a 3xx reply is followed.
enum class Redirects
{
  Return, ///< the 3xx reply is the response
  Follow, ///< up to five hops; the Authorization and Cookie headers are dropped at
          ///< the first hop that leaves the origin (scheme, host, port)
};

/// One HTTP request: a base address, a method, a resource relative to the base
/// that may hold "{name}" placeholders, and parameters by kind.
///
///   plat::HttpRequest r("https://host/api/", plat::HttpMethod::Put, "{doc}/{id}/LIDO");
///   r.addParameter("doc", cnpj, plat::ParamKind::UrlSegment);
///   r.addParameter("id", id, plat::ParamKind::UrlSegment);
///   r.setBearerToken(token);
///   r.timeout = std::chrono::milliseconds(10000);
class HttpRequest
{
public:
  HttpRequest() = default;
  explicit HttpRequest(std::string baseUrl,
                       HttpMethod method = HttpMethod::Get,
                       std::string resource = {});

  HttpMethod method = HttpMethod::Get;
  /// "https://host/path/"; the resource is appended with exactly one "/" between.
  std::string baseUrl;
  /// Path below the base address, e.g. "{rotina}/{funcao}"; may be empty.
  std::string resource;
  /// Bounds the whole exchange: connection set-up and the wait for the complete
  /// reply. Running out raises EHttpTimeoutError.
  std::chrono::milliseconds timeout{ 30000 };
  /// Bounds the connection set-up (TCP and TLS) alone; never longer than `timeout`.
  /// Unset, `timeout` bounds it. A connect and a read time-out of N ms each are
  /// `connectTimeout` N and `timeout` 2N.
  std::optional<std::chrono::milliseconds> connectTimeout;
  AcceptEncoding acceptEncoding = AcceptEncoding::Gzip;
  /// Value of the Accept header; empty sends "*/*".
  std::string accept;
  Redirects redirects = Redirects::Return;
  /// A reply body (decoded) longer than this raises EHttpSizeLimitError, so that a
  /// broken or hostile peer cannot fill the memory.
  std::size_t maxResponseBytes = 32 * 1024 * 1024;
  /// Free for the caller; the client ignores it.
  int tag = 0;

  /// Adds a parameter, or replaces the value, kind and content type of the one
  /// that already has this name (names compared ignoring ASCII case).
  void addParameter(std::string name,
                    std::string value,
                    ParamKind kind,
                    std::string contentType = {});
  /// Header parameter.
  void setHeader(std::string name, std::string value);
  /// Sets the first body parameter (or adds one named "body").
  void setBody(std::string text, std::string contentType);
  /// Header "Authorization: Bearer <token>"; an empty token sends "Bearer " alone.
  void setBearerToken(const std::string& token);
  /// Removes the parameter of that name, if any.
  void removeParameter(std::string_view name);

  const std::vector<HttpParameter>& parameters() const { return m_parameters; }
  const HttpParameter* findParameter(std::string_view name) const;
  /// The first body parameter, which is the body; nullptr without one.
  const HttpParameter* body() const;
  HttpParameter* body();

  /// The full address: base, resource with its placeholders replaced, query.
  /// Raises EHttpRequestError for a placeholder without a URL-segment parameter.
  std::string url() const;

private:
  std::vector<HttpParameter> m_parameters;
};

/// Percent-encodes every byte except the unreserved characters of RFC 3986
/// (letters, digits, "-", ".", "_", "~"), in upper-case hexadecimal.
std::string percentEncode(std::string_view text);

/// Joins a base address and a resource with exactly one "/" between them.
std::string joinUrl(std::string_view base, std::string_view resource);

} // namespace plat
