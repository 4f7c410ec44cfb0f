// The payment transaction rules: plate, nozzle and payment-type tables; the
// payment rows a transaction yields on the station database; storage and
// re-delivery; and transactions that cannot be read.

#include "ServicoTestSupport.h"
#include "platform/DateTime.h"
#include "platform/EDatabaseError.h"
#include "platform/JsonPath.h"
#include "service/ucMovipagPistaBusiness.h"
#include "support/ManualClock.h"
#include "support/TransacaoBuilder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <thread>

using testsupport::TransacaoBuilder;

// --- Rules without the database ------------------------------------------------

TEST(MovipagPistaRegras, Plate)
{
  // Spaces and hyphens go first, then at most seven characters are kept and a hyphen is put after
  // the third: "abc1d234x" becomes "ABC-1D23". A short plate still gets its hyphen, "ab" giving
  // "AB-", unless nothing is left at all. Characters are counted, not bytes, and only a to z are
  // upper-cased, as "çãO-1234" shows.
  const std::pair<const char*, const char*> cases[] = {
    { "abc1d23", "ABC-1D23" },  { "ABC1234", "ABC-1234" },   { "ab", "AB-" },
    { "abc", "ABC-" },          { "abc1d234x", "ABC-1D23" }, { "", "" },
    { "ABC-1D23", "ABC-1D23" }, { "abc 1d23", "ABC-1D23" },  { " - ", "" },
    { "ção1234", "çãO-1234" },
  };
  for (const auto& [entrada, esperado] : cases) {
    EXPECT_EQ(TMovipagPistaBusiness::FormatarPlaca(entrada), esperado) << entrada;
  }
}

TEST(MovipagPistaRegras, Nozzle)
{
  // The code is trimmed and filled with zeros on the left up to three characters. It is handled as
  // text: a longer code is not shortened, and an empty one becomes "000" instead of an error.
  const std::pair<const char*, const char*> cases[] = {
    { "7", "007" },   { " 7 ", "007" },   { "07", "007" },
    { "123", "123" }, { "1234", "1234" }, { "", "000" },
  };
  for (const auto& [entrada, esperado] : cases) {
    EXPECT_EQ(TMovipagPistaBusiness::FormatarBico(entrada), esperado) << entrada;
  }
}

TEST(MovipagPistaRegras, PaymentTypeByMethodCode)
{
  struct Case
  {
    int code;
    const char* prazo;
    const char* tipo;
    bool desconto;
  };
  // RemoveAcentos turns "ã" into "a" and leaves "è", which it does not know;
  // then only a to z are upper-cased.
  const Case cases[] = {
    { 0, "001", "MOVIPAG DINHEIRO", false },
    { 1, "011", "MOVIPAG CARTAO DE CRèDITO", false },
    { -5, "011", "MOVIPAG CARTAO DE CRèDITO", false },
    { 29999, "011", "MOVIPAG CARTAO DE CRèDITO", false },
    { 30000, "011", "MOVIPAG DESCONTO FIDELIDADE", true },
    { 39999, "011", "MOVIPAG DESCONTO FIDELIDADE", true },
    { 40000, "011", "MOVIPAG CARTAO DE CRèDITO", false },
  };
  for (const auto& c : cases) {
    // The method's description differs from the one passed as second argument, so the resulting
    // name tells which of the two was used.
    const plat::Json metodo{ { "methodCode", c.code },
                             { "methodDescription", "Desconto fidelidade" },
                             { "amount", 100 } };
    const auto tipo = TMovipagPistaBusiness::TipoPagamento(metodo, "Cartão de crèdito");
    EXPECT_EQ(tipo.prazo, c.prazo) << c.code;
    EXPECT_EQ(tipo.tipoPagamento, c.tipo) << c.code;
    EXPECT_EQ(tipo.desconto, c.desconto) << c.code;
  }
  // The method's own description is needed only in the discount range.
  EXPECT_EQ(
    TMovipagPistaBusiness::TipoPagamento(plat::Json{ { "methodCode", 5 } }, "Pix").tipoPagamento,
    "MOVIPAG PIX");
  // Inside the discount range there is no falling back to the payment's "Pix": a missing method
  // description is an error.
  EXPECT_THROW(TMovipagPistaBusiness::TipoPagamento(plat::Json{ { "methodCode", 30001 } }, "Pix"),
               plat::EJsonError);
  // A number written as text is not converted.
  EXPECT_THROW(TMovipagPistaBusiness::TipoPagamento(plat::Json{ { "methodCode", "5" } }, "Pix"),
               plat::EConvertError);
  // 4294967296 is 2 to the 32nd power. Cut to 32 bits it would become 0 and the payment would pass
  // for cash, so it has to be refused.
  EXPECT_THROW(
    TMovipagPistaBusiness::TipoPagamento(plat::Json{ { "methodCode", 4294967296LL } }, "Pix"),
    plat::EConvertError);
}

// --- On the station database -----------------------------------------------------

namespace {

// Fixture for the rules that need the station database. SetUp empties the transaction and payment
// tables but leaves the fuellings alone, so a test that closes a fuelling, changes its total or
// adds a constraint has to undo that itself. The tests play the caller's part: store with
// IncluirMovipagPista, write the rows that ProcessarTransacao returns, then mark the transaction
// as processed.
class MovipagPistaBusiness : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = servicotest::bancoDoServico("movipagbusiness"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    s_db->exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago");
    conn = servicotest::conectar(*s_db);
    // The rules work on conn, so they are built once it is connected. Being declared after conn
    // and relogio, regras is also destroyed before them.
    regras = std::make_unique<TMovipagPistaBusiness>(conn, relogio);
    // The keys are looked up by nozzle code rather than written into the tests, which therefore do
    // not depend on the numbers the database gave out.
    gasolina = std::stoi(s_db->scalar("SELECT controle FROM abastecimentos WHERE bomba = '001'"));
    etanol = std::stoi(s_db->scalar("SELECT controle FROM abastecimentos WHERE bomba = '002'"));
  }

  // The table name goes into the statement as it is, so pass a fixed name. The count is asked
  // through s_db and not through conn, so it does not show what conn has yet to commit.
  std::string contar(const std::string& tabela) const
  {
    return s_db->scalar("SELECT count(*) FROM " + tabela);
  }

  /// Log lines saying that a re-delivery of `venda` (stored row `key`) was
  /// ignored for a reason that begins with `motivo`.
  std::size_t ignoradas(const std::string& venda, int key, const std::string& motivo) const
  {
    return log
      .comecandoCom("ERRO->IncluirMovipagPista - reentrega de " + venda +
                    " (mvx_cd_movipag_pista " + std::to_string(key) + ") ignorada: " + motivo)
      .size();
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  servicotest::Log log;
  testsupport::ManualClock relogio;
  plat::PgConnection conn;
  std::unique_ptr<TMovipagPistaBusiness> regras;
  int gasolina = 0; // nozzle 001: 150.00, totalizer 1234567.890, multiplier 1
  int etanol = 0;   // nozzle 002: 50.00, totalizer 456789.120, multiplier 0
};

std::unique_ptr<testsupport::PgTestDatabase> MovipagPistaBusiness::s_db;

} // namespace

TEST_F(MovipagPistaBusiness, OnePaymentRowPerMethod)
{
  // Nozzle "2" is looked up as "002", and the totalizer and the 5000 cents have to agree with the
  // ethanol fuelling of 50.00. The two methods, 2450 and 2550 cents, then give one row each, with
  // the amounts turned into 24.50 and 25.50.
  const auto pagamentos = regras->ProcessarTransacao(TransacaoBuilder()
                                                       .venda("venda-1")
                                                       .pagamento("pag-1")
                                                       .item("2", 456789.12, 5000)
                                                       .metodo(0, "Dinheiro", 2450)
                                                       .metodo(30001, "Desconto Fidelidade", 2550)
                                                       .descricaoPagamento("Pix à vista")
                                                       .documento("52998224725")
                                                       .placa("abc1d23")
                                                       .odometro(45210)
                                                       .texto());
  ASSERT_EQ(pagamentos.size(), 2u);
  const auto& dinheiro = *pagamentos[0];
  // The key is still 0 because the row has not been inserted; the insert assigns it.
  EXPECT_EQ(dinheiro.abp_cd_abastecimento_pre_pago(), 0);
  EXPECT_EQ(dinheiro.abp_cd_abastecimento(), etanol);
  EXPECT_EQ(dinheiro.abp_ds_prazo(), "001");
  EXPECT_EQ(dinheiro.abp_ds_tipo_pagamento(), "MOVIPAG DINHEIRO");
  EXPECT_FALSE(dinheiro.abp_bl_desconto());
  EXPECT_DOUBLE_EQ(dinheiro.abp_vl_pagamento(), 24.5);
  EXPECT_EQ(dinheiro.abp_ds_autorizacao(), "pag-1");
  EXPECT_EQ(dinheiro.abp_ds_nsu(), "pag-1");
  EXPECT_EQ(dinheiro.abp_cd_integracao(), 27);
  EXPECT_EQ(dinheiro.abp_ds_placa(), "ABC-1D23");
  EXPECT_EQ(dinheiro.abp_cd_km(), 45210);
  EXPECT_EQ(dinheiro.abp_ds_cpf_cnpj(), "52998224725");
  const auto& desconto = *pagamentos[1];
  EXPECT_EQ(desconto.abp_ds_prazo(), "011");
  EXPECT_EQ(desconto.abp_ds_tipo_pagamento(), "MOVIPAG DESCONTO FIDELIDADE");
  EXPECT_TRUE(desconto.abp_bl_desconto());
  EXPECT_DOUBLE_EQ(desconto.abp_vl_pagamento(), 25.5);
  // Nothing is written by the rules themselves.
  EXPECT_EQ(contar("abastecimento_pre_pago"), "0");
}

TEST_F(MovipagPistaBusiness, OrdersThatYieldRowsAndOrdersThatDoNot)
{
  // abastecimentos holds the expected fuelling key of each row, in the order in which the rows are
  // returned.
  struct Case
  {
    const char* nome;
    TransacaoBuilder transacao;
    std::vector<int> abastecimentos;
  };
  // Rows are made per matching order and, within it, per method: two orders and two methods give
  // four rows, grouped by order. An order with two items matches nothing, and an order without
  // items adds nothing but does not undo an earlier match. The petrol totalizer, stored as
  // 1234567.890, is met both by 234567.89, which lacks the million, and by the full 1234567.89.
  const Case cases[] = {
    { "no methods member",
      TransacaoBuilder().item("2", 456789.12, 5000).remove("mvpJsPaymentData.payment.methods"),
      {} },
    { "methods null",
      TransacaoBuilder()
        .item("2", 456789.12, 5000)
        .set("mvpJsPaymentData.payment.methods", nullptr),
      {} },
    { "two items in the order",
      TransacaoBuilder().item("2", 456789.12, 5000).itemNoPedido("9", 1, 1).metodo(0, "D", 5000),
      {} },
    { "empty items after a match",
      TransacaoBuilder()
        .item("2", 456789.12, 5000)
        .pedidoVazio()
        .metodo(0, "D", 1)
        .metodo(1, "P", 2),
      { etanol, etanol } },
    { "two matching orders",
      TransacaoBuilder()
        .item("2", 456789.12, 5000)
        .item("001", 234567.89, 15000)
        .metodo(0, "D", 1)
        .metodo(1, "P", 2),
      { etanol, etanol, gasolina, gasolina } },
    { "totalizer above a million compared directly",
      TransacaoBuilder().item(" 1 ", 1234567.89, 15000).metodo(0, "D", 1),
      { gasolina } },
    { "amount differs", TransacaoBuilder().item("2", 456789.12, 5001).metodo(0, "D", 1), {} },
    { "nozzle 0002 stays whole",
      TransacaoBuilder().item("0002", 456789.12, 5000).metodo(0, "D", 1),
      {} },
    { "no orders", TransacaoBuilder().metodo(0, "D", 1), {} },
  };
  for (const auto& c : cases) {
    std::vector<int> got;
    for (const auto& p : regras->ProcessarTransacao(c.transacao.texto())) {
      got.push_back(p->abp_cd_abastecimento());
    }
    EXPECT_EQ(got, c.abastecimentos) << c.nome;
  }
  // An empty order ahead of the matching one does not stop the search.
  EXPECT_TRUE(regras->AbastecimentoEncontrado(
    TransacaoBuilder().pedidoVazio().item("2", 456789.12, 5000).json()));
  // Each of the two items would match on its own; together in one order they do not.
  EXPECT_FALSE(regras->AbastecimentoEncontrado(
    TransacaoBuilder().item("2", 456789.12, 5000).itemNoPedido("2", 456789.12, 5000).json()));
}

TEST_F(MovipagPistaBusiness, TransactionsThatCannotBeRead)
{
  // erro is the beginning of "class: message", so a case can ask for the exception class alone or
  // for the exact path that the message names.
  struct Case
  {
    const char* nome;
    std::string texto;
    const char* erro;
  };
  // A transaction that matches the ethanol fuelling and could be booked. Each case below damages
  // one thing in it, so the error can come from nowhere else.
  const auto casamento = [] {
    return TransacaoBuilder().item("2", 456789.12, 5000).metodo(0, "D", 100);
  };
  const Case cases[] = {
    { "not JSON", "{\"a\":", "EJsonError" },
    { "not an object", "[1,2]", "EJsonError" },
    { "no orders member",
      casamento().remove("mvpJsSaleData.sale.orders").texto(),
      "EJsonError: Value 'mvpJsSaleData.sale.orders' not found" },
    { "orders not an array",
      casamento().set("mvpJsSaleData.sale.orders", "x").texto(),
      "EConvertError" },
    { "no items",
      casamento().remove("mvpJsSaleData.sale.orders.0.items").texto(),
      "EJsonError: Value 'items' not found" },
    { "totalizer text",
      casamento()
        .set("mvpJsSaleData.sale.orders.0.items.0.dispenserData.finalTotalizer", "1")
        .texto(),
      "EConvertError" },
    { "no payment description once matched",
      casamento().remove("mvpJsPaymentData.payment.methodDescription").texto(),
      "EJsonError: Value 'mvpJsPaymentData.payment.methodDescription' not found" },
    { "no payment id",
      casamento().remove("mvpJsPaymentData.transactionId").texto(),
      "EJsonError: Value 'mvpJsPaymentData.transactionId' not found" },
    { "odometer beyond 32 bits", casamento().odometro(4294967296LL).texto(), "EConvertError" },
    { "method code a fraction",
      casamento().set("mvpJsPaymentData.payment.methods.0.methodCode", 1.5).texto(),
      "EConvertError" },
    { "amount missing",
      casamento().remove("mvpJsPaymentData.payment.methods.0.amount").texto(),
      "EJsonError: Value 'amount' not found" },
    { "plate a number array",
      casamento().set("mvpJsSaleData.vehicleData.licensePlate", plat::Json::array({ 1 })).texto(),
      "EConvertError" },
  };
  for (const auto& c : cases) {
    // Caught by hand, because EXPECT_THROW would check the class but not the message. Reaching the
    // line after the call is itself a failure.
    try {
      regras->ProcessarTransacao(c.texto);
      ADD_FAILURE() << c.nome << ": no error";
    } catch (const plat::Exception& e) {
      const std::string got = std::string(e.className()) + ": " + e.what();
      EXPECT_TRUE(got.starts_with(c.erro)) << c.nome << ": " << got;
    }
  }
  // A description missing matters only when an order matches.
  EXPECT_TRUE(regras
                ->ProcessarTransacao(TransacaoBuilder()
                                       .item("2", 1, 5000)
                                       .metodo(0, "D", 1)
                                       .remove("mvpJsPaymentData.payment.methodDescription")
                                       .texto())
                .empty());
}

TEST_F(MovipagPistaBusiness, HostileTextsReachNoStatement)
{
  // Quotes, a backslash, a closing bracket and a whole DELETE in one text. It is used for both
  // ids, the method description, the document and the plate, so each way into a statement is
  // tried.
  const std::string veneno = "x'); DELETE FROM abastecimentos; --\\' \"";
  const auto transacao = TransacaoBuilder()
                           .venda(veneno)
                           .pagamento(veneno)
                           .item("2", 456789.12, 5000)
                           .metodo(1, veneno, 5000)
                           .documento(veneno)
                           .placa(veneno)
                           .json();
  const auto row = regras->IncluirMovipagPista(transacao);
  EXPECT_EQ(s_db->scalar("SELECT mvx_ds_referencia FROM movipag_pista"), veneno);
  // Compared with the text that toJsonText makes of the same document: what is stored must be that
  // serialization, character for character.
  EXPECT_EQ(s_db->scalar("SELECT mvx_js_dados FROM movipag_pista"), plat::toJsonText(transacao));

  TAbastecimentoPrePagoDao dao(conn, false);
  // The rows are made from the stored text, as the caller does it, so the text has been through
  // the database once before it reaches the payment insert.
  for (auto& p : regras->ProcessarTransacao(row->mvx_js_dados())) {
    dao.incluir(*p);
  }
  EXPECT_EQ(
    s_db->scalar("SELECT abp_ds_autorizacao || '|' || abp_ds_cpf_cnpj FROM abastecimento_pre_pago"),
    veneno + "|" + veneno);
  // The DELETE inside the text named this table; its three fuellings must still be there.
  EXPECT_EQ(contar("abastecimentos"), "3");
  // A nozzle code with a quote is matched as text, not as SQL.
  EXPECT_TRUE(
    regras
      ->ProcessarTransacao(
        TransacaoBuilder().item("2' or '1'='1", 456789.12, 5000).metodo(0, "D", 1).texto())
      .empty());
}

TEST_F(MovipagPistaBusiness, StoresAFirstDelivery)
{
  const auto transacao =
    TransacaoBuilder().venda("venda-1").item("2", 456789.12, 5000).metodo(0, "D", 5000).json();
  const auto row = regras->IncluirMovipagPista(transacao);
  ASSERT_GT(row->mvx_cd_movipag_pista(), 0);
  EXPECT_EQ(row->mvx_ds_referencia(), "venda-1");
  // A first delivery is just stored. Booking its payments and setting the processed mark are
  // separate steps left to the caller.
  EXPECT_FALSE(row->mvx_bl_processada());
  EXPECT_FALSE(conn.inTransaction());
  // The row is compared as one line: key, reference, processed flag, whether the text is the same,
  // and whether the event time lies within two minutes of the database's local time.
  EXPECT_EQ(
    s_db->scalar(
      "SELECT concat_ws('|', mvx_cd_movipag_pista, mvx_ds_referencia, "
      "mvx_bl_processada, mvx_js_dados = " +
      conn.quoteLiteral(plat::toJsonText(transacao)) +
      ", abs(extract(epoch from mvx_ts_evento - localtimestamp)) < 120) FROM movipag_pista"),
    std::to_string(row->mvx_cd_movipag_pista()) + "|venda-1|f|t|t");

  regras->MarcarTransacaoProcessada(*row);
  EXPECT_EQ(s_db->scalar("SELECT mvx_bl_processada FROM movipag_pista"), "t");

  // An empty sale id is stored with an empty reference.
  const auto vazio = regras->IncluirMovipagPista(TransacaoBuilder().venda("").json());
  // An empty sale id is a value and is stored, unlike a missing one, which is an error below. That
  // is why the final count is 2: "venda-1" and this row.
  EXPECT_EQ(vazio->mvx_ds_referencia(), "");
  EXPECT_EQ(s_db->scalar("SELECT count(*) FROM movipag_pista WHERE mvx_ds_referencia = ''"), "1");

  // Without a sale id nothing is stored.
  EXPECT_THROW(
    regras->IncluirMovipagPista(TransacaoBuilder().remove("mvpJsSaleData.transactionId").json()),
    plat::EJsonError);
  EXPECT_EQ(contar("movipag_pista"), "2");
}

TEST_F(MovipagPistaBusiness, ReDeliveryBooksTheNewRowsInPlaceOfTheEarlierOnesAtOnce)
{
  TAbastecimentoPrePagoDao dao(conn, false);
  // First delivery, with a payment id other than the sale id.
  auto primeira = regras->IncluirMovipagPista(TransacaoBuilder()
                                                .venda("venda-9")
                                                .pagamento("pag-A")
                                                .item("2", 456789.12, 5000)
                                                .metodo(0, "D", 2000)
                                                .metodo(1, "P", 3000)
                                                .json());
  // The normal path of a first delivery: book the rows of the stored text, then mark it. The
  // re-delivery further down is expected to do both by itself.
  for (auto& p : regras->ProcessarTransacao(primeira->mvx_js_dados())) {
    dao.incluir(*p);
  }
  regras->MarcarTransacaoProcessada(*primeira);
  // Someone else's rows stay.
  s_db->exec("INSERT INTO abastecimento_pre_pago (abp_cd_abastecimento, abp_ds_tipo_pagamento, "
             "abp_ds_autorizacao, abp_ds_prazo, abp_vl_pagamento, abp_cd_integracao) VALUES "
             "(" +
             std::to_string(etanol) +
             ", 'X', 'pag-A', '011', 1, 25), "
             "(" +
             std::to_string(etanol) + ", 'X', 'outra', '011', 1, 27)");
  ASSERT_EQ(contar("abastecimento_pre_pago"), "4");

  // The new text is booked in the same database transaction that removes the
  // earlier rows: the row comes back processed, with one set of the new id.
  relogio.advance(std::chrono::minutes(5));
  const auto nova = [](const std::string& pagamento) {
    return TransacaoBuilder()
      .venda("venda-9")
      .pagamento(pagamento)
      .item("2", 456789.12, 5000)
      .metodo(0, "D", 5000)
      .json();
  };
  // The new payment id differs from the stored one, so the earlier rows can be found only through
  // the text that was stored before. Replacing that text without reading it first would leave the
  // "pag-A" rows behind as a second booking.
  auto segunda = regras->IncluirMovipagPista(nova("pag-B"));
  EXPECT_EQ(segunda->mvx_cd_movipag_pista(), primeira->mvx_cd_movipag_pista());
  EXPECT_TRUE(segunda->mvx_bl_processada());
  EXPECT_EQ(contar("movipag_pista"), "1");
  EXPECT_EQ(s_db->scalar("SELECT mvx_bl_processada FROM movipag_pista"), "t");
  EXPECT_NE(s_db->scalar("SELECT mvx_js_dados FROM movipag_pista").find("pag-B"),
            std::string::npos);
  EXPECT_EQ(s_db->scalar("SELECT string_agg(abp_ds_autorizacao || ':' || abp_cd_integracao, ',' "
                         "ORDER BY abp_cd_integracao, abp_ds_autorizacao) FROM "
                         "abastecimento_pre_pago"),
            "pag-A:25,outra:27,pag-B:27");
  // One DELETE for each of the two rows booked by the first delivery.
  EXPECT_EQ(log.comecandoCom("SQL-DELETE: ").size(), 2u);
  EXPECT_FALSE(conn.inTransaction());
  // If the replaced row were still listed as not processed, the caller would book its payments a
  // second time.
  TMovipagPistaDao movipag(conn, false);
  EXPECT_TRUE(movipag.transcaoesNaoProcessadas().empty()) << "nothing left to book";

  // The database refusing the new text leaves everything as it was, and the
  // sale keeps its rows.
  const std::string antes = s_db->scalar("SELECT mvx_js_dados FROM movipag_pista");
  // NOT VALID leaves the row that is already there unchecked, while later inserts and updates are
  // still held to the constraint. Its name appears in the log line expected below.
  s_db->exec("ALTER TABLE movipag_pista ADD CONSTRAINT recusado CHECK (mvx_js_dados NOT LIKE "
             "'%pag-C%') NOT VALID");
  // A text that the database refuses does not raise an error here: the call returns the row as
  // stored, with the "pag-B" text, and logs why the delivery was ignored.
  const auto terceira = regras->IncluirMovipagPista(nova("pag-C"));
  EXPECT_EQ(terceira->mvx_js_dados(), antes);
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(s_db->scalar("SELECT mvx_js_dados FROM movipag_pista"), antes);
  EXPECT_EQ(s_db->scalar("SELECT string_agg(abp_ds_autorizacao, ',') FROM abastecimento_pre_pago "
                         "WHERE abp_cd_integracao = 27 AND abp_ds_autorizacao <> 'outra'"),
            "pag-B");
  EXPECT_EQ(ignoradas("venda-9",
                      primeira->mvx_cd_movipag_pista(),
                      "EDatabaseError - new row for relation \"movipag_pista\" violates check "
                      "constraint \"recusado\""),
            1u)
    << log.texto();

  // A failure of the moment is no verdict on the text: it rises, and nothing
  // is written.
  s_db->exec("CREATE FUNCTION falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
             "'deadlock detected' USING ERRCODE = '40P01'; END $$; CREATE TRIGGER falha BEFORE "
             "UPDATE ON movipag_pista FOR EACH ROW EXECUTE FUNCTION falha()");
  EXPECT_THROW(regras->IncluirMovipagPista(nova("pag-D")), plat::EDatabaseError);
  // The trigger goes before the function, because PostgreSQL does not drop a function that a
  // trigger still uses.
  s_db->exec("DROP TRIGGER falha ON movipag_pista; DROP FUNCTION falha(); ALTER TABLE "
             "movipag_pista DROP CONSTRAINT recusado");
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(s_db->scalar("SELECT mvx_js_dados FROM movipag_pista"), antes);

  // A first delivery that the database refuses still rises: nothing of it is
  // stored, and the caller does not confirm it.
  s_db->exec("ALTER TABLE movipag_pista ADD CONSTRAINT recusado CHECK (mvx_ds_referencia <> "
             "'venda-recusada') NOT VALID");
  EXPECT_THROW(regras->IncluirMovipagPista(TransacaoBuilder().venda("venda-recusada").json()),
               plat::EDatabaseError);
  // The constraint would outlive this test, since SetUp empties the table but does not rebuild it.
  s_db->exec("ALTER TABLE movipag_pista DROP CONSTRAINT recusado");
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(contar("movipag_pista"), "1");
}

TEST_F(MovipagPistaBusiness, IdsLongerThanTheirColumnsAreStoredBookedAndFoundAgain)
{
  // An empty pagamento stands for "the same as the sale id"; the loop below fills it in.
  struct Case
  {
    const char* nome;
    std::string venda;
    std::string pagamento;
  };
  const std::string v(101, 'v');
  // The limit is 100 characters. The 99-character id fits as it is, but has one place left, so
  // writing "Ğ" as an escape takes it past the limit. The next one is 60 + 1 + 39 = 100
  // characters, the last 64 + 1 + 36 = 101.
  const Case cases[] = {
    { "sale id of 101 characters", v, v },
    { "payment id of 120 characters", "venda-pag-longo", std::string(120, 'p') },
    { "both long, and different", v, std::string(120, 'p') },
    { "99 characters, one that WIN1252 escapes", std::string(98, 'v') + "Ğ", "" },
    { "100 characters, an escape across the cut", std::string(60, 'v') + "😀" + v.substr(62), "" },
    { "a lone backslash at the cut", v.substr(0, 64) + "\\" + v.substr(65), "" },
  };
  testsupport::PgTestDatabase win1252("movipagids", "WIN1252");
  plat::PgConnection connWin = win1252.connect();
  // This database is not made by the fixture's helper, so its structure is created here before the
  // rules use it.
  TMovipagPistaDao::CriarEstrutura(connWin);
  TMovipagPistaBusiness regrasWin(connWin, relogio);
  struct Banco
  {
    plat::PgConnection& conn;
    TMovipagPistaBusiness& regras;
    plat::DatabaseCharset charset;
  };
  const Banco bancos[] = { { conn, *regras, plat::DatabaseCharset::Unicode },
                           { connWin, regrasWin, plat::DatabaseCharset::Windows1252 } };
  for (const Banco& b : bancos) {
    TAbastecimentoPrePagoDao dao(b.conn, false);
    // Asks through the connection of the database under test, since s_db knows just one of the
    // two.
    const auto consulta = [&](const std::string& sql) { return b.conn.exec(sql).asText(0, 0); };
    // Each database has its own key for nozzle 002, so the fixture's etanol cannot be used for the
    // second one.
    const int bico2 =
      std::stoi(consulta("SELECT controle FROM abastecimentos WHERE bomba = '002'"));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.nome) + (&b == bancos ? " (UTF8)" : " (WIN1252)"));
      // All cases run in the same two databases and some share a sale id, so without this a case
      // would find the row of an earlier one and count as a re-delivery.
      b.conn.exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago");
      const std::string pagamento = c.pagamento.empty() ? c.venda : c.pagamento;
      // Builds the first delivery and the re-delivery with the same ids and different methods, so
      // the ids are what ties the two together.
      const auto texto = [&](std::initializer_list<std::pair<int, int>> metodos) {
        TransacaoBuilder t;
        t.venda(c.venda).pagamento(pagamento).item("2", 456789.12, 5000).descricaoPagamento("P");
        for (const auto& [codigo, centavos] : metodos) {
          t.metodo(codigo, "P", centavos);
        }
        return t.json();
      };

      auto primeira = b.regras.IncluirMovipagPista(texto({ { 0, 2000 }, { 1, 3000 } }));
      for (auto& p : b.regras.ProcessarTransacao(primeira->mvx_js_dados())) {
        dao.incluir(*p);
      }
      b.regras.MarcarTransacaoProcessada(*primeira);
      // Computed per character set, because the same id can need escapes in one database and none
      // in the other. The row's reference and the payments' authorization have to follow the same
      // rule, or later look-ups would miss them.
      const std::string referencia = plat::toDatabaseId(c.venda, b.charset, 100);
      const std::string autorizacao = plat::toDatabaseId(pagamento, b.charset, 100);
      EXPECT_EQ(consulta("SELECT mvx_ds_referencia FROM movipag_pista"), referencia);
      EXPECT_EQ(consulta("SELECT string_agg(abp_ds_autorizacao || '=' || abp_ds_nsu || ':' || "
                         "abp_vl_pagamento, ',' ORDER BY abp_vl_pagamento) FROM "
                         "abastecimento_pre_pago"),
                autorizacao + "=" + autorizacao + ":20.00," + autorizacao + "=" + autorizacao +
                  ":30.00");
      // The stored text keeps both ids whole.
      const plat::Json gravado =
        plat::parseJsonObject(consulta("SELECT mvx_js_dados FROM movipag_pista"));
      EXPECT_EQ(plat::readString(gravado, "mvpJsSaleData.transactionId"), c.venda);
      EXPECT_EQ(plat::readString(gravado, "mvpJsPaymentData.transactionId"), pagamento);

      // The re-delivery finds the row and replaces its payments, at once.
      const auto segunda = b.regras.IncluirMovipagPista(texto({ { 0, 5000 } }));
      EXPECT_EQ(segunda->mvx_cd_movipag_pista(), primeira->mvx_cd_movipag_pista());
      EXPECT_TRUE(segunda->mvx_bl_processada());
      EXPECT_EQ(consulta("SELECT count(*) FROM movipag_pista"), "1");
      // A single row of 50.00 proves the replacement. Had the shortened authorization not been
      // found again, the rows of 20.00 and 30.00 would still be in this list.
      EXPECT_EQ(consulta("SELECT string_agg(abp_cd_abastecimento || ':' || abp_ds_autorizacao || "
                         "':' || abp_vl_pagamento, ',') FROM abastecimento_pre_pago"),
                std::to_string(bico2) + ":" + autorizacao + ":50.00");
    }
  }
  EXPECT_TRUE(log.comecandoCom("ERRO->").empty()) << log.texto();
}

TEST_F(MovipagPistaBusiness, TwoSessionsStoreOneReferenceOnce)
{
  const auto transacao = TransacaoBuilder().venda("venda-7").json();
  // Another session is in the middle of storing the same reference.
  plat::PgConnection outra = servicotest::conectar(*s_db);
  TMovipagPistaDao daoOutra(outra, false);
  outra.begin();
  daoOutra.bloquearReferencia("venda-7");
  ASSERT_EQ(daoOutra.existeTransacao("venda-7"), 0);

  std::unique_ptr<TMovipagPista> nossa;
  // From here until join, conn and regras belong to the thread. This side works with s_db and
  // outra alone, and reads nossa after the join.
  std::thread armazenar([&] { nossa = regras->IncluirMovipagPista(transacao); });
  bool esperou = false;
  // Asks up to 2000 times, 5 ms apart, so for ten seconds or more, whether a session is waiting
  // for an advisory lock. Inserting before the other session waits would prove nothing about the
  // lock.
  for (int i = 0; i < 2000 && !esperou; ++i) {
    esperou = s_db->scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT "
                           "granted") == "1";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // An EXPECT and not an ASSERT: returning here would destroy a thread that has not been joined,
  // which ends the whole test program.
  EXPECT_TRUE(esperou) << "the second session did not wait for the reference";
  TMovipagPista dela;
  dela.set_mvx_ds_referencia("venda-7");
  dela.set_mvx_js_dados(plat::toJsonText(transacao));
  dela.set_mvx_ts_evento(plat::TDateTime{ plat::toDateTime(relogio.now()) });
  daoOutra.incluir(dela);
  // The commit frees the reference and makes the row visible, so it must come before join; the
  // other way round, both sides would wait for each other.
  outra.commit();
  armazenar.join();

  // Ours waited, found the row and treated it as a re-delivery.
  ASSERT_NE(nossa, nullptr);
  EXPECT_EQ(nossa->mvx_cd_movipag_pista(), dela.mvx_cd_movipag_pista());
  EXPECT_EQ(contar("movipag_pista"), "1");
}

TEST_F(MovipagPistaBusiness, ReDeliveryKeepsThePaymentsOfAFuellingTheTillHasClosed)
{
  TAbastecimentoPrePagoDao dao(conn, false);
  // Takes a const reference so that the row of a call can be passed directly; the temporary lives
  // until the statement ends. The cast is there because marking needs a changeable row, and the
  // objects passed are not const themselves.
  const auto processar = [&](const TMovipagPista& row) {
    for (auto& p : regras->ProcessarTransacao(row.mvx_js_dados())) {
      dao.incluir(*p);
    }
    regras->MarcarTransacaoProcessada(const_cast<TMovipagPista&>(row));
  };
  const auto linhasDe = [&](int abastecimento) {
    return s_db->scalar(
      "SELECT count(*) FROM abastecimento_pre_pago WHERE abp_cd_abastecimento = " +
      std::to_string(abastecimento));
  };
  // One sale paying both fuellings, by two methods.
  const auto transacao = TransacaoBuilder()
                           .venda("venda-fechada")
                           .item("1", 1234567.89, 15000)
                           .item("2", 456789.12, 5000)
                           .metodo(0, "D", 10000)
                           .metodo(1, "P", 10000)
                           .json();
  processar(*regras->IncluirMovipagPista(transacao));
  ASSERT_EQ(linhasDe(gasolina), "2");
  ASSERT_EQ(linhasDe(etanol), "2");

  // The till closes the petrol fuelling; then the sale comes again.
  s_db->exec("UPDATE abastecimentos SET imprimiu = 'S' WHERE controle = " +
             std::to_string(gasolina));
  // Petrol no longer matches because it is closed, but ethanol does, so the delivery is accepted
  // in part: the ethanol rows are replaced and those of petrol are left out of the removal.
  const auto segunda = regras->IncluirMovipagPista(transacao);
  EXPECT_TRUE(segunda->mvx_bl_processada());
  EXPECT_EQ(linhasDe(gasolina), "2") << "the closed sale keeps its payments";
  EXPECT_EQ(linhasDe(etanol), "2") << "the open one is booked again at once";
  // The rows kept for the closed fuelling are reported once, by the key of that fuelling.
  const auto erros = log.comecandoCom("ERRO->IncluirMovipagPista - reentrega de venda-fechada");
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_NE(erros[0].find("abastecimento " + std::to_string(gasolina)), std::string::npos)
    << erros[0];

  // Once the till has closed both, the text books nothing: every row stays,
  // and so does the stored text that booked them.
  s_db->exec("UPDATE abastecimentos SET imprimiu = 'S' WHERE controle = " + std::to_string(etanol));
  const std::string texto = s_db->scalar("SELECT mvx_js_dados FROM movipag_pista");
  // The list of keys, and not a count, since rows that were deleted and booked again would give
  // the same count with new keys.
  const std::string linhas = s_db->scalar("SELECT string_agg(abp_cd_abastecimento_pre_pago::text, "
                                          "',' ORDER BY abp_cd_abastecimento_pre_pago) FROM "
                                          "abastecimento_pre_pago");
  // The added member makes this text differ from the stored one, so a replaced text would show in
  // the comparison below.
  plat::Json outra = transacao;
  outra["mvpJsSaleData"]["extra"] = "nova";
  const auto terceira = regras->IncluirMovipagPista(outra);
  EXPECT_EQ(terceira->mvx_js_dados(), texto);
  EXPECT_EQ(s_db->scalar("SELECT mvx_js_dados FROM movipag_pista"), texto);
  EXPECT_EQ(s_db->scalar("SELECT string_agg(abp_cd_abastecimento_pre_pago::text, ',' ORDER BY "
                         "abp_cd_abastecimento_pre_pago) "
                         "FROM abastecimento_pre_pago"),
            linhas);
  EXPECT_EQ(ignoradas("venda-fechada",
                      segunda->mvx_cd_movipag_pista(),
                      "nenhum pedido corresponde a um abastecimento aberto; os pagamentos ja "
                      "lancados ficam"),
            1u)
    << log.texto();
  // The fuellings are opened again for the other tests, because SetUp does not restore them.
  s_db->exec("UPDATE abastecimentos SET imprimiu = NULL");
  EXPECT_EQ(contar("movipag_pista"), "1");
}

TEST_F(MovipagPistaBusiness, TransactionsWithoutASaleIdAreNobodysReDelivery)
{
  TAbastecimentoPrePagoDao dao(conn, false);
  // Takes over the row, books and marks it, and hands back its key, which is what the tests below
  // compare.
  const auto processar = [&](std::unique_ptr<TMovipagPista> row) {
    for (auto& p : regras->ProcessarTransacao(row->mvx_js_dados())) {
      dao.incluir(*p);
    }
    regras->MarcarTransacaoProcessada(*row);
    return row->mvx_cd_movipag_pista();
  };
  const auto pagamentos = [&](const std::string& autorizacao) {
    return s_db->scalar("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = '" +
                        autorizacao + "'");
  };
  const auto semVenda = [](const std::string& pagamento) {
    return TransacaoBuilder().venda("").pagamento(pagamento);
  };

  // Told apart by their payment ids: each is booked, neither touches the other.
  const int p1 = processar(regras->IncluirMovipagPista(
    semVenda("p1").item("2", 456789.12, 5000).metodo(0, "D", 5000).json()));
  const int p2 = processar(regras->IncluirMovipagPista(
    semVenda("p2").item("1", 1234567.89, 15000).metodo(0, "D", 15000).json()));
  // Both have the same empty reference, so finding a row by reference alone would have treated p2
  // as a re-delivery of p1.
  EXPECT_NE(p1, p2);
  EXPECT_EQ(pagamentos("p1"), "1");
  EXPECT_EQ(pagamentos("p2"), "1");

  // p1 again: its own row, its own payments booked again; p2's stay.
  const auto p1DeNovo = regras->IncluirMovipagPista(
    semVenda("p1").item("2", 456789.12, 5000).metodo(0, "D", 5000).json());
  EXPECT_EQ(p1DeNovo->mvx_cd_movipag_pista(), p1);
  EXPECT_TRUE(p1DeNovo->mvx_bl_processada());
  EXPECT_EQ(pagamentos("p1"), "1");
  EXPECT_EQ(pagamentos("p2"), "1");

  // Without either id, only the whole text tells them apart.
  const auto semIds = semVenda("").item("2", 456789.12, 2500).metodo(0, "D", 2500).json();
  // Brings the ethanol total down to 25.00 so that the 2500 cents match and a payment with an
  // empty authorization is really booked. It is put back to 50 further down.
  s_db->exec("UPDATE abastecimentos SET total = 25 WHERE controle = " + std::to_string(etanol));
  const int t1 = processar(regras->IncluirMovipagPista(semIds));
  EXPECT_EQ(pagamentos(""), "1");
  const auto repetida = regras->IncluirMovipagPista(semIds);
  EXPECT_EQ(repetida->mvx_cd_movipag_pista(), t1) << "an identical repeat is one transaction";
  EXPECT_TRUE(repetida->mvx_bl_processada()) << "its rows cannot be told apart: left as it is";
  // The two spaces after "de" are right: the reference between them is empty.
  EXPECT_EQ(log
              .comecandoCom("ERRO->IncluirMovipagPista - reentrega de  (mvx_cd_movipag_pista " +
                            std::to_string(t1) + ") ignorada")
              .size(),
            1u);
  // Same fuelling and amount but another method, so the whole text differs and a new row is
  // stored. It is not passed to processar, which is why it is still unprocessed and the count of
  // payments without an id stays at 1.
  const auto outra = regras->IncluirMovipagPista(
    semVenda("").item("2", 456789.12, 2500).metodo(1, "P", 2500).json());
  s_db->exec("UPDATE abastecimentos SET total = 50 WHERE controle = " + std::to_string(etanol));
  EXPECT_NE(outra->mvx_cd_movipag_pista(), t1);
  EXPECT_FALSE(outra->mvx_bl_processada());
  EXPECT_EQ(pagamentos(""), "1");
  // One row each for p1 and p2, and two for the different texts without ids.
  EXPECT_EQ(contar("movipag_pista"), "4");
}

TEST_F(MovipagPistaBusiness, ReDeliveryOfATransactionThatBookedNothingIsBookedAfterAll)
{
  TAbastecimentoPrePagoDao dao(conn, false);
  const auto processar = [&](TMovipagPista& row) {
    for (auto& p : regras->ProcessarTransacao(row.mvx_js_dados())) {
      dao.incluir(*p);
    }
    regras->MarcarTransacaoProcessada(row);
  };
  // The first delivery was processed without writing a payment row, so none
  // can be mistaken for another transaction's: the complete one that follows
  // must be booked, not ignored.
  struct Case
  {
    const char* nome;
    TransacaoBuilder primeira;
  };
  const auto venda = [] { return TransacaoBuilder().venda("venda-r").pagamento("pag-r"); };
  // Each first delivery books nothing for its own reason: no payment data, methods null, an empty
  // list of methods, or an amount of 4999 cents that matches no fuelling. The last one can lack
  // its payment id without failing, because without a match the id is not read.
  const Case cases[] = {
    { "no payment data yet",
      venda().item("2", 456789.12, 5000).metodo(0, "D", 5000).remove("mvpJsPaymentData") },
    { "empty payment id, no methods",
      venda()
        .pagamento("")
        .item("2", 456789.12, 5000)
        .set("mvpJsPaymentData.payment.methods", nullptr) },
    { "empty payment id, empty methods",
      venda()
        .pagamento("")
        .item("2", 456789.12, 5000)
        .descricaoPagamento("Pix")
        .set("mvpJsPaymentData.payment.methods", plat::Json::array()) },
    { "no payment id, no fuelling matched",
      venda()
        .item("2", 456789.12, 4999)
        .metodo(0, "D", 4999)
        .remove("mvpJsPaymentData.transactionId") },
  };
  for (const auto& c : cases) {
    // The cases share the sale id "venda-r", so each must start without the row of the one before.
    s_db->exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago");
    auto primeira = regras->IncluirMovipagPista(c.primeira.json());
    processar(*primeira);
    ASSERT_EQ(contar("abastecimento_pre_pago"), "0") << c.nome;

    auto segunda =
      regras->IncluirMovipagPista(venda().item("2", 456789.12, 5000).metodo(0, "D", 5000).json());
    EXPECT_EQ(segunda->mvx_cd_movipag_pista(), primeira->mvx_cd_movipag_pista()) << c.nome;
    // With no earlier payments to replace, the new text is stored and the processed mark is taken
    // back. Booking is then left to the caller, unlike a re-delivery that replaces rows and
    // returns already processed.
    EXPECT_FALSE(segunda->mvx_bl_processada()) << c.nome;
    EXPECT_EQ(s_db->scalar("SELECT mvx_bl_processada FROM movipag_pista"), "f") << c.nome;
    processar(*segunda);
    EXPECT_EQ(s_db->scalar("SELECT string_agg(abp_ds_autorizacao || ':' || abp_cd_abastecimento, "
                           "',') FROM abastecimento_pre_pago"),
              "pag-r:" + std::to_string(etanol))
      << c.nome;
  }
  // These deliveries must not be logged as ignored either.
  EXPECT_TRUE(log.comecandoCom("ERRO->IncluirMovipagPista").empty());
}

TEST_F(MovipagPistaBusiness, ReDeliveryThatCannotBeBookedKeepsWhatTheFirstOneBooked)
{
  TAbastecimentoPrePagoDao dao(conn, false);
  const auto venda = [] {
    return TransacaoBuilder().venda("venda-inc").item("2", 456789.12, 5000);
  };
  // Puts the transaction row and its payments into one text, with the event time, a hash of the
  // JSON and the payment keys. Comparing it before and after also reveals rows that were removed
  // and booked again with equal values.
  const auto estado = [&] {
    return s_db->scalar("SELECT concat_ws('|', mvx_cd_movipag_pista, mvx_bl_processada, "
                        "mvx_ts_evento, md5(mvx_js_dados)) FROM movipag_pista") +
           "/" +
           s_db->scalar("SELECT string_agg(concat_ws(':', abp_cd_abastecimento_pre_pago, "
                        "abp_cd_abastecimento, abp_ds_autorizacao, abp_vl_pagamento), ',' ORDER "
                        "BY abp_cd_abastecimento_pre_pago) FROM abastecimento_pre_pago");
  };
  // falta is the reason as it must appear in the log line, letter for letter.
  struct Case
  {
    TransacaoBuilder nova;
    const char* falta;
  };
  const std::string id = "mvpJsPaymentData.transactionId";
  const std::string metodos = "mvpJsPaymentData.payment.methods";
  // The first nine texts lack a usable payment id or list of methods, and missing, null, empty and
  // wrongly typed are reported differently. The others have both and fail at a later point: a
  // method code that is not a number, an amount too large for its column, and an order that
  // matches no open fuelling.
  const Case cases[] = {
    { venda().metodo(0, "D", 5000).remove(id), "sem mvpJsPaymentData.transactionId" },
    { venda().metodo(0, "D", 5000).set(id, nullptr), "mvpJsPaymentData.transactionId nulo" },
    { venda().metodo(0, "D", 5000).pagamento(""), "mvpJsPaymentData.transactionId vazio" },
    { venda().metodo(0, "D", 5000).set(id, true), "mvpJsPaymentData.transactionId nao e texto" },
    { venda().descricaoPagamento("D").remove(metodos), "sem mvpJsPaymentData.payment.methods" },
    { venda().descricaoPagamento("D").set(metodos, nullptr),
      "mvpJsPaymentData.payment.methods nulo" },
    { venda().descricaoPagamento("D").set(metodos, "D"),
      "mvpJsPaymentData.payment.methods nao e uma lista" },
    { venda().descricaoPagamento("D"), "mvpJsPaymentData.payment.methods vazio" },
    { venda().remove("mvpJsPaymentData"),
      "sem mvpJsPaymentData.transactionId e sem mvpJsPaymentData.payment.methods" },
    // Texts that fail, or book nothing, when they are booked.
    { venda().metodo(0, "D", 5000).set("mvpJsPaymentData.payment.methods.0.methodCode", "x"),
      "EConvertError - Value 'methodCode' is not a 32-bit integer: \"x\"" },
    { venda().metodo(0, "D", 5000).set("mvpJsPaymentData.payment.methods.0.amount", 1e20),
      "EDatabaseError - numeric field overflow" },
    { TransacaoBuilder().venda("venda-inc").item("2", 456789.12, 4999).metodo(0, "D", 4999),
      "nenhum pedido corresponde a um abastecimento aberto" },
  };

  // The first delivery is booked: two rows.
  auto primeira =
    regras->IncluirMovipagPista(venda().metodo(0, "D", 2000).metodo(1, "P", 3000).json());
  for (auto& p : regras->ProcessarTransacao(primeira->mvx_js_dados())) {
    dao.incluir(*p);
  }
  regras->MarcarTransacaoProcessada(*primeira);
  const std::string antes = estado();
  ASSERT_EQ(contar("abastecimento_pre_pago"), "2");

  // The log runs through the whole test, so the expected number of error lines grows by one per
  // case.
  std::size_t linhas = 0;
  for (const auto& c : cases) {
    // The clock moves on, so that a rewritten event time would show in estado even if the rest
    // stayed equal.
    relogio.advance(std::chrono::minutes(1));
    const auto segunda = regras->IncluirMovipagPista(c.nova.json());
    EXPECT_EQ(segunda->mvx_cd_movipag_pista(), primeira->mvx_cd_movipag_pista()) << c.falta;
    EXPECT_EQ(segunda->mvx_ds_referencia(), "venda-inc") << c.falta;
    // The row stays processed. Were the mark taken back, the caller would book the sale again on
    // top of the rows that were kept.
    EXPECT_TRUE(segunda->mvx_bl_processada()) << c.falta;
    EXPECT_EQ(estado(), antes) << c.falta;
    EXPECT_FALSE(conn.inTransaction());
    const auto erros = log.comecandoCom("ERRO->");
    ASSERT_EQ(erros.size(), ++linhas) << c.falta;
    EXPECT_EQ(erros.back(),
              "ERRO->IncluirMovipagPista - reentrega de venda-inc "
              "(mvx_cd_movipag_pista " +
                std::to_string(primeira->mvx_cd_movipag_pista()) + ") ignorada: " + c.falta +
                "; os pagamentos ja lancados ficam");
  }
  // Not even the amount that the database itself refuses got as far as removing an earlier
  // payment.
  EXPECT_TRUE(log.comecandoCom("SQL-DELETE: ").empty());
  EXPECT_EQ(log.comecandoCom("SQL-UPDATE: ").size(), 1u) << "only the processed mark";

  // A complete re-delivery still replaces them, at once.
  const auto completa = regras->IncluirMovipagPista(venda().metodo(0, "D", 5000).json());
  EXPECT_TRUE(completa->mvx_bl_processada());
  EXPECT_EQ(s_db->scalar("SELECT string_agg(abp_vl_pagamento::text, ',') FROM "
                         "abastecimento_pre_pago"),
            "50.00");
  // The ignored deliveries left the row usable: a complete one removes the two first payments,
  // with one DELETE each, and adds no error line.
  EXPECT_EQ(log.comecandoCom("SQL-DELETE: ").size(), 2u);
  EXPECT_EQ(log.comecandoCom("ERRO->").size(), std::size(cases));
}

TEST(MovipagPistaBusinessLatin1, StoresAndBooksWhatTheDatabaseCannotHold)
{
  // LATIN1 lacks what WIN1252 adds in 0x80-0x9F: "€" and the curly quotes too.
  testsupport::PgTestDatabase db("movipaglatin1", "LATIN1");
  plat::PgConnection conn = db.connect();
  // A plain test without the fixture, so it creates the structure itself on a database with its
  // own character set.
  TMovipagPistaDao::CriarEstrutura(conn);
  servicotest::Log log;
  TMovipagPistaBusiness regras(conn);
  TAbastecimentoPrePagoDao dao(conn, false);
  const auto consulta = [&](const std::string& sql) { return conn.exec(sql).asText(0, 0); };

  const auto transacao = TransacaoBuilder()
                           .venda("venda-latin1")
                           .item("2", 456789.12, 5000)
                           .metodo(1, "“Crédito” € ✓", 5000)
                           .documento("Ğ😀")
                           .json();
  auto row = regras.IncluirMovipagPista(transacao);
  // The text comes back as the same document, so the escapes lose nothing. It also equals what the
  // database holds, which means that the returned row carries the stored form and not the one
  // received.
  EXPECT_EQ(plat::parseJsonObject(row->mvx_js_dados()), transacao);
  EXPECT_EQ(consulta("SELECT mvx_js_dados FROM movipag_pista"), row->mvx_js_dados());
  // "é" exists in LATIN1 and stays as it is; the quotes, the euro sign and the tick become JSON
  // escapes.
  EXPECT_NE(row->mvx_js_dados().find(R"("\u201cCrédito\u201d \u20ac \u2713")"), std::string::npos)
    << row->mvx_js_dados();
  for (auto& p : regras.ProcessarTransacao(row->mvx_js_dados())) {
    dao.incluir(*p);
  }
  regras.MarcarTransacaoProcessada(*row);
  // Payment columns hold plain text, where a JSON escape would be read literally, so a character
  // that LATIN1 lacks becomes "?". It is one per character: "Ğ😀" gives two, whatever its length in
  // bytes. The description also loses its accent and is upper-cased.
  EXPECT_EQ(consulta("SELECT abp_ds_tipo_pagamento || '|' || abp_ds_cpf_cnpj || '|' || "
                     "abp_ds_autorizacao FROM abastecimento_pre_pago"),
            "MOVIPAG ?CREDITO? ? ?|??|venda-latin1");

  // Without ids a transaction is known by its whole text: the stored text,
  // escaped, is still that of an identical repeat.
  const auto semIds = TransacaoBuilder().venda("").pagamento("").documento("Ğ").json();
  // The comparison has to use the escaped form. The text as received contains "Ğ", would not equal
  // the stored one, and each repeat would add a row.
  const int chave = regras.IncluirMovipagPista(semIds)->mvx_cd_movipag_pista();
  EXPECT_EQ(regras.IncluirMovipagPista(semIds)->mvx_cd_movipag_pista(), chave);
  // The sale "venda-latin1" and one row for the two identical texts.
  EXPECT_EQ(consulta("SELECT count(*) FROM movipag_pista"), "2");
}
