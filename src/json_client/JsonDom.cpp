#include "json_client/JsonDom.h"

#include "json_client/JsonNumbers.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace jsondom {

namespace {

using Object = Json::object_t;
using ObjectContainer = Object::Container;

// Builds the value from the parser's events. Members go to the end of their object
// without a look-up: the ordered map's own insertion searches every key first,
// which makes a reply with many members quadratic, and it would drop a key given
// twice.
class Builder
{
public:
  Json root;

  bool null() { return add(Json(nullptr)) != nullptr; }
  bool boolean(bool value) { return add(Json(value)) != nullptr; }
  bool number_integer(Json::number_integer_t value) { return add(Json(value)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)) != nullptr; }
  bool number_float(Json::number_float_t value, const std::string&)
  {
    return add(Json(value)) != nullptr;
  }
  bool string(Json::string_t& value) { return add(Json(std::move(value))) != nullptr; }
  bool binary(Json::binary_t&) { return false; }

  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool key(Json::string_t& value)
  {
    m_key = std::move(value);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
  {
    return false;
  }

private:
  Json* add(Json value)
  {
    if (m_open.empty()) {
      root = std::move(value);
      return &root;
    }
    Json& parent = *m_open.back();
    if (parent.is_array()) {
      auto& elements = parent.get_ref<Json::array_t&>();
      elements.push_back(std::move(value));
      return &elements.back();
    }
    auto& members = static_cast<ObjectContainer&>(parent.get_ref<Object&>());
    members.emplace_back(std::move(m_key), std::move(value));
    return &members.back().second;
  }

  bool open(Json::value_t type)
  {
    if (m_open.size() >= static_cast<std::size_t>(kMaxDepth)) {
      return false;
    }
    // A pointer into the parent stays valid: nothing is added to the parent
    // while this child is open.
    m_open.push_back(add(Json(type)));
    return true;
  }

  bool close()
  {
    m_open.pop_back();
    return true;
  }

  std::vector<Json*> m_open;
  std::string m_key;
};

} // namespace

std::optional<Json> parse(std::string_view text)
{
  if (text.empty()) {
    return std::nullopt;
  }
  try {
    Builder builder;
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
      return std::nullopt;
    }
    return std::move(builder.root);
  } catch (const std::exception&) {
    return std::nullopt; // out of memory or a failure of the reader itself
  }
}

std::string compact(const Json& value)
{
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json* find(const Json& object, std::string_view name)
{
  if (!object.is_object()) {
    return nullptr;
  }
  for (const auto& [key, value] : object.get_ref<const Object&>()) {
    if (key == name) {
      return &value;
    }
  }
  return nullptr;
}

const Json* findNotNull(const Json& object, std::string_view name)
{
  const Json* value = find(object, name);
  return value != nullptr && !value->is_null() ? value : nullptr;
}

const Json& require(const Json& object, std::string_view name)
{
  const Json* value = find(object, name);
  if (value == nullptr) {
    throw EJSONException("Value '" + std::string(name) + "' not found");
  }
  return *value;
}

void append(Json& object, std::string name, Json value)
{
  auto& members = static_cast<ObjectContainer&>(object.get_ref<Object&>());
  members.emplace_back(std::move(name), std::move(value));
}

std::string appendMemberToText(std::string_view text, std::string_view name, const Json& value)
{
  const auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t inicio = 0;
  while (inicio < text.size() && branco(text[inicio])) {
    ++inicio;
  }
  if (inicio < text.size() && text[inicio] == '[') {
    ++inicio;
    while (inicio < text.size() && branco(text[inicio])) {
      ++inicio;
    }
  }
  if (inicio >= text.size() || text[inicio] != '{') {
    throw EJSONException("The packet has no object to take the member " + std::string(name));
  }
  // The brace that closes the object opened at `inicio`, strings skipped.
  std::size_t fim = inicio;
  int profundidade = 0;
  bool vazio = true;
  for (std::size_t k = inicio; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '"') {
      for (++k; k < text.size() && text[k] != '"'; ++k) {
        k += text[k] == '\\' ? 1 : 0;
      }
    }
    if (c == '{' || c == '[') {
      ++profundidade;
    } else if (c == '}' || c == ']') {
      if (--profundidade == 0) {
        fim = k;
        break;
      }
    }
    if (profundidade >= 1 && k > inicio && !branco(c)) {
      vazio = false;
    }
  }
  if (fim == inicio) {
    throw EJSONException("The packet is no complete object");
  }
  std::string membro = (vazio ? "" : ",") + compact(Json(std::string(name))) + ":" + compact(value);
  std::string out(text);
  out.insert(fim, membro);
  return out;
}

bool removeFirst(Json& object, std::string_view name)
{
  if (!object.is_object()) {
    return false;
  }
  auto& members = object.get_ref<Object&>();
  for (auto it = members.begin(); it != members.end(); ++it) {
    if (it->first == name) {
      members.erase(it);
      return true;
    }
  }
  return false;
}

std::string text(const Json& value)
{
  return value.is_string() ? value.get_ref<const std::string&>() : compact(value);
}

bool tryToInt(std::string_view text, std::int32_t& out) noexcept
{
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  if (ujson::numbers::tryParseInt(text, out)) {
    return true;
  }
  const bool hex = text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X");
  return hex && ujson::numbers::tryParseHex(text, out);
}

std::int32_t toInt(std::string_view text)
{
  std::int32_t value = 0;
  if (!tryToInt(text, value)) {
    throw plat::EConvertError(ujson::numbers::invalidInteger(text));
  }
  return value;
}

std::int32_t toInt(const Json& value)
{
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto n = value.get<std::int64_t>();
    if (n >= kMin && n <= kMax) {
      return static_cast<std::int32_t>(n);
    }
  } else if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(kMax)) {
      return static_cast<std::int32_t>(n);
    }
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && d >= kMin && d <= kMax) {
      return static_cast<std::int32_t>(d);
    }
  } else if (value.is_string()) {
    return toInt(std::string_view(value.get_ref<const std::string&>()));
  }
  throw plat::EConvertError(ujson::numbers::invalidInteger(compact(value)));
}

} // namespace jsondom
