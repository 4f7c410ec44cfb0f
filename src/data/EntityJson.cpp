/*
 * Turns an entity into a JSON object and fills one from it, driven by the property metadata
 * instead of code per class. Writing walks the properties in declaration order; reading walks the
 * JSON pairs, finds the property by name, takes the loader text of the value and lets
 * FillPropertyFromJson choose a rule. That choice looks at the declared type first and at the
 * storage kind only when the declared type has not settled it. Values reach the entity through the
 * property's setter one at a time, so a failed fill leaves the earlier ones in place.
 */
#include "data/EntityJson.h"

#include "data/ValueConversion.h"
#include "data/ucEntity.h"
#include "platform/Base64.h"
#include "platform/FormatSettings.h"

#include <cmath>

namespace data {

namespace {

using jsondom::Json;

PropertyValue dateValue(DeclaredType declared, double days)
{
  // 45000.75 gives day 45000 as TDate and 0.75 as TTime; fabs keeps the time positive for days
  // before the epoch, so -1.25 gives 0.25.
  switch (declared) {
    case DeclaredType::TDate:
      return plat::TDate{ std::trunc(days) };
    case DeclaredType::TTime:
      return plat::TTime{ std::fabs(days - std::trunc(days)) };
    default:
      return plat::TDateTime{ days };
  }
}

std::string withoutDots(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c != '.') {
      out += c;
    }
  }
  return out;
}

} // namespace

Json MarshalEntity(const TGenericEntity& entity)
{
  Json object = Json::object();
  for (const PropertyInfo& prop : entity.classInfo().Properties) {
    const PropertyValue value = prop.Get(entity);
    Json item;
    // Dates are tested by declared type because their storage kind is Float; left to the visit
    // below they would come out as plain day numbers.
    switch (prop.declared()) {
      case DeclaredType::TDateTime:
      case DeclaredType::TDate:
      case DeclaredType::TTime:
        item = plat::formatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz", dateTimeDays(value));
        jsondom::append(object, std::string(prop.Name), std::move(item));
        continue;
      default:
        break;
    }
    if (prop.Kind == TypeKind::Object) {
      continue; // an object reference is no value
    }
    std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, TObjectRef>) {
          // left out above
        } else if constexpr (std::is_same_v<V, TBytes>) {
          item = plat::encodeBase64(v, plat::Base64Lines::None);
        } else if constexpr (std::is_same_v<V, plat::TDate> || std::is_same_v<V, plat::TTime> ||
                             std::is_same_v<V, plat::TDateTime>) {
          item = v.value;
        } else {
          item = v;
        }
      },
      value);
    jsondom::append(object, std::string(prop.Name), std::move(item));
  }
  return object;
}

std::string LoaderText(const Json& value, const jsondom::WrittenNumbers* numbers)
{
  if (value.is_null()) {
    return {};
  }
  return numbers != nullptr ? numbers->text(value) : jsondom::valueText(value);
}

void FillPropertyFromJson(const PropertyInfo& prop,
                          TGenericEntity& entity,
                          const Json& value,
                          const std::string& text)
{
  if (!prop.Writable) {
    return; // a computed property takes nothing
  }
  const DeclaredType declared = prop.declared();
  switch (declared) {
    case DeclaredType::TDateTime:
    case DeclaredType::TTime:
    case DeclaredType::TDate: {
      double days = 0;
      // A JSON null arrives as "" and so resets the date to day 0, 1899-12-30.
      if (!text.empty() && text != "0") {
        const auto parsed = TryStrToDateTime(text);
        if (!parsed) {
          throw plat::EConvertError("'" + text + "' is not a valid date and time");
        }
        days = *parsed;
      }
      prop.Set(entity, dateValue(declared, days));
      return;
    }
    case DeclaredType::Boolean:
      // There is no conversion here: the text "true" and the number 1 both store false.
      prop.Set(entity, value.is_boolean() && value.get<bool>());
      return;
    case DeclaredType::Real:
      // Anything but a number falls through to the storage kind, where a text is parsed.
      if (value.is_number()) {
        prop.Set(entity, value.get<double>());
        return;
      }
      break;
    case DeclaredType::Integer:
      if (value.is_number()) {
        prop.Set(entity, jsondom::toInt(value));
        return;
      }
      break;
    default:
      break;
  }
  switch (prop.Kind) {
    case TypeKind::Integer:
      prop.Set(entity, StrToInt(text));
      return;
    case TypeKind::Int64:
      prop.Set(entity, StrToInt64(text));
      return;
    case TypeKind::Text:
      // A JSON null arrives as "" too, so neither can clear a text already held.
      if (!text.empty()) {
        prop.Set(entity, text);
      }
      return;
    case TypeKind::Enumeration:
      prop.Set(entity, ConvertForProperty(prop, Variant(text)));
      return;
    case TypeKind::Float:
      if (value.is_number()) {
        // A number keeps its own value; only texts lose their thousands dots.
        prop.Set(entity, value.get<double>());
      } else {
        // With "," as the decimal separator, "1.234,56" loses its dot and gives 1234.56; a text
        // that does not parse stores 0 instead of failing.
        prop.Set(entity, TryStrToFloat(withoutDots(text), plat::formatSettings().decimalSeparator())
                           .value_or(0.0));
      }
      return;
    case TypeKind::Bytes:
      // Null, numbers and other non-strings leave the switch and reach the throw at the end.
      if (value.is_string()) {
        prop.Set(entity, plat::decodeBase64(text));
        return;
      }
      break;
    case TypeKind::Object:
      return; // an object is not loaded
  }
  throw plat::Exception("Tipo não suportado");
}

std::string EntityFillErrorMessage(const std::string& className,
                                   std::string_view property,
                                   const std::string& value)
{
  return "Erro ao carregar JSON Não foi possivel carregar o objeto " + className +
         " Erro ao preencher atributo \"" + std::string(property) + "\".\rValor: " + value;
}

void UnmarshalEntity(TGenericEntity& entity, const Json& object, const jsondom::WrittenNumbers* numbers)
{
  if (!object.is_object()) {
    throw plat::EInvalidCast("Invalid class typecast");
  }
  const EntityClass& cls = entity.classInfo();
  for (const auto& [name, value] : object.items()) {
    const PropertyInfo* prop = cls.FindProperty(name);
    if (prop == nullptr) {
      continue;
    }
    // Taken outside the try so that the error message can quote it.
    const std::string text = LoaderText(value, numbers);
    try {
      FillPropertyFromJson(*prop, entity, value, text);
    } catch (const std::exception&) {
      // The cause is replaced by the loader's message, and the loop ends at this first failure.
      throw plat::Exception(EntityFillErrorMessage(cls.ClassName, prop->Name, text));
    }
  }
}

} // namespace data
