// The real executable in the service mode with ids longer than their columns,
// against the test database and the fake integration web service, which hands
// out the oldest unconfirmed transaction first: what cannot be stored there
// would stop everything behind it.

#include "EstacaoExecutavel.h"
#include "platform/JsonPath.h"
#include "platform/TextEncoding.h"
#include "support/ServiceProcess.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::ServiceProcess;
using testsupport::TransacaoBuilder;
using testsupport::waitUntil;

namespace {

class ServicoIdsLongosTest : public servicoteste::EstacaoExecutavel
{
protected:
  static void SetUpTestSuite() { criaBanco("idslongos"); }

  void SetUp() override
  {
    EstacaoExecutavel::SetUp();
    conn = s_db->connect();
  }

  /// The payment rows of one authorization as "type:amount", by amount; the
  /// NSU is checked to be the authorization too.
  std::string pagamentosDe(const std::string& autorizacao)
  {
    return scalar("SELECT coalesce(string_agg(abp_ds_tipo_pagamento || ':' || abp_vl_pagamento || "
                  "CASE WHEN abp_ds_nsu = abp_ds_autorizacao THEN '' ELSE ' (nsu ' || "
                  "abp_ds_nsu || ')' END, ',' ORDER BY abp_vl_pagamento), '') FROM "
                  "abastecimento_pre_pago WHERE abp_cd_integracao = 27 AND abp_ds_autorizacao = " +
                  conn.quoteLiteral(autorizacao));
  }

  plat::PgConnection conn;
};

} // namespace

TEST_F(ServicoIdsLongosTest, LongSaleAndPaymentIdsAreBookedOnceAndReplacedInOneLife)
{
  // 101 characters in a column of 100; 120 in the payment's two.
  const std::string vendaLonga = "venda-longa-" + std::string(89, 'v');
  const std::string pagamentoLongo = "pagamento-longo-" + std::string(104, 'p');
  const std::string vendaDoPagamento = "venda-do-pagamento-longo";
  const auto primeira = [&] {
    return TransacaoBuilder()
      .venda(vendaLonga)
      .item("2", 456789.12, 5000)
      .descricaoPagamento("Pix");
  };
  const auto segunda = [&] {
    return TransacaoBuilder()
      .venda(vendaDoPagamento)
      .pagamento(pagamentoLongo)
      .item("1", 1234567.89, 15000)
      .descricaoPagamento("Pix");
  };
  fake.enqueue(servicoteste::kDocumento,
               primeira().metodo(0, "Dinheiro", 3000).metodo(3, "Pix", 2000).texto());
  fake.enqueue(servicoteste::kDocumento, segunda().metodo(1, "Crédito", 15000).texto());
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-atras-1"));
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-atras-2"));
  ServiceProcess servico(exe, {});

  const std::string referencia =
    plat::toDatabaseId(vendaLonga, plat::DatabaseCharset::Unicode, 100);
  const std::string autorizacao =
    plat::toDatabaseId(pagamentoLongo, plat::DatabaseCharset::Unicode, 100);
  ASSERT_TRUE(waitUntil(
    [&] {
      return fake.pending(servicoteste::kDocumento) == 0 &&
             scalar("SELECT count(*) FROM pg_tables WHERE tablename = 'movipag_pista'") == "1" &&
             scalar("SELECT count(*) FROM movipag_pista WHERE mvx_bl_processada") == "4";
    },
    120s))
    << fake.pending(servicoteste::kDocumento) << " pending\n"
    << linhasDeErro() << servico.errorOutput();

  // Confirmed under the ids as delivered, in the order handed out.
  EXPECT_EQ(
    marcas(),
    (std::vector<std::string>{ vendaLonga, vendaDoPagamento, "venda-atras-1", "venda-atras-2" }));
  EXPECT_EQ(scalar("SELECT string_agg(mvx_ds_referencia, ' ' ORDER BY mvx_cd_movipag_pista) FROM "
                   "movipag_pista"),
            referencia + " " + vendaDoPagamento + " venda-atras-1 venda-atras-2");
  // The stored text keeps the whole ids.
  const plat::Json gravada = plat::parseJsonObject(scalar(
    "SELECT mvx_js_dados FROM movipag_pista WHERE mvx_ds_referencia = '" + vendaDoPagamento + "'"));
  EXPECT_EQ(plat::readString(gravada, "mvpJsPaymentData.transactionId"), pagamentoLongo);
  EXPECT_NE(scalar("SELECT mvx_js_dados FROM movipag_pista ORDER BY mvx_cd_movipag_pista LIMIT 1")
              .find("\"" + vendaLonga + "\""),
            std::string::npos);
  // Booked once each.
  EXPECT_EQ(pagamentosDe(referencia), "MOVIPAG PIX:20.00,MOVIPAG DINHEIRO:30.00");
  EXPECT_EQ(pagamentosDe(autorizacao), "MOVIPAG PIX:150.00");
  EXPECT_EQ(pagamentosDe("venda-atras-1"), "MOVIPAG CARTAO DE CREDITO:150.00");
  EXPECT_EQ(pagamentosDe("venda-atras-2"), "MOVIPAG DINHEIRO:20.00,MOVIPAG DINHEIRO:30.00");

  // A re-delivery of each replaces its rows, and only its own.
  fake.enqueue(servicoteste::kDocumento, primeira().metodo(0, "Dinheiro", 5000).texto());
  fake.enqueue(servicoteste::kDocumento,
               segunda().metodo(0, "Dinheiro", 10000).metodo(3, "Pix", 5000).texto());
  ASSERT_TRUE(waitUntil(
    [&] {
      return marcas().size() == 6 && pagamentosDe(referencia) == "MOVIPAG DINHEIRO:50.00" &&
             pagamentosDe(autorizacao) == "MOVIPAG PIX:50.00,MOVIPAG DINHEIRO:100.00";
    },
    90s))
    << pagamentosDe(referencia) << "\n"
    << pagamentosDe(autorizacao) << "\n"
    << linhasDeErro() << servico.errorOutput();
  EXPECT_EQ(marcas().at(4), vendaLonga);
  EXPECT_EQ(marcas().at(5), vendaDoPagamento);
  EXPECT_EQ(scalar("SELECT count(*) || ':' || count(*) FILTER (WHERE mvx_bl_processada) FROM "
                   "movipag_pista"),
            "4:4");
  EXPECT_EQ(pagamentosDe("venda-atras-1"), "MOVIPAG CARTAO DE CREDITO:150.00");
  EXPECT_EQ(pagamentosDe("venda-atras-2"), "MOVIPAG DINHEIRO:20.00,MOVIPAG DINHEIRO:30.00");
  EXPECT_EQ(scalar("SELECT count(*) FROM abastecimento_pre_pago"), "6");
  EXPECT_EQ(linhasDeErro(), "");

  umaVida(servico);
}
