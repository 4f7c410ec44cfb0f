#pragma once

// Metadata of an entity class, in place of run-time type information: its
// class attributes and, for each property in declaration order, its declared
// type, its attributes in declaration order, and a getter and a setter. One
// X-macro list per entity generates both the members and this table; see
// ENTITY_DECLARE in ucEntity.h.

#include "data/EntityTypes.h"
#include "data/ucAtribEntity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TGenericEntity;

namespace data {

/// One property of an entity class.
struct PropertyInfo
{
  std::string_view Name;     ///< the property's name as declared
  std::string_view TypeName; ///< the declared type name ("Integer", "TDateTime"...)
  TypeKind Kind;
  std::vector<TAttribute> Attributes; ///< in declaration order
  /// Reads the field directly.
  PropertyValue (*Get)(const TGenericEntity& entity);
  /// Runs the property's setter (so setters with side effects run). The value
  /// must hold the property's storage type (see convertForProperty()). A
  /// read-only property's setter throws plat::Exception.
  void (*Set)(TGenericEntity& entity, const PropertyValue& value);
  /// False for a read-only property whose getter computes its value.
  bool Writable;

  DeclaredType declared() const { return declaredType(TypeName); }
  bool has(AttributeKind kind) const;
  /// The first attribute of that kind, nullptr when none.
  const TAttribute* first(AttributeKind kind) const;
  /// The property's value is empty in the sense of the mapping: a byte array
  /// of length 0 and an unset object reference are (numbers, texts, dates and
  /// Booleans never are).
  bool isEmptyValue(const TGenericEntity& entity) const;
};

/// An entity class: what the data-access object, the translator and the
/// registry know of it.
struct EntityClass
{
  EntityClass(std::string className,
              std::string unitName,
              std::vector<TAttribute> attributes,
              std::vector<PropertyInfo> properties,
              std::unique_ptr<TGenericEntity> (*create)());

  std::string ClassName; ///< "TEmpresa"
  std::string UnitName;  ///< "ucEmpresa": "uc" + the class name without its first letter
  std::vector<TAttribute> Attributes;   ///< class attributes in declaration order
  std::vector<PropertyInfo> Properties; ///< in declaration order
  /// A new object made by the plain constructor: every field zero, empty or false.
  std::unique_ptr<TGenericEntity> (*Create)();

  /// "ucEmpresa.TEmpresa".
  std::string QualifiedName() const { return UnitName + "." + ClassName; }
  /// The first class attribute of that kind, nullptr when none.
  const TAttribute* first(AttributeKind kind) const;
  /// The Name of the first class attribute of that kind, "" when none.
  std::string firstName(AttributeKind kind) const;
  /// A property by name, compared without regard to ASCII case: one hashed
  /// look-up, however many properties the class has (a copy whose
  /// Properties were changed afterwards falls back to scanning them).
  const PropertyInfo* FindProperty(std::string_view name) const;

private:
  /// One entry of the index: the hash of a property's name in lower case and
  /// where that name lies in m_nomes; `index` counts from 1 (0: a free slot).
  struct Slot
  {
    std::uint32_t hash = 0;
    std::uint32_t index = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  static std::uint32_t hashOf(std::string_view lowerName);
  /// The slot that holds the name, or the free slot where it would go.
  std::size_t slotOf(std::string_view lowerName, std::uint32_t hash) const;

  /// The properties by name in lower case, valid for the Properties of the
  /// constructor (whose storage m_indexadas records; a copy scans): open
  /// addressing in one array and the names in one text, so that a look-up
  /// touches a slot or two and one name, not a chain of nodes (a packet of
  /// hundreds of keys looks each one up).
  std::vector<Slot> m_slots;
  std::string m_nomes;
  const PropertyInfo* m_indexadas = nullptr;
};

/// "uc" + the class name without its first letter: the unit of an entity.
std::string unitNameOf(std::string_view className);

/// Throws plat::Exception "Property <name> is read-only": what writing a
/// computed property does.
[[noreturn]] void propriedadeSomenteLeitura(std::string_view name);

} // namespace data
