#pragma once

// Conversions between texts, field values and property values, with the
// error classes and messages the log lines show.

#include "data/EntityClass.h"
#include "data/EntityTypes.h"
#include "data/Variant.h"
#include "platform/Exception.h"
#include "platform/ValueConversion.h"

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

// The conversions between texts and values that every layer shares live in
// the platform; the entity code names them as its own.
using plat::DateToStr;
using plat::FloatToStrGeneral;
using plat::FormatDataHora;
using plat::FormatDiaMesAno;
using plat::FormatDiaMesAnoHora;
using plat::FormatHora;
using plat::StrToInt;
using plat::StrToInt64;
using plat::StrToInt64Def;
using plat::StrToIntDef;
using plat::Trim;
using plat::TryStrToDateTime;
using plat::TryStrToFloat;
using plat::TryStrToFloatAny;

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
/// The same; a text that a text property keeps as it is moves instead of being
/// copied (a row read fills many).
PropertyValue ConvertForProperty(const PropertyInfo& prop, Variant&& value);

} // namespace data
