/*
 * Turns an entity into JSON, fills it from window controls, resets it and picks its reference
 * value, in each case by walking the properties of classInfo(). Values travel as a PropertyValue
 * variant through a property's Get and Set, so the alternative held must match the property's
 * storage type. Both the JSON and the window code test the declared type first, for dates and
 * Booleans, and fall back to the broader Kind. Nothing is rolled back: if one property throws,
 * those already set keep their new values.
 */
#include "data/ucEntity.h"

#include "data/ValueConversion.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

using data::AttributeKind;
using data::ControlKind;
using data::DeclaredType;
using data::PropertyInfo;
using data::PropertyValue;
using data::TypeKind;

namespace {

// Floats as JSON numbers: whole values are written without a fraction ("0",
// not "0.0"), as the JSON writer of the packets does.
nlohmann::ordered_json jsonNumber(double v)
{
  // Below 9.0e15 a whole double fits int64 exactly, so the cast loses nothing: 12.0 becomes 12,
  // while 12.5 stays a double. The isfinite test keeps NaN and infinities away from the cast,
  // which would be undefined for them.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) {
    return static_cast<std::int64_t>(v);
  }
  return v;
}

std::int32_t roundToInt32(double v)
{
  // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(v);
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max())) {
    throw plat::EConvertError("Value out of range: " + data::FloatToStrGeneral(v));
  }
  return static_cast<std::int32_t>(r);
}

// Picks the variant alternative by Kind, because the generated setter reads it with std::get and
// throws on a mismatch. The range check comes before the narrowing cast, so a value too large for
// 32 bits raises an error instead of wrapping.
PropertyValue integerValue(const PropertyInfo& prop, std::int64_t v)
{
  if (prop.Kind == TypeKind::Int64) {
    return v;
  }
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    throw plat::EConvertError("Value out of range: " + std::to_string(v));
  }
  return static_cast<std::int32_t>(v);
}

// Wraps the same day count in the type the property declares, since TDate, TTime and TDateTime are
// separate alternatives of the variant.
PropertyValue dateValue(const PropertyInfo& prop, double days)
{
  switch (prop.declared()) {
    case DeclaredType::TDate:
      return plat::TDate{ days };
    case DeclaredType::TTime:
      return plat::TTime{ days };
    default:
      return plat::TDateTime{ days };
  }
}

} // namespace

nlohmann::ordered_json TGenericEntity::AsJsonObject() const
{
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  for (const PropertyInfo& prop : classInfo().Properties) {
    const std::string name = data::UpperAscii(prop.Name);
    const PropertyValue value = prop.Get(*this);
    // Cases that end in continue are finished here; the other declared types break out to the
    // switch on Kind below.
    switch (prop.declared()) {
      case DeclaredType::TDateTime:
        obj[name] = data::FormatDiaMesAnoHora(data::dateTimeDays(value));
        continue;
      case DeclaredType::TTime:
        obj[name] = data::FormatHora(data::dateTimeDays(value));
        continue;
      case DeclaredType::TDate: {
        const std::string text = data::FormatDiaMesAno(data::dateTimeDays(value));
        // Compares the formatted texts rather than the numbers, so a fraction of a day does not
        // matter: 0.5 prints the same date as 0.0 and is left out as well.
        if (text != data::FormatDiaMesAno(0.0)) {
          obj[name] = text;
        }
        continue;
      }
      case DeclaredType::Boolean:
        obj[name] = std::get<bool>(value);
        continue;
      default:
        break;
    }
    switch (prop.Kind) {
      case TypeKind::Integer:
        if (const auto v = std::get<std::int32_t>(value); v > 0) {
          obj[name] = v;
        }
        break;
      case TypeKind::Int64:
        if (const auto v = std::get<std::int64_t>(value); v > 0) {
          obj[name] = v;
        }
        break;
      case TypeKind::Text:
        if (const auto& v = std::get<std::string>(value); !v.empty()) {
          obj[name] = v;
        }
        break;
      case TypeKind::Float:
        obj[name] = jsonNumber(std::get<double>(value));
        break;
      case TypeKind::Enumeration:
        obj[name] = std::get<bool>(value);
        break;
      case TypeKind::Object:
        break; // an object is left out
      case TypeKind::Bytes:
        throw plat::Exception("Type not Supported");
    }
  }
  return obj;
}

std::string TGenericEntity::ToString() const
{
  // The replace handler substitutes invalid UTF-8 bytes; with the default strict handler, dump
  // would throw on such text.
  return AsJsonObject().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string TGenericEntity::ToJson() const
{
  return ToString();
}

void TGenericEntity::CarregarConteudoDaTela(const data::EntityForm& pForm)
{
  for (const PropertyInfo& prop : classInfo().Properties) {
    getValueDaTela(prop, pForm);
  }
}

void TGenericEntity::getValueDaTela(const PropertyInfo& pProp, const data::EntityForm& pForm)
{
  if (!pProp.Writable) {
    return; // a computed property takes nothing
  }
  const std::string upper = data::UpperAscii(pProp.Name);
  const data::EntityControl* control = nullptr;
  // The order decides when a window has several matches: for a property "nome", cmp_NOME is taken
  // before edt_NOME.
  for (const char* prefix : { "cmp_", "edt_", "fra_", "edt" }) {
    control = pForm.findControl(prefix + upper);
    if (control) {
      break;
    }
  }
  if (!control) {
    return;
  }
  const ControlKind kind = control->kind();

  switch (pProp.declared()) {
    case DeclaredType::TDateTime:
    case DeclaredType::TDate:
    case DeclaredType::TTime:
      if (kind == ControlKind::DateEdit) {
        pProp.Set(*this, dateValue(pProp, control->date()));
      } else if (kind == ControlKind::Edit) {
        const std::string text = control->text();
        const auto days = data::TryStrToDateTime(text);
        // Unlike the numeric edits below, which fall back to 0, a date text that cannot be parsed
        // stops the loading.
        if (!days) {
          throw plat::EConvertError("'" + text + "' is not a valid date and time");
        }
        pProp.Set(*this, dateValue(pProp, *days));
      }
      return;
    case DeclaredType::Boolean:
      return; // the window's check boxes are not read
    default:
      break;
  }

  switch (pProp.Kind) {
    case TypeKind::Integer:
    case TypeKind::Int64:
      switch (kind) {
        case ControlKind::CurrencyEdit:
        case ControlKind::SpinEdit:
          pProp.Set(*this, integerValue(pProp, roundToInt32(control->value())));
          break;
        case ControlKind::RadioGroup: {
          // Read as 64 bits, kept as 32 bits.
          const std::int64_t wide = data::StrToInt64Def(control->editValue().value_or(""), 0);
          pProp.Set(*this, integerValue(pProp, static_cast<std::int32_t>(wide)));
          break;
        }
        case ControlKind::Edit:
          if (pProp.Kind == TypeKind::Int64) {
            pProp.Set(*this, data::StrToInt64Def(control->text(), 0));
          } else {
            pProp.Set(*this, data::StrToIntDef(control->text(), 0));
          }
          break;
        default:
          break;
      }
      return;
    case TypeKind::Text:
      switch (kind) {
        case ControlKind::Edit:
        case ControlKind::MaskEdit:
        case ControlKind::CxMaskEdit:
          pProp.Set(*this, control->text());
          break;
        case ControlKind::LookupComboBox:
          pProp.Set(*this, control->editValue().value_or(std::string()));
          break;
        case ControlKind::CurrencyEdit:
          // Only a currency control without decimals can feed a text property. The value is
          // written as a whole number, so 123.0 gives "123"; with decimals the property keeps its
          // value.
          if (control->decimalPlaces() == 0) {
            char digits[64];
            std::snprintf(digits, sizeof digits, "%.0f", std::nearbyint(control->value()));
            pProp.Set(*this, std::string(digits));
          }
          break;
        default:
          break;
      }
      return;
    case TypeKind::Float:
      if (kind == ControlKind::CurrencyEdit) {
        pProp.Set(*this, control->value());
      } else if (kind == ControlKind::Edit) {
        pProp.Set(*this,
                  data::TryStrToFloat(control->text(), plat::formatSettings().decimalSeparator())
                    .value_or(0.0));
      }
      return;
    case TypeKind::Object:
      return; // an object is not read from a window
    case TypeKind::Enumeration:
    case TypeKind::Bytes:
      break;
  }
  // Reached only for a writable property that has a control and whose Kind is a byte array or a
  // non-Boolean enumeration; without a control the method has already returned.
  throw plat::Exception("Tipo não suportado");
}

void TGenericEntity::Clear()
{
  for (const PropertyInfo& prop : classInfo().Properties) {
    // Computed properties are skipped because their setter in the metadata throws.
    if (prop.Writable) {
      prop.Set(*this, data::ZeroValue(prop));
    }
  }
}

std::string TGenericEntity::GetValueReferenceFieldTable() const
{
  const auto& props = classInfo().Properties;
  // The attribute kind is the outer loop, so the whole list is searched for ReferenceField before
  // KeyField is considered. With a key as first property and a reference field as fifth, the fifth
  // wins.
  for (const AttributeKind kind : { AttributeKind::ReferenceField, AttributeKind::KeyField }) {
    for (const PropertyInfo& prop : props) {
      if (prop.has(kind)) {
        return data::PropertyValueToText(prop, prop.Get(*this));
      }
    }
  }
  return {};
}
