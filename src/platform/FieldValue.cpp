/*
 * Converts values on their way into a field and back out. toFieldStorage settles null and blank
 * input first, then picks a converter by the type's storage kind; each converter tries the
 * alternatives it accepts and throws EConvertError for the rest. The read functions reuse the same
 * converters with a neutral type and no field name, so reading and writing follow the same rules.
 * compareFieldValues orders kept values without going through the converters.
 */
#include "platform/FieldValue.h"

#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/ValueConversion.h"

#include <cmath>
#include <limits>

namespace plat {

namespace {

// Starts with a space and is empty without a name, so messages can append it unconditionally.
std::string inField(std::string_view fieldName)
{
  return fieldName.empty() ? std::string() : " for field '" + std::string(fieldName) + "'";
}

// Being noreturn, it can end a branch or a whole converter that has no value to give back.
[[noreturn]] void cannotConvert(const Variant& value, FieldType type, std::string_view fieldName)
{
  throw EConvertError(std::string("Could not convert variant of type (") + VarTypeName(value) +
                      ") into type (" + std::string(fieldTypeName(type)) + ")" + inField(fieldName));
}

// Both bounds are inclusive.
struct Range
{
  std::int64_t min;
  std::int64_t max;
};

Range rangeOf(FieldType type)
{
  switch (type) {
    case FieldType::SmallInt:
      return { -32768, 32767 };
    case FieldType::Word:
      return { 0, 65535 };
    case FieldType::LargeInt:
      return { std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max() };
    // Integer and AutoInc land here, and so would any type not listed above.
    default:
      return { std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max() };
  }
}

// Runs after rounding and parsing, so the limits apply to the final integer: 65535.4 fits a Word
// field as 65535, while 65535.5 rounds to 65536 and is refused.
std::int64_t checkedRange(FieldType type, std::int64_t v, std::string_view fieldName)
{
  const Range r = rangeOf(type);
  if (v < r.min || v > r.max) {
    throw EConvertError(std::to_string(v) + " is not a valid value" + inField(fieldName) +
                        ". The allowed range is " + std::to_string(r.min) + " to " +
                        std::to_string(r.max));
  }
  return v;
}

std::int64_t roundToInt64(double d, std::string_view fieldName)
{
  // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(d); // halves to even
  // The upper test is >= because 2^63 is exact as a double but one too large for int64, while
  // -2^63 still fits. Casting a value outside these limits would be undefined behaviour, so the
  // test must precede the cast.
  if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) {
    throw EConvertError(FloatToStrGeneral(d) + " is not a valid integer value" + inField(fieldName));
  }
  return static_cast<std::int64_t>(r);
}

// Folds only A to Z, so the result does not depend on the locale; " T " reads as true. An unknown
// text gives nullopt, and the caller words the error.
std::optional<bool> textBoolean(std::string_view text)
{
  std::string t = Trim(text);
  for (char& c : t) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (t == "true" || t == "t" || t == "1") {
    return true;
  }
  if (t == "false" || t == "f" || t == "0") {
    return false;
  }
  return std::nullopt;
}

// False for every alternative other than text, so numbers and bytes are never taken for blank.
bool isBlankText(const Variant& value)
{
  const auto* s = std::get_if<std::string>(&value);
  return s != nullptr && Trim(*s).empty();
}

Variant toText(const Variant& value)
{
  switch (value.index()) {
    // Index 3 has to be the double alternative of Variant, as std::get<double> throws for another
    // one. Reordering the alternatives means changing this number.
    case 3:
      return FloatToStrGeneral(std::get<double>(value), formatSettings().decimalSeparator());
    default:
      return VarToStr(value);
  }
}

// Date-times, bytes and nested data are refused here; fieldInteger handles date-times itself
// before calling.
Variant toInteger(FieldType type, const Variant& value, std::string_view fieldName)
{
  std::int64_t v = 0;
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    v = *i;
  } else if (const auto* d = std::get_if<double>(&value)) {
    v = roundToInt64(*d, fieldName);
  } else if (const auto* b = std::get_if<bool>(&value)) {
    v = *b ? 1 : 0;
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    const auto parsed = TryStrToInt64(Trim(*s));
    if (!parsed) {
      throw EConvertError("'" + *s + "' is not a valid integer value" + inField(fieldName));
    }
    v = *parsed;
  } else {
    cannotConvert(value, type, fieldName);
  }
  return checkedRange(type, v, fieldName);
}

Variant toFloat(FieldType type, const Variant& value, std::string_view fieldName)
{
  double v = 0;
  if (const auto* d = std::get_if<double>(&value)) {
    v = *d;
  } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
    v = static_cast<double>(*i);
  } else if (const auto* b = std::get_if<bool>(&value)) {
    v = *b ? 1.0 : 0.0;
  } else if (const auto* t = std::get_if<TDateTime>(&value)) {
    v = t->value;
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    const auto parsed = TryStrToFloatAny(*s);
    if (!parsed) {
      throw EConvertError("'" + *s + "' is not a valid floating point value" + inField(fieldName));
    }
    v = *parsed;
  } else {
    cannotConvert(value, type, fieldName);
  }
  // Currency scales, rounds and scales back: 2.34567 becomes 23456.7, then 23457, then 2.3457.
  // Halves go away from zero here, unlike in roundToInt64.
  if (type == FieldType::Currency && std::isfinite(v)) {
    v = std::round(v * 10000.0) / 10000.0;
  } else if (type == FieldType::Single) {
    // The trip through float drops the digits a Single cannot hold: 0.1 is kept as about
    // 0.100000001.
    v = static_cast<double>(static_cast<float>(v));
  }
  return v;
}

// Date-times have no Boolean reading and end in the error, as do bytes and nested data.
Variant toBoolean(FieldType type, const Variant& value, std::string_view fieldName)
{
  if (const auto* b = std::get_if<bool>(&value)) {
    return *b;
  }
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    return *i != 0;
  }
  if (const auto* d = std::get_if<double>(&value)) {
    return *d != 0.0;
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    if (const auto b = textBoolean(*s)) {
      return *b;
    }
    throw EConvertError("'" + *s + "' is not a valid boolean value" + inField(fieldName));
  }
  cannotConvert(value, type, fieldName);
}

Variant toDateTime(FieldType type, const Variant& value, std::string_view fieldName)
{
  double v = 0;
  if (const auto* t = std::get_if<TDateTime>(&value)) {
    v = t->value;
  } else if (const auto* d = std::get_if<double>(&value)) {
    v = *d;
  } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
    v = static_cast<double>(*i);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    const auto parsed = TryStrToDateTime(*s);
    if (!parsed) {
      throw EConvertError("'" + *s + "' is not a valid date and time" + inField(fieldName));
    }
    v = *parsed;
  } else {
    cannotConvert(value, type, fieldName);
  }
  // An infinity or NaN can arrive from a double, and must be stopped before the day and time are
  // split.
  if (!std::isfinite(v)) {
    throw EConvertError("Invalid date and time value" + inField(fieldName));
  }
  // For 45000.75 a Date keeps 45000 and a Time keeps 0.75. A day before the epoch still gives a
  // positive time: -1.25 yields 0.25.
  if (type == FieldType::Date) {
    v = std::trunc(v);
  } else if (type == FieldType::Time) {
    v = std::fabs(v - std::trunc(v));
  }
  return TDateTime{ v };
}

// Text goes in byte for byte, with no change of encoding.
Variant toBytes(FieldType type, const Variant& value, std::string_view fieldName)
{
  if (const auto* b = std::get_if<Bytes>(&value)) {
    return *b;
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    return Bytes(s->begin(), s->end());
  }
  cannotConvert(value, type, fieldName);
}

} // namespace

Variant toFieldStorage(FieldType type, Variant value, std::string_view fieldName)
{
  // Null passes for every type, even one that keeps no value, because this comes before the
  // dispatch.
  if (VarIsNull(value)) {
    return value;
  }
  const FieldStorage storage = storageOf(type);
  // Variant fields are left out, so they keep an empty text as a text.
  if (const auto* s = std::get_if<std::string>(&value); s != nullptr && s->empty() &&
                                                      storage != FieldStorage::Any) {
    return Variant{}; // an empty text clears the field
  }
  // Without this, "  " in an integer field would reach the parser. Text and bytes fields keep the
  // spaces as data.
  if (storage != FieldStorage::Text && storage != FieldStorage::Bytes &&
      storage != FieldStorage::Any && isBlankText(value)) {
    return Variant{}; // so does a blank one, where it is no text
  }
  switch (storage) {
    case FieldStorage::Text:
      return std::holds_alternative<std::string>(value) ? std::move(value) : toText(value);
    case FieldStorage::Integer:
      // Only LargeInt may skip the converter: it takes the whole int64 range, while the narrower
      // types still need their range check.
      if (std::holds_alternative<std::int64_t>(value) && type == FieldType::LargeInt) {
        return value;
      }
      return toInteger(type, value, fieldName);
    case FieldStorage::Float:
      // Currency and Single always go through toFloat, since even a double must be rounded for
      // them.
      if (std::holds_alternative<double>(value) && type != FieldType::Currency &&
          type != FieldType::Single) {
        return value;
      }
      return toFloat(type, value, fieldName);
    case FieldStorage::Boolean:
      return toBoolean(type, value, fieldName);
    case FieldStorage::DateTime:
      return toDateTime(type, value, fieldName);
    case FieldStorage::Bytes:
      if (std::holds_alternative<Bytes>(value)) {
        return value;
      }
      return toBytes(type, value, fieldName);
    case FieldStorage::Nested:
      if (std::holds_alternative<NestedData>(value)) {
        return value;
      }
      // Never returns, so control does not run on into the next case.
      cannotConvert(value, type, fieldName);
    case FieldStorage::Any:
      return value;
    case FieldStorage::None:
      break;
  }
  cannotConvert(value, type, fieldName);
}

// The type matters only for date-times: 45000.5 shows as a date alone in a Date field and as a
// time alone in a Time field. Other values are formatted by what they hold.
std::string fieldText(FieldType type, const Variant& value)
{
  if (const auto* t = std::get_if<TDateTime>(&value)) {
    switch (type) {
      case FieldType::Date:
        return FormatDiaMesAno(t->value);
      case FieldType::Time:
        return FormatHora(t->value);
      default:
        return FormatDataHora(t->value);
    }
  }
  if (const auto* d = std::get_if<double>(&value)) {
    return FloatToStrGeneral(*d, formatSettings().decimalSeparator());
  }
  return VarToStr(value);
}

double fieldFloat(const Variant& value)
{
  if (VarIsNull(value)) {
    return 0;
  }
  // Passing Float avoids the rounding of Currency and Single; toFloat always returns a double, so
  // the get cannot fail.
  return std::get<double>(toFloat(FieldType::Float, value, {}));
}

std::int64_t fieldInteger(const Variant& value)
{
  if (VarIsNull(value)) {
    return 0;
  }
  // toInteger refuses date-times, so they are rounded here first: 45000.5 gives 45000 and 45001.5
  // gives 45002.
  if (const auto* t = std::get_if<TDateTime>(&value)) {
    return roundToInt64(t->value, {});
  }
  // LargeInt sets the widest range, so no value is refused for the size of its own field type;
  // Field::AsInteger narrows afterwards.
  return std::get<std::int64_t>(toInteger(FieldType::LargeInt, value, {}));
}

bool fieldBoolean(const Variant& value)
{
  if (VarIsNull(value)) {
    return false;
  }
  return std::get<bool>(toBoolean(FieldType::Boolean, value, {}));
}

double fieldDateTime(const Variant& value)
{
  if (VarIsNull(value)) {
    return 0;
  }
  // DateTime keeps both day and time, where Date or Time would cut one of them off.
  return std::get<TDateTime>(toDateTime(FieldType::DateTime, value, {})).value;
}

int compareFieldValues(const Variant& a, const Variant& b)
{
  const bool an = VarIsNull(a);
  const bool bn = VarIsNull(b);
  if (an || bn) {
    // Two nulls are equal; otherwise the null one comes first.
    return an == bn ? 0 : (an ? -1 : 1);
  }
  // Returns false for text, bytes and nested data, leaving out untouched.
  const auto number = [](const Variant& v, double& out) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
      out = static_cast<double>(*i);
    } else if (const auto* d = std::get_if<double>(&v)) {
      out = *d;
    } else if (const auto* t = std::get_if<TDateTime>(&v)) {
      out = t->value;
    } else if (const auto* x = std::get_if<bool>(&v)) {
      out = *x ? 1.0 : 0.0;
    } else {
      return false;
    }
    return true;
  };
  // Two integers are compared as such because double is exact only up to 2^53: 9007199254740992
  // and 9007199254740993 would come out equal.
  if (const auto* ia = std::get_if<std::int64_t>(&a)) {
    if (const auto* ib = std::get_if<std::int64_t>(&b)) {
      return *ia < *ib ? -1 : (*ia > *ib ? 1 : 0);
    }
  }
  double x = 0;
  double y = 0;
  // Mixed kinds meet as doubles, so integer 2 sorts before 2.5 and True equals 1.
  if (number(a, x) && number(b, y)) {
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // If either side is not a number, both are compared as text, so the number 10 sorts before the
  // text "9".
  const std::string sa = VarToStr(a);
  const std::string sb = VarToStr(b);
  const int c = sa.compare(sb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace plat
