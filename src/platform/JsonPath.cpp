/*
 * Parses JSON text under a depth limit and reads typed values from it by dotted path. The read
 * functions share one route: findPath locates the member, required turns a missing one into
 * EJsonError, and asString, asInt32 or asDouble checks the type and converts. The overloads with a
 * default skip required and treat null as missing. A wrong type ends in tipoErrado, which names
 * the path and shows a shortened sample of the value.
 */
#include "platform/JsonPath.h"

#include <cmath>
#include <limits>
#include <string>

namespace plat {

namespace {

[[noreturn]] void naoEncontrado(std::string_view path)
{
  throw EJsonError("Value '" + std::string(path) + "' not found");
}

// A short sample of the value for messages; a long text or a large object is cut.
std::string amostra(const Json& value)
{
  // Replacing ill-formed UTF-8 keeps dump from throwing while an error message is being built.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) {
    text.resize(40);
    text += "...";
  }
  return text;
}

[[noreturn]] void tipoErrado(std::string_view path, const Json& value, const char* tipo)
{
  throw EConvertError("Value '" + std::string(path) + "' is not " + tipo + ": " + amostra(value));
}

const Json& required(const Json& root, std::string_view path)
{
  const Json* value = findPath(root, path);
  if (!value) {
    naoEncontrado(path);
  }
  return *value;
}

std::string asString(const Json& value, std::string_view path)
{
  if (value.is_string()) {
    return value.get<std::string>();
  }
  if (value.is_number()) {
    return value.dump();
  }
  tipoErrado(path, value, "a text");
}

std::int32_t asInt32(const Json& value, std::string_view path)
{
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned is tested first because is_number_integer also holds for it: 18446744073709551615
  // read as int64 would become -1 and pass the range test.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(kMax)) {
      return static_cast<std::int32_t>(v);
    }
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= kMin && v <= kMax) {
      return static_cast<std::int32_t>(v);
    }
  } else if (value.is_number_float()) {
    const double v = value.get<double>();
    // The range is tested before the cast, which is undefined for a double that does not fit; 12.5
    // fails at trunc.
    if (std::isfinite(v) && std::trunc(v) == v && v >= kMin && v <= kMax) {
      return static_cast<std::int32_t>(v);
    }
  }
  tipoErrado(path, value, "a 32-bit integer");
}

double asDouble(const Json& value, std::string_view path)
{
  if (value.is_number()) {
    const double v = value.get<double>();
    if (std::isfinite(v)) {
      return v;
    }
  }
  tipoErrado(path, value, "a finite number");
}

} // namespace

// The platform's DOM builder, with a bound on the depth: its own walk is
// iterative, but printing, copying or searching the result is not.
class BoundedDomParser : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  // The true lets the base class throw on a syntax error, which parseJson catches and rewords.
  explicit BoundedDomParser(Json& root)
    : Base(root, true)
  {}

  // Hides the base method rather than overriding it; sax_parse is a template on the handler's type
  // and so calls this one.
  bool start_object(std::size_t elements)
  {
    enter();
    return Base::start_object(elements);
  }
  bool end_object()
  {
    --m_depth;
    return Base::end_object();
  }
  bool start_array(std::size_t elements)
  {
    enter();
    return Base::start_array(elements);
  }
  bool end_array()
  {
    --m_depth;
    return Base::end_array();
  }

private:
  void enter()
  {
    // Throws before the base class adds the level: depth 512 passes, 513 does not. EJsonError goes
    // past the catch for Json::exception in parseJson, so its text stays as written.
    if (++m_depth > kMaxJsonDepth) {
      throw EJsonError("Invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) +
                       " levels");
    }
  }

  int m_depth = 0;
};

Json parseJson(std::string_view text)
{
  // The platform reader takes a NUL byte for the end of the text and would
  // read "1\0zz" as 1; no JSON text holds one, in a string or out of it.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    throw EJsonError("Invalid JSON: a NUL byte at offset " + std::to_string(nul));
  }
  try {
    Json value;
    BoundedDomParser parser(value);
    Json::sax_parse(text.begin(), text.end(), &parser);
    return value;
  } catch (const Json::exception& e) {
    // The parser's message ends with the text it read last; leave that out so
    // that no piece of a reply (a token, say) reaches a log line through it.
    std::string message = e.what();
    for (const char* tail : { "; last read", " parsing '" }) {
      if (const auto cut = message.find(tail); cut != std::string::npos) {
        message.resize(cut);
      }
    }
    // Drops the library's leading tag in square brackets, up to the first "] ".
    if (const auto tag = message.find("] "); tag != std::string::npos) {
      message.erase(0, tag + 2);
    }
    throw EJsonError("Invalid JSON: " + message);
  }
}

Json parseJsonObject(std::string_view text)
{
  Json value = parseJson(text);
  if (!value.is_object()) {
    throw EJsonError(std::string("Invalid JSON: an object was expected, not ") + value.type_name());
  }
  return value;
}

std::string toJsonText(const Json& value)
{
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// For "a.b" the first round finds "a" in root and the second finds "b" there and returns it, as no
// dot is left. Arrays are not objects, so a path cannot step into one, and a member name holding a
// dot cannot be reached. The pointer refers into root and lasts only as long as that value stays
// unchanged.
const Json* findPath(const Json& root, std::string_view path)
{
  const Json* current = &root;
  if (path.empty()) {
    return current;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view name =
      path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!current->is_object()) {
      return nullptr;
    }
    const auto it = current->find(std::string(name));
    if (it == current->end()) {
      return nullptr;
    }
    current = &*it;
    if (dot == std::string_view::npos) {
      return current;
    }
    start = dot + 1;
  }
}

std::string readString(const Json& root, std::string_view path)
{
  return asString(required(root, path), path);
}

std::int32_t readInt32(const Json& root, std::string_view path)
{
  return asInt32(required(root, path), path);
}

double readDouble(const Json& root, std::string_view path)
{
  return asDouble(required(root, path), path);
}

// The reference points into root, so a temporary must not be passed as root if the result is kept.
const Json& readArray(const Json& root, std::string_view path)
{
  const Json& value = required(root, path);
  if (!value.is_array()) {
    tipoErrado(path, value, "an array");
  }
  return value;
}

std::string readString(const Json& root, std::string_view path, std::string_view padrao)
{
  const Json* value = findPath(root, path);
  return value && !value->is_null() ? asString(*value, path) : std::string(padrao);
}

std::int32_t readInt32(const Json& root, std::string_view path, std::int32_t padrao)
{
  const Json* value = findPath(root, path);
  return value && !value->is_null() ? asInt32(*value, path) : padrao;
}

double readDouble(const Json& root, std::string_view path, double padrao)
{
  const Json* value = findPath(root, path);
  return value && !value->is_null() ? asDouble(*value, path) : padrao;
}

// nullptr stands for absence, so callers can tell it from an empty array.
const Json* readOptionalArray(const Json& root, std::string_view path)
{
  const Json* value = findPath(root, path);
  if (!value || value->is_null()) {
    return nullptr;
  }
  if (!value->is_array()) {
    tipoErrado(path, *value, "an array");
  }
  return value;
}

} // namespace plat
