#pragma once

#include "data/EntityClass.h"

#include <string_view>
#include <vector>

namespace data {

/// The entity classes the program knows, by class name ("TEmpresa") and by
/// qualified name ("ucEmpresa.TEmpresa"): what the class-SQL translator and
/// Instanciar look up. Filled by explicit calls at start-up (each layer
/// registers its own entities); look-ups are exact and case-sensitive. Safe
/// from any thread.
class EntityRegistry
{
public:
  /// Adds a class; registering the same class again changes nothing. A
  /// different class under a name already taken throws plat::Exception.
  static void Register(const EntityClass& entityClass);

  /// The class of that name, nullptr when none is registered.
  static const EntityClass* FindByClassName(std::string_view className);

  /// The class of that qualified name, nullptr when none is registered.
  static const EntityClass* FindByQualifiedName(std::string_view qualifiedName);

  /// Every registered class, in registration order.
  static std::vector<const EntityClass*> Classes();
};

} // namespace data
