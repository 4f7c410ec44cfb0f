/*
 * Keeps one process-wide list of pointers to entity classes, searched from front to back under one
 * mutex. Register refuses a name clash, so a look-up has at most one match. The list does not own
 * the classes, which must outlive their use through it.
 */
#include "data/EntityRegistry.h"

#include "platform/Exception.h"

#include <mutex>

namespace data {

namespace {

std::mutex& registryMutex()
{
  static std::mutex m;
  return m;
}

std::vector<const EntityClass*>& registered()
{
  static std::vector<const EntityClass*> classes;
  return classes;
}

} // namespace

void EntityRegistry::Register(const EntityClass& entityClass)
{
  std::lock_guard lock(registryMutex());
  for (const EntityClass* c : registered()) {
    // Tested before the names, since the same class would otherwise clash with itself and throw.
    if (c == &entityClass) {
      return;
    }
    if (c->ClassName == entityClass.ClassName ||
        c->QualifiedName() == entityClass.QualifiedName()) {
      throw plat::Exception("Entity class already registered: " + entityClass.QualifiedName());
    }
  }
  registered().push_back(&entityClass);
}

const EntityClass* EntityRegistry::FindByClassName(std::string_view className)
{
  std::lock_guard lock(registryMutex());
  for (const EntityClass* c : registered()) {
    if (c->ClassName == className) {
      return c;
    }
  }
  return nullptr;
}

const EntityClass* EntityRegistry::FindByQualifiedName(std::string_view qualifiedName)
{
  std::lock_guard lock(registryMutex());
  for (const EntityClass* c : registered()) {
    if (c->QualifiedName() == qualifiedName) {
      return c;
    }
  }
  return nullptr;
}

std::vector<const EntityClass*> EntityRegistry::Classes()
{
  std::lock_guard lock(registryMutex());
  // Returned as a copy, made under the lock, so the caller can iterate it while others register.
  return registered();
}

} // namespace data
