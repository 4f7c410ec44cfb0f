/*
 * Hands the metadata of the data layer's entity classes to data::EntityRegistry, once per process,
 * so that look-ups by name can find them afterwards.
 */
#include "data/EntidadesDados.h"

#include "data/EntityRegistry.h"
#include "data/ucConfigPistaPDV.h"
#include "data/ucEmpresa.h"
#include "data/ucFipe.h"
#include "data/ucFuncionario.h"
#include "data/ucIBPT.h"
#include "data/ucPdv.h"
#include "data/ucProduto.h"
#include "data/ucSistemaDispositivo.h"
#include "data/ucSubPrazo.h"
#include "data/ucToken.h"
#include "data/ucVenda.h"
#include "data/ucVendaEndereco.h"
#include "data/ucVendaItem.h"

#include <mutex>

void RegistrarEntidadesDados()
{
  static std::once_flag once;
  // If Register throws, the flag stays unset and the next call runs the list again; the classes
  // already added are then skipped, because Register ignores an address it knows.
  std::call_once(once, [] {
    // The list holds addresses because the registry keeps pointers, and its order is the order in
    // which Classes() returns them.
    for (const data::EntityClass* c : { &TEmpresa::ClassInfo(),
                                        &TSistemaDispositivo::ClassInfo(),
                                        &TVenda::ClassInfo(),
                                        &TVendaItem::ClassInfo(),
                                        &TVendaEndereco::ClassInfo(),
                                        &TProduto::ClassInfo(),
                                        &TPdv::ClassInfo(),
                                        &TConfigPistaPDV::ClassInfo(),
                                        &TFuncionario::ClassInfo(),
                                        &TIBPT::ClassInfo(),
                                        &TFipe::ClassInfo(),
                                        &TSubPrazo::ClassInfo(),
                                        &TToken::ClassInfo() }) {
      data::EntityRegistry::Register(*c);
    }
  });
}
