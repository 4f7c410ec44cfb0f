#pragma once

// The value rules of dataset fields, as free functions so that a query column
// and a parameter follow the same rules as a field: what a field of a type keeps
// of an assigned value, and how a kept value reads as text, number, Boolean or
// date-time.

#include "platform/FieldType.h"
#include "platform/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

/// `value` as a field of `type` keeps it:
/// - null stays null; an empty text clears the field, and so does a blank one
///   given to a field that keeps no text;
/// - text fields take text (numbers in the general format with the process's
///   decimal separator, Booleans "True"/"False", dates as the process writes them);
/// - integer fields take integers in their range (SmallInt -32768..32767, Word
///   0..65535, Integer and AutoInc 32 bits, LargeInt 64 bits), floats rounded
///   half to even, Booleans as 1/0, decimal texts;
/// - float fields take numbers, Booleans as 1/0, texts in the process's format or
///   with "."; Currency is rounded to 4 decimals, Single to float precision;
/// - Boolean fields take Booleans, numbers (not 0 is True) and the texts
///   true/false, t/f, 1/0 (any case);
/// - date-time fields take date-times, numbers of days and texts in the process's
///   format or ISO; a Date keeps only the day, a Time only the time of day;
/// - bytes fields take bytes and the bytes of a text;
/// - nested dataset fields take nested data only; Variant fields anything.
/// Throws EConvertError naming the value (and the field when `fieldName` is given).
Variant toFieldStorage(FieldType type, Variant value, std::string_view fieldName = {});

/// The text of a kept value (a field's AsString): "" for null; decimal integers;
/// floats in the general format with the process's decimal separator;
/// "True"/"False"; dates "dd/mm/yyyy", times "hh:nn:ss", date-times as the
/// process writes them (the date alone at midnight); bytes as they are.
std::string fieldText(FieldType type, const Variant& value);

/// A kept value as a number (AsFloat): 0 for null; integers, Booleans and
/// date-times as numbers; texts read as numbers (EConvertError when they are not).
double fieldFloat(const Variant& value);

/// A kept value as an integer (AsLargeInt): 0 for null; floats rounded half to
/// even; texts read as decimal integers (EConvertError when they are not).
std::int64_t fieldInteger(const Variant& value);

/// A kept value as a Boolean (AsBoolean): False for null; numbers not 0; the
/// texts of toFieldStorage.
bool fieldBoolean(const Variant& value);

/// A kept value as days since 1899-12-30 (AsDateTime): 0 for null.
double fieldDateTime(const Variant& value);

/// Orders two kept values of the same field: below 0, 0 or above 0. Numbers
/// compare as numbers whatever their alternative; texts byte by byte. Null
/// sorts first.
int compareFieldValues(const Variant& a, const Variant& b);

} // namespace plat
