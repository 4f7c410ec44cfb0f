/*
 * Answers what generic code asks about an entity class: its attributes by kind, its properties by
 * name and whether a property's value counts as empty. The constructor takes the finished lists
 * and builds a hash index over the lower-case property names; FindProperty probes that index with
 * the same hash and the same lowering. The index belongs to the property storage it was built on,
 * so an object with other storage is searched by a plain scan.
 */
#include "data/EntityClass.h"

#include "data/ucAtribEntity.h"
#include "platform/AsciiCase.h"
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
    // Kind decides which alternative is read, so Get must return TBytes for this kind; std::get
    // throws on another one.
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
  // A copied EntityClass copies this pointer but owns new Properties storage, so the two differ
  // and FindProperty scans.
  m_indexadas = Properties.data();
  // The size is a power of two, at least twice the number of properties: 4 properties get 8 slots,
  // 5 get 16. The mask in slotOf needs the power of two, and the spare slots guarantee that its
  // loop ends.
  std::size_t slots = 8;
  while (slots < Properties.size() * 2) {
    slots *= 2;
  }
  m_slots.resize(slots);
  for (std::size_t i = 0; i < Properties.size(); ++i) {
    const std::string nome = LowerAscii(Properties[i].Name);
    const std::uint32_t hash = hashOf(nome);
    Slot& slot = m_slots[slotOf(nome, hash)];
    if (slot.index != 0) {
      continue; // the first of two names that differ only in case wins, as a scan would
    }
    // The offset is the length of m_nomes before this name is appended, so the slot has to be
    // filled first.
    slot = { hash,
             static_cast<std::uint32_t>(i + 1),
             static_cast<std::uint32_t>(m_nomes.size()),
             static_cast<std::uint32_t>(nome.size()) };
    m_nomes += nome;
  }
}

std::uint32_t EntityClass::hashOf(std::string_view lowerName)
{
  std::uint32_t hash = 2166136261u; // FNV-1a
  for (const char c : lowerName) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

std::size_t EntityClass::slotOf(std::string_view lowerName, std::uint32_t hash) const
{
  const std::size_t mask = m_slots.size() - 1;
  // Linear probing that wraps round: with 16 slots, hash 31 starts at slot 15 and goes on at slot
  // 0.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.index == 0 || (slot.hash == hash && std::string_view(m_nomes).substr(
                                                   slot.offset, slot.length) == lowerName)) {
      return i;
    }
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
  if (Properties.data() == m_indexadas) {
    // The usual name is lowered on the stack, without an allocation.
    char buffer[64];
    std::string longer;
    std::string_view wanted;
    if (name.size() <= sizeof buffer) {
      for (std::size_t i = 0; i < name.size(); ++i) {
        buffer[i] = plat::asciiLower(name[i]);
      }
      wanted = std::string_view(buffer, name.size());
    } else {
      longer = LowerAscii(name);
      wanted = longer;
    }
    const Slot& slot = m_slots[slotOf(wanted, hashOf(wanted))];
    return slot.index == 0 ? nullptr : &Properties[slot.index - 1];
  }
  const std::string wanted = LowerAscii(name);
  for (const auto& p : Properties) { // a copy, whose list may have changed
    if (LowerAscii(p.Name) == wanted) {
      return &p;
    }
  }
  return nullptr;
}

std::string unitNameOf(std::string_view className)
{
  // substr(1) would throw on an empty view, hence the test: "TFipe" gives "ucFipe" and "" gives
  // "uc".
  return "uc" + std::string(className.empty() ? className : className.substr(1));
}

void propriedadeSomenteLeitura(std::string_view name)
{
  throw plat::Exception("Property " + std::string(name) + " is read-only");
}

} // namespace data
