#pragma once

// Reading single values out of the texts the maker's services answer with: JSON
// that may come wrapped in the answer envelope ({"RET":0,"OBJ":...}), may be a
// dataset XML packet instead of JSON, or may not even be valid JSON.

#include "json_client/JsonDom.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"

#include <string>

/// A dataset XML packet that cannot be read or written.
using EDataPacketError = plat::EDataPacketError;

/// Converters between datasets, JSON texts and entity objects (class methods only,
/// no state). What is here so far reads values out of answers.
class UtilsXE
{
public:
  /// The value of `psProperty` in a JSON text:
  /// - a blank text gives "";
  /// - `pbUtilsJson`: the plain value of the top-level pair (a string's text,
  ///   numbers and literals as written, "" when absent or not JSON), nothing else;
  /// - a dataset XML packet is first turned into JSON under `psProperty`;
  /// - when the text holds the quoted key and parses as an object, an object or
  ///   array value gives its JSON text, another value its text, no such pair the
  ///   whole text; when it does not parse, a broken text with an array written as
  ///   a string is repaired into {"<psProperty>":[...]};
  /// - without the quoted key: the text itself, or "" with `pbRetornaSomenteSeExistir`;
  /// - unless `pbArray`, a result in "[...]" (or "\"[...]\"") loses those brackets
  ///   (and quotes); `pbRemoveAspas` removes every double quote.
  /// Raises EDataPacketError for a broken XML packet.
  static std::string getStringJson(const std::string& psParametro,
                                   const std::string& psProperty,
                                   bool pbArray,
                                   bool pbRetornaSomenteSeExistir,
                                   bool pbUtilsJson,
                                   bool pbRemoveAspas);

  /// A top-level value of a JSON text as text, the envelope `psProperty` (e.g.
  /// "OBJ") unwrapped first when the text holds it: the last pair whose trimmed
  /// name equals `psCampo` or `psCampo` in upper case (a string without quotes,
  /// numbers and literals as written, objects and arrays as JSON text); "" when
  /// there is none or the text never mentions `psCampo` either way. A text that
  /// is no JSON object gives what stands between `psCampo` + 3 characters and the
  /// next "\"}" ("" without one). A dataset XML packet is read as its JSON
  /// under "OBJ". Raises EDataPacketError for a broken XML packet.
  static std::string getCampoJsonString(const std::string& psJson,
                                        const std::string& psCampo,
                                        const std::string& psProperty);

  /// Every record of `Cds`, from the first, as a JSON array of objects (one pair
  /// per field in field order, named as the field: text fields, dates, date-times
  /// and other kinds as the field's text with the process's formats; integers as
  /// integers; floats, BCD and FMT-BCD as numbers; Booleans as true/false; null as
  /// "", 0 or false). With `pbRetornoPadrao` the result is {"RET":0,"OBJ":"<the
  /// array's text>"}; without it {"<psProperty>":[...]} (the bare array when
  /// `psProperty` is empty). The dataset is left after its last record. A failure
  /// is logged ("CdsToJson <field>: <message>") and gives "".
  static std::string CdsToJson(plat::ClientDataSet& Cds,
                               const std::string& psProperty,
                               bool pbRetornoPadrao);

  /// The current record as a JSON object, typed as in CdsToJson.
  static std::string CdsToJsonObject(const plat::ClientDataSet& Cds);

  /// Appends one object per record of `pCds_Dados` (from the first) to the array
  /// `JsonArray`: pairs named by the field name in upper case; BCD and FMT-BCD
  /// fields as their text, the rest typed as in CdsToJson.
  static void cdsParaJArray(plat::ClientDataSet& pCds_Dados, jsondom::Json& JsonArray);

  /// {"RET":0,"<psProperty>":"<pPacote>"}: the packet as a string value.
  static std::string RetornaObjeto(const std::string& pPacote, const std::string& psProperty);

  /// The records of a dataset XML packet as JSON: CdsToJson of the packet's
  /// records without the answer envelope. Raises EDataPacketError for a packet
  /// that cannot be read.
  static std::string CdsXmlToJson(const std::string& psParametro, const std::string& psProperty);
};

/// True when the text begins with "<?xml" (exactly, no blank before it).
bool IsXml(const std::string& pValor);

/// For a dataset XML packet, its records as JSON under `psPropriedade`
/// (UtilsXE::CdsXmlToJson); any other text unchanged.
std::string XmlParaJson(const std::string& pValor, const std::string& psPropriedade);
