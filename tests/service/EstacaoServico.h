#pragma once

// The station the service tests run against: the connection INI and the
// deployment settings of an installation root that point at a test database
// and a fake integration web service, and transactions that pay the open
// fuellings of the station fixture (tests/fixtures/10_station.sql).

#include "support/FakeIntegracaoServer.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"
#include "support/TransacaoBuilder.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace servicoteste {

/// The fixture company's CNPJ digits: the documentNumber of its transactions.
inline const std::string kDocumento = "47382516000101";

/// Points the root's connection INI (Conf/PDVService.ini) at `database` and
/// its deployment settings (Conf/Implantacao.ini, mode 0600) at `fake`; with
/// `pasta` ("outra/"), the installation root in that folder of the root instead.
inline void configuraEstacao(const testsupport::ScopedRoot& root,
                             const testsupport::PgTestDatabase& database,
                             const testsupport::FakeIntegracaoServer& fake,
                             const std::string& pasta = "")
{
  root.write(pasta + "Conf/PDVService.ini",
             "[BANCO DE DADOS]\r\nIP=" + database.server().host + "\r\nNOME_BASE=" +
               database.name() + "\r\nPORTA=" + std::to_string(database.server().port) + "\r\n");
  const auto credenciais = fake.credentials();
  root.write(pasta + "Conf/Implantacao.ini",
             "[INTEGRACAO]\r\nURL=" + fake.baseUrl() + "\r\nUSUARIO=" + credenciais.username +
               "\r\nSENHA=" + credenciais.password + "\r\n");
  // For the owner alone, as a deployment leaves it: the service names one
  // that others can read.
  ::chmod(root.file(pasta + "Conf/Implantacao.ini").c_str(), 0600);
}

/// Installs a copy of the service's executable under `root` (with `pasta`,
/// under the installation root in that folder of the root), where the service
/// manager starts it, and gives its path: the self-restart of one copy never
/// reaches another test's.
inline std::string instalaServico(const testsupport::ScopedRoot& root,
                                  const std::string& pasta = "")
{
  const std::string exe =
    root.file(pasta + "Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao");
  std::filesystem::create_directories(std::filesystem::path(exe).parent_path());
  std::filesystem::copy_file(BRANTIX_SERVICE_EXE, exe);
  return exe;
}

/// Connection INI of a server that refuses connections on `porta`.
inline void configuraBancoFora(const testsupport::ScopedRoot& root, int porta)
{
  root.write("Conf/PDVService.ini",
             "[BANCO DE DADOS]\r\nIP=127.0.0.1\r\nNOME_BASE=posto\r\nPORTA=" +
               std::to_string(porta) + "\r\n");
}

/// A transaction paying the fixture's open fuelling on nozzle 001 (150.00,
/// totalizer 1234567.890) by credit card.
inline std::string transacaoBico1(const std::string& id)
{
  return testsupport::TransacaoBuilder()
    .venda(id)
    .item("1", 1234567.89, 15000)
    .metodo(1, "Cartão de Crédito", 15000)
    .texto();
}

/// A transaction paying the fixture's open fuelling on nozzle 002 (50.00,
/// totalizer 456789.120): 30.00 in cash and 20.00 by Pix.
inline std::string transacaoBico2(const std::string& id)
{
  return testsupport::TransacaoBuilder()
    .venda(id)
    .item("2", 456789.12, 5000)
    .metodo(0, "Dinheiro", 3000)
    .metodo(3, "Pix", 2000)
    .texto();
}

} // namespace servicoteste
