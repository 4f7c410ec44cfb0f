#pragma once

// Routines that parse texts into JSON values, read one pair of an object, turn
// query rows and dataset rows into JSON, and build the small answer packets of
// the maker's JSON services ({"RET":0}, {"RET":1,"MEN":...}, {"RET":0,"OBJ":...}).
//
// The JSON they write is the converters' escaped form (json_client/JsonText.h).
// New values they return belong to the caller.

#include "foundation/ObjetoJson.h"
#include "json_client/JsonDom.h"
#include "platform/ClientDataSet.h"
#include "platform/PgResult.h"

#include <memory>
#include <string>

class TJsonClientDataSet;

class UtilsJson
{
public:
  UtilsJson() = delete;

  /// The object of a UTF-8 text; nullptr when it is no JSON object.
  static std::unique_ptr<jsondom::Json> newJsonObject(const std::string& json);
  /// The array of a UTF-8 text; nullptr when it is no JSON array.
  static std::unique_ptr<jsondom::Json> newJsonArray(const std::string& json);

  /// The value of the pair `pTag` of the object in `pJson` as text: a string's
  /// own text, numbers and literals as written ("1.50" stays "1.50"), objects and
  /// arrays as JSON text. "" at once when `pTag` occurs nowhere in the text, and
  /// "" when the text is no object or has no such pair.
  static std::string getValueTag(const std::string& pJson, const std::string& pTag);
  static std::string getValueTag(const char* pJson, const std::string& pTag)
  {
    return getValueTag(std::string(pJson), pTag);
  }
  /// The same for a parsed object; "" when the pair is absent.
  static std::string getValueTag(const jsondom::Json& pJson, const std::string& pTag);

  /// getValueTag with "MEN".
  static std::string getMen(const std::string& pPacote);
  /// Whether getValueTag with "RET" is "0".
  static bool isRetObjOK(const std::string& pPacote);

  /// The object that is the value of the pair `Tag` of `Pacote`; nullptr when the
  /// pair is absent. Raises plat::Exception "O pacote JSON vazio." for an empty
  /// packet, "Tag a ser lida no pacote JSON não foi informada." for an empty tag,
  /// and jsondom::EJSONException when the packet is no object or the value no
  /// object.
  static std::unique_ptr<jsondom::Json> getJsonObjetctByTag(const std::string& Tag,
                                                            const std::string& Pacote);

  /// A JSON true or false.
  static jsondom::Json jsonBoolean(bool pBoolean) { return jsondom::Json(pBoolean); }

  /// {"OBJ":<the object of pPacote>}; jsondom::EJSONException when pPacote is no
  /// JSON object.
  static std::string montaOBJ(const std::string& pPacote);
  /// {"RET":0}
  static std::string retOk();
  /// {"RET":1,"MEN":"<pMenssagem>"}
  static std::string retMen(const std::string& pMenssagem);
  /// {"RET":0,"OBJ":<pPacote>}
  static std::string retObj(const jsondom::Json& pPacote);
  /// The text {"RET": 0, "OBJ": <pPacote>} built without parsing: `pPacote`
  /// stands as it is.
  static std::string retObj(const std::string& pPacote);
  static std::string retObj(const char* pPacote) { return retObj(std::string(pPacote)); }

  /// The object's JSON (its own marshalling).
  static jsondom::Json ObjectToJSON(const TObjetoJson& AData) { return AData.MarshalJson(); }

  /// Row `row` of a query as an object, one pair per column named in upper case,
  /// in column order: an integer column that is not 0 as an integer; float and
  /// numeric columns as numbers; Booleans as true/false; everything else, and an
  /// integer 0 or null, as the column's text trimmed ("0", "").
  static jsondom::Json qryToJson(const plat::PgResult& qry, int row);
  /// Every row of a query, in order.
  static jsondom::Json qryToJsonArray(const plat::PgResult& qry);

  /// Every record of the JSON client dataset (its getDataJSON without
  /// conversion), appended to `jarray` (a new array when null); the dataset's
  /// position and controls are restored. Any failure gives nullptr.
  static std::unique_ptr<jsondom::Json> JCDSparaJArray(TJsonClientDataSet& JCDS,
                                                       std::unique_ptr<jsondom::Json> jarray);

  /// The values of field `campo` over the records of a copy of `JCDS`, filtered
  /// by `filtro` when it is not empty: integers for integer fields, numbers for
  /// float fields, the text of any other. An empty dataset gives []. The
  /// platform's errors (a missing field, a bad filter) reach the caller.
  static jsondom::Json GetJSONArray(const plat::ClientDataSet& JCDS,
                                    const std::string& campo,
                                    const std::string& filtro);
};
