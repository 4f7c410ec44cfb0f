// The whole transaction step against the fake integration web service and the
// station database: login, poll, read mark and processing, with their requests,
// log lines and rows; the token cache; the statuses that end the process or
// rise; and processing that goes on past a bad row.

#include "Caixa.h"
#include "ServicoTestSupport.h"
#include "data/ucEmpresaDao.h"
#include "platform/DeploymentSettings.h"
#include "platform/EDatabaseError.h"
#include "platform/FormatSettings.h"
#include "platform/HttpErrors.h"
#include "platform/JsonPath.h"
#include "platform/Paths.h"
#include "platform/TextEncoding.h"
#include "service/TransacaoStep.h"
#include "support/FakeIntegracaoServer.h"
#include "support/ManualClock.h"
#include "support/ServiceProcess.h"
#include "support/TransacaoBuilder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using sandbox::Call;
using testsupport::FakeReply;
using testsupport::TransacaoBuilder;

namespace {

// The key of the fake's queue, and the number expected in the poll's query and in the read mark's
// path. It has to agree with the company record read in SetUp, or the deliveries enqueued under it
// would not be the ones polled.
const std::string kCnpj = "47382516000101";

// Each test has its own log root, clock, fake and connection, while the database is shared by the
// suite. A test that adds a trigger, a constraint or a new table name therefore has to take it
// back itself; SetUp resets rows, not the schema.
class TransacaoStepTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = servicotest::bancoDoServico("passo"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    // Leaves no stored transactions and no payments, and sets `imprimiu` back to NULL on every
    // fuelling, whatever an earlier test did to them.
    s_db->exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago; "
               "UPDATE abastecimentos SET imprimiu = NULL");
    conn = servicotest::conectar(*s_db);
    empresa = TEmpresaDao(conn, false).Read(0);
    // The keys are generated by the database, so they are looked up by pump. The builder's items
    // "2" and "001" are expected to match these two fuellings.
    etanol = std::stoi(s_db->scalar("SELECT controle FROM abastecimentos WHERE bomba = '002'"));
    gasolina = std::stoi(s_db->scalar("SELECT controle FROM abastecimentos WHERE bomba = '001'"));
    // Comes last, because the step is built from the connection and the company read above.
    passo = novoPasso();
  }

  /// The fake, the manual clock and a counted restart with its causes.
  TransacaoStepAmbiente ambiente()
  {
    TransacaoStepAmbiente a;
    a.urlIntegracao = fake.baseUrl();
    a.usuario = fake.credentials().username;
    a.senha = fake.credentials().password;
    a.relogio = &relogio;
    // Just counts and returns, unlike a real restart. The tests that expect EReinicioProcesso
    // therefore also show that the step throws by itself after the callback, and does not go on
    // when the callback comes back.
    a.reiniciaProcesso = [this](const std::string& causa) {
      ++reinicios;
      causas.push_back(causa);
    };
    return a;
  }

  // A step built here shares the connection but starts with nothing remembered: no token and no
  // refused replies. Tests use that to play a new worker within the same database session.
  std::unique_ptr<TransacaoStep> novoPasso(
    std::chrono::milliseconds tempoLimite = std::chrono::milliseconds(10000))
  {
    TransacaoStepAmbiente a = ambiente();
    a.tempoLimite = tempoLimite;
    return std::make_unique<TransacaoStep>(conn, *empresa, std::move(a));
  }

  /// A step whose database transactions wait at most `espera` for a lock.
  std::unique_ptr<TransacaoStep> passoComEspera(std::chrono::milliseconds espera)
  {
    TransacaoStepAmbiente a = ambiente();
    // Tests that hold a lock on purpose pass 300 ms, so that the wait ends quickly. The deadlock
    // test passes 60 s, so that the limit cannot be what ends the work.
    a.esperaBloqueio = espera;
    return std::make_unique<TransacaoStep>(conn, *empresa, std::move(a));
  }

  /// The payment rows of `venda`, as "fuelling:amount" in a fixed order.
  std::string pagamentos(const std::string& venda) const
  {
    // Ordering by amount makes the text independent of the order of insertion: `transacao` gives
    // the ethanol key with 20.00, then with 30.00. Without rows string_agg yields NULL, which the
    // tests compare as an empty string. The id goes into the statement as it is, so it must hold
    // no quote.
    return sql("SELECT string_agg(abp_cd_abastecimento || ':' || abp_vl_pagamento, ',' ORDER BY "
               "abp_vl_pagamento) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = '" +
               venda + "'");
  }

  /// A transaction that pays the ethanol fuelling in cash: the new text of a
  /// re-delivery of `transacao(venda)`.
  static std::string emDinheiro(const std::string& venda)
  {
    // Same sale, pump and totalizer as `transacao`, hence the same fuelling, but one method for
    // the whole amount. Once it replaces the earlier delivery, the two rows of 20.00 and 30.00
    // become a single one of 50.00, which tells the two sets apart.
    return TransacaoBuilder()
      .venda(venda)
      .item("2", 456789.12, 5000)
      .metodo(0, "Dinheiro", 5000)
      .texto();
  }

  /// A transaction that pays the ethanol fuelling with two methods.
  static TransacaoBuilder transacao(const std::string& venda)
  {
    // Amounts are in cents: 2000 and 3000 add up to the item's 5000 and are booked as 20.00 and
    // 30.00. The second method is booked as a discount, so one transaction covers both kinds of
    // row. The plate and the document are there to be checked in the payment columns.
    return TransacaoBuilder()
      .venda(venda)
      .item("2", 456789.12, 5000)
      .metodo(0, "Dinheiro", 2000)
      .metodo(30001, "Desconto Fidelidade", 3000)
      .descricaoPagamento("Pix")
      .documento("52998224725")
      .placa("abc1d23")
      .odometro(45210);
  }

  std::string sql(const std::string& q) const { return s_db->scalar(q); }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  servicotest::Log log;
  testsupport::ManualClock relogio;
  testsupport::FakeIntegracaoServer fake;
  plat::PgConnection conn;
  std::unique_ptr<TEmpresa> empresa;
  // Declared after the clock, the fake, the connection and the company, so it is destroyed before
  // them; it works with all four.
  std::unique_ptr<TransacaoStep> passo;
  int reinicios = 0;
  std::vector<std::string> causas;
  int etanol = 0;
  int gasolina = 0;
};

std::unique_ptr<testsupport::PgTestDatabase> TransacaoStepTest::s_db;

// Position of the first log line equal to `linha`, -1 when none.
int posicao(const std::vector<std::string>& linhas, const std::string& linha)
{
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (linhas[i] == linha) {
      return static_cast<int>(i);
    }
  }
  // Smaller than any index, so a line that was not logged fails both the order checks, which ask
  // for a greater position than the one before, and the checks for a position of at least 0.
  return -1;
}

} // namespace

// Follows one delivery through the whole step and checks each trace it leaves: three requests, one
// stored row, two payments, the order of the log lines, and the global settings afterwards.
TEST_F(TransacaoStepTest, LoginPollReadMarkAndProcessingInOrder)
{
  // A space, a slash and a letter outside ASCII: each has to be percent-encoded in the read mark's
  // path, the last one as its two UTF-8 bytes. Left as it is, the slash would split the id into
  // two path segments.
  const std::string venda = "venda 1/ç";
  const std::string texto = transacao(venda).texto();
  fake.enqueue(kCnpj, texto);
  // Set wrong on purpose: the check near the end expects the step to have put the comma back.
  plat::formatSettings().setDecimalSeparator('.');
  // System management shares the session: the step's lock limit must not outlive its transactions.
  conn.exec("SET lock_timeout = '1min'");

  passo->Executa();
  // The value set on the session before the step is back, so the limit that the step uses for its
  // own transactions did not stay behind on the shared connection.
  EXPECT_EQ(conn.exec("SHOW lock_timeout").asText(0, 0), "1min");

  // The three requests, in this order and exactly so.
  const auto pedidos = fake.requests();
  // Asserted, not just expected, because the elements are indexed below.
  ASSERT_EQ(pedidos.size(), 3u);
  const auto& login = pedidos[0];
  EXPECT_EQ(login.method, "POST");
  EXPECT_EQ(login.target, "/INTEGRACAO/MOVIPAG_PISTA/auth/partners");
  EXPECT_EQ(login.body,
            plat::Json({ { "username", fake.credentials().username },
                         { "password", fake.credentials().password } })
              .dump());
  // The 12 characters up to the first colon fix which member comes first; comparing parsed objects
  // would not notice their order.
  EXPECT_EQ(login.body.substr(0, 12), "{\"username\":");
  EXPECT_EQ(login.header("Accept"), "*/*");
  EXPECT_EQ(login.header("Accept-Encoding"), "gzip");
  // Finding the type at position 0 checks the beginning alone, so a parameter such as a charset
  // may follow it.
  EXPECT_EQ(login.header("Content-Type").rfind("application/json", 0), 0u);
  EXPECT_FALSE(login.hasHeader("Authorization"));

  const auto& consulta = pedidos[1];
  EXPECT_EQ(consulta.method, "GET");
  EXPECT_EQ(consulta.target,
            "/INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE?documentNumber=" + kCnpj);
  EXPECT_EQ(consulta.header("Authorization"), "Bearer " + fake.credentials().token);
  EXPECT_EQ(consulta.header("Accept-Encoding"), "gzip");
  EXPECT_TRUE(consulta.body.empty());

  const auto& lido = pedidos[2];
  EXPECT_EQ(lido.method, "PUT");
  EXPECT_EQ(lido.target, "/INTEGRACAO/MOVIPAG_PISTA/" + kCnpj + "/venda%201%2F%C3%A7/LIDO");
  EXPECT_EQ(lido.header("Authorization"), "Bearer " + fake.credentials().token);
  EXPECT_EQ(lido.header("Accept-Encoding"), "gzip");
  ASSERT_EQ(fake.readMarks().size(), 1u);
  // The fake reports the id decoded, so this shows that the encoding in the path leads back to the
  // original id.
  EXPECT_EQ(fake.readMarks()[0].transactionId, venda);
  EXPECT_EQ(fake.pending(kCnpj), 0u);

  // The stored row: the reply as compact JSON, processed in the same step.
  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista"), "1");
  EXPECT_EQ(sql("SELECT mvx_ds_referencia FROM movipag_pista"), venda);
  // The stored text equals the delivered one character for character; the builder already writes
  // compact JSON, so nothing needs to change on the way.
  EXPECT_EQ(sql("SELECT mvx_js_dados FROM movipag_pista"), texto);
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "t");

  // Two payment rows, one per method.
  EXPECT_EQ(sql("SELECT string_agg(concat_ws('|', abp_cd_abastecimento, abp_vl_pagamento, "
                "abp_ds_tipo_pagamento, abp_ds_prazo, abp_bl_desconto, abp_ds_placa, abp_cd_km, "
                "abp_ds_cpf_cnpj, abp_ds_autorizacao, abp_ds_nsu, abp_cd_integracao), ';' ORDER BY "
                "abp_cd_abastecimento_pre_pago) FROM abastecimento_pre_pago"),
            std::to_string(etanol) + "|20.00|MOVIPAG DINHEIRO|001|f|ABC-1D23|45210|52998224725|" +
              venda + "|" + venda + "|27;" + std::to_string(etanol) +
              "|30.00|MOVIPAG DESCONTO FIDELIDADE|011|t|ABC-1D23|45210|52998224725|" + venda + "|" +
              venda + "|27");

  // The log lines of the road, in order; the match statement as it ran.
  const auto linhas = log.linhas();
  // The item's pump "2" appears as "002" and its 5000 cents as 50 in the match. The space at the
  // end belongs to the logged line, and `posicao` compares whole lines.
  const std::string match = TMovipagPistaDao::SqlConsultarAbastecimento("002", 456789.12, 50) + " ";
  // (The log writes accents without their marks.)
  const std::vector<std::string> esperadas{ "Consulta Transacoes",
                                            "{}",
                                            "StatusCode:200",
                                            "Content:" + RemoveAcentos(texto),
                                            "MarcarLido:" + RemoveAcentos(venda),
                                            match,
                                            "Pausa 3000ms" };
  // Each position must be greater than the last. Starting at -1 lets the first line stand at index
  // 0, while a line that was not found, also -1, still fails.
  int anterior = -1;
  for (const auto& l : esperadas) {
    const int p = posicao(linhas, l);
    EXPECT_GT(p, anterior) << l << "\n" << log.texto();
    anterior = p;
  }
  EXPECT_EQ(log.comecandoCom("SQL-INSERT: INSERT INTO movipag_pista").size(), 1u);
  // One per payment method, against a single insert and a single update of the stored transaction.
  EXPECT_EQ(log.comecandoCom("SQL-INSERT: INSERT INTO abastecimento_pre_pago").size(), 2u);
  EXPECT_EQ(log.comecandoCom("SQL-UPDATE: UPDATE movipag_pista SET").size(), 1u);
  EXPECT_EQ(log.comecandoCom("ERRO->").size(), 0u) << log.texto();

  // Secrets never reach the log.
  const std::string tudo = log.texto();
  // Searches the raw log text instead of the parsed messages, so a secret in any part of a line
  // would be found.
  EXPECT_EQ(tudo.find(fake.credentials().token), std::string::npos);
  EXPECT_EQ(tudo.find(fake.credentials().password), std::string::npos);
  EXPECT_EQ(tudo.find(fake.credentials().username), std::string::npos);
  EXPECT_EQ(tudo.find("Bearer"), std::string::npos);

  // The test set a point before the step; the comma shows that the step sets the format itself and
  // does not rely on what it finds.
  EXPECT_EQ(plat::formatSettings().decimalSeparator(), ',');
  EXPECT_EQ(plat::formatSettings().shortDateFormat(), "dd/MM/yyyy");
  EXPECT_EQ(reinicios, 0);
  EXPECT_FALSE(conn.inTransaction());
}

// The clock moves by hand, so the limits are met exactly: at 839 s the cached token still serves,
// at 841 s a second login is made. The third login comes from a new step, which shows that the
// token belongs to the step and not to the process.
TEST_F(TransacaoStepTest, TokenIsUsedFor840Seconds)
{
  const auto logins = [&] { return fake.requests(Call::Login).size(); };
  passo->Executa();
  EXPECT_EQ(logins(), 1u);
  relogio.advance(std::chrono::seconds(839));
  passo->Executa();
  EXPECT_EQ(logins(), 1u);
  relogio.advance(std::chrono::seconds(2)); // 841 s after the login
  passo->Executa();
  EXPECT_EQ(logins(), 2u);
  // A new worker starts without a token.
  novoPasso()->Executa();
  EXPECT_EQ(logins(), 3u);
  // Checks the polls made with the cached token as well as those that follow a login.
  for (const auto& r : fake.requests(Call::Poll)) {
    EXPECT_EQ(r.header("Authorization"), "Bearer " + fake.credentials().token);
  }
}

// An empty queue answers the poll with 404, which here means that nothing is pending and is no
// fault: the step goes on to the stored rows and ends in its usual pause.
TEST_F(TransacaoStepTest, NothingPendingStillProcessesStoredRows)
{
  // Put straight into the table, as a transaction stored by an earlier step and not yet processed;
  // the payments found below can come from nowhere else.
  s_db->exec("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('antiga', " +
             conn.quoteLiteral(transacao("antiga").texto()) + ")");
  passo->Executa();
  EXPECT_EQ(fake.requests(Call::Poll).size(), 1u);
  EXPECT_TRUE(fake.requests(Call::ReadMark).empty());
  EXPECT_TRUE(log.tem("StatusCode:404"));
  EXPECT_TRUE(log.tem("Content:"));
  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista"), "1");
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "t");
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), "2");
  EXPECT_TRUE(log.tem("Pausa 3000ms"));
}

// A refused login does not stop the step by itself: the poll still goes out, with an empty token,
// and its 401 is what ends the process. This is why the cause names the poll and not the login.
TEST_F(TransacaoStepTest, RefusedLoginAndUnauthorizedPollEndTheProcess)
{
  // Knows other credentials than the ones the step is given below, so it refuses the login by its
  // own check and no reply has to be scripted.
  testsupport::FakeIntegracaoServer outro({ "outro-usuario", "outra-senha", "tk" });
  TransacaoStepAmbiente a;
  a.urlIntegracao = outro.baseUrl();
  a.usuario = fake.credentials().username;
  a.senha = fake.credentials().password;
  a.relogio = &relogio;
  // Borrows the fixture's callback, so that `reinicios` and `causas` also count this step's
  // restarts.
  a.reiniciaProcesso = ambiente().reiniciaProcesso;
  outro.enqueue(kCnpj, transacao("v401").texto());
  TransacaoStep recusado(conn, *empresa, std::move(a));

  EXPECT_THROW(recusado.Executa(), EReinicioProcesso);
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(causas, std::vector<std::string>{ "ConsultarTransacaoPendente - StatusCode:401" });
  const auto pedidos = outro.requests();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(testsupport::FakeIntegracaoServer::callOf(pedidos[0]), Call::Login);
  // The poll goes out with "Bearer " alone.
  EXPECT_EQ(plat::trim(pedidos[1].header("Authorization")), "Bearer");
  EXPECT_TRUE(log.tem("StatusCode:401"));
  EXPECT_EQ(log.comecandoCom("{").size(), 0u); // the refused login logs nothing
  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista"), "0");
  // The exception leaves the step before the pause is reached.
  EXPECT_FALSE(log.tem("Pausa 3000ms"));

  // The refused login is tried again by the next step.
  EXPECT_THROW(recusado.Executa(), EReinicioProcesso);
  // One login for each step: the refusal was not remembered as a token.
  EXPECT_EQ(outro.requests(Call::Login).size(), 2u);
}

// The poll accepts no status merely for being in the 2xx range: 204 ends the process just like
// 302, 400 and 403. The step goes on after 200 and 404, as the tests above show.
TEST_F(TransacaoStepTest, OtherPollStatusesBelow500EndTheProcess)
{
  for (int status : { 400, 403, 204, 302 }) {
    fake.script(Call::Poll, FakeReply::json(status, "{}"));
    // Both records are cleared for every status, so each round has to produce exactly one restart
    // with its own cause.
    reinicios = 0;
    causas.clear();
    EXPECT_THROW(passo->Executa(), EReinicioProcesso) << status;
    EXPECT_EQ(reinicios, 1) << status;
    EXPECT_EQ(causas,
              std::vector<std::string>{ "ConsultarTransacaoPendente - StatusCode:" +
                                        std::to_string(status) });
  }
}

// A refused read mark does not undo the store: the row is processed and the payments are booked,
// while the delivery stays pending at the web service. Its return must then replace what was
// booked and not add to it.
TEST_F(TransacaoStepTest, ReadMarkRefusedThenReDelivered)
{
  // The payment has an id of its own here, so the authorization in the payment rows tells which
  // delivery they came from.
  fake.enqueue(kCnpj, transacao("venda-2").pagamento("pag-1").texto());
  fake.script(Call::ReadMark, FakeReply::json(404, R"({"message":"nao encontrada"})"));
  passo->Executa();

  const auto linhas = log.linhas();
  const int erro = posicao(linhas, "Erro ao AtualizarInformaceosPdv");
  ASSERT_GE(erro, 0) << log.texto();
  // The body of the refusal follows as a log line of its own, right after the message.
  EXPECT_EQ(linhas.at(erro + 1), R"({"message":"nao encontrada"})");
  EXPECT_TRUE(log.tem("Pausa 3000ms"));
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "t");
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), "2");
  EXPECT_EQ(fake.pending(kCnpj), 1u);

  // The web service delivers it again, this time with another payment id: the
  // row is reset, the earlier payment rows go, and one set is booked.
  fake.clearScripts();
  fake.clearRequests();
  // Goes behind the first delivery, which is still unconfirmed, so two steps are needed to reach
  // it.
  fake.enqueue(kCnpj, transacao("venda-2").pagamento("pag-2").texto());
  passo->Executa(); // serves the first text again, marks it read
  passo->Executa(); // serves the second text
  EXPECT_EQ(fake.pending(kCnpj), 0u);
  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista"), "1");
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "t");
  EXPECT_NE(sql("SELECT mvx_js_dados FROM movipag_pista").find("pag-2"), std::string::npos);
  // One distinct authorization and two rows: the rows of "pag-1" were removed, or the result would
  // name both ids and count four.
  EXPECT_EQ(sql("SELECT string_agg(DISTINCT abp_ds_autorizacao, ',') || ':' || count(*) FROM "
                "abastecimento_pre_pago"),
            "pag-2:2");
}

// The id is there but empty, which differs from a reply without the member: that one is not stored
// at all. An empty id gives no path to confirm, so the step skips the read mark and still books
// the payments.
TEST_F(TransacaoStepTest, EmptySaleIdIsStoredAndNotMarkedRead)
{
  fake.enqueue(kCnpj, transacao("").texto());
  passo->Executa();
  EXPECT_TRUE(fake.requests(Call::ReadMark).empty());
  EXPECT_TRUE(log.comecandoCom("MarcarLido:").empty());
  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista WHERE mvx_ds_referencia = ''"), "1");
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), "2");
}

// Each row is processed in a transaction of its own, so a failure undoes that row and the one
// behind it still gets its turn. The three cases fail at different depths: on a member that is not
// there, on a value of the wrong type, and in the database itself.
TEST_F(TransacaoStepTest, ThreeRowsWithABadOneInTheMiddle)
{
  struct Case
  {
    const char* nome;
    std::string ruim;
    const char* erro;
  };
  const Case cases[] = {
    { "a missing member",
      transacao("ruim").remove("mvpJsSaleData.sale.orders").texto(),
      "EJsonError - Value 'mvpJsSaleData.sale.orders' not found" },
    { "a wrong type",
      transacao("ruim").set("mvpJsPaymentData.payment.methods.1.methodCode", "x").texto(),
      "EConvertError - Value 'methodCode' is not a 32-bit integer" },
    // An amount the payment column cannot hold.
    { "a database refusal",
      transacao("ruim").set("mvpJsPaymentData.payment.methods.0.amount", 1e20).texto(),
      "EDatabaseError - numeric field overflow" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nome);
    s_db->exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago");
    // The keys of the inserted rows; the middle one is needed to find the error line of the bad
    // row.
    int keys[3];
    // Good, bad, good. The last one pays the other fuelling, so its single payment can be told
    // from the first one's two.
    const std::string textos[3] = { transacao("boa-1").texto(),
                                    c.ruim,
                                    TransacaoBuilder()
                                      .venda("boa-2")
                                      .item("001", 234567.89, 15000)
                                      .metodo(1, "Pix", 15000)
                                      .texto() };
    for (int i = 0; i < 3; ++i) {
      keys[i] =
        std::stoi(sql("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('r" +
                      std::to_string(i) + "', " + conn.quoteLiteral(textos[i]) +
                      ") RETURNING mvx_cd_movipag_pista"));
    }
    passo->ProcessarTransacoes();

    // Ordered by key, which is the order of insertion: the bad row stays open between two
    // processed ones.
    EXPECT_EQ(sql("SELECT string_agg(mvx_bl_processada::text, ',' ORDER BY mvx_cd_movipag_pista) "
                  "FROM movipag_pista"),
              "true,false,true");
    // Two rows from the first transaction and one from the last. None comes from the bad row, even
    // where its failure came from the database.
    EXPECT_EQ(
      sql(
        "SELECT string_agg(abp_cd_abastecimento::text, ',' ORDER BY abp_cd_abastecimento_pre_pago) "
        "FROM abastecimento_pre_pago"),
      std::to_string(etanol) + "," + std::to_string(etanol) + "," + std::to_string(gasolina));
    const auto erros = log.comecandoCom("ERRO->ProcessarTransacoes mvx_cd_movipag_pista " +
                                        std::to_string(keys[1]) + ": ");
    ASSERT_EQ(erros.size(), 1u) << log.texto();
    EXPECT_NE(erros[0].find(c.erro), std::string::npos) << erros[0];
    EXPECT_FALSE(conn.inTransaction());

    // The row stays for a later step, which tries it again.
    passo->ProcessarTransacoes();
    // The second pass leaves the bad row open and the payments at three, so the rows already
    // processed were not booked again.
    EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista WHERE NOT mvx_bl_processada"), "1");
    EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), "3");
  }
}

// A totalizer of 1 matches no fuelling. That is a final result and not an error: the row is marked
// processed, so later steps do not take it up again.
TEST_F(TransacaoStepTest, AMatchlessTransactionIsMarkedProcessedWithoutRows)
{
  fake.enqueue(
    kCnpj,
    TransacaoBuilder().venda("sem-abastecimento").item("2", 1, 5000).metodo(0, "D", 5000).texto());
  passo->Executa();
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "t");
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), "0");
}

// A row locked elsewhere is passed over: no error line is written, nothing is booked, and the row
// stays open for the next pass.
TEST_F(TransacaoStepTest, ARowHeldByAnotherProcessIsLeftToIt)
{
  const std::string key =
    sql("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('r', " +
        conn.quoteLiteral(transacao("r").texto()) + ") RETURNING mvx_cd_movipag_pista");
  plat::PgConnection outra = servicotest::conectar(*s_db);
  outra.begin();
  // The lock lasts until the rollback below, so it covers the whole of the first pass.
  outra.exec("SELECT 1 FROM movipag_pista WHERE mvx_cd_movipag_pista = " + key + " FOR UPDATE");
  passo->ProcessarTransacoes();
  outra.rollback();
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "f");
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), "0");
  // Waiting until the lock limit would have ended in an error line, as the held fuelling does in a
  // later test.
  EXPECT_TRUE(log.comecandoCom("ERRO->").empty());
  passo->ProcessarTransacoes();
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "t");
}

// A till holds what the store of a re-delivery needs: whatever it holds, and
// for as long as it holds it, only that store ends, rolled back and not
// confirmed; the step goes on, and the delivery is booked once the till lets
// go.
TEST_F(TransacaoStepTest, AConflictWithAnotherSessionEndsOnlyTheStoreUnderWay)
{
  // Short, since four of the cases wait for it to expire twice.
  passo = passoComEspera(std::chrono::milliseconds(300));
  const std::string e = std::to_string(etanol);
  struct Case
  {
    const char* nome;
    // Brings about the conflict for one sale, on the till's connection or, in the last case, in
    // the database itself.
    std::function<void(servicotest::Caixa&, const std::string& venda)> segura;
    const char* erro;
  };
  const Case cases[] = {
    { "the till holds the fuelling",
      [&](servicotest::Caixa& c, const std::string&) { c.seguraAbastecimento(e); },
      "canceling statement due to lock timeout (55P03)" },
    { "the till updates the fuelling",
      [&](servicotest::Caixa& c, const std::string&) {
        // Changes no value, but an UPDATE locks its row all the same until the till's transaction
        // ends.
        c.segura("UPDATE abastecimentos SET litros = litros WHERE controle = " + e);
      },
      "canceling statement due to lock timeout (55P03)" },
    { "another session stores the same sale",
      [](servicotest::Caixa& c, const std::string& venda) {
        TMovipagPistaDao(c.conexao(), false).bloquearReferencia(venda);
      },
      "canceling statement due to lock timeout (55P03)" },
    { "another session holds the stored row",
      [](servicotest::Caixa& c, const std::string& venda) {
        c.segura(servicotest::Caixa::linhaDaVenda(venda));
      },
      "canceling statement due to lock timeout (55P03)" },
    { "a serialization failure",
      [&](servicotest::Caixa&, const std::string&) {
        // Raises the error code by hand, since a real serialization failure is hard to time. The
        // condition on the fuelling limits it to the ethanol payments, so the gasoline row can
        // still be booked in the same step.
        s_db->exec("CREATE FUNCTION conflito() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                   "NEW.abp_cd_abastecimento = " +
                   e +
                   " THEN RAISE EXCEPTION 'could not serialize access' USING ERRCODE = '40001'; "
                   "END IF; RETURN NEW; END $$; CREATE TRIGGER conflito BEFORE INSERT ON "
                   "abastecimento_pre_pago FOR EACH ROW EXECUTE FUNCTION conflito()");
      },
      "could not serialize access (40001)" },
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nome);
    s_db->exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago");
    // A new id for each case, because the log and the fake's read marks are kept through the whole
    // loop.
    const std::string venda = "conflito-" + std::to_string(++n);
    const std::string textoA = transacao(venda).texto();
    fake.enqueue(kCnpj, textoA);
    passo->Executa();
    const std::string conjuntoA = e + ":20.00," + e + ":30.00";
    // The first delivery is stored and booked before there is any conflict; this set must still
    // stand after each failed replacement.
    ASSERT_EQ(pagamentos(venda), conjuntoA) << log.texto();
    // Stored earlier, for the processing that follows the store.
    s_db->exec("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('" + venda +
               "-gasolina', " +
               conn.quoteLiteral(TransacaoBuilder()
                                   .venda(venda + "-gasolina")
                                   .item("001", 234567.89, 15000)
                                   .metodo(1, "Pix", 15000)
                                   .texto()) +
               ")");

    // Counts from before the conflict. The checks below compare against them, since earlier cases
    // have left marks and pauses of their own.
    const std::size_t marcas = fake.readMarks().size();
    const std::size_t pausas = log.comecandoCom("Pausa 3000ms").size();
    const std::string linha = servicotest::linhaNaoArmazenada(venda, c.erro);
    fake.enqueue(kCnpj, emDinheiro(venda));
    {
      // The inner block bounds the conflict: the till is destroyed at its end, which lets its
      // locks go before the last step of the case.
      servicotest::Caixa caixa(*s_db, std::chrono::seconds(30));
      c.segura(caixa, venda);
      // Twice, because the unconfirmed delivery comes again with the next poll. It fails again and
      // is logged again: a conflict is a failure of the moment and is not silenced like a reply
      // that was refused for its content.
      for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_NO_THROW(passo->Executa());
        EXPECT_EQ(log.comecandoCom(linha).size(), static_cast<std::size_t>(vez)) << log.texto();
        EXPECT_EQ(fake.readMarks().size(), marcas);
        EXPECT_EQ(fake.pending(kCnpj), 1u);
        // The first text is still in the row and, just below, its payments are still booked: the
        // rollback covers the replacement of both.
        EXPECT_EQ(
          sql("SELECT mvx_js_dados FROM movipag_pista WHERE mvx_ds_referencia = '" + venda + "'"),
          textoA);
        EXPECT_EQ(pagamentos(venda), conjuntoA);
        EXPECT_FALSE(conn.inTransaction());
        // The step went on: the processing and the pause.
        EXPECT_EQ(pagamentos(venda + "-gasolina"), std::to_string(gasolina) + ":150.00");
        EXPECT_EQ(log.comecandoCom("Pausa 3000ms").size(), pausas + vez);
      }
    }
    // Has an effect after the last case alone; IF EXISTS makes it harmless after the others.
    s_db->exec("DROP TRIGGER IF EXISTS conflito ON abastecimento_pre_pago; DROP FUNCTION IF "
               "EXISTS conflito()");

    // With the conflict gone the same pending delivery is stored: the two payments become one of
    // 50.00, one more read mark is made, and no further error line appears.
    passo->Executa();
    EXPECT_EQ(pagamentos(venda), e + ":50.00") << log.texto();
    EXPECT_EQ(fake.readMarks().size(), marcas + 1);
    EXPECT_EQ(log.comecandoCom(linha).size(), 2u);
  }
  // Two failed attempts in each of the five cases give ten lines, so no step wrote any other
  // error.
  EXPECT_EQ(log.comecandoCom("ERRO->").size(), 2 * std::size(cases)) << log.texto();
  EXPECT_EQ(reinicios, 0);
}

// Here the lock is on the fuelling and not on the stored row, so the row is taken up and then
// fails when the limit expires. The other row needs another fuelling and is processed in the same
// pass.
TEST_F(TransacaoStepTest, ALockHeldPastTheLimitEndsOnlyItsRowInProcessing)
{
  passo = passoComEspera(std::chrono::milliseconds(300));
  // Stores a transaction as an earlier step would have, and returns its key for the expected error
  // line.
  const auto guarda = [&](const std::string& ref, const std::string& texto) {
    return sql("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('" + ref +
               "', " + conn.quoteLiteral(texto) + ") RETURNING mvx_cd_movipag_pista");
  };
  const std::string presa = guarda("presa", transacao("presa").texto());
  guarda("livre",
         TransacaoBuilder()
           .venda("livre")
           .item("001", 234567.89, 15000)
           .metodo(1, "Pix", 15000)
           .texto());
  servicotest::Caixa caixa(*s_db, std::chrono::seconds(30));
  caixa.seguraAbastecimento(std::to_string(etanol));

  passo->ProcessarTransacoes();
  // Compares the complete list, so the row that was free must not have written an error either.
  EXPECT_EQ(
    log.comecandoCom("ERRO->"),
    std::vector<std::string>{ "ERRO->ProcessarTransacoes mvx_cd_movipag_pista " + presa +
                              ": EDatabaseError - canceling statement due to lock timeout" })
    << log.texto();
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(sql("SELECT string_agg(mvx_ds_referencia || ':' || mvx_bl_processada, ',' ORDER BY "
                "mvx_ds_referencia) FROM movipag_pista"),
            "livre:true,presa:false");
  EXPECT_EQ(pagamentos("presa"), "");
  EXPECT_EQ(pagamentos("livre"), std::to_string(gasolina) + ":150.00");

  // Lets the fuelling go; the next pass takes the row up again and books it without further help.
  caixa.solta();
  passo->ProcessarTransacoes();
  EXPECT_EQ(pagamentos("presa"),
            std::to_string(etanol) + ":20.00," + std::to_string(etanol) + ":30.00");
}

// A deadlock with the till that the server resolves against the service ends
// only the store or the row under way. The gate lets the till's second lock
// request in before the service's, so that the same deadlock forms on every
// run and the server picks the service.
TEST_F(TransacaoStepTest, ADeadlockWithTheTillEndsOnlyTheWorkUnderWay)
{
  // Far above the few statements it takes to set the deadlock up: only the
  // deadlock ends the work.
  passo = passoComEspera(std::chrono::seconds(60));
  const std::string e = std::to_string(etanol);
  // The same deadlock is met in the two places where the service locks a sale: while it replaces a
  // delivery, and while it processes a stored row. Each has an error line of its own and its own
  // result after the next step.
  for (const bool armazenando : { true, false }) {
    SCOPED_TRACE(armazenando ? "storing a re-delivery" : "processing a stored row");
    s_db->exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago");
    const std::string venda = armazenando ? "impasse-armazenando" : "impasse-processando";
    std::string linha;
    if (armazenando) {
      fake.enqueue(kCnpj, transacao(venda).texto());
      passo->Executa();
      ASSERT_EQ(pagamentos(venda), e + ":20.00," + e + ":30.00");
      fake.enqueue(kCnpj, emDinheiro(venda));
      linha = servicotest::linhaNaoArmazenada(venda, "deadlock detected (40P01)");
    } else {
      linha = "ERRO->ProcessarTransacoes mvx_cd_movipag_pista " +
              sql("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('" + venda +
                  "', " + conn.quoteLiteral(transacao(venda).texto()) +
                  ") RETURNING mvx_cd_movipag_pista") +
              ": EDatabaseError - deadlock detected";
    }
    // Holds the two payments of the first delivery when storing and an empty text when processing.
    // Either way it must be unchanged after the deadlock.
    const std::string antes = pagamentos(venda);
    const std::size_t marcas = fake.readMarks().size();
    {
      // The gate is closed before the service thread starts; otherwise the service could pass the
      // point where it is meant to wait.
      servicotest::Portao portao(*s_db);
      servicotest::Caixa caixa(*s_db);
      // First half of the cycle: the till holds the fuelling. The service will hold the sale's row
      // and then want the fuelling, while the till wants the row.
      caixa.seguraAbastecimento(e);
      // The service locks the sale's row, then waits at the gate.
      std::exception_ptr erro;
      // From here until the join the step and its connection belong to this thread. The main
      // thread watches through the test database's own connection.
      std::thread servico([&] {
        try {
          passo->Executa();
        } catch (...) {
          // An exception that left the thread's function would end the test program through
          // std::terminate, so it is carried over and checked after the join.
          erro = std::current_exception();
        }
      });
      // The result is kept and not asserted here, because leaving the test now would abandon a
      // thread that is still running.
      const bool servicoEspera =
        testsupport::waitUntil([&] { return servicotest::esperaBloqueio(*s_db, "test_service"); },
                               std::chrono::seconds(60));
      // The till asks for the sale's row and waits for the service.
      caixa.pedeEmParalelo(servicotest::Caixa::linhaDaVenda(venda));
      const bool caixaEspera = testsupport::waitUntil(
        [&] { return servicotest::esperaBloqueio(*s_db, "caixa"); }, std::chrono::seconds(60));
      // Past the gate the service needs the fuelling the till holds.
      portao.abre();
      // Joined before any ASSERT: those return from the test on failure, and destroying a thread
      // that has not been joined ends the program.
      servico.join();
      ASSERT_TRUE(servicoEspera);
      ASSERT_TRUE(caixaEspera);
      EXPECT_FALSE(erro) << log.texto();
      EXPECT_NO_THROW(caixa.espera()) << "the till got the row once the service gave way";
    }
    // One line, for the store or the row that the server ended; no retry takes place within the
    // same step.
    EXPECT_EQ(log.comecandoCom(linha).size(), 1u) << log.texto();
    EXPECT_EQ(pagamentos(venda), antes);
    EXPECT_EQ(fake.readMarks().size(), marcas);
    EXPECT_FALSE(conn.inTransaction());

    passo->Executa();
    // The till is gone, so the next step completes what was undone: the replacement gives one
    // payment of 50.00, the stored row its two.
    EXPECT_EQ(pagamentos(venda), armazenando ? e + ":50.00" : e + ":20.00," + e + ":30.00");
  }
  EXPECT_EQ(reinicios, 0);
}

// A failed statement costs one row, but a lost session leaves nothing to go on with, so the error
// must leave ProcessarTransacoes instead of being logged and passed over.
TEST_F(TransacaoStepTest, ALostConnectionEndsTheStep)
{
  s_db->exec("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('r', " +
             conn.quoteLiteral(transacao("r").texto()) + ")");
  // The trigger makes the server end the very session that inserts the payment, so the connection
  // breaks in the middle of the booking transaction.
  s_db->exec("CREATE FUNCTION derruba() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM "
             "pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$; CREATE TRIGGER derruba "
             "BEFORE INSERT ON abastecimento_pre_pago FOR EACH ROW EXECUTE FUNCTION derruba()");
  // Caught by hand and not with EXPECT_THROW, because the error itself has to say that the
  // connection failed.
  try {
    passo->ProcessarTransacoes();
    ADD_FAILURE() << "no error";
  } catch (const plat::EDatabaseError& e) {
    EXPECT_TRUE(e.isConnectionFailure()) << e.what();
  }
  // Runs on the test database's own connection, since the step's one is gone, and keeps the
  // trigger from reaching later tests.
  s_db->exec("DROP TRIGGER derruba ON abastecimento_pre_pago; DROP FUNCTION derruba()");
  // The server discards the open transaction with its session, so the row is still there for a
  // later step.
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "f");
  // The lines of the row under way when the session went are what tells what it was doing.
  EXPECT_EQ(log.comecandoCom("SQL-INSERT: INSERT INTO abastecimento_pre_pago").size(), 1u)
    << log.texto();
}

// Answers from 500 up and time-outs leave the step as exceptions and do not use the restart
// callback, which stays at zero to the end. Statuses below that are handled by the tests above.
TEST_F(TransacaoStepTest, ServerErrorsAndTimeOutsRise)
{
  fake.script(Call::Login, FakeReply::json(503, "{}"));
  EXPECT_THROW(passo->Executa(), EIntegracaoHttpError);

  fake.script(Call::Poll, FakeReply::json(500, "{}"));
  try {
    passo->Executa();
    ADD_FAILURE() << "no error";
  } catch (const EIntegracaoHttpError& e) {
    // Names the method and the path without the query, so the company's number does not appear in
    // the message.
    EXPECT_STREQ(e.what(), "HTTP 500 em GET INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
  }

  // A read mark answering 500 rises after the transaction is stored.
  fake.enqueue(kCnpj, transacao("v500").texto());
  // The delivery is stored before the mark is sent. The row therefore exists although the step
  // fails, and it is unprocessed because the step ends before processing.
  fake.script(Call::ReadMark, FakeReply::json(502, "{}"));
  EXPECT_THROW(passo->Executa(), EIntegracaoHttpError);
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista WHERE mvx_ds_referencia = 'v500'"),
            "f");

  // A server that answers too slowly.
  auto lento = novoPasso(std::chrono::milliseconds(300));
  // Ten times the limit of the step built above, so the client gives up long before the answer
  // comes.
  fake.delay(Call::Login, std::chrono::milliseconds(3000));
  EXPECT_THROW(lento->Executa(), plat::EHttpTimeoutError);
  EXPECT_EQ(reinicios, 0);
}

// A login answered with 200 but without a usable token is an error of its own, unlike a refused
// login: the exception ends the step and no poll goes out.
TEST_F(TransacaoStepTest, LoginRepliesThatGiveNoToken)
{
  fake.script(Call::Login, FakeReply::json(200, R"({"expiresIn":840,"refreshToken":"rt-1"})"));
  EXPECT_THROW(passo->Executa(), plat::EJsonError);
  // The logged reply has lost its refresh token while the harmless member remains: the members are
  // filtered before they are written, even for a reply that then fails.
  EXPECT_TRUE(log.tem(R"({"expiresIn":840})")) << log.texto();
  EXPECT_EQ(log.texto().find("rt-1"), std::string::npos);

  fake.script(Call::Login, FakeReply::text(200, "<html>"));
  EXPECT_THROW(passo->Executa(), plat::EJsonError);
  EXPECT_TRUE(fake.requests(Call::Poll).empty());
}

// A reply that cannot be stored must not stop the service: the step logs it, does not confirm it,
// processes the stored rows and pauses as usual. The second half shows how the log is kept short
// while the same reply keeps coming.
TEST_F(TransacaoStepTest, PollRepliesThatCannotBeStoredEndOnlyTheirPoll)
{
  std::vector<std::pair<std::string, std::string>> spool;
  TransacaoStepAmbiente a = ambiente();
  // Records what would go to the spool as pairs of class and description, so that entries can be
  // counted against the log lines.
  a.registraErro = [&](const std::string& classe, const std::string& descricao) {
    spool.emplace_back(classe, descricao);
  };
  passo = std::make_unique<TransacaoStep>(conn, *empresa, std::move(a));

  // Well-formed JSON with 1000 nested arrays, so the limit of 512 levels refuses it and not a
  // syntax error. The sale id stands before the nesting, but the line does not name it, because
  // the text is refused as a whole.
  std::string profundo = R"({"mvpJsSaleData":{"transactionId":"venda-funda","x":)";
  for (int i = 0; i < 1000; ++i) {
    profundo += "[";
  }
  profundo += std::string(1000, ']') + "}}";
  // A station whose database refuses a sale id (a check of its own).
  s_db->exec("ALTER TABLE movipag_pista ADD CONSTRAINT venda_recusada CHECK (mvx_ds_referencia "
             "<> 'venda-recusada')");
  struct Case
  {
    const char* nome;
    FakeReply resposta;
    const char* venda; // named in the line when it can be read
    const char* erro;  // the error's message and class, as the line ends
  };
  const Case cases[] = {
    { "not JSON", FakeReply::text(200, "<html>erro</html>"), "", "Invalid JSON" },
    { "not an object",
      FakeReply::json(200, "[{\"mvpJsSaleData\":{}}]"),
      "",
      "Invalid JSON: an object was expected, not array (EJsonError)" },
    { "nested too deep", FakeReply::json(200, profundo), "", "nested deeper than 512" },
    { "no sale id",
      FakeReply::json(200, transacao("x").remove("mvpJsSaleData.transactionId").texto()),
      "",
      "Value 'mvpJsSaleData.transactionId' not found (EJsonError)" },
    { "sale id an object",
      FakeReply::json(
        200, transacao("x").set("mvpJsSaleData.transactionId", plat::Json::object()).texto()),
      "",
      "Value 'mvpJsSaleData.transactionId' is not a text: {} (EConvertError)" },
    { "sale id the database refuses",
      FakeReply::json(200, transacao("venda-recusada").texto()),
      " (venda venda-recusada)",
      "violates check constraint \"venda_recusada\" (EDatabaseError)" },
  };
  // A transaction stored earlier: each step still books it, and the pause follows.
  s_db->exec("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('antes', " +
             conn.quoteLiteral(transacao("antes").texto()) + ")");
  const std::string prefixo = "ERRO->ConsultarTransacaoPendente - resposta ";
  std::size_t linhas = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nome);
    const std::size_t pausas = log.comecandoCom("Pausa 3000ms").size();
    fake.script(Call::Poll, c.resposta);
    // Asserted, because without a finished step the counts below would mean nothing.
    ASSERT_NO_THROW(passo->Executa());
    const auto erros = log.comecandoCom(prefixo);
    // Exactly one more line for each case; the counter grows together with the comparison.
    ASSERT_EQ(erros.size(), ++linhas) << log.texto();
    // Where the sale id cannot be read `venda` is empty, and this checks just the fixed words; the
    // last case requires the id in front of them.
    EXPECT_NE(erros.back().find(std::string(c.venda) + " nao armazenada nem marcada como lida: "),
              std::string::npos)
      << erros.back();
    EXPECT_NE(erros.back().find(c.erro), std::string::npos) << erros.back();
    EXPECT_EQ(log.comecandoCom("Pausa 3000ms").size(), pausas + 1);
  }
  // Removed within the test, since the table is shared with the tests that follow.
  s_db->exec("ALTER TABLE movipag_pista DROP CONSTRAINT venda_recusada");
  // The one row is the transaction stored earlier: none of the refused replies left a row, and the
  // failures did not keep this one from being processed.
  EXPECT_EQ(sql("SELECT string_agg(mvx_ds_referencia || ':' || mvx_bl_processada, ',') FROM "
                "movipag_pista"),
            "antes:true");
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), "2");
  EXPECT_TRUE(fake.requests(Call::ReadMark).empty());
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(reinicios, 0);
  // One spool entry for each reply on its first refusal.
  ASSERT_EQ(spool.size(), std::size(cases));
  EXPECT_EQ(spool.back().first, "EDatabaseError");
  EXPECT_EQ(spool.back().second.rfind("resposta ", 0), 0u) << spool.back().second;

  // The same reply again, as a real service hands it out until it is
  // confirmed: no more lines or spool files in that minute, then one short
  // line that it still comes.
  const std::size_t antes = log.comecandoCom("ERRO->").size();
  // The clock stood still during the cases, so the first refusal was at 0 s. These polls come at
  // 10 to 50 s and write nothing.
  for (int i = 0; i < 5; ++i) {
    relogio.advance(std::chrono::seconds(10));
    fake.script(Call::Poll, FakeReply::text(200, "<html>erro</html>"));
    passo->Executa();
  }
  EXPECT_EQ(log.comecandoCom("ERRO->").size(), antes) << log.texto();
  relogio.advance(std::chrono::seconds(10));
  fake.script(Call::Poll, FakeReply::text(200, "<html>erro</html>"));
  passo->Executa();
  const auto curtas = log.comecandoCom(prefixo);
  ASSERT_EQ(curtas.size(), linhas + 1) << log.texto();
  // The poll at 60 s writes the short line and counts itself with the five silent ones, hence 6.
  // The 16 characters after the prefix are the reply's fingerprint, the same as in its first line.
  EXPECT_EQ(curtas.back(),
            curtas.front().substr(0, prefixo.size() + 16) +
              " recusada de novo, 6 vez(es) desde a ultima linha");
  EXPECT_EQ(spool.size(), std::size(cases));
  EXPECT_EQ(reinicios, 0);
}

TEST_F(TransacaoStepTest, HostileMembersAreStoredAndBookedAsText)
{
  // Holds the characters that end or escape a text in SQL and JSON, followed by a statement.
  // Stored as data it must come back unchanged, and the table it names must still be there for the
  // checks below.
  const std::string veneno = "a'b\\c\"d'); DROP TABLE movipag_pista; --";
  // Members that cannot be read are stored, marked read, and left unprocessed.
  fake.enqueue(kCnpj,
               transacao(veneno)
                 .pagamento(veneno)
                 .documento(veneno)
                 .placa(veneno)
                 .descricaoPagamento(veneno)
                 .texto());
  // The odometer is 2 to the power of 40, too large for a 32-bit integer. The number is valid
  // JSON, so the delivery is stored and confirmed and fails later, in processing.
  fake.enqueue(kCnpj, transacao("grande").odometro(1099511627776LL).texto());
  passo->Executa();
  passo->Executa();
  EXPECT_EQ(fake.readMarks().size(), 2u);
  EXPECT_EQ(sql("SELECT string_agg(mvx_ds_referencia || ':' || mvx_bl_processada, ',' ORDER BY "
                "mvx_cd_movipag_pista) FROM movipag_pista"),
            veneno + ":true,grande:false");
  // Both rows carry the text in the authorization and the document columns. The expected value is
  // quoted by the connection, so the comparison itself is not broken by the quotes in it.
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = " +
                conn.quoteLiteral(veneno) + " AND abp_ds_cpf_cnpj = " + conn.quoteLiteral(veneno)),
            "2");
  EXPECT_EQ(log.comecandoCom("ERRO->ProcessarTransacoes").size(), 1u) << log.texto();
  EXPECT_NE(log.comecandoCom("ERRO->ProcessarTransacoes")
              .at(0)
              .find("EConvertError - Value "
                    "'mvpJsSaleData.vehicleData.odometer'"),
            std::string::npos);
}

// Two steps work through the same table at the same time. Each row may be booked by either of
// them, but by one alone, and neither may report an error when it meets a row the other holds.
TEST_F(TransacaoStepTest, TwoProcessesBookEachTransactionOnce)
{
  constexpr int kLinhas = 40;
  std::string valores;
  for (int i = 0; i < kLinhas; ++i) {
    valores += std::string(i ? "," : "") + "('c" + std::to_string(i) + "', " +
               conn.quoteLiteral(transacao("c" + std::to_string(i)).texto()) + ")";
  }
  s_db->exec("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES " + valores);

  plat::PgConnection outraConexao = servicotest::conectar(*s_db);
  // Carries no address or credentials: ProcessarTransacoes works on the database and sends no
  // request.
  TransacaoStepAmbiente a;
  a.relogio = &relogio;
  // Has a connection of its own. The lock between the two steps is then one between two database
  // sessions, as with two processes.
  TransacaoStep outro(outraConexao, *empresa, std::move(a));
  std::thread paralelo([&] { outro.ProcessarTransacoes(); });
  passo->ProcessarTransacoes();
  paralelo.join();

  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista WHERE mvx_bl_processada"),
            std::to_string(kLinhas));
  // Two methods in each of the 40 transactions give 80 rows.
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago"), std::to_string(2 * kLinhas));
  // The total alone could hide one sale booked twice and another not at all; no sale may have any
  // number of rows other than two.
  EXPECT_EQ(sql("SELECT count(*) FROM (SELECT abp_ds_autorizacao FROM abastecimento_pre_pago GROUP "
                "BY abp_ds_autorizacao HAVING count(*) <> 2) x"),
            "0");
  EXPECT_TRUE(log.comecandoCom("ERRO->").empty()) << log.texto();
}

TEST(TransacaoStepAmbienteTest, ComesFromTheDeploymentSettings)
{
  // An empty installation root, so the first check reads settings that have not been written.
  testsupport::ScopedRoot raiz;
  EXPECT_TRUE(TransacaoStepAmbiente::DaImplantacao().usuario.empty()); // no built-in value
  plat::writeDeploymentSetting("INTEGRACAO", "URL", "https://integracao.example/");
  plat::writeDeploymentSetting("INTEGRACAO", "USUARIO", "parceiro0001");
  plat::writeDeploymentSetting("INTEGRACAO", "SENHA", "s3nh@");
  const auto a = TransacaoStepAmbiente::DaImplantacao();
  EXPECT_EQ(a.urlIntegracao, "https://integracao.example/");
  EXPECT_EQ(a.usuario, "parceiro0001");
  EXPECT_EQ(a.senha, "s3nh@");
  // The clock and the restart are no settings: they come unset, and the time limit has its default
  // of 10 s.
  EXPECT_EQ(a.relogio, nullptr);
  EXPECT_FALSE(a.reiniciaProcesso);
  EXPECT_EQ(a.tempoLimite, std::chrono::milliseconds(10000));
}

// Calls the token method directly to reach the edge of the 840 seconds: one millisecond earlier
// the cached token still serves, at the exact instant it counts as expired.
TEST_F(TransacaoStepTest, TokenIsDueAtTheInstantOfItsExpiry)
{
  const auto logins = [&] { return fake.requests(Call::Login).size(); };
  std::string token;
  passo->ObterTokenZelvaro(token);
  EXPECT_EQ(token, fake.credentials().token);
  relogio.advance(std::chrono::seconds(840) - std::chrono::milliseconds(1));
  // Cleared so that the next check proves that the cached token was written, and not that the old
  // text was left there.
  token.clear();
  passo->ObterTokenZelvaro(token);
  EXPECT_EQ(token, fake.credentials().token);
  EXPECT_EQ(logins(), 1u);
  relogio.advance(std::chrono::milliseconds(1)); // exactly 840 s after the login
  passo->ObterTokenZelvaro(token);
  EXPECT_EQ(logins(), 2u);

  // A refused login leaves the caller's text and the expiry as they were: the
  // next call logs in again.
  relogio.advance(std::chrono::seconds(840));
  fake.script(Call::Login, FakeReply::json(401, R"({"message":"recusado"})"));
  // A recognisable text, to see whether a refused login touches the caller's variable.
  token = "anterior";
  passo->ObterTokenZelvaro(token);
  EXPECT_EQ(token, "anterior");
  EXPECT_EQ(logins(), 3u);
  passo->ObterTokenZelvaro(token);
  // The scripted refusal served once; the next call logs in normally, so nothing about the refusal
  // was kept.
  EXPECT_EQ(token, fake.credentials().token);
  EXPECT_EQ(logins(), 4u);
  // The body of a refused login is not logged.
  EXPECT_EQ(log.texto().find("recusado"), std::string::npos);
}

// The web service confirms with 204 and nothing else counts as accepted, not even a 200 with a
// body. The refusals return false and log their answer, while a 500 rises as an exception.
TEST_F(TransacaoStepTest, ReadMarkIsAcceptedOnlyWith204)
{
  struct Case
  {
    int status;
    const char* corpo;
    bool aceito;
  };
  for (const auto& c : { Case{ 204, "", true },
                         Case{ 200, R"({"ok":true})", false },
                         Case{ 404, R"({"message":"nao encontrada"})", false },
                         Case{ 409, "conflito", false } }) {
    SCOPED_TRACE(c.status);
    // The log grows over the cases, so the number of lines before the call marks where this case's
    // own lines begin.
    const auto antes = static_cast<std::ptrdiff_t>(log.linhas().size());
    fake.clearRequests();
    fake.script(Call::ReadMark, FakeReply::text(c.status, c.corpo));
    EXPECT_EQ(passo->MarcarLido("venda 9"), c.aceito);
    const auto pedidos = fake.requests(Call::ReadMark);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].target, "/INTEGRACAO/MOVIPAG_PISTA/" + kCnpj + "/venda%209/LIDO");
    // The id is carried by the path alone; the request has no body.
    EXPECT_TRUE(pedidos[0].body.empty());
    const auto todas = log.linhas();
    const std::vector<std::string> linhas(todas.begin() + antes, todas.end());
    const int marca = posicao(linhas, "MarcarLido:venda 9");
    ASSERT_GE(marca, 0) << log.texto();
    const int erro = posicao(linhas, "Erro ao AtualizarInformaceosPdv");
    if (c.aceito) {
      EXPECT_LT(erro, 0) << log.texto();
    } else {
      // The error comes after the line that announces the mark, and the answer's body is the line
      // that follows it.
      ASSERT_GT(erro, marca) << log.texto();
      EXPECT_EQ(linhas.at(erro + 1), c.corpo);
    }
  }
  fake.script(Call::ReadMark, FakeReply::json(500, "{}"));
  EXPECT_THROW(passo->MarcarLido("venda 9"), EIntegracaoHttpError);
}

namespace {

// A station trigger that refuses the row of one sale, as a station's own rule may.
void recusaVenda(testsupport::PgTestDatabase& db, const std::string& venda)
{
  // Can be called again without undoing the earlier call: the function is replaced and the trigger
  // made anew, so the latest sale named is the one refused. The id goes into the function's text
  // as it is and must hold no quote.
  db.exec("CREATE OR REPLACE FUNCTION recusa_venda_teste() RETURNS trigger LANGUAGE plpgsql AS $$ "
          "BEGIN IF NEW.mvx_ds_referencia = '" +
          venda +
          "' THEN RAISE EXCEPTION 'venda recusada pela estacao'; END IF; RETURN NEW; END $$; "
          "DROP TRIGGER IF EXISTS recusa_venda_teste ON movipag_pista; "
          "CREATE TRIGGER recusa_venda_teste BEFORE INSERT OR UPDATE ON movipag_pista FOR EACH "
          "ROW EXECUTE FUNCTION recusa_venda_teste()");
}

void semRecusa(testsupport::PgTestDatabase& db)
{
  // Removing the trigger is enough to end the refusal; the function stays without effect until
  // `recusaVenda` replaces it.
  db.exec("DROP TRIGGER IF EXISTS recusa_venda_teste ON movipag_pista");
}

mode_t modo(const std::string& caminho)
{
  // The mask keeps the permission bits and drops the file type. A path that cannot be read gives
  // 0, which matches none of the modes expected below.
  struct stat st
  {};
  return ::stat(caminho.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// A sale that the station keeps refusing would block the deliveries behind it for good. After a
// minute of refusals the whole reply is written to a file and then confirmed, in that order: while
// the file cannot be written, the reply stays unconfirmed.
TEST_F(TransacaoStepTest, AReplyRefusedForAMinuteIsKeptWholeAndConfirmed)
{
  recusaVenda(*s_db, "venda-recusada");
  const std::string texto = transacao("venda-recusada").texto();
  // Scripts one reply for one poll, outside the fake's queue, so each refusal is placed at a
  // chosen time.
  const auto serve = [&] { fake.script(Call::Poll, FakeReply::json(200, texto)); };
  const auto guardadas = [&] {
    std::vector<std::string> arquivos;
    // The folder does not exist until a reply is kept, and a directory iterator made without an
    // error code throws on a path that is not there.
    if (plat::pathExists(TransacaoStep::PastaRecusadas())) {
      for (const auto& e : std::filesystem::directory_iterator(TransacaoStep::PastaRecusadas())) {
        arquivos.push_back(e.path().string());
      }
    }
    return arquivos;
  };
  const std::string guardou = "ERRO->ConsultarTransacaoPendente - venda venda-recusada recusada ";

  // Three refusals within the minute: not yet.
  for (int i = 0; i < 3; ++i) {
    serve();
    passo->Executa();
    relogio.advance(std::chrono::seconds(29));
  }
  EXPECT_TRUE(fake.requests(Call::ReadMark).empty());
  EXPECT_TRUE(guardadas().empty());

  // The folder cannot be made: nothing is confirmed, and it says so once.
  log.raiz().write("LOG/ZelvaroMovipagIntegracao/Recusadas", "um arquivo, nao uma pasta");
  // These come at 87, 90 and 93 s, when the reply is due to be kept. A plain file stands where the
  // folder should be, so each attempt fails, yet the line about it is written once.
  for (int i = 0; i < 3; ++i) {
    serve();
    passo->Executa();
    relogio.advance(std::chrono::seconds(3));
  }
  EXPECT_TRUE(fake.requests(Call::ReadMark).empty());
  EXPECT_EQ(log
              .comecandoCom("ERRO->ConsultarTransacaoPendente - venda venda-recusada recusada, "
                            "nao guardada nem marcada como lida: ")
              .size(),
            1u)
    << log.texto();
  std::filesystem::remove(TransacaoStep::PastaRecusadas());

  // With an empty mask the modes checked below can come from the step alone and not from the
  // environment's mask.
  const mode_t anterior = ::umask(0);
  serve();
  // The seventh refusal, at 96 s, is the first that can be written to a file; the line below
  // counts all seven from the first one.
  passo->Executa();
  ::umask(anterior);
  semRecusa(*s_db);

  const auto arquivos = guardadas();
  ASSERT_EQ(arquivos.size(), 1u);
  // The file holds the reply exactly as delivered, so nothing is lost when the web service is told
  // that it was read.
  EXPECT_EQ(log.raiz().read("LOG/ZelvaroMovipagIntegracao/Recusadas/" +
                            std::filesystem::path(arquivos[0]).filename().string()),
            texto);
  EXPECT_EQ(modo(arquivos[0]), 0640u);
  EXPECT_EQ(modo(TransacaoStep::PastaRecusadas()), 0750u);
  const auto linhas = log.comecandoCom(guardou);
  ASSERT_EQ(linhas.size(), 1u) << log.texto();
  EXPECT_NE(linhas[0].find("recusada 7 vezes desde "), std::string::npos) << linhas[0];
  EXPECT_NE(linhas[0].find(": resposta guardada em " + arquivos[0] + " e marcada como lida"),
            std::string::npos)
    << linhas[0];
  const auto marcas = fake.requests(Call::ReadMark);
  ASSERT_EQ(marcas.size(), 1u);
  EXPECT_EQ(marcas[0].target, "/INTEGRACAO/MOVIPAG_PISTA/" + kCnpj + "/venda-recusada/LIDO");
  // Kept in the file and not in the table: the trigger refused every insert.
  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista"), "0");

  // A reply whose sale id cannot be read is never confirmed, however long it comes.
  for (int i = 0; i < 4; ++i) {
    fake.script(Call::Poll, FakeReply::text(200, "<html>erro</html>"));
    passo->Executa();
    relogio.advance(std::chrono::seconds(40));
  }
  EXPECT_EQ(fake.requests(Call::ReadMark).size(), 1u);
  EXPECT_EQ(guardadas().size(), 1u);
  EXPECT_EQ(reinicios, 0);
}

// Both conditions are needed: at least three refusals and at least a minute since the first. The
// first sale meets them at exactly 60 s with its third refusal; the second has 61 s behind it but
// just two refusals.
TEST_F(TransacaoStepTest, ASaleIsKeptAtItsThirdRefusalAMinuteAfterTheFirstAndNotBefore)
{
  struct Caso
  {
    const char* venda;
    std::vector<int> recusas;   // seconds from the first refusal
    std::vector<int> guardadas; // the refusals that kept and confirmed it
  };
  const Caso casos[] = {
    { "recusada-3-vezes", { 0, 30, 60 }, { 60 } },
    { "recusada-2-vezes", { 0, 61 }, {} },
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.venda);
    recusaVenda(*s_db, c.venda);
    // A new step for each sale, so no refusal remembered from the case before can count.
    passo = novoPasso();
    const std::string texto = transacao(c.venda).texto();
    std::vector<int> guardadas;
    int antes = 0;
    for (const int segundo : c.recusas) {
      // The list gives seconds from the first refusal, so the clock moves by the difference: 0, 30
      // and 30 for the first sale.
      relogio.advance(std::chrono::seconds(segundo - antes));
      antes = segundo;
      const std::size_t marcas = fake.requests(Call::ReadMark).size();
      fake.script(Call::Poll, FakeReply::json(200, texto));
      passo->Executa();
      // A new read mark is the sign that the reply was kept, since a refused sale is not confirmed
      // in any other way here.
      if (fake.requests(Call::ReadMark).size() > marcas) {
        guardadas.push_back(segundo);
      }
    }
    EXPECT_EQ(guardadas, c.guardadas) << log.texto();
    // The line with the count appears once for a sale that was kept and not at all for one that
    // was not.
    EXPECT_EQ(log
                .comecandoCom("ERRO->ConsultarTransacaoPendente - venda " + std::string(c.venda) +
                              " recusada 3 vezes desde ")
                .size(),
              c.guardadas.size());
  }
  semRecusa(*s_db);
  EXPECT_EQ(reinicios, 0);
}

TEST_F(TransacaoStepTest, TheRepeatLineOfARefusedReplyComesOnceAMinute)
{
  // Polls 10 s apart: the whole line at 0 s, a short one at 60 s, nothing
  // from 70 to 110 s, the next short one at 120 s.
  const std::string prefixo = "ERRO->ConsultarTransacaoPendente - resposta ";
  std::vector<std::size_t> quando;
  // Fourteen polls, the last at 130 s, so that one falls after the second short line and shows
  // that it stays silent.
  for (int segundos = 0; segundos <= 130; segundos += 10) {
    const std::size_t antes = log.comecandoCom(prefixo).size();
    fake.script(Call::Poll, FakeReply::text(200, "<html>fora do ar</html>"));
    passo->Executa();
    const auto linhas = log.comecandoCom(prefixo);
    if (linhas.size() > antes) {
      quando.push_back(static_cast<std::size_t>(segundos));
      EXPECT_EQ(linhas.size(), antes + 1);
      const bool curta = linhas.back().find(" recusada de novo, ") != std::string::npos;
      // The first line, at 0 s, is the full one; those that follow must be short.
      EXPECT_EQ(curta, segundos > 0) << linhas.back();
      if (curta) {
        // The count starts again with each line: the polls from 10 to 60 s make six, and those
        // from 70 to 120 s make six again.
        EXPECT_NE(linhas.back().find(" recusada de novo, 6 vez(es) desde a ultima linha"),
                  std::string::npos)
          << linhas.back();
      }
    }
    relogio.advance(std::chrono::seconds(10));
  }
  EXPECT_EQ(quando, (std::vector<std::size_t>{ 0, 60, 120 }));
}

// The step remembers a limited number of refused replies. One reply more than the limit pushes out
// the one seen longest ago, which is then treated as new; the memory therefore cannot grow with
// the number of different replies.
TEST_F(TransacaoStepTest, PastTheRememberedRepliesTheOneSeenLongestAgoIsForgotten)
{
  std::size_t spool = 0;
  TransacaoStepAmbiente a = ambiente();
  a.registraErro = [&](const std::string&, const std::string&) { ++spool; };
  passo = std::make_unique<TransacaoStep>(conn, *empresa, std::move(a));
  // The number makes each page a different text, so each is remembered as a reply of its own.
  const auto recusada = [&](std::size_t i) {
    fake.script(Call::Poll, FakeReply::text(200, "<html>pagina " + std::to_string(i) + "</html>"));
    passo->Executa();
  };
  const std::string prefixo = "ERRO->ConsultarTransacaoPendente - resposta ";
  // One more than can be remembered. The clock does not move in this test, so a silence comes from
  // the memory and a new line from having been forgotten, not from a minute that has passed.
  const std::size_t n = TransacaoStep::kMaxRecusadas + 1;
  for (std::size_t i = 1; i <= n; ++i) {
    recusada(i);
  }
  ASSERT_EQ(log.comecandoCom(prefixo).size(), n);
  ASSERT_EQ(spool, n);

  // Within the minute: the newest is remembered and writes nothing new...
  recusada(n);
  EXPECT_EQ(log.comecandoCom(prefixo).size(), n);
  EXPECT_EQ(spool, n);
  // ...the first was forgotten: a whole line and a spool entry again.
  recusada(1);
  const auto linhas = log.comecandoCom(prefixo);
  ASSERT_EQ(linhas.size(), n + 1);
  EXPECT_NE(linhas.back().find(" nao armazenada nem marcada como lida: "), std::string::npos)
    << linhas.back();
  EXPECT_EQ(spool, n + 1);
}

// Repeated content would fill the log with the same page. The whole text is written once; later
// the line gives a fingerprint and the size, here 2013 bytes for the 2000 letters and the two
// tags.
TEST_F(TransacaoStepTest, TheContentOfAReplyIsLoggedWholeTheFirstTimeOnly)
{
  const std::string pagina = "<html>" + std::string(2000, 'x') + "</html>";
  for (int i = 0; i < 3; ++i) {
    fake.script(Call::Poll, FakeReply::text(200, pagina));
    passo->Executa();
    relogio.advance(std::chrono::seconds(3));
  }
  fake.enqueue(kCnpj, transacao("venda-conteudo").texto());
  passo->Executa();
  const auto conteudos = log.comecandoCom("Content:");
  // Three from the repeated page and one from the delivery that follows it.
  ASSERT_EQ(conteudos.size(), 4u) << log.texto();
  EXPECT_EQ(conteudos[0], "Content:" + pagina);
  EXPECT_EQ(conteudos[1], conteudos[2]);
  // The word and its space take 9 characters and the fingerprint 16. Those 25 are cut out below
  // and looked for in the refusal line, so both lines can be traced to the same reply.
  EXPECT_EQ(conteudos[1].rfind("Content:resposta ", 0), 0u) << conteudos[1];
  EXPECT_NE(conteudos[1].find(" (" + std::to_string(pagina.size()) + " bytes), ja registrada"),
            std::string::npos)
    << conteudos[1];
  // The refusal names the same fingerprint as the short content line.
  EXPECT_NE(log
              .comecandoCom("ERRO->ConsultarTransacaoPendente - " +
                            conteudos[1].substr(std::string("Content:").size(), 25))
              .size(),
            0u)
    << log.texto();
  // A new reply is a new content.
  EXPECT_EQ(conteudos[3], "Content:" + transacao("venda-conteudo").texto());
}

// A row that fails for its own text will fail again in every step. It is still tried each time,
// but its lines are written once an hour, while a failure that does not lie in the text is logged
// every time.
TEST_F(TransacaoStepTest, RowsThatFailForWhatTheyHoldAreLoggedOnceAnHour)
{
  // Orders that are no list; an order that matches but whose payment lacks
  // its description; and a good one behind them.
  const std::string semLista = transacao("sem-lista").set("mvpJsSaleData.sale.orders", 7).texto();
  const std::string semDescricao =
    transacao("sem-descricao").remove("mvpJsPaymentData.payment.methodDescription").texto();
  for (const auto& [venda, texto] : { std::pair<std::string, std::string>{ "sem-lista", semLista },
                                      { "sem-descricao", semDescricao } }) {
    s_db->exec("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('" + venda +
               "', " + conn.quoteLiteral(texto) + ")");
  }
  const auto erros = [&] { return log.comecandoCom("ERRO->ProcessarTransacoes").size(); };
  // Counts the match statements in the log. They show whether the lines that a row writes while it
  // is processed are held back together with its error.
  const auto consultas = [&] { return log.comecandoCom("select     a.controle from").size(); };

  passo->ProcessarTransacoes();
  EXPECT_EQ(erros(), 2u) << log.texto();
  // The row without a list of orders fails before any match is made, so it adds none.
  EXPECT_EQ(consultas(), 1u) << log.texto(); // the match of the order that lacks the description

  // Every step for the next hour tries them again, silently; a good row
  // stored meanwhile is booked and logged as usual.
  for (int i = 0; i < 20; ++i) {
    // Twenty rounds of 2 min 59 s make 59 min 40 s, just short of the hour after the first lines.
    relogio.advance(std::chrono::minutes(3) - std::chrono::seconds(1));
    // The good transaction arrives halfway, when the two bad rows are already silent, to show that
    // their silence does not extend to others.
    if (i == 10) {
      fake.enqueue(kCnpj, transacao("boa").texto());
      passo->Executa();
    } else {
      passo->ProcessarTransacoes();
    }
  }
  EXPECT_EQ(erros(), 2u) << log.texto();
  EXPECT_EQ(consultas(), 2u) << log.texto(); // the good one's
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = 'boa'"),
            "2");
  EXPECT_EQ(log.comecandoCom("SQL-INSERT: INSERT INTO abastecimento_pre_pago").size(), 2u);

  // An hour after their lines: once more, each with the lines its processing wrote.
  relogio.advance(std::chrono::minutes(1));
  // Now 60 min 40 s after the first lines: both errors are written again, and the match of the row
  // without a description comes with its own.
  passo->ProcessarTransacoes();
  EXPECT_EQ(erros(), 4u) << log.texto();
  EXPECT_EQ(consultas(), 3u) << log.texto();
  EXPECT_EQ(sql("SELECT count(*) FROM movipag_pista WHERE NOT mvx_bl_processada"), "2");

  // A failure of the moment is no verdict on the text: logged every time.
  s_db->exec("ALTER TABLE abastecimento_pre_pago RENAME TO abastecimento_pre_pago_fora");
  // With the payment table out of reach the new row fails in this step and again in the pass after
  // it. That makes two lines on top of the four, while the two bad rows are silent again.
  fake.enqueue(kCnpj, transacao("boa-2").texto());
  passo->Executa();
  passo->ProcessarTransacoes();
  // Renamed back before the check, because the other tests of the suite need the table.
  s_db->exec("ALTER TABLE abastecimento_pre_pago_fora RENAME TO abastecimento_pre_pago");
  EXPECT_EQ(log.comecandoCom("ERRO->ProcessarTransacoes mvx_cd_movipag_pista").size(), 6u)
    << log.texto();
}

// The limit is on the size of the body after decompression. A large but valid transaction is
// stored like any other; one beyond the limit is refused without ending the process, and its lines
// are kept as short as those of any refused reply.
TEST_F(TransacaoStepTest, RepliesUpToSixteenMiBAreStoredLargerOnesEndOnlyTheirPoll)
{
  std::size_t spool = 0;
  TransacaoStepAmbiente a = ambiente();
  a.registraErro = [&](const std::string& classe, const std::string&) {
    // Checked inside the callback, so every spool entry of this test has to carry this class.
    EXPECT_EQ(classe, "EHttpSizeLimitError");
    ++spool;
  };
  passo = std::make_unique<TransacaoStep>(conn, *empresa, std::move(a));

  // A transaction with one large member is a transaction.
  const std::string grande = transacao("venda-grande")
                               .set("mvpJsSaleData.observacao", std::string(1100 * 1024, 'o'))
                               .texto();
  fake.enqueue(kCnpj, grande);
  passo->Executa();
  // length() counts characters and size() bytes; they agree because this text is plain ASCII.
  EXPECT_EQ(sql("SELECT length(mvx_js_dados) FROM movipag_pista WHERE mvx_ds_referencia = "
                "'venda-grande'"),
            std::to_string(grande.size()));
  EXPECT_EQ(sql("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = "
                "'venda-grande'"),
            "2");
  EXPECT_EQ(fake.readMarks().size(), 1u);

  // Beyond the limit, announced or found on the way (a compressed one): one
  // line with what is known of its size, then the short line once a minute.
  const std::string enorme(TransacaoStep::kTamanhoMaximoResposta + 1, ' ');
  // 40 MiB of one letter compress to very little, so the limit is met while unpacking. The full
  // size is not known then, and the line says just that it is more than 16777216 bytes.
  FakeReply comprimida = FakeReply::json(200, "{\"a\":\"" + std::string(40 << 20, 'x') + "\"}");
  comprimida.gzip = true;
  const std::string prefixo = "ERRO->ConsultarTransacaoPendente - resposta de ";
  // Four rounds at 0, 10, 20 and 30 s, alternating the two replies: each writes its first line and
  // is then silent, which gives two lines in all.
  for (int i = 0; i < 4; ++i) {
    fake.script(Call::Poll, FakeReply::json(200, enorme));
    passo->Executa();
    fake.script(Call::Poll, comprimida);
    passo->Executa();
    relogio.advance(std::chrono::seconds(10));
  }
  auto linhas = log.comecandoCom(prefixo);
  ASSERT_EQ(linhas.size(), 2u) << log.texto();
  EXPECT_EQ(linhas[0].rfind(prefixo + std::to_string(enorme.size()) +
                              " bytes nao armazenada nem marcada como lida: ",
                            0),
            0u)
    << linhas[0];
  EXPECT_EQ(
    linhas[1].rfind(prefixo + "mais de 16777216 bytes nao armazenada nem marcada como lida: ", 0),
    0u)
    << linhas[1];
  EXPECT_EQ(spool, 2u);
  // The clock stood at 40 s after the loop, so this poll comes at 70 s, more than a minute after
  // the first line. Its count of 4 covers the polls at 10, 20 and 30 s and this one.
  relogio.advance(std::chrono::seconds(30));
  fake.script(Call::Poll, comprimida);
  passo->Executa();
  linhas = log.comecandoCom(prefixo);
  ASSERT_EQ(linhas.size(), 3u) << log.texto();
  EXPECT_NE(linhas[2].find("mais de 16777216 bytes recusada de novo, 4 vez(es) desde a ultima "
                           "linha"),
            std::string::npos)
    << linhas[2];
  EXPECT_EQ(fake.readMarks().size(), 1u);
  EXPECT_EQ(reinicios, 0);

  // Another status with such a body is no reply to store: it rises as before.
  fake.script(Call::Poll, FakeReply::json(503, enorme));
  // The size error itself rises here: a 503 holds no transaction to refuse, so the handling of
  // oversized replies does not apply.
  EXPECT_THROW(passo->Executa(), plat::EHttpSizeLimitError);
}
