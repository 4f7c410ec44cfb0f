#include "json_client/JsonDom.h"

#include "json_client/JsonNumbers.h"

#include <charconv>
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
    if (members.size() == members.capacity()) {
      grow(members);
    }
    members.emplace_back(std::move(m_key), std::move(value));
    return &members.back().second;
  }

  // A member's name is const, so the vector's own growth copies every member,
  // values and all (a packet's whole first array when its second arrives): this
  // copies the names only and moves the values.
  static void grow(ObjectContainer& members)
  {
    ObjectContainer grown;
    grown.reserve(members.empty() ? 4 : members.size() * 2);
    for (auto& member : members) {
      grown.emplace_back(member.first, std::move(member.second));
    }
    members.swap(grown);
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

// Reads the common run of JSON texts (ASCII or well-formed UTF-8 strings with
// the short escapes, integers of up to 18 digits, floats, the three literals) into a
// Builder, giving it the very events the platform reader would. Anything else,
// also a fault, makes read() false: the platform reader then reads the whole
// text again and has the last word, so this reader only ever accepts what it
// accepts, the same way. The platform reader keeps the text of each token for
// its error messages, which makes it several times slower on long packets.
class FastReader
{
public:
  FastReader(std::string_view text, Builder& builder)
    : m_p(text.data())
    , m_end(text.data() + text.size())
    , m_builder(builder)
  {}

  bool read()
  {
    space();
    if (m_p != m_end && static_cast<unsigned char>(*m_p) == 0xEF) {
      return false; // a byte order mark, which the platform reader skips
    }
    if (!value()) {
      return false;
    }
    space();
    return m_p == m_end;
  }

private:
  void space()
  {
    while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) {
      ++m_p;
    }
  }

  bool literal(std::string_view word)
  {
    if (static_cast<std::size_t>(m_end - m_p) < word.size() ||
        std::string_view(m_p, word.size()) != word) {
      return false;
    }
    m_p += word.size();
    return true;
  }

  bool value()
  {
    if (m_p == m_end) {
      return false;
    }
    switch (*m_p) {
      case '{':
        return object();
      case '[':
        return array();
      case '"': {
        std::string s;
        return string(s) && m_builder.string(s);
      }
      case 't':
        return literal("true") && m_builder.boolean(true);
      case 'f':
        return literal("false") && m_builder.boolean(false);
      case 'n':
        return literal("null") && m_builder.null();
      default:
        return number();
    }
  }

  bool object()
  {
    ++m_p;
    return m_builder.start_object(0) && elements('}', [this] { return member(); }) &&
           m_builder.end_object();
  }

  bool array()
  {
    ++m_p;
    return m_builder.start_array(0) && elements(']', [this] { return value(); }) &&
           m_builder.end_array();
  }

  /// The elements of an object or an array after its opening character, each
  /// read by `element`, separated by commas, up to `close`.
  template<typename Element>
  bool elements(char close, Element element)
  {
    space();
    if (m_p != m_end && *m_p == close) {
      ++m_p;
      return true;
    }
    for (;;) {
      if (!element()) {
        return false;
      }
      space();
      if (m_p == m_end) {
        return false;
      }
      if (*m_p == close) {
        ++m_p;
        return true;
      }
      if (*m_p != ',') {
        return false;
      }
      ++m_p;
      space();
    }
  }

  bool member()
  {
    std::string key;
    if (m_p == m_end || *m_p != '"' || !string(key) || !m_builder.key(key)) {
      return false;
    }
    space();
    if (m_p == m_end || *m_p != ':') {
      return false;
    }
    ++m_p;
    space();
    return value();
  }

  /// A string from its opening quote; a \u escape is left to the platform reader.
  bool string(std::string& out)
  {
    ++m_p;
    const char* run = m_p; // start of the bytes that go out as they are
    while (m_p != m_end) {
      const auto c = static_cast<unsigned char>(*m_p);
      if (c == '"') {
        out.append(run, m_p);
        ++m_p;
        return true;
      }
      if (c == '\\') {
        out.append(run, m_p);
        if (++m_p == m_end) {
          return false;
        }
        switch (*m_p) {
          case '"':
          case '\\':
          case '/':
            out += *m_p;
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          default:
            return false;
        }
        run = ++m_p;
      } else if (c < 0x20) {
        return false;
      } else if (c < 0x80) {
        ++m_p;
      } else if (!utf8()) {
        return false;
      }
    }
    return false;
  }

  /// One well-formed UTF-8 sequence (RFC 3629: no overlong forms, no surrogates,
  /// nothing above U+10FFFF), as the platform reader checks them.
  bool utf8()
  {
    const auto lead = static_cast<unsigned char>(*m_p);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    int continuations = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuations = 2;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuations = 3;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (m_end - m_p <= continuations) {
      return false;
    }
    for (int i = 1; i <= continuations; ++i) {
      const auto c = static_cast<unsigned char>(m_p[i]);
      if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) {
        return false;
      }
    }
    m_p += continuations + 1;
    return true;
  }

  /// A number as the platform reader types it: an integer of up to 18 digits
  /// unsigned without a sign, signed with one; with a fraction or an exponent a
  /// float, the double nearest to it (as strtod, which the platform reader
  /// uses, gives it). Longer integers and floats beyond a double's range are
  /// left to the platform reader.
  bool number()
  {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* start = m_p;
    const bool negative = *m_p == '-';
    const char* digits = m_p + (negative ? 1 : 0);
    const char* p = digits;
    std::uint64_t value = 0;
    for (; p != m_end && isDigit(*p); ++p) {
      value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    const auto count = p - digits;
    if (count == 0 || (*digits == '0' && count > 1)) {
      return false;
    }
    // Digits at least one after the point and in the exponent, as JSON asks.
    const auto someDigits = [&] {
      const char* first = p;
      while (p != m_end && isDigit(*p)) {
        ++p;
      }
      return p != first;
    };
    bool isFloat = false;
    if (p != m_end && *p == '.') {
      ++p;
      if (!someDigits()) {
        return false;
      }
      isFloat = true;
    }
    if (p != m_end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p != m_end && (*p == '+' || *p == '-')) {
        ++p;
      }
      if (!someDigits()) {
        return false;
      }
      isFloat = true;
    }
    if (!isFloat) {
      if (count > 18) {
        return false;
      }
      m_p = p;
      return negative ? m_builder.number_integer(-static_cast<Json::number_integer_t>(value))
                      : m_builder.number_unsigned(value);
    }
    double d = 0;
    const auto read = std::from_chars(start, p, d);
    if (read.ec != std::errc() || read.ptr != p) {
      return false;
    }
    m_p = p;
    return m_builder.number_float(d, std::string());
  }

  const char* m_p;
  const char* m_end;
  Builder& m_builder;
};

} // namespace

std::optional<Json> parse(std::string_view text)
{
  // The platform reader takes a NUL byte for the end of the text and would
  // read "1\0zz" as 1; no JSON text holds one, in a string or out of it.
  if (text.empty() || text.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  try {
    {
      Builder builder;
      if (FastReader(text, builder).read()) {
        return std::move(builder.root);
      }
    }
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
