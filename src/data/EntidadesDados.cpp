#include "data/EntidadesDados.h"

#include "data/EntityRegistry.h"
#include "data/ucEmpresa.h"

void RegistrarEntidadesDados()
{
  data::EntityRegistry::Register(TEmpresa::ClassInfo());
}
