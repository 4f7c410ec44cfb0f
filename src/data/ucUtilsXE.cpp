#include "data/ucUtilsXE.h"

#include "data/ValueConversion.h"
#include "data/ucAtribEntity.h"
#include "foundation/ucGlobal.h"
#include "json_client/JsonDom.h"
#include "json_client/JsonText.h"
#include "platform/ClientDataSet.h"
#include "platform/FieldValue.h"

#include <optional>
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
  return value ? jsondom::valueText(*value) : std::string();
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

// --- Datasets as JSON -----------------------------------------------------------

enum class Naming
{
  AsDeclared,
  UpperCase,
};

enum class BcdAs
{
  Number,
  Text,
};

void writeField(jsondom::Writer& w, const plat::Field& field, BcdAs bcd)
{
  const plat::FieldType type = field.DataType();
  if (plat::isIntegerField(type)) {
    w.number(field.AsLargeInt());
  } else if (plat::isFloatField(type) || (plat::isBcdField(type) && bcd == BcdAs::Number)) {
    w.number(field.AsFloat());
  } else if (type == plat::FieldType::Boolean) {
    w.boolean(field.AsBoolean());
  } else {
    w.string(field.AsString());
  }
}

void writeRecord(jsondom::Writer& w, const plat::ClientDataSet& cds, Naming naming, BcdAs bcd)
{
  w.beginObject();
  for (const auto& field : cds.Fields()) {
    try {
      w.key(naming == Naming::UpperCase ? data::UpperAscii(field->FieldName()) : field->FieldName());
      writeField(w, *field, bcd);
    } catch (const std::exception& e) {
      throw plat::Exception("CdsToJson " + field->FieldName() + ": " + e.what());
    }
  }
  w.endObject();
}

/// Disables the dataset's controls for a walk and enables them again.
class ControlsOff
{
public:
  explicit ControlsOff(plat::ClientDataSet& cds)
    : m_cds(cds)
  {
    m_cds.DisableControls();
  }
  ~ControlsOff() { m_cds.EnableControls(); }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

private:
  plat::ClientDataSet& m_cds;
};

} // namespace

bool IsXml(const std::string& pValor)
{
  return pValor.rfind("<?xml", 0) == 0;
}

std::string XmlParaJson(const std::string& pValor, const std::string& psPropriedade)
{
  return IsXml(pValor) ? UtilsXE::CdsXmlToJson(pValor, psPropriedade) : pValor;
}

std::string UtilsXE::CdsToJson(plat::ClientDataSet& Cds,
                               const std::string& psProperty,
                               bool pbRetornoPadrao)
{
  ControlsOff off(Cds);
  std::string array;
  try {
    jsondom::Writer w(array);
    w.beginArray();
    if (Cds.Active()) {
      for (Cds.First(); !Cds.Eof(); Cds.Next()) {
        writeRecord(w, Cds, Naming::AsDeclared, BcdAs::Number);
      }
    }
    w.endArray();
  } catch (const std::exception& e) {
    GravaLogErro(e.what());
    return {};
  }
  if (pbRetornoPadrao) {
    return RetornaObjeto(array, "OBJ");
  }
  if (psProperty.empty()) {
    return array;
  }
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  w.key(psProperty);
  w.raw(array);
  w.endObject();
  return out;
}

std::string UtilsXE::CdsToJsonObject(const plat::ClientDataSet& Cds)
{
  std::string out;
  jsondom::Writer w(out);
  writeRecord(w, Cds, Naming::AsDeclared, BcdAs::Number);
  return out;
}

void UtilsXE::cdsParaJArray(plat::ClientDataSet& pCds_Dados, jsondom::Json& JsonArray)
{
  ControlsOff off(pCds_Dados);
  for (pCds_Dados.First(); !pCds_Dados.Eof(); pCds_Dados.Next()) {
    std::string text;
    jsondom::Writer w(text);
    writeRecord(w, pCds_Dados, Naming::UpperCase, BcdAs::Text);
    JsonArray.push_back(*jsondom::parse(text));
  }
}

std::string UtilsXE::RetornaObjeto(const std::string& pPacote, const std::string& psProperty)
{
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  w.key("RET");
  w.number(std::int64_t{ 0 });
  w.key(psProperty);
  w.string(pPacote);
  w.endObject();
  return out;
}

std::string UtilsXE::CdsXmlToJson(const std::string& psParametro, const std::string& psProperty)
{
  plat::ClientDataSet cds;
  cds.setXMLData(psParametro);
  return CdsToJson(cds, psProperty, false);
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
      result = value ? jsondom::valueText(*value) : jsondom::write(*object);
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
        result = jsondom::valueText(value); // the last one wins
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
