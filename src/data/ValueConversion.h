#pragma once

// Conversions between texts, field values and property values, with the
// error classes and messages the log lines show.

#include "data/EntityClass.h"
#include "data/EntityTypes.h"
#include "data/Variant.h"
#include "platform/Exception.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

using PlatException = plat::Exception;

/// A value of one type that cannot become another ("Could not convert variant
/// of type (Date) into type (Integer)").
PLAT_DECLARE_EXCEPTION(EVariantTypeCastError, PlatException);

/// An integer value too large for the property ("Overflow while converting
/// variant of type (Int64) into type (Integer)").
PLAT_DECLARE_EXCEPTION(EVariantOverflowError, PlatException);

/// A number in the general format: up to 15 significant digits, the shortest
/// text, fixed notation for magnitudes from 1E-5 below 1E15, otherwise
/// exponent notation ("1E20", "1.5E-7"); `decimalSeparator` as the decimal
/// mark, no thousands separator. NaN and infinities give "NAN", "INF", "-INF".
std::string FloatToStrGeneral(double value, char decimalSeparator = '.');

/// `text` as a 32-bit decimal integer (optional sign, no blanks); throws
/// plat::EConvertError "'text' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
/// The same for 64 bits.
std::int64_t StrToInt64(std::string_view text);
/// StrToInt, or `fallback` when the text does not convert.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);
/// StrToInt64, or `fallback`.
std::int64_t StrToInt64Def(std::string_view text, std::int64_t fallback);

/// A decimal number written with `decimalSeparator` as its decimal mark; no
/// thousands separators. nullopt when the text is no number.
std::optional<double> TryStrToFloat(std::string_view text, char decimalSeparator);

/// A date and/or time written with the process's settings (short date format
/// and separators, "hh:nn[:ss[.zzz]]"), or in ISO form ("yyyy-mm-dd
/// hh:nn:ss"), as days since 1899-12-30; nullopt when it does not convert.
std::optional<double> TryStrToDateTime(std::string_view text);

/// Days since 1899-12-30 as "dd/mm/yyyy hh:nn:ss" with the process's date and
/// time separators.
std::string FormatDiaMesAnoHora(double days);
/// "dd/mm/yyyy" with the process's date separator.
std::string FormatDiaMesAno(double days);
/// "hh:nn:ss" with the process's time separator.
std::string FormatHora(double days);
/// The date in the process's short date format, each "/" of the format
/// written as the process's date separator.
std::string DateToStr(double days);

/// Removes the characters up to and including the blank (control characters
/// and blanks) at both ends.
std::string Trim(std::string_view text);

/// The value of a property as text: decimal integers, the text itself, floats
/// in the general format with the process's decimal separator, Booleans as
/// "True"/"False", dates as the process writes them.
std::string PropertyValueToText(const PropertyInfo& prop, const PropertyValue& value);

/// The zero of a property's type: 0, "", false, day 0, no bytes.
PropertyValue ZeroValue(const PropertyInfo& prop);

/// A field value made fit for a property: null gives the zero of the type;
/// otherwise the usual conversions (text to number or date, number to text,
/// integer to float...). Throws EVariantTypeCastError, EVariantOverflowError or
/// plat::EConvertError when the value does not fit.
PropertyValue ConvertForProperty(const PropertyInfo& prop, const Variant& value);

} // namespace data
