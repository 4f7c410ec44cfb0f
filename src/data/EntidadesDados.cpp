#include "data/EntidadesDados.h"

#include "data/EntityRegistry.h"
#include "data/ucEmpresa.h"
#include "data/ucSistemaDispositivo.h"

void RegistrarEntidadesDados()
{
  data::EntityRegistry::Register(TEmpresa::ClassInfo());
  data::EntityRegistry::Register(TSistemaDispositivo::ClassInfo());
}
