// The real executable against a till that holds the fuelling of a sale being
// re-delivered: the store waits at most its lock limit and gives way, the
// deliveries behind it go on, and the process lives on.

#include "Caixa.h"
#include "EstacaoExecutavel.h"
#include "support/LogMessages.h"
#include "support/ServiceProcess.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::ServiceProcess;
using testsupport::waitUntil;

namespace {

/// The service's sessions name themselves after its executable.
const std::string kAplicacao = "ZelvaroMovipagIntegracao";

class ServicoBloqueioTest : public servicoteste::EstacaoExecutavel
{
protected:
  static void SetUpTestSuite() { criaBanco("bloqueio"); }

  void SetUp() override
  {
    EstacaoExecutavel::SetUp();
    etanol = scalar("SELECT controle FROM abastecimentos WHERE bomba = '002'");
  }

  /// The payment rows of `venda`, as "fuelling:type:amount" in a fixed order.
  std::string pagamentos(const std::string& venda) const
  {
    return scalar("SELECT coalesce(string_agg(abp_cd_abastecimento || ':' || "
                  "abp_ds_tipo_pagamento || ':' || abp_vl_pagamento, ',' ORDER BY "
                  "abp_vl_pagamento), '') FROM abastecimento_pre_pago WHERE "
                  "abp_ds_autorizacao = '" +
                  venda + "'");
  }

  std::size_t marcasDe(const std::string& venda) const
  {
    return static_cast<std::size_t>(std::ranges::count(marcas(), venda));
  }

  /// The sale of `venda` on the ethanol fuelling: 30.00 and 20.00 (the
  /// payment's description names both); re-delivered, 50.00 in cash.
  std::string conjuntoA() const
  {
    return etanol + ":MOVIPAG DINHEIRO:20.00," + etanol + ":MOVIPAG DINHEIRO:30.00";
  }
  std::string conjuntoB() const { return etanol + ":MOVIPAG DINHEIRO:50.00"; }
  static std::string reentrega(const std::string& venda)
  {
    return testsupport::TransacaoBuilder()
      .venda(venda)
      .item("2", 456789.12, 5000)
      .metodo(0, "Dinheiro", 5000)
      .texto();
  }

  /// Delivers `venda` to the running copy and waits until it is booked with
  /// set A.
  void lancaVenda(ServiceProcess& servico, const std::string& venda)
  {
    fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2(venda));
    ASSERT_TRUE(
      waitUntil([&] { return marcasDe(venda) == 1 && pagamentos(venda) == conjuntoA(); }, 60s))
      << servico.errorOutput() << linhasDeErro();
  }

  std::string etanol;
};

} // namespace

// The till holds the fuelling of a re-delivered sale longer than the store's
// lock limit, again and again; the queue hands the re-delivery out again only
// 15 s after it served it, and the two deliveries behind it in between.
TEST_F(ServicoBloqueioTest, ATillHoldingAFuellingStallsNeitherTheDeliveriesBehindNorTheProcess)
{
  const std::string venda = "venda-bloqueada";
  ServiceProcess servico(exe, {});
  ASSERT_NO_FATAL_FAILURE(lancaVenda(servico, venda));

  const std::string linha =
    servicotest::linhaNaoArmazenada(venda, "canceling statement due to lock timeout (55P03)");
  {
    servicotest::Caixa caixa(*s_db);
    caixa.seguraAbastecimento(etanol);
    fake.setRedeliveryDelay(15s);
    fake.enqueue(servicoteste::kDocumento, reentrega(venda));
    fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-atras-1"));
    fake.enqueue(servicoteste::kDocumento,
                 testsupport::TransacaoBuilder()
                   .venda("venda-atras-2")
                   .item("3", 2100350.0, 20000)
                   .metodo(0, "Dinheiro", 20000)
                   .texto());
    // Each store of the re-delivery gives way after 10 s, and the queue
    // serves one delivery behind it before it comes again: about 30 s for
    // both, with the re-delivery tried twice.
    ASSERT_TRUE(waitUntil(
      [&] { return pagamentos("venda-atras-1") != "" && pagamentos("venda-atras-2") != ""; }, 120s))
      << servico.errorOutput() << linhasDeErro();
    EXPECT_GE(linhasComecandoCom(linha), 2u) << linhasDeErro();
    EXPECT_EQ(erros(), linhasComecandoCom(linha)) << linhasDeErro();
    EXPECT_EQ(pagamentos(venda), conjuntoA()) << "rolled back";
    EXPECT_EQ(marcasDe(venda), 1u) << "the re-delivery is not confirmed while it waits";
  }

  // The till lets go: the re-delivery books its own set.
  ASSERT_TRUE(
    waitUntil([&] { return marcasDe(venda) == 2 && pagamentos(venda) == conjuntoB(); }, 60s))
    << pagamentos(venda) << "\n"
    << linhasDeErro();
  EXPECT_EQ(
    scalar("SELECT mvx_bl_processada FROM movipag_pista WHERE mvx_ds_referencia = '" + venda + "'"),
    "t");
  umaVida(servico);
}

// A deadlock between the store of a re-delivery and the till, which the server
// resolves against the service. The gate lets the till's second request in
// before the service's, so that the deadlock forms the same way on every run.
TEST_F(ServicoBloqueioTest, ADeadlockWithTheTillCostsOneAttempt)
{
  const std::string venda = "venda-impasse";
  ServiceProcess servico(exe, {});
  ASSERT_NO_FATAL_FAILURE(lancaVenda(servico, venda));

  const std::string linha = servicotest::linhaNaoArmazenada(venda, "deadlock detected (40P01)");
  {
    servicotest::Portao portao(*s_db);
    servicotest::Caixa caixa(*s_db);
    caixa.seguraAbastecimento(etanol);
    fake.enqueue(servicoteste::kDocumento, reentrega(venda));
    // The service holds the sale's row and waits at the gate; the till asks
    // for that row; past the gate the service needs the till's fuelling.
    ASSERT_TRUE(waitUntil([&] { return servicotest::esperaBloqueio(*s_db, kAplicacao); }, 60s))
      << servico.errorOutput() << linhasDeErro();
    caixa.pedeEmParalelo(servicotest::Caixa::linhaDaVenda(venda));
    ASSERT_TRUE(waitUntil([&] { return servicotest::esperaBloqueio(*s_db, "caixa"); }, 60s));
    portao.abre();
    ASSERT_TRUE(waitUntil([&] { return linhasComecandoCom(linha) == 1; }, 60s))
      << servico.errorOutput() << linhasDeErro();
    EXPECT_NO_THROW(caixa.espera()) << "the till got the row once the service gave way";
    EXPECT_EQ(pagamentos(venda), conjuntoA()) << "rolled back";
    EXPECT_EQ(marcasDe(venda), 1u);
  }

  ASSERT_TRUE(
    waitUntil([&] { return marcasDe(venda) == 2 && pagamentos(venda) == conjuntoB(); }, 60s))
    << pagamentos(venda) << "\n"
    << linhasDeErro();
  umaVida(servico);
}
