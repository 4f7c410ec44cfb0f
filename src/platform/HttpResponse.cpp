#include "platform/HttpResponse.h"

#include "platform/AsciiCase.h"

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

} // namespace plat
