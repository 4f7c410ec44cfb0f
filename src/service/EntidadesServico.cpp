/*
 * Puts two entity classes in the registry once per process; concurrent callers wait until the
 * registration has finished.
 */
#include "service/EntidadesServico.h"

#include "data/EntityRegistry.h"
#include "service/ucAbastecimentoPrePago.h"
#include "service/ucMovipagPista.h"

#include <mutex>

void RegistrarEntidadesServico()
{
  static std::once_flag once;
  std::call_once(once, [] {
    data::EntityRegistry::Register(TMovipagPista::ClassInfo());
    data::EntityRegistry::Register(TAbastecimentoPrePago::ClassInfo());
  });
}
