#pragma once

// The fixture of the tests that start the real executable in the service mode:
// a root of the test's own, where each test installs its own copy (so that the
// self-restart of one never reaches another's), a fake systemctl, and a station
// pointed at the suite's database and a fake integration web service.

#include "EstacaoServico.h"
#include "support/FakeSystemctl.h"
#include "support/LogMessages.h"
#include "support/ServiceProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace servicoteste {

/// An installation root of the test's own and a fake systemctl: what a copy of
/// the executable asks of the service manager (the running services, when it
/// restarts) never reaches the machine's.
class RaizExecutavel : public testing::Test
{
protected:
  testsupport::ScopedRoot root;
  testsupport::FakeSystemctl systemctl;
};

/// The root's own station (EstacaoServico.h) on a database of the suite and a
/// fake integration web service, and a copy of the executable installed there
/// (`exe`). A suite names its database in its SetUpTestSuite():
///
///   static void SetUpTestSuite() { criaBanco("executavel"); }
class EstacaoExecutavel : public RaizExecutavel
{
protected:
  /// A fresh database for the suite, named after `prefixo`; dropped when the
  /// suite ends.
  static void criaBanco(const std::string& prefixo)
  {
    s_db = std::make_unique<testsupport::PgTestDatabase>(prefixo);
  }
  static void TearDownTestSuite() { s_db.reset(); }

  /// The station as the template has it for every test of the suite: no
  /// payment, run, exception nor stored transaction, every fuelling open.
  void SetUp() override
  {
    configuraEstacao(root, *s_db, fake);
    s_db->exec("DELETE FROM abastecimento_pre_pago; DELETE FROM sistema_registro; "
               "DELETE FROM sistema_exception; DROP TABLE IF EXISTS movipag_pista; "
               "UPDATE abastecimentos SET imprimiu = NULL");
    exe = instalaServico(root);
  }

  std::string scalar(const std::string& sql) const { return s_db->scalar(sql); }

  /// Whether a payment row of authorization `transacao` is booked.
  bool pago(const std::string& transacao) const
  {
    return scalar("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = '" +
                  transacao + "'") != "0";
  }

  std::size_t linhasComecandoCom(const std::string& prefixo) const
  {
    return testsupport::logMessagesStartingWith(root, prefixo).size();
  }

  /// The error lines of the log but the connection factory's, which a
  /// healthy run writes as well.
  std::vector<std::string> errosDoLog() const
  {
    std::vector<std::string> linhas;
    for (auto& l : testsupport::logMessagesStartingWith(root, "ERRO->")) {
      if (l.rfind("ERRO->conexao_banco - ", 0) != 0) {
        linhas.push_back(std::move(l));
      }
    }
    return linhas;
  }
  std::size_t erros() const { return errosDoLog().size(); }

  /// errosDoLog() as one text, for failure messages.
  std::string linhasDeErro() const
  {
    std::string texto;
    for (const auto& l : errosDoLog()) {
      texto += l + "\n";
    }
    return texto;
  }

  /// The transaction ids of the read marks, in the order they came.
  std::vector<std::string> marcas() const
  {
    std::vector<std::string> ids;
    for (const auto& m : fake.readMarks()) {
      ids.push_back(m.transactionId);
    }
    return ids;
  }

  /// The spool files (LOG/PDV) written so far.
  std::vector<std::string> spool() const
  {
    std::vector<std::string> arquivos;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(root.file("LOG/PDV"), ec);
         !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      arquivos.push_back(it->path().string());
    }
    return arquivos;
  }

  /// Stops a copy that is still in its first life: SIGTERM ends it with 0,
  /// and it neither restarted nor let an error escape a cycle.
  void encerra(testsupport::ServiceProcess& servico)
  {
    using namespace std::chrono_literals;
    EXPECT_TRUE(servico.running()) << "the process ended on its own";
    servico.signal(SIGTERM);
    const auto fim = servico.wait(60s);
    ASSERT_TRUE(fim.has_value()) << "still running after SIGTERM";
    EXPECT_EQ(fim->signal, 0);
    EXPECT_EQ(fim->exitCode, 0) << servico.errorOutput();
    EXPECT_EQ(linhasComecandoCom("Reinicia Processo!"), 0u);
    EXPECT_EQ(linhasComecandoCom("ServicoGerouException - "), 0u);
  }

  /// encerra() of the only copy the test started, which leaves one run
  /// registered and no exception, spooled or stored.
  void umaVida(testsupport::ServiceProcess& servico)
  {
    encerra(servico);
    EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro"), "1");
    EXPECT_EQ(spool(), std::vector<std::string>{});
    EXPECT_EQ(scalar("SELECT count(*) FROM sistema_exception"), "0");
  }

  static inline std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::FakeIntegracaoServer fake;
  std::string exe;
};

} // namespace servicoteste
