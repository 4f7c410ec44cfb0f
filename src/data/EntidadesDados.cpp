#include "data/EntidadesDados.h"

#include "data/EntityRegistry.h"
#include "data/ucEmpresa.h"
#include "data/ucSistemaDispositivo.h"

#include <mutex>

void RegistrarEntidadesDados()
{
  static std::once_flag once;
  std::call_once(once, [] {
    data::EntityRegistry::Register(TEmpresa::ClassInfo());
    data::EntityRegistry::Register(TSistemaDispositivo::ClassInfo());
  });
}
