#include "data/EntityClass.h"

#include "data/ucAtribEntity.h"

namespace data {

bool PropertyInfo::has(AttributeKind kind) const
{
  return first(kind) != nullptr;
}

const TAttribute* PropertyInfo::first(AttributeKind kind) const
{
  for (const auto& a : Attributes) {
    if (a.Kind == kind) {
      return &a;
    }
  }
  return nullptr;
}

bool PropertyInfo::isEmptyValue(const TGenericEntity& entity) const
{
  if (Kind != TypeKind::Bytes) {
    return false;
  }
  const PropertyValue v = Get(entity);
  return std::get<TBytes>(v).empty();
}

const TAttribute* EntityClass::first(AttributeKind kind) const
{
  for (const auto& a : Attributes) {
    if (a.Kind == kind) {
      return &a;
    }
  }
  return nullptr;
}

std::string EntityClass::firstName(AttributeKind kind) const
{
  const TAttribute* a = first(kind);
  return a ? a->Name : std::string();
}

const PropertyInfo* EntityClass::FindProperty(std::string_view name) const
{
  const std::string wanted = LowerAscii(name);
  for (const auto& p : Properties) {
    if (LowerAscii(p.Name) == wanted) {
      return &p;
    }
  }
  return nullptr;
}

std::string unitNameOf(std::string_view className)
{
  return "uc" + std::string(className.empty() ? className : className.substr(1));
}

} // namespace data
