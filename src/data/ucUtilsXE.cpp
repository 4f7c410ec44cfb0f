/*
 * Builds, unwraps and reads the JSON texts exchanged with a server, and moves entities in and out
 * of them. Answers usually sit in an "OBJ" envelope: getStringJson strips it, getCampoJsonString
 * reads one field of what is left, and RetornoOk combines the two to judge an answer, show its
 * message and fill an entity. In the other direction, MensagemRetorno and AvisoRetorno compose
 * such answers, while ObjetoToJson and ListaObjetoToJson write entities. The readers differ in how
 * they fail: some return an empty text, others throw EJSONException. The functions keep no state
 * of their own between calls.
 */
#include "data/ucUtilsXE.h"

#include "data/ValueConversion.h"
#include "data/ucAtribEntity.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsJson.h"
#include "json_client/JsonDom.h"
#include "json_client/JsonText.h"
#include "platform/ClientDataSet.h"
#include "platform/FieldValue.h"

#include "data/EntityJson.h"
#include "data/ucEntity.h"
#include "foundation/ucUtilsDS.h"
#include "json_client/JsonSecrets.h"
#include "platform/Iso8601.h"
#include "platform/JsonPath.h"
#include "platform/TextEncoding.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Json = jsondom::Json;

// Control characters count as blank, and so does an empty text. The cast matters: where char is
// signed, the bytes of accented UTF-8 letters are negative and would otherwise pass for blanks.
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
  // An empty search text is found at every position, so without this exit the loop would not end.
  if (from.empty()) {
    return text;
  }
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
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

/// A broken text in which an array was written as a string ("OBJ":"[{...}]"),
/// put back together as {"OBJ":[{...}]}.
std::string repairArrayAsString(const std::string& text, const std::string& property)
{
  // When the key directly follows the opening brace, the two replacements at the end suffice.
  // Otherwise the other pairs are dropped: {"A":1,"OBJ":"[{"x":1}]"} has its key at 7, the array
  // starts 7 characters further on, and the result is {"OBJ":[{"x":1}]}.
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

/// A parsed text and the object of it that was asked for (the whole object, or
/// the object that is its pair `property`).
struct ParsedObject
{
  Json document;
  std::string property;
  bool inner = false;

  // The inner object is looked up on each call instead of being kept as a pointer, so a copy of
  // the struct refers to its own document. The reference lives no longer than the struct.
  const Json& object() const { return inner ? *jsondom::find(document, property) : document; }
};

// A missing property is no error, and the whole object then counts as the one asked for. A
// property that is present but holds something other than an object throws, as does a text that is
// no object.
ParsedObject parseJsonObject(const std::string& text, const std::string& property)
{
  ParsedObject parsed;
  auto value = jsondom::parse(text);
  if (!value || !value->is_object()) {
    throw jsondom::EJSONException("O texto não é um objeto JSON");
  }
  parsed.document = std::move(*value);
  parsed.property = property;
  if (const Json* inner = jsondom::find(parsed.document, property)) {
    if (!inner->is_object()) {
      throw jsondom::EJSONException("O valor de '" + property + "' não é um objeto JSON");
    }
    parsed.inner = true;
  }
  return parsed;
}

/// The entity's JSON text: its own (ToJson or ToString), or its marshalled
/// JSON when that fails.
template<typename Own>
std::string entityText(const TGenericEntity& entity, Own own)
{
  try {
    return own();
  } catch (const std::exception&) {
    return jsondom::write(entity.MarshalJson());
  }
}

/// Reads tokens until the key and gives the value that follows (getCampoJson).
class CampoReader : public jsondom::SaxReader
{
public:
  // Only a reference to the name is kept, so the string must outlive the reader.
  explicit CampoReader(const std::string& campo)
    : m_campo(campo)
  {}

  std::optional<plat::Variant> result;

  bool null() override { return found(plat::Variant(std::string())); }
  bool boolean(bool v) override { return found(plat::Variant(v)); }
  bool number_integer(number_integer_t v) override { return found(plat::Variant(std::int64_t{ v })); }
  bool number_unsigned(number_unsigned_t v) override
  {
    // An unsigned value above the signed 64-bit maximum gives 0 instead of wrapping to a negative
    // number.
    const bool fits = v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
    return found(plat::Variant(fits ? static_cast<std::int64_t>(v) : std::int64_t{ 0 }));
  }
  bool number_float(number_float_t v, const string_t&) override { return found(plat::Variant(v)); }
  bool string(string_t& v) override
  {
    // A string that parses as an ISO 8601 date comes back as a date, so callers cannot count on
    // getting text for a JSON string.
    if (const auto days = plat::parseIso8601(v)) {
      return found(plat::Variant(plat::TDateTime{ *days }));
    }
    return found(plat::Variant(v));
  }
  bool key(string_t& name) override
  {
    // Keys are compared at every nesting level, so the first match in document order wins, even
    // inside a nested object.
    m_next = name == m_campo;
    return true;
  }
  bool start_object(std::size_t n) override { return container() && SaxReader::start_object(n); }
  bool start_array(std::size_t n) override { return container() && SaxReader::start_array(n); }

private:
  // Returning false stops the parser. The value is therefore taken from the first token after the
  // key, and the flag never needs resetting.
  bool found(plat::Variant value)
  {
    if (m_next) {
      result = std::move(value);
      return false;
    }
    return true;
  }
  /// A container after the key has no text of its own.
  bool container()
  {
    if (m_next) {
      result = plat::Variant(std::string());
      return false;
    }
    return true;
  }

  const std::string& m_campo;
  bool m_next = false;
};

/// Calls `fn` for every element of the array of a text; nothing for a text that is
/// no array.
void paraCadaElemento(const std::string& texto,
                      const std::function<void(const Json&, const jsondom::WrittenNumbers&)>& fn)
{
  const auto array = jsondom::parse(texto);
  if (!array || !array->is_array()) {
    return;
  }
  // The helper is built from the same text and parsed array that supply the elements. Both are
  // local to this call, so `fn` must not keep references to what it receives.
  const jsondom::WrittenNumbers numbers(texto, *array);
  for (const Json& element : *array) {
    fn(element, numbers);
  }
}

// Where there is data it is written as a string value, even if it is JSON itself; RetornoOk later
// reads that string and loads the entity from it.
std::string answerText(const char* key, const std::string& message, const std::string& dados, const char* dadosKey)
{
  if (!dados.empty()) {
    return UtilsXE::MontaConteudoJsonParametros(key, message, dadosKey, dados);
  }
  return "{\"" + std::string(key) + "\":\"" + message + "\"}";
}

} // namespace

bool IsXml(const std::string& pValor)
{
  // Only position 0 is tested, so a text with a blank or any other character before the
  // declaration is not taken for XML.
  return pValor.rfind("<?xml", 0) == 0;
}

std::string XmlParaJson(const std::string& pValor, const std::string& psPropriedade)
{
  return IsXml(pValor) ? UtilsXE::CdsXmlToJson(pValor, psPropriedade) : pValor;
}

// The packet becomes a string value even when it is JSON, so the receiver has to parse it a second
// time.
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
    return UtilsJson::getValueTag(psParametro, psProperty);
  }
  const std::string texto = XmlParaJson(psParametro, psProperty);
  std::string result = texto;
  // This is a plain text search, so the name may also occur deeper down. If the text parses but
  // has no such pair at its top level, the whole object is returned; if it does not parse, the
  // repair is tried.
  if (contains(texto, entreAspas(psProperty))) {
    if (const auto object = parseObject(texto)) {
      const Json* value = jsondom::find(*object, psProperty);
      result = jsondom::WrittenNumbers(texto, *object).text(value != nullptr ? *value : *object);
    } else {
      result = repairArrayAsString(texto, psProperty);
    }
  } else if (pbRetornaSomenteSeExistir) {
    result.clear();
  }
  // One pair of outer brackets is removed, with the quotes around it if there are any: [{"a":1}]
  // becomes {"a":1}, [1,2] becomes 1,2 and [] becomes empty.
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
  // This has to come after the bracket step, which recognises an array in quotes by those very
  // quotes. Every double quote goes, including those around keys, so the result is no longer JSON.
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
  // The envelope is removed first, since the field search further down looks only at the top level
  // of the object.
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
  // Either spelling is enough to go on: the name as given or its upper-case form. The fallback
  // below relies on this, because when the first spelling is not found there, the second must be.
  if (!contains(texto, psCampo) && !contains(texto, campoMaiusculo)) {
    return {};
  }
  if (const auto object = parseObject(texto)) {
    const jsondom::WrittenNumbers numbers(texto, *object);
    std::string result;
    // Only top-level names are compared, after trimming. A field that exists merely in a nested
    // object passes the text check above and still gives an empty result.
    for (const auto& [name, value] : object->items()) {
      const std::string nome = data::Trim(name);
      if (nome == psCampo || nome == campoMaiusculo) {
        result = numbers.text(value); // the last one wins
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
  // In x"NOME":"ANA"} the name starts at 2 and is 4 long, so the value starts at 2 + 4 + 3 = 9 and
  // ends before the closing quote and brace, which gives ANA.
  const std::size_t inicio = pos + largura + 3;
  if (inicio >= texto.size()) {
    return {};
  }
  const std::string resto = texto.substr(inicio);
  const std::size_t fim = resto.find("\"}");
  return fim == std::string::npos ? std::string() : resto.substr(0, fim);
}

std::string UtilsXE::getCampoJsonArrayString(const std::string& psJson,
                                             const std::string& psCampo,
                                             int piIndice,
                                             const std::string& psProperty)
{
  if (psJson.empty()) {
    return {};
  }
  const auto array = jsondom::parse(psJson);
  if (!array || !array->is_array()) {
    throw jsondom::EJSONException("O texto não é um array JSON");
  }
  // An index of -1 means the first element. Anything lower, or past the end, gives an empty text,
  // whereas a text that is not an array throws.
  const std::size_t index = piIndice == -1 ? 0 : static_cast<std::size_t>(piIndice);
  if (piIndice < -1 || index >= array->size()) {
    return {};
  }
  // The element is written out again as text, so that the field lookup and its envelope handling
  // are the same as for a single object.
  return getCampoJsonString(jsondom::WrittenNumbers(psJson, *array).compact((*array)[index]), psCampo,
                            psProperty);
}

plat::Variant UtilsXE::getCampoJson(const std::string& psJson, const std::string& psCampo)
{
  CampoReader reader(psCampo);
  bool complete = false;
  try {
    complete = Json::sax_parse(psJson.begin(), psJson.end(), &reader);
  } catch (const std::exception&) {
    complete = false;
  }
  // The result is tested before `complete`, because the reader stops the parser on a hit and the
  // parse then reports false. It follows that text after the value is not checked: a document
  // broken further on still yields its field.
  if (reader.result) {
    return *reader.result;
  }
  if (!complete) {
    throw jsondom::EJSONException(reader.tooDeep() ? "getCampoJson: o texto JSON tem mais de " +
                                                     std::to_string(jsondom::kMaxDepth) + " níveis"
                                                 : "getCampoJson: o texto não é JSON válido");
  }
  // A valid document without the key gives an empty text, the same answer as for a key whose value
  // is null, an object or an array.
  return plat::Variant(std::string());
}

std::string UtilsXE::TryGetCampoJson(const std::string& psJson,
                                     const std::string& psCampo,
                                     const std::string& psSubCampo)
{
  try {
    const auto object = jsondom::parse(psJson);
    if (!object || !object->is_object()) {
      throw jsondom::EJSONException("o texto não é um objeto JSON");
    }
    // The second path is resolved from the value found by the first, not from the root. A path
    // that leads nowhere returns an empty text without a log entry; only a failure such as an
    // unreadable text is logged.
    const Json* value = plat::findPath(*object, psCampo);
    if (value != nullptr && !psSubCampo.empty()) {
      value = plat::findPath(*value, psSubCampo);
    }
    return value == nullptr ? std::string() : jsondom::WrittenNumbers(psJson, *object).text(*value);
  } catch (const std::exception& e) {
    // The JSON passes through maskJsonSecrets before it reaches the log, so keep that call when
    // changing the message.
    GravaLogErro("Falha TryGetCampoJson json: " + ujson::maskJsonSecrets(psJson) + " Campo: " +
                 psCampo + " SubCampo: " + psSubCampo + " - falha: " + e.what());
    return {};
  }
}

std::string UtilsXE::JsonToJsonPadraoOBJ(const std::string& pJson, bool pbRetornoPadrao)
{
  if (!pbRetornoPadrao) {
    return pJson;
  }
  // The envelopes are searched for anywhere and in this exact spelling, without blanks. The last
  // two forms match an envelope that sits escaped inside a JSON string.
  for (const char* envelope : { "{\"OBJ\":", "{\"CAM\":", "{\\\"OBJ\\\":", "{\\\"CAM\\\":" }) {
    if (contains(pJson, envelope)) {
      return pJson;
    }
  }
  return "{\"OBJ\":" + pJson + "}";
}

std::string UtilsXE::MontaConteudoJson(const std::string& psParametro,
                                       const plat::Variant& psConteudo,
                                       Json* objStocks,
                                       plat::FieldType pTipo)
{
  Json proprio = Json::object();
  // With `objStocks` the pair is added to the caller's object, so repeated calls build up one
  // object and each returns all of it so far. Without it the result holds just this pair.
  Json& objeto = objStocks != nullptr ? *objStocks : proprio;
  Json valor;
  // The field type, not the content, decides the JSON type: "5" under an integer type is written
  // as a number, under a text type as a string.
  if (plat::isIntegerField(pTipo)) {
    valor = plat::fieldInteger(psConteudo);
  } else if (plat::isFloatField(pTipo)) {
    valor = plat::fieldFloat(psConteudo);
  } else {
    valor = plat::VarToStr(psConteudo);
  }
  jsondom::append(objeto, psParametro, std::move(valor));
  return jsondom::write(objeto);
}

std::string UtilsXE::MontaConteudoJsonParametros(const std::string& psParametro1,
                                                 const std::string& psConteudo1,
                                                 const std::string& psParametro2,
                                                 const std::string& psConteudo2,
                                                 const std::string& psParametro3,
                                                 const std::string& psConteudo3,
                                                 const std::string& psParametro4,
                                                 const std::string& psConteudo4,
                                                 const std::string& psParametro5,
                                                 const std::string& psConteudo5)
{
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  // The pairs are held by address to avoid copying ten strings; they are used only while the
  // arguments are alive.
  const std::pair<const std::string*, const std::string*> pares[] = {
    { &psParametro1, &psConteudo1 }, { &psParametro2, &psConteudo2 }, { &psParametro3, &psConteudo3 },
    { &psParametro4, &psConteudo4 }, { &psParametro5, &psConteudo5 },
  };
  for (const auto& [nome, conteudo] : pares) {
    // An empty name leaves its pair out, while an empty content under a given name is still
    // written as an empty string.
    if (!nome->empty()) {
      w.key(*nome);
      w.string(*conteudo);
    }
  }
  w.endObject();
  return out;
}

std::string UtilsXE::MensagemRetorno(const std::string& psMensagem,
                                     const std::string& psPadrao,
                                     const std::string& psServidorDados)
{
  // Without a message the default is returned and the server data is left out, unlike in
  // AvisoRetorno, where the data takes precedence over the default.
  if (psMensagem.empty()) {
    return psPadrao;
  }
  return answerText("SERVIDOR_MENSAGEM", psMensagem, psServidorDados, "SERVIDOR_DADOS");
}

std::string UtilsXE::AvisoRetorno(const std::string& psMensagem,
                                  const std::string& psPadrao,
                                  const std::string& psServidorDados)
{
  // Having no warning is the normal case, so the data itself is then the answer, and the default
  // serves only when there is none.
  if (psMensagem.empty()) {
    return psServidorDados.empty() ? psPadrao : psServidorDados;
  }
  return answerText("SERVIDOR_AVISO", psMensagem, psServidorDados, "SERVIDOR_DADOS");
}

bool UtilsXE::RetornoOk(const std::string& psParametro, TGenericEntity* pObjeto)
{
  const std::string t = getStringJson(psParametro, "OBJ", false, false, false, false);
  if (isBlank(t)) {
    // A blank answer carries no message: only an entity that expected data
    // judges it a failure (and is emptied).
    if (pObjeto == nullptr) {
      return true;
    }
    pObjeto->Clear();
    return false;
  }
  // XML that remains after unwrapping is judged through a dataset, and the entity is neither
  // filled nor cleared.
  if (IsXml(t)) {
    plat::ClientDataSet cds;
    cds.setXMLData(t);
    return UtilsDS::RetornoOk(cds);
  }
  bool verdict = true;
  std::string m;
  // The lambda captures `m` by reference and so sees the message read later. Server data is loaded
  // whatever the message says; without it the whole answer is loaded only if there is no message,
  // so a bare "TRUE" leaves the entity as it was.
  const auto loadEntity = [&] {
    if (pObjeto == nullptr) {
      return;
    }
    if (contains(t, "SERVIDOR_DADOS")) {
      const std::string dados = getCampoJsonString(t, "SERVIDOR_DADOS", "OBJ");
      pObjeto->loadJSONString(getStringJson(dados, "OBJ", false, false, false, false));
    } else if (m.empty()) {
      pObjeto->loadJSONString(getStringJson(t, "OBJ", false, false, false, false));
    }
  };
  try {
    try {
      m = getCampoJsonString(t, "SERVIDOR_MENSAGEM", "OBJ");
    } catch (const std::exception&) {
      m.clear(); // an answer whose message cannot be read has none
    }
    if (!m.empty()) {
      // The message doubles as the verdict: "TRUE" in any case is success and "FALSE" a silent
      // failure. Any other text is a failure that is logged and shown, except "CONTINGENCIA",
      // which is only logged.
      const std::string upper = data::UpperAscii(m);
      if (upper == "TRUE") {
        verdict = true;
      } else {
        verdict = false;
        if (upper != "FALSE") {
          GravaLog("Mensagem-Retorno: " + ujson::maskJsonSecrets(m) + " - " + ujson::maskJsonSecrets(t));
          if (m != "CONTINGENCIA") {
            TMensagens::MensagemSistema(m);
          }
        }
      }
    } else {
      // A warning is shown but does not alter the verdict, which stays true.
      const std::string aviso = getCampoJsonString(t, "SERVIDOR_AVISO", "OBJ");
      if (!aviso.empty()) {
        TMensagens::MensagemSistema(aviso);
      }
    }
  } catch (...) {
    // Acts like a finally block: the entity is filled even if showing the message throws, and the
    // exception then goes on to the caller.
    loadEntity();
    throw;
  }
  loadEntity();
  return verdict;
}

std::string UtilsXE::EscapaJson(const std::string& psTexto, bool pbUnicode)
{
  std::string out;
  out.reserve(psTexto.size());
  // Works on code points rather than bytes. Double quotes are not escaped, so JSON passed through
  // here keeps its structure, which JsonToObjeto depends on.
  for (const char32_t c : plat::toUtf32(psTexto)) {
    switch (c) {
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
      case '/':
        out += "\\/";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      default:
        break;
    }
    // Without `pbUnicode`, accented letters and the control characters not handled above are
    // copied unchanged.
    if (pbUnicode && (c < 32 || c > 126)) {
      const auto unit = [&](std::uint32_t u) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u & 0xFFFF));
        out += buffer;
      };
      if (c >= 0x10000) {
        const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
      } else {
        unit(static_cast<std::uint32_t>(c));
      }
      continue;
    }
    plat::appendUtf8(out, c);
  }
  return out;
}

std::string UtilsXE::ObjetoToJson(const TGenericEntity& pOpjeto, bool pbRetornoPadrao)
{
  const std::string text = entityText(pOpjeto, [&] { return pOpjeto.ToJson(); });
  return pbRetornoPadrao ? "{\"OBJ\":" + text + "}" : text;
}

std::string UtilsXE::ListaObjetoToJson(const std::vector<const TGenericEntity*>& pListaOpjeto,
                                       bool pbRetornoPadrao)
{
  std::string out;
  jsondom::Writer w(out);
  w.beginArray();
  // Each entity becomes a string element holding its JSON text, not a nested object. The pointers
  // are dereferenced unchecked and must not be null; an empty list gives [].
  for (const TGenericEntity* objeto : pListaOpjeto) {
    w.string(entityText(*objeto, [&] { return objeto->ToString(); }));
  }
  w.endArray();
  return pbRetornoPadrao ? "{\"OBJ\":" + out + "}" : out;
}

void UtilsXE::JsonToObjeto(TGenericEntity& pOpjeto,
                           const std::string& psParametro,
                           const std::string& psProperty)
{
  std::string texto = getStringJson(psParametro, psProperty, false, false, false, false);
  ParsedObject parsed;
  try {
    parsed = parseJsonObject(texto, psProperty);
  } catch (const jsondom::EJSONException&) {
    // Raw line breaks or single backslashes inside strings make the first parse fail, and escaping
    // them allows a second try. Line breaks between the pairs are escaped as well, so that try can
    // fail too, and its exception reaches the caller.
    texto = EscapaJson(texto, false);
    parsed = parseJsonObject(texto, psProperty);
  }
  // This must use the text that was finally parsed, which after a retry is the escaped one.
  const jsondom::WrittenNumbers numbers(texto, parsed.document);
  data::UnmarshalEntity(pOpjeto, parsed.object(), &numbers);
}

Json UtilsXE::JsonToJSONObject(const std::string& psParametro, const std::string& psProperty)
{
  ParsedObject parsed = parseJsonObject(psParametro, psProperty);
  // The inner object is copied because object() gives a const reference into `parsed`; the whole
  // document can simply be moved out.
  return parsed.inner ? Json(parsed.object()) : std::move(parsed.document);
}

// A text that is no array gives an empty list instead of an exception, so a caller cannot tell the
// two apart. The list owns the new objects.
UtilsXE::EntityList UtilsXE::JsonListObjeto(const std::string& jsonString, const data::EntityClass& classe)
{
  EntityList lista;
  paraCadaElemento(jsonString, [&](const Json& element, const jsondom::WrittenNumbers& numbers) {
    auto objeto = classe.Create();
    data::UnmarshalEntity(*objeto, element, &numbers);
    lista.push_back(std::move(objeto));
  });
  return lista;
}

UtilsXE::EntityList UtilsXE::JsonListObjetoDefinido(const std::string& jsonString,
                                                    const TGenericEntity& objRef)
{
  EntityList lista;
  paraCadaElemento(jsonString, [&](const Json& element, const jsondom::WrittenNumbers& numbers) {
    auto objeto = objRef.classInfo().Create();
    // Each element goes through its text form, unlike in JsonListObjeto, so elements wrapped in
    // "OBJ" and the escaping retry are supported. `objRef` supplies only the class and is not
    // changed.
    JsonToObjeto(*objeto, numbers.compact(element), "OBJ");
    lista.push_back(std::move(objeto));
  });
  return lista;
}

std::unique_ptr<UtilsXE::EntityList> UtilsXE::JsonToListaObjeto(const std::string& /*jsonString*/,
                                                               const TGenericEntity* /*Item*/,
                                                               const data::EntityClass* /*classe*/)
{
  return nullptr;
}
