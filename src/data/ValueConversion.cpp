/*
 * Moves values between three forms: database variants, typed property values and text. A property
 * declared as a date, time or date-time is handled by that declaration first, and its Kind decides
 * only for the rest. A null variant goes straight to the zero of the property's type; another
 * value is tested against the variant types that the property accepts, then converted,
 * range-checked or refused by an exception. No state is kept here, but text and float conversions
 * depend on the process's format settings, so the same number can give different text under other
 * settings.
 */
#include "data/ValueConversion.h"

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <cmath>
#include <limits>
#include <utility>

namespace data {

namespace {

// Gives the type name shown in the conversion errors. The names are those of the messages, not of
// the enumerators: the three date declarations share "Date", and an Enumeration property is called
// "Boolean" because it holds a bool.
const char* targetTypeName(const PropertyInfo& prop)
{
  // The declaration is asked first; otherwise a date property would be reported under the name of
  // its Kind.
  switch (prop.declared()) {
    case DeclaredType::TDateTime:
    case DeclaredType::TDate:
    case DeclaredType::TTime:
      return "Date";
    default:
      break;
  }
  switch (prop.Kind) {
    case TypeKind::Integer:
      return "Integer";
    case TypeKind::Int64:
      return "Int64";
    case TypeKind::Float:
      return "Double";
    case TypeKind::Text:
      return "UnicodeString";
    case TypeKind::Enumeration:
      return "Boolean";
    case TypeKind::Bytes:
      return "Array of Byte";
    case TypeKind::Object:
      return "Object";
  }
  // Reached only when Kind holds a value outside the enumerators listed above.
  return "Unknown";
}

// Never returns, which lets the callers end a branch or a switch case with this call and no return
// or break after it.
[[noreturn]] void castError(const Variant& from, const PropertyInfo& to)
{
  throw EVariantTypeCastError(std::string("Could not convert variant of type (") +
                              plat::VarTypeName(from) + ") into type (" + targetTypeName(to) + ")");
}

// For a value whose type is acceptable but whose size is not; castError is for a type that has no
// conversion at all.
[[noreturn]] void overflowError(const Variant& from, const PropertyInfo& to)
{
  throw EVariantOverflowError(std::string("Overflow while converting variant of type (") +
                              plat::VarTypeName(from) + ") into type (" + targetTypeName(to) + ")");
}

} // namespace

std::string PropertyValueToText(const PropertyInfo& prop, const PropertyValue& value)
{
  // Dates leave here in the form of their declared type, so a TDate shows no time and a TTime no
  // date. The switch has to come before the visit, which sees only how the value is stored.
  switch (prop.declared()) {
    case DeclaredType::TDateTime:
      return FormatDataHora(dateTimeDays(value));
    case DeclaredType::TDate:
      return FormatDiaMesAno(dateTimeDays(value));
    case DeclaredType::TTime:
      return FormatHora(dateTimeDays(value));
    default:
      break;
  }
  return std::visit(
    [](const auto& v) -> std::string {
      using V = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
        return std::to_string(v);
      } else if constexpr (std::is_same_v<V, double>) {
        // Uses the process's decimal separator, so 1.5 may come out as "1,5". Code that needs a
        // fixed "." cannot take this text as it is.
        return FloatToStrGeneral(v, plat::formatSettings().decimalSeparator());
      } else if constexpr (std::is_same_v<V, std::string>) {
        return v;
      } else if constexpr (std::is_same_v<V, bool>) {
        return v ? "True" : "False";
      } else if constexpr (std::is_same_v<V, TBytes>) {
        // The bytes are copied one to one into characters, with no encoding or hexadecimal form; a
        // zero byte stays inside the string.
        return std::string(v.begin(), v.end());
      } else if constexpr (std::is_same_v<V, TObjectRef>) {
        // An object reference has no text form and gives an empty string.
        return std::string();
      } else {
        // What remains are the date alternatives held by a property not declared as one of the
        // three date types; they are written with both date and time.
        return FormatDataHora(v.value);
      }
    },
    value);
}

// The result holds the alternative that fits the property, not merely some zero: a TDate property
// gets a TDate and a Float property a double. Code that later reads the value by its type depends
// on this.
PropertyValue ZeroValue(const PropertyInfo& prop)
{
  switch (prop.declared()) {
    case DeclaredType::TDateTime:
      return plat::TDateTime{};
    case DeclaredType::TDate:
      return plat::TDate{};
    case DeclaredType::TTime:
      return plat::TTime{};
    default:
      break;
  }
  switch (prop.Kind) {
    case TypeKind::Integer:
      return std::int32_t{ 0 };
    case TypeKind::Int64:
      return std::int64_t{ 0 };
    case TypeKind::Float:
      return 0.0;
    case TypeKind::Text:
      return std::string();
    case TypeKind::Enumeration:
      return false;
    case TypeKind::Bytes:
      return TBytes();
    case TypeKind::Object:
      return TObjectRef();
  }
  // Fallback for a Kind outside the enumerators, so that the function still returns a value.
  return std::int32_t{ 0 };
}

PropertyValue ConvertForProperty(const PropertyInfo& prop, const Variant& value)
{
  // Tested before anything else, so null is accepted for any property, including the Object kind,
  // which refuses all other values below.
  if (VarIsNull(value)) {
    return ZeroValue(prop);
  }
  const DeclaredType declared = prop.declared();
  // Dates are brought to one number of days first and wrapped in the declared type at the end. A
  // float or an integer is taken as that day count, so the integer 2 means day 2; a Boolean or
  // bytes are refused.
  if (declared == DeclaredType::TDateTime || declared == DeclaredType::TDate ||
      declared == DeclaredType::TTime) {
    double days = 0;
    if (const auto* dt = std::get_if<plat::TDateTime>(&value)) {
      days = dt->value;
    } else if (const auto* f = std::get_if<double>(&value)) {
      days = *f;
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
      days = static_cast<double>(*i);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      const auto parsed = TryStrToDateTime(*s);
      if (!parsed) {
        // The message quotes the text as it was received.
        throw plat::EConvertError("'" + *s + "' is not a valid date and time");
      }
      days = *parsed;
    } else {
      castError(value, prop);
    }
    // The day count is handed over whole: no step here removes the time part for a TDate or the
    // day part for a TTime.
    if (declared == DeclaredType::TDate)
      return plat::TDate{ days };
    if (declared == DeclaredType::TTime)
      return plat::TTime{ days };
    return plat::TDateTime{ days };
  }

  switch (prop.Kind) {
    // Both integer kinds are computed in 64 bits; the narrower range of Integer is checked once at
    // the end, whatever type the value came from.
    case TypeKind::Integer:
    case TypeKind::Int64: {
      std::int64_t v = 0;
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        v = *i;
      } else if (const auto* f = std::get_if<double>(&value)) {
        // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before the
        // range checks, so they judge the number that is really stored.
        const double r = std::nearbyint(*f); // halves to even
        // The cast below is undefined for NaN, infinity or a number outside 64 bits, so those stop
        // here. The bounds differ on purpose: -2^63 fits in an int64, while 2^63 is one more than
        // the maximum, hence "<" on one side and ">=" on the other.
        if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) {
          overflowError(value, prop);
        }
        v = static_cast<std::int64_t>(r);
      } else if (const auto* b = std::get_if<bool>(&value)) {
        v = *b ? 1 : 0;
      } else if (const auto* s = std::get_if<std::string>(&value)) {
        // Blanks at both ends are dropped, then the parser for the property's own width is used;
        // its error passes through to the caller.
        v = prop.Kind == TypeKind::Integer ? StrToInt(Trim(*s)) : StrToInt64(Trim(*s));
      } else {
        castError(value, prop);
      }
      if (prop.Kind == TypeKind::Int64) {
        return v;
      }
      // Catches 64-bit values and rounded floats alike: 2147483647.5 rounds to 2147483648, one
      // above the 32-bit maximum, and is refused instead of wrapping to a negative number.
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max()) {
        overflowError(value, prop);
      }
      return static_cast<std::int32_t>(v);
    }
    case TypeKind::Float: {
      double v = 0;
      if (const auto* f = std::get_if<double>(&value)) {
        v = *f;
      } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        v = static_cast<double>(*i);
      } else if (const auto* b = std::get_if<bool>(&value)) {
        v = *b ? 1.0 : 0.0;
      } else if (const auto* dt = std::get_if<plat::TDateTime>(&value)) {
        // A date-time becomes its day count, with the time of day as the fraction: noon on day 2
        // gives 2.5.
        v = dt->value;
      } else if (const auto* s = std::get_if<std::string>(&value)) {
        // The process's separator, or the "." of the database's own text.
        const auto parsed = TryStrToFloatAny(*s);
        if (!parsed) {
          throw plat::EConvertError("'" + *s + "' is not a valid floating point value");
        }
        v = *parsed;
      }
      return v;
    }
    // Floats are formatted here rather than by VarToStr so that they carry the process's
    // separator, as PropertyValueToText writes them.
    case TypeKind::Text:
      if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
      }
      if (const auto* f = std::get_if<double>(&value)) {
        return FloatToStrGeneral(*f, plat::formatSettings().decimalSeparator());
      }
      return VarToStr(value);
    case TypeKind::Enumeration: {
      if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
      }
      // Any non-zero number counts as true, negative ones too.
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i != 0;
      }
      if (const auto* f = std::get_if<double>(&value)) {
        return *f != 0.0;
      }
      if (const auto* s = std::get_if<std::string>(&value)) {
        // Only the comparison uses the trimmed lower-case copy, so " TRUE " is accepted, while the
        // error below still quotes the original text.
        const std::string t = LowerAscii(Trim(*s));
        if (t == "true" || t == "t")
          return true;
        if (t == "false" || t == "f")
          return false;
        // Numeric text follows the rule of numbers: "0" is false, "2" is true. It is tried only
        // after the words have failed to match.
        if (const auto i = plat::TryStrToInt64(t))
          return *i != 0;
        throw plat::EConvertError("'" + *s + "' is not a valid boolean value");
      }
      castError(value, prop);
    }
    // Bytes are accepted only from bytes; text is not reinterpreted as a byte array.
    case TypeKind::Bytes:
      if (const auto* b = std::get_if<TBytes>(&value)) {
        return *b;
      }
      castError(value, prop);
    // A non-null variant cannot become an object reference.
    case TypeKind::Object:
      castError(value, prop);
  }
  castError(value, prop);
}

PropertyValue ConvertForProperty(const PropertyInfo& prop, Variant&& value)
{
  // Points into the variant itself, so moving from it below takes the caller's string without a
  // copy; the caller must not rely on that text afterwards.
  auto* text = std::get_if<std::string>(&value);
  if (text != nullptr && prop.Kind == TypeKind::Text) {
    const DeclaredType declared = prop.declared();
    // A date property whose Kind is Text still needs its text parsed, so it is left to the general
    // conversion.
    if (declared != DeclaredType::TDateTime && declared != DeclaredType::TDate &&
        declared != DeclaredType::TTime) {
      return std::move(*text);
    }
  }
  // As a const lvalue the argument selects the copying overload, so this call does not come back
  // here.
  return ConvertForProperty(prop, std::as_const(value));
}

} // namespace data
