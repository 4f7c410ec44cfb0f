/*
 * Keeps the parts of an HTTP request as one list of parameters tagged by kind, and turns them into
 * an address. The header and body setters are shorthands that end in this list, where addParameter
 * matches names across kinds. url() reads the list anew on each call: it fills placeholders from
 * URL-segment parameters, joins the path to the base and appends the query parameters.
 */
#include "platform/HttpRequest.h"

#include "platform/AsciiCase.h"
#include "platform/HttpErrors.h"

#include <utility>

namespace plat {

namespace {

bool isUnreserved(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// A segment value of only dots would become a "." or ".." path step that the
// client or a server normalises away; encoding the dots keeps it one segment.
std::string encodeSegment(std::string_view value)
{
  if (!value.empty() && value.find_first_not_of('.') == std::string_view::npos) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
      // percentEncode would leave dots alone, as they are unreserved; here ".." becomes "%2E%2E".
      out += "%2E";
    }
    return out;
  }
  return percentEncode(value);
}

} // namespace

const char* httpMethodName(HttpMethod method) noexcept
{
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
    case HttpMethod::Patch:
      return "PATCH";
  }
  return "GET";
}

HttpRequest::HttpRequest(std::string baseUrl_, HttpMethod method_, std::string resource_)
  : method(method_)
  , baseUrl(std::move(baseUrl_))
  , resource(std::move(resource_))
{}

void HttpRequest::addParameter(std::string name,
                               std::string value,
                               ParamKind kind,
                               std::string contentType)
{
  for (auto& p : m_parameters) {
    // A match of another kind is replaced too, so a query parameter and a header cannot both be
    // added under one name. The entry keeps its position and the spelling it was first given.
    if (equalsIgnoringAsciiCase(p.name, name)) {
      p.value = std::move(value);
      p.kind = kind;
      p.contentType = std::move(contentType);
      return;
    }
  }
  m_parameters.push_back({ std::move(name), std::move(value), kind, std::move(contentType) });
}

void HttpRequest::setHeader(std::string name, std::string value)
{
  addParameter(std::move(name), std::move(value), ParamKind::Header);
}

void HttpRequest::setBody(std::string text, std::string contentType)
{
  // Searching by kind finds a body added under any name, so it is overwritten instead of being
  // joined by a second one.
  if (auto* b = body()) {
    b->value = std::move(text);
    b->contentType = std::move(contentType);
    return;
  }
  addParameter("body", std::move(text), ParamKind::Body, std::move(contentType));
}

void HttpRequest::setBearerToken(const std::string& token)
{
  setHeader("Authorization", "Bearer " + token);
}

void HttpRequest::removeParameter(std::string_view name)
{
  std::erase_if(m_parameters,
                [&](const HttpParameter& p) { return equalsIgnoringAsciiCase(p.name, name); });
}

// The pointer leads into the parameter vector, so adding or removing a parameter can invalidate
// it.
const HttpParameter* HttpRequest::findParameter(std::string_view name) const
{
  for (const auto& p : m_parameters) {
    if (equalsIgnoringAsciiCase(p.name, name)) {
      return &p;
    }
  }
  return nullptr;
}

const HttpParameter* HttpRequest::body() const
{
  for (const auto& p : m_parameters) {
    if (p.kind == ParamKind::Body) {
      return &p;
    }
  }
  return nullptr;
}

HttpParameter* HttpRequest::body()
{
  // as_const picks the const overload; without it this function would call itself endlessly.
  return const_cast<HttpParameter*>(std::as_const(*this).body());
}

std::string HttpRequest::url() const
{
  std::string path;
  for (std::size_t i = 0; i < resource.size();) {
    const char c = resource[i];
    if (c == '{') {
      const auto close = resource.find('}', i + 1);
      if (close == std::string::npos) {
        throw EHttpRequestError("Unclosed placeholder in resource \"" + resource + "\"");
      }
      const std::string_view name(resource.data() + i + 1, close - i - 1);
      const auto* p = findParameter(name);
      if (p == nullptr || p->kind != ParamKind::UrlSegment) {
        throw EHttpRequestError("No URL segment parameter for placeholder {" + std::string(name) +
                                "}");
      }
      // The value goes straight to the output and is not scanned again, so a brace in it cannot
      // start a placeholder. A value "a/b" becomes "a%2Fb" and stays one segment.
      path += encodeSegment(p->value);
      i = close + 1;
    } else {
      path += c;
      ++i;
    }
  }

  std::string full = joinUrl(baseUrl, path);
  // A base or resource may already carry a query: after "list?x=1" the next parameter needs "&",
  // not a second "?".
  char separator = full.find('?') == std::string::npos ? '?' : '&';
  for (const auto& p : m_parameters) {
    if (p.kind == ParamKind::Query) {
      full += separator;
      full += percentEncode(p.name);
      full += '=';
      full += percentEncode(p.value);
      separator = '&';
    }
  }
  return full;
}

std::string percentEncode(std::string_view text)
{
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Plain char may be signed, and a byte such as 0xE9 would then give a negative index into
    // kHex. Unsigned, it gives 14 and 9, hence "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string joinUrl(std::string_view base, std::string_view resource)
{
  if (resource.empty()) {
    return std::string(base);
  }
  if (base.empty()) {
    return std::string(resource);
  }
  std::string out(base);
  const bool baseSlash = out.back() == '/';
  const bool resourceSlash = resource.front() == '/';
  if (baseSlash && resourceSlash) {
    out.pop_back();
  } else if (!baseSlash && !resourceSlash) {
    out += '/';
  }
  out += resource;
  return out;
}

} // namespace plat
