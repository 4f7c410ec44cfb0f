#pragma once

// Entities to and from JSON by their metadata: the one marshaller pair behind
// TGenericEntity's JSON (MarshalJson), the converters' fallbacks and
// JsonToObjeto, and the value rules of the entity packet loader.

#include "data/EntityClass.h"
#include "json_client/JsonDom.h"
#include "json_client/JsonText.h"

#include <string>

class TGenericEntity;

namespace data {

/// One pair per property, named as the property is declared, in declaration
/// order: integers and floats as numbers, texts as strings, Booleans as
/// true/false, dates, times and date-times as "yyyy-mm-ddThh:nn:ss.zzz" (ISO
/// 8601, local time), bytes in Base64.
jsondom::Json MarshalEntity(const TGenericEntity& entity);

/// The text of a JSON value as the loader reads it: a string's own text, "" for
/// null, a float as written (when `numbers` knows it), anything else its JSON text.
std::string LoaderText(const jsondom::Json& value, const jsondom::WrittenNumbers* numbers);

/// Fills one property from a JSON value by the packet loader's rules, the first
/// that applies:
/// - TDateTime, TTime, TDate: a text other than "" and "0" converts with the
///   process's date settings (or ISO), keeping the date-time, the time of day or
///   the day; "" and "0" give 0;
/// - Boolean: true exactly for the JSON literal true;
/// - Real and Integer given a JSON number: the number (Integer: an integral
///   value in 32 bits);
/// - integer kinds: the text as a decimal integer; texts: the text, an empty one
///   leaving the property as it was; floating kinds: a JSON number as it is, a
///   text without its "." read with the process's decimal separator (0 when it
///   does not read); bytes: a Base64 text.
/// `text` is LoaderText of the value. Throws plat::EConvertError (or
/// plat::Exception "Tipo não suportado") when the value does not fit.
void FillPropertyFromJson(const PropertyInfo& prop,
                          TGenericEntity& entity,
                          const jsondom::Json& value,
                          const std::string& text);

/// The loader's message for a property a packet cannot fill: "Erro ao carregar
/// JSON Não foi possivel carregar o objeto <class> Erro ao preencher atributo
/// \"<property>\"." CR "Valor: <text>".
std::string EntityFillErrorMessage(const std::string& className,
                                   std::string_view property,
                                   const std::string& value);

/// Fills the entity from the pairs of a JSON object: each pair the property of
/// the same name (ASCII case ignored), pairs without one skipped. A value that
/// does not fit raises plat::Exception with EntityFillErrorMessage; the
/// properties filled before keep their new values. plat::EInvalidCast when
/// `object` is no object.
void UnmarshalEntity(TGenericEntity& entity,
                     const jsondom::Json& object,
                     const jsondom::WrittenNumbers* numbers = nullptr);

} // namespace data
