#include "service/ucSistemaGerenciamento.h"

#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"

void TSistemaGerenciamento::InicializarSistema()
{
  bool rapido = !ExisteParametro("LOGANTIGO");
  if (!rapido) {
    rapido = LerIniPdv("CONFIGURAÇÃO", "LOGANTIGO", "") != "SIM";
  }
  LogRapidoAtivo.store(rapido);
  if (rapido) {
    IniciaLogRapido();
    GravaLog("SistemaGerenciamento - LOGRAPIDO = SIM");
  } else {
    GravaLog("SistemaGerenciamento - LOGRAPIDO = NAO");
  }
  if (!Aplicacao || Aplicacao->AppDef.FileVersion.empty()) {
    InicializaVariaveis();
  }
}
