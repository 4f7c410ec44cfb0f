/*
 * Keeps a request's parameters in the order they were added and finds them by name. Add converts
 * each value to its field type's stored form, and the As... readers later pass that form to the
 * shared field conversions.
 */
#include "platform/Params.h"

#include "platform/AsciiCase.h"
#include "platform/EDatabaseError.h"
#include "platform/FieldValue.h"

namespace plat {

std::string Param::AsString() const
{
  return fieldText(DataType, Value);
}

double Param::AsFloat() const
{
  return fieldFloat(Value);
}

std::int64_t Param::AsLargeInt() const
{
  return fieldInteger(Value);
}

bool Param::AsBoolean() const
{
  return fieldBoolean(Value);
}

double Param::AsDateTime() const
{
  return fieldDateTime(Value);
}

Param& Params::Add(std::string name, FieldType type, const Variant& value)
{
  // Must run before `name` is moved into the new Param. The returned reference lasts only until a
  // later Add makes the vector grow.
  Variant kept = toFieldStorage(type, value, name);
  m_params.push_back(Param{ std::move(name), type, std::move(kept) });
  return m_params.back();
}

Param* Params::FindParam(std::string_view name)
{
  // Add does not refuse duplicates; the first match wins.
  for (Param& p : m_params) {
    if (equalsIgnoringAsciiCase(p.Name, name)) {
      return &p;
    }
  }
  return nullptr;
}

const Param* Params::FindParam(std::string_view name) const
{
  return const_cast<Params*>(this)->FindParam(name);
}

Param& Params::ParamByName(std::string_view name)
{
  if (Param* p = FindParam(name)) {
    return *p;
  }
  throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

} // namespace plat
