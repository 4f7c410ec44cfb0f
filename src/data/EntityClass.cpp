#include "data/EntityClass.h"

#include "data/ucAtribEntity.h"
#include "platform/Exception.h"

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
  if (Kind == TypeKind::Bytes) {
    return std::get<TBytes>(Get(entity)).empty();
  }
  if (Kind == TypeKind::Object) {
    return std::get<TObjectRef>(Get(entity)) == nullptr;
  }
  return false;
}

EntityClass::EntityClass(std::string className,
                         std::string unitName,
                         std::vector<TAttribute> attributes,
                         std::vector<PropertyInfo> properties,
                         std::unique_ptr<TGenericEntity> (*create)())
  : ClassName(std::move(className))
  , UnitName(std::move(unitName))
  , Attributes(std::move(attributes))
  , Properties(std::move(properties))
  , Create(create)
{
  m_indexadas = Properties.data();
  m_porNome.reserve(Properties.size());
  for (std::size_t i = 0; i < Properties.size(); ++i) {
    // The first of two names that differ only in case wins, as a scan would.
    m_porNome.emplace(LowerAscii(Properties[i].Name), i);
  }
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
  if (Properties.data() == m_indexadas) {
    const auto it = m_porNome.find(wanted);
    return it == m_porNome.end() ? nullptr : &Properties[it->second];
  }
  for (const auto& p : Properties) { // a copy, whose list may have changed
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

void propriedadeSomenteLeitura(std::string_view name)
{
  throw plat::Exception("Property " + std::string(name) + " is read-only");
}

} // namespace data
