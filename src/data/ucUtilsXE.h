#pragma once

// Reading single values out of the texts the maker's services answer with: JSON
// that may come wrapped in the answer envelope ({"RET":0,"OBJ":...}), may be a
// dataset XML packet instead of JSON, or may not even be valid JSON.

#include "platform/Exception.h"

#include <string>

/// A dataset XML packet that cannot be read (not XML, no DATAPACKET, a field
/// without a name).
using EDataPacketErrorBase = plat::Exception;
PLAT_DECLARE_EXCEPTION(EDataPacketError, EDataPacketErrorBase);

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

  /// The records of a dataset XML packet as JSON: {"<psProperty>":[{...},...]}
  /// (the bare array when `psProperty` is empty), one object per ROW with one
  /// pair per FIELD in field order: strings as strings, integers as integers,
  /// floats and fixed-point numbers as numbers, Booleans as true/false, dates and
  /// times as the process writes them ("dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss",
  /// "hh:nn:ss"); a missing value gives "", 0 or false. Raises EDataPacketError.
  static std::string CdsXmlToJson(const std::string& psParametro, const std::string& psProperty);
};

/// True when the text begins with "<?xml" (exactly, no blank before it).
bool IsXml(const std::string& pValor);

/// For a dataset XML packet, its records as JSON under `psPropriedade`
/// (UtilsXE::CdsXmlToJson); any other text unchanged.
std::string XmlParaJson(const std::string& pValor, const std::string& psPropriedade);
