#pragma once

// Shared pieces of the payment service's tests: a connection to a suite's
// database with the service's schema, the log of the test, and the station's
// fuellings that transactions match.

#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "platform/CommandLine.h"
#include "platform/PgConnection.h"
#include "service/ucMovipagPistaDao.h"
#include "support/LogMessages.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace servicotest {

/// The process state a service start finds: direct log writer, no arguments,
/// the descriptor filled, the service's name known and no run registered.
inline void processoDeServicoNovo()
{
  FinalizaLogRapido();
  LogRapidoAtivo = false;
  plat::setArguments({});
  if (!Aplicacao) {
    InicializaVariaveis();
  }
  Aplicacao->AppDef.ServiceName = "ServicoMovipag";
  Aplicacao->CodigoRegistroSistema = 0;
}

inline plat::PgConnection conectar(const testsupport::PgTestDatabase& db,
                                   const std::string& aplicacao = "test_service")
{
  return db.connect(aplicacao);
}

/// A fresh station database with the service's own schema, as the worker
/// leaves it when it is created.
inline std::unique_ptr<testsupport::PgTestDatabase> bancoDoServico(const std::string& prefixo)
{
  auto db = std::make_unique<testsupport::PgTestDatabase>(prefixo);
  plat::PgConnection c = conectar(*db);
  TMovipagPistaDao::CriarEstrutura(c);
  return db;
}

/// The installation root of one test: the log lines written while it runs.
class Log
{
public:
  Log()
  {
    LogRapidoAtivo = false;
    plat::setArguments(std::vector<std::string>{});
  }

  std::vector<std::string> linhas() const { return testsupport::logMessages(m_root); }
  std::vector<std::string> comecandoCom(const std::string& prefixo) const
  {
    return testsupport::logMessagesStartingWith(m_root, prefixo);
  }
  bool tem(const std::string& linha) const
  {
    const auto l = linhas();
    return std::find(l.begin(), l.end(), linha) != l.end();
  }
  /// Everything written, for failure messages.
  std::string texto() const
  {
    return m_root.read("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
  }
  const testsupport::ScopedRoot& raiz() const { return m_root; }

private:
  testsupport::ScopedRoot m_root;
};

/// Inserts an open fuelling and returns its `controle`.
inline int abastecimento(testsupport::PgTestDatabase& db,
                         const std::string& bomba,
                         const std::string& total,
                         const std::string& encerranteAutomacao,
                         const char* imprimiu = nullptr)
{
  return std::stoi(
    db.scalar("INSERT INTO abastecimentos (bomba, codpro, litros, pu, total, encerrante, "
              "encerrante_automacao, imprimiu) VALUES ('" +
              bomba + "', '00001', 10, 5, " + total + ", " + encerranteAutomacao + ", " +
              encerranteAutomacao + ", " + (imprimiu ? "'" + std::string(imprimiu) + "'" : "NULL") +
              ") RETURNING controle"));
}

} // namespace servicotest
