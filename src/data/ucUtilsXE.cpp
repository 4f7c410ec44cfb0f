#include "data/ucUtilsXE.h"

#include "data/ValueConversion.h"
#include "data/ucAtribEntity.h"
#include "json_client/JsonDom.h"
#include "platform/DateTime.h"
#include "platform/TextEncoding.h"

#include <cstdio>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace {

using Json = jsondom::Json;

bool isBlank(std::string_view text)
{
  for (char c : text) {
    if (static_cast<unsigned char>(c) > ' ') {
      return false;
    }
  }
  return true;
}

bool contains(std::string_view text, std::string_view part)
{
  return text.find(part) != std::string_view::npos;
}

std::string entreAspas(std::string_view key)
{
  return "\"" + std::string(key) + "\"";
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
  if (from.empty()) {
    return text;
  }
  for (std::size_t pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

void appendEscape(std::string& out, std::uint32_t unit)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit & 0xFFFF));
  out += buffer;
}

/// A string in the escaped form the answers are written in: the usual escapes,
/// "\/", and every other character outside 32..127 as \uXXXX (UTF-16 units).
void writeString(std::string& out, const std::string& text)
{
  out += '"';
  for (char32_t c : plat::toUtf32(text)) {
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '/':
        out += "\\/";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    if (c < 32 || (c > 127 && c < 0x10000)) {
      appendEscape(out, c);
    } else if (c >= 0x10000) {
      const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
      appendEscape(out, 0xD800 + (v >> 10));
      appendEscape(out, 0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void writeJson(std::string& out, const Json& value)
{
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [name, member] : value.items()) {
      if (!first) {
        out += ',';
      }
      first = false;
      writeString(out, name);
      out += ':';
      writeJson(out, member);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) {
        out += ',';
      }
      first = false;
      writeJson(out, element);
    }
    out += ']';
  } else if (value.is_string()) {
    writeString(out, value.get_ref<const std::string&>());
  } else {
    out += jsondom::compact(value);
  }
}

/// The JSON text of a value as the answers write it.
std::string jsonText(const Json& value)
{
  std::string out;
  writeJson(out, value);
  return out;
}

/// A value as plain text: a string's own text, anything else as JSON text.
std::string valueText(const Json& value)
{
  return value.is_string() ? value.get<std::string>() : jsonText(value);
}

std::optional<Json> parseObject(std::string_view text)
{
  auto value = jsondom::parse(text);
  if (!value || !value->is_object()) {
    return std::nullopt;
  }
  return value;
}

/// The plain value of a top-level pair; "" when the text never mentions the tag,
/// is no JSON object or lacks the pair.
std::string valueOfTag(const std::string& json, const std::string& tag)
{
  if (!contains(json, tag)) {
    return {};
  }
  const auto object = parseObject(json);
  if (!object) {
    return {};
  }
  const Json* value = jsondom::find(*object, tag);
  return value ? valueText(*value) : std::string();
}

/// A broken text in which an array was written as a string ("OBJ":"[{...}]"),
/// put back together as {"OBJ":[{...}]}.
std::string repairArrayAsString(const std::string& text, const std::string& property)
{
  std::string result = text;
  const std::string key = entreAspas(property);
  const std::size_t k = text.find(key); // 0-based: "greater than 2" counts from 1
  if (k != std::string::npos && k + 1 > 2) {
    std::string rest = text.substr(k);
    const std::size_t c = rest.find("\":\"[{");
    std::size_t start = c != std::string::npos ? c + property.size() : property.size() + 3;
    rest = start < rest.size() ? rest.substr(start) : std::string();
    const std::size_t end = rest.find("}]");
    if (end != std::string::npos) {
      rest.resize(end + 2);
    }
    result = "{" + key + ":" + rest + "}";
  }
  result = replaceAll(result, "\":\"[{", "\":[{");
  return replaceAll(result, "}]\"}", "}]}");
}

// --- Dataset XML packets ------------------------------------------------------

enum class FieldKind
{
  Text,
  Integer,
  Float,
  Boolean,
  DateTime,
  Date,
  Time,
  Other,
};

struct PacketField
{
  std::string name;
  FieldKind kind = FieldKind::Other;
};

FieldKind kindOf(std::string_view type, std::string_view subtype)
{
  if (type == "string" || type == "string.uni") {
    return FieldKind::Text;
  }
  if (type == "bin.hex") {
    return subtype == "Text" || subtype == "WideText" ? FieldKind::Text : FieldKind::Other;
  }
  if (type == "i1" || type == "i2" || type == "i4" || type == "i8" || type == "ui1" ||
      type == "ui2" || type == "ui4") {
    return FieldKind::Integer;
  }
  if (type == "r8" || type == "fixed" || type == "fixedFMT") {
    return FieldKind::Float;
  }
  if (type == "boolean") {
    return FieldKind::Boolean;
  }
  if (type == "dateTime" || type == "SQLdateTime") {
    return FieldKind::DateTime;
  }
  if (type == "date") {
    return FieldKind::Date;
  }
  if (type == "time") {
    return FieldKind::Time;
  }
  return FieldKind::Other;
}

int digits(std::string_view text, std::size_t pos, std::size_t count)
{
  if (pos + count > text.size()) {
    throw plat::EConvertError("'" + std::string(text) + "' is not a valid date and time");
  }
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      throw plat::EConvertError("'" + std::string(text) + "' is not a valid date and time");
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

/// "hh:nn:sszzz" (milliseconds optional) from `pos` into `parts`.
void readTime(std::string_view text, std::size_t pos, plat::DateTimeParts& parts)
{
  parts.hour = digits(text, pos, 2);
  parts.minute = digits(text, pos + 3, 2);
  parts.second = digits(text, pos + 6, 2);
  parts.millisecond = text.size() >= pos + 11 ? digits(text, pos + 8, 3) : 0;
}

/// A packet's date ("yyyymmdd"), date-time ("yyyymmddThh:nn:sszzz") or time
/// ("hh:nn:sszzz") as days since 1899-12-30.
double packetDays(std::string_view text, FieldKind kind)
{
  plat::DateTimeParts parts;
  if (kind == FieldKind::Time) {
    readTime(text, 0, parts);
  } else {
    parts.year = digits(text, 0, 4);
    parts.month = digits(text, 4, 2);
    parts.day = digits(text, 6, 2);
    if (kind == FieldKind::DateTime && text.size() > 8) {
      readTime(text, 9, parts);
    }
  }
  return plat::encodeDateTime(parts);
}

Json fieldValue(const PacketField& field, const pugi::xml_attribute& attribute)
{
  const bool null = !attribute;
  const std::string text = null ? std::string() : attribute.value();
  try {
    switch (field.kind) {
      case FieldKind::Integer:
        return null ? 0 : data::StrToInt64(text);
      case FieldKind::Float:
        if (null) {
          return 0;
        } else if (auto v = data::TryStrToFloat(text, '.')) {
          return *v;
        }
        throw plat::EConvertError("'" + text + "' is not a valid floating point value");
      case FieldKind::Boolean:
        return !null && (text == "TRUE" || text == "true" || text == "True");
      case FieldKind::DateTime:
        if (null) {
          return "";
        } else {
          const double days = packetDays(text, field.kind);
          return days == static_cast<double>(static_cast<long long>(days))
                   ? data::FormatDiaMesAno(days)
                   : data::FormatDiaMesAnoHora(days);
        }
      case FieldKind::Date:
        return null ? "" : data::FormatDiaMesAno(packetDays(text, field.kind));
      case FieldKind::Time:
        return null ? "" : data::FormatHora(packetDays(text, field.kind));
      case FieldKind::Text:
      case FieldKind::Other:
        break;
    }
  } catch (const std::exception& e) {
    throw EDataPacketError("CdsToJson " + field.name + ": " + e.what());
  }
  return text;
}

/// The records of a packet as a JSON array.
Json packetRecords(const std::string& packet)
{
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(packet.data(), packet.size());
  if (!parsed) {
    throw EDataPacketError(std::string("Pacote XML inválido: ") + parsed.description());
  }
  const pugi::xml_node root = document.child("DATAPACKET");
  if (!root) {
    throw EDataPacketError("Pacote XML inválido: DATAPACKET não encontrado");
  }
  std::vector<PacketField> fields;
  for (const auto& node : root.child("METADATA").child("FIELDS").children("FIELD")) {
    PacketField field;
    field.name = node.attribute("attrname").value();
    if (field.name.empty()) {
      throw EDataPacketError("Pacote XML inválido: campo sem nome");
    }
    field.kind = kindOf(node.attribute("fieldtype").value(), node.attribute("SUBTYPE").value());
    fields.push_back(std::move(field));
  }
  Json records = Json::array();
  for (const auto& row : root.child("ROWDATA").children("ROW")) {
    Json record = Json::object();
    for (const auto& field : fields) {
      jsondom::append(record, field.name, fieldValue(field, row.attribute(field.name.c_str())));
    }
    records.push_back(std::move(record));
  }
  return records;
}

} // namespace

bool IsXml(const std::string& pValor)
{
  return pValor.rfind("<?xml", 0) == 0;
}

std::string XmlParaJson(const std::string& pValor, const std::string& psPropriedade)
{
  return IsXml(pValor) ? UtilsXE::CdsXmlToJson(pValor, psPropriedade) : pValor;
}

std::string UtilsXE::CdsXmlToJson(const std::string& psParametro, const std::string& psProperty)
{
  Json records = packetRecords(psParametro);
  if (psProperty.empty()) {
    return jsonText(records);
  }
  Json wrapper = Json::object();
  jsondom::append(wrapper, psProperty, std::move(records));
  return jsonText(wrapper);
}

std::string UtilsXE::getStringJson(const std::string& psParametro,
                                   const std::string& psProperty,
                                   bool pbArray,
                                   bool pbRetornaSomenteSeExistir,
                                   bool pbUtilsJson,
                                   bool pbRemoveAspas)
{
  if (isBlank(psParametro)) {
    return {};
  }
  if (pbUtilsJson) {
    return valueOfTag(psParametro, psProperty);
  }
  const std::string texto = XmlParaJson(psParametro, psProperty);
  std::string result = texto;
  if (contains(texto, entreAspas(psProperty))) {
    if (const auto object = parseObject(texto)) {
      const Json* value = jsondom::find(*object, psProperty);
      result = value ? valueText(*value) : jsonText(*object);
    } else {
      result = repairArrayAsString(texto, psProperty);
    }
  } else if (pbRetornaSomenteSeExistir) {
    result.clear();
  }
  if (!pbArray) {
    const auto begins = [&](std::string_view s) { return result.rfind(s, 0) == 0; };
    const auto ends = [&](std::string_view s) {
      return result.size() >= s.size() &&
             result.compare(result.size() - s.size(), s.size(), s) == 0;
    };
    if (result.size() >= 4 && begins("\"[") && ends("]\"")) {
      result = result.substr(2, result.size() - 4);
    } else if (result.size() >= 2 && begins("[") && ends("]")) {
      result = result.substr(1, result.size() - 2);
    }
  }
  if (pbRemoveAspas) {
    result = replaceAll(result, "\"", "");
  }
  return result;
}

std::string UtilsXE::getCampoJsonString(const std::string& psJson,
                                        const std::string& psCampo,
                                        const std::string& psProperty)
{
  std::string texto = psJson;
  if (contains(texto, entreAspas(psProperty))) {
    texto = getStringJson(texto, psProperty, false, false, false, false);
  }
  if (isBlank(texto)) {
    return {};
  }
  if (IsXml(texto)) {
    texto = CdsXmlToJson(texto, "OBJ");
  }
  const std::string campoMaiusculo = data::UpperAscii(psCampo);
  if (!contains(texto, psCampo) && !contains(texto, campoMaiusculo)) {
    return {};
  }
  if (const auto object = parseObject(texto)) {
    std::string result;
    for (const auto& [name, value] : object->items()) {
      const std::string nome = data::Trim(name);
      if (nome == psCampo || nome == campoMaiusculo) {
        result = valueText(value); // the last one wins
      }
    }
    return result;
  }
  // Not JSON: the text after the key, its closing quote, the colon and the
  // value's opening quote, up to a quote that closes an object.
  std::size_t pos = texto.find(psCampo);
  std::size_t largura = psCampo.size();
  if (pos == std::string::npos) {
    pos = texto.find(campoMaiusculo);
    largura = campoMaiusculo.size();
  }
  const std::size_t inicio = pos + largura + 3;
  if (inicio >= texto.size()) {
    return {};
  }
  const std::string resto = texto.substr(inicio);
  const std::size_t fim = resto.find("\"}");
  return fim == std::string::npos ? std::string() : resto.substr(0, fim);
}
