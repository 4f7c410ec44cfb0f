/*
 * Reads and builds the JSON packets of a reply convention and turns query rows and dataset records
 * into JSON. In a reply, RET 0 means success, with the content under OBJ, and RET 1 means failure,
 * with its text under MEN. The tag readers give an empty text for a packet they cannot use,
 * whereas getJsonObjetctByTag and montaOBJ throw.
 */
#include "foundation/ucUtilsJson.h"

#include "json_client/JsonClientDataSet.h"
#include "json_client/JsonText.h"
#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/FieldValue.h"
#include "platform/PgResultData.h"
#include "platform/ValueConversion.h"

namespace {

using jsondom::Json;

// Unreadable text and a root of the wrong kind give the same nullptr: "[1]" asked for as an object
// is refused just like broken text.
std::unique_ptr<Json> parseAs(const std::string& text, Json::value_t type)
{
  auto value = jsondom::parse(text);
  if (!value || value->type() != type) {
    return nullptr;
  }
  return std::make_unique<Json>(std::move(*value));
}

} // namespace

std::unique_ptr<Json> UtilsJson::newJsonObject(const std::string& json)
{
  return parseAs(json, Json::value_t::object);
}

std::unique_ptr<Json> UtilsJson::newJsonArray(const std::string& json)
{
  return parseAs(json, Json::value_t::array);
}

std::string UtilsJson::getValueTag(const std::string& pJson, const std::string& pTag)
{
  // A cheap way out before parsing. A hit proves little, as the tag may occur inside some value,
  // so the member is still looked up in the parsed object.
  if (pJson.find(pTag) == std::string::npos) {
    return {};
  }
  const auto object = newJsonObject(pJson);
  if (!object) {
    return {};
  }
  const Json* value = jsondom::find(*object, pTag);
  if (value == nullptr) {
    return {};
  }
  // `value` points into `object`, so the parsed tree has to live until the text has been made.
  return jsondom::WrittenNumbers(pJson, *object).text(*value);
}

std::string UtilsJson::getValueTag(const Json& pJson, const std::string& pTag)
{
  const Json* value = jsondom::find(pJson, pTag);
  // A missing tag and an empty text both come out as "", so callers cannot tell them apart.
  return value != nullptr ? jsondom::valueText(*value) : std::string();
}

std::string UtilsJson::getMen(const std::string& pPacote)
{
  return getValueTag(pPacote, "MEN");
}

bool UtilsJson::isRetObjOK(const std::string& pPacote)
{
  // Compares text, so a packet that cannot be read or has no RET yields "" and counts as not OK.
  return getValueTag(pPacote, "RET") == "0";
}

std::unique_ptr<Json> UtilsJson::getJsonObjetctByTag(const std::string& Tag,
                                                     const std::string& Pacote)
{
  if (Pacote.empty()) {
    throw plat::Exception("O pacote JSON vazio.");
  }
  if (Tag.empty()) {
    throw plat::Exception("Tag a ser lida no pacote JSON não foi informada.");
  }
  auto packet = newJsonObject(Pacote);
  if (!packet) {
    throw jsondom::EJSONException("O pacote JSON não é um objeto JSON.");
  }
  Json* value = nullptr;
  // The name must match exactly, letter case included. A tag that is not there gives nullptr,
  // while one whose value is not an object raises an exception.
  for (auto& [name, member] : packet->items()) {
    if (name == Tag) {
      value = &member;
      break;
    }
  }
  if (value == nullptr) {
    return nullptr;
  }
  if (!value->is_object()) {
    throw jsondom::EJSONException("O valor de '" + Tag + "' no pacote JSON não é um objeto JSON.");
  }
  // Moved out because the rest of the packet is destroyed on return; the caller owns the result.
  return std::make_unique<Json>(std::move(*value));
}

std::string UtilsJson::montaOBJ(const std::string& pPacote)
{
  // Parsing first makes sure that only an object gets wrapped: {"A":1} becomes {"OBJ":{"A":1}},
  // while an array or broken text throws.
  const auto object = newJsonObject(pPacote);
  if (!object) {
    throw jsondom::EJSONException("O pacote JSON não é um objeto JSON.");
  }
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  w.key("OBJ");
  w.value(*object);
  w.endObject();
  return out;
}

std::string UtilsJson::retOk()
{
  return R"({"RET":0})";
}

std::string UtilsJson::retMen(const std::string& pMenssagem)
{
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  w.key("RET");
  // Any RET other than 0 makes isRetObjOK false; getMen reads back the text written under MEN.
  w.number(std::int64_t{ 1 });
  w.key("MEN");
  w.string(pMenssagem);
  w.endObject();
  return out;
}

std::string UtilsJson::retObj(const Json& pPacote)
{
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  w.key("RET");
  w.number(std::int64_t{ 0 });
  w.key("OBJ");
  w.value(pPacote);
  w.endObject();
  return out;
}

std::string UtilsJson::retObj(const std::string& pPacote)
{
  // The text is inserted without parsing, so it must already be one complete JSON value. The
  // overload above takes a parsed value instead.
  return "{\"RET\": 0, \"OBJ\": " + pPacote + "}";
}

Json UtilsJson::qryToJson(const plat::PgResult& qry, int row)
{
  Json object = Json::object();
  const std::vector<plat::FieldDef> defs = plat::fieldDefsOf(qry);
  for (int c = 0; c < static_cast<int>(defs.size()); ++c) {
    const plat::FieldDef& def = defs[static_cast<std::size_t>(c)];
    const plat::Variant value = plat::resultCell(qry, row, c, def.DataType);
    std::string name = plat::toUpperAscii(def.Name);
    Json item;
    // An integer 0 misses this branch and, being neither float nor boolean, leaves through the
    // last one as text: 7 is written as a number, 0 as a string.
    if (plat::isIntegerField(def.DataType) && plat::fieldInteger(value) != 0) {
      item = plat::fieldInteger(value);
    } else if (plat::isFloatField(def.DataType) || plat::isBcdField(def.DataType)) {
      item = plat::fieldFloat(value);
    } else if (def.DataType == plat::FieldType::Boolean) {
      item = plat::fieldBoolean(value);
    } else {
      item = plat::Trim(plat::fieldText(def.DataType, value));
    }
    jsondom::append(object, std::move(name), std::move(item));
  }
  return object;
}

Json UtilsJson::qryToJsonArray(const plat::PgResult& qry)
{
  // A query without rows gives an empty array, not null.
  Json array = Json::array();
  for (int row = 0; row < qry.rowCount(); ++row) {
    array.push_back(qryToJson(qry, row));
  }
  return array;
}

// Takes over the array and returns it with the records added after its existing elements. On an
// exception the result is nullptr and the array passed in is gone.
std::unique_ptr<Json> UtilsJson::JCDSparaJArray(TJsonClientDataSet& JCDS, std::unique_ptr<Json> jarray)
{
  try {
    if (!jarray) {
      jarray = std::make_unique<Json>(Json::array());
    }
    if (JCDS.RecordCount() > 0) {
      plat::DisabledControls off(JCDS);
      // The loop moves the cursor, so the position is kept here and restored afterwards if it is
      // still valid.
      const plat::Bookmark posicao = JCDS.GetBookmark();
      for (JCDS.First(); !JCDS.Eof(); JCDS.Next()) {
        jarray->push_back(JCDS.getDataJSON(Json::object(), false));
      }
      if (JCDS.BookmarkValid(posicao)) {
        JCDS.GotoBookmark(posicao);
      }
    }
    return jarray;
  } catch (const std::exception&) {
    return nullptr;
  }
}

Json UtilsJson::GetJSONArray(const plat::ClientDataSet& JCDS,
                             const std::string& campo,
                             const std::string& filtro)
{
  Json array = Json::array();
  if (JCDS.IsEmpty()) {
    return array;
  }
  // The filter and the cursor moves are applied to a copy, which leaves the caller's dataset on
  // its record and with its own filter.
  plat::ClientDataSet copia;
  copia.setData(JCDS.Data());
  if (!filtro.empty()) {
    copia.setFilter(filtro);
    copia.setFiltered(true);
  }
  const plat::Field& field = copia.FieldByName(campo);
  for (copia.First(); !copia.Eof(); copia.Next()) {
    // The field's type picks the JSON kind, so a 0 stays a number here, unlike in qryToJson.
    // Whatever is neither integer nor float goes out as text.
    if (plat::isIntegerField(field.DataType())) {
      array.push_back(field.AsLargeInt());
    } else if (plat::isFloatField(field.DataType())) {
      array.push_back(field.AsFloat());
    } else {
      array.push_back(field.AsString());
    }
  }
  return array;
}
