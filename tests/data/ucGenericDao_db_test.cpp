// The data-access object on a real database: round trips, the sequence key,
// hostile texts, row conversion and the log lines.

#include "DataTestSupport.h"
#include "ReadRowsThreads.h"
#include "TestEntities.h"
#include "data/ucGenericDao.h"
#include "platform/CommandLine.h"
#include "platform/DateTime.h"
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

double days(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

class GenericDaoDb : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    registrarEntidadesDeTeste();
    s_db = std::make_unique<testsupport::PgTestDatabase>("genericdao");
    criaTabelasDeTeste(*s_db);
  }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    plat::setArguments(std::vector<std::string>{});
    conn = connectTo(*s_db);
  }
  void TearDown() override { plat::setArguments(std::vector<std::string>{}); }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  LogCapture log;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> GenericDaoDb::s_db;

TEST_F(GenericDaoDb, WorkedExampleRoundTripWithTheSequenceKey)
{
  conn.exec("TRUNCATE movipag_pista; ALTER SEQUENCE movipag_pista_mvx_cd_movipag_pista_seq "
            "RESTART WITH 42");
  TGenericDAO<TMovipagPista> dao(conn, false);
  TMovipagPista m;
  m.set_mvx_ds_referencia("TX-77");
  m.set_mvx_js_dados("{}");
  m.set_mvx_ts_evento(plat::TDateTime{ days(2025, 3, 7, 14, 5, 9) });

  ASSERT_TRUE(dao.incluir(m, false, ""));
  EXPECT_EQ(m.mvx_cd_movipag_pista(), 42);
  EXPECT_TRUE(log.hasLine(
    "SQL-INSERT: INSERT INTO movipag_pista ( mvx_cd_movipag_pista,mvx_ds_referencia,mvx_js_dados,"
    "mvx_ts_evento,mvx_bl_processada ) VALUES ( 42,'TX-77','{}','07/03/2025 14:05:09',false ) "))
    << log.text();

  m.set_mvx_bl_processada(true);
  ASSERT_TRUE(dao.alterar(m, false));
  EXPECT_TRUE(log.hasLine("SQL-UPDATE: UPDATE movipag_pista SET  mvx_ds_referencia = 'TX-77',"
                          "mvx_js_dados = '{}',mvx_ts_evento = '07/03/2025 14:05:09',"
                          "mvx_bl_processada = true WHERE mvx_cd_movipag_pista = 42"));

  const auto lido = dao.Read(std::int64_t{ 42 });
  EXPECT_EQ(lido->mvx_cd_movipag_pista(), 42);
  EXPECT_EQ(lido->mvx_ds_referencia(), "TX-77");
  EXPECT_EQ(lido->mvx_js_dados(), "{}");
  EXPECT_EQ(lido->mvx_ts_evento().value, days(2025, 3, 7, 14, 5, 9));
  EXPECT_TRUE(lido->mvx_bl_processada());

  // Class SQL through readList and ReadObject.
  const auto lista =
    dao.readList("select * from TMovipagPista where TMovipagPista.mvx_bl_processada = true", true);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->mvx_ds_referencia(), "TX-77");
  EXPECT_EQ(dao.ReadObject("select * from TMovipagPista where mvx_ds_referencia = 'TX-77'", true)
              ->mvx_cd_movipag_pista(),
            42);
  EXPECT_TRUE(
    dao.readList(" select *  from movipag_pista  WHERE mvx_bl_processada =  false ", true).empty());

  ASSERT_TRUE(dao.excluir(m));
  EXPECT_TRUE(
    log.hasLine("SQL-DELETE: DELETE  FROM movipag_pista WHERE mvx_cd_movipag_pista = 42"));
  EXPECT_FALSE(dao.excluir(m)); // no row: false, not an error
  EXPECT_FALSE(dao.alterar(m));
  const auto nada = dao.Read(std::int64_t{ 42 });
  ASSERT_NE(nada, nullptr);
  EXPECT_EQ(nada->mvx_cd_movipag_pista(), 0);
  EXPECT_EQ(nada->mvx_ds_referencia(), "");
}

TEST_F(GenericDaoDb, KeyGeneratorRunsOnEveryInsertAndLogsInDebugMode)
{
  TGenericDAO<TMovipagPista> dao(conn, false);
  const std::int64_t antes = std::stoll(dao.GetKeyGenerateValue());
  EXPECT_EQ(log.text().find("SQL-GETKEY"), std::string::npos);

  plat::setArguments(std::vector<std::string>{ "DEBUG" });
  TMovipagPista m;
  m.set_mvx_cd_movipag_pista(5000);
  m.set_mvx_ds_referencia("proprio");
  m.set_mvx_js_dados("{}");
  m.set_mvx_ts_evento(plat::TDateTime{ days(2025, 3, 7) });
  ASSERT_TRUE(dao.incluir(m, false, "mvx_cd_movipag_pista"));
  EXPECT_EQ(m.mvx_cd_movipag_pista(), 5000); // the object's own key
  EXPECT_TRUE(log.hasLine("SQL-GETKEY: select nextval('movipag_pista_mvx_cd_movipag_pista_seq' )"));
  // ...and the sequence value was consumed all the same.
  EXPECT_EQ(std::stoll(dao.GetKeyGenerateValue()), antes + 2);
  EXPECT_EQ(TGenericDAO<TVenda>(conn, false).GetKeyGenerateValue(), "");
}

TEST_F(GenericDaoDb, HostileTextsRoundTripAndChangeNothingElse)
{
  TGenericDAO<TTesteTipos> dao(conn, false);
  std::string longo;
  while (longo.size() < 10000) {
    longo += "a'b\\c;--\"é";
  }
  const std::string hostis[] = {
    "O'Brien \\ -- ; DROP TABLE teste_tipos; '' x",
    "Ação çè 日本 🚀 ñ",
    "$$ dollar $$ E'\\x41' \"id\"",
    "fim com barra\\",
    "multi\nline\ttab",
    "TTesteTipos.tst_ds_nome",
    longo,
  };
  for (const auto& texto : hostis) {
    TTesteTipos t;
    t.set_tst_cd_parte(1);
    t.set_tst_ds_nome(texto);
    t.set_tst_ds_senha(texto);
    t.set_tst_ds_fixo(texto);
    ASSERT_TRUE(dao.incluir(t)) << texto.substr(0, 40);
    ASSERT_GT(t.tst_cd_codigo(), 0);
    const auto lido = dao.Read(std::int64_t{ t.tst_cd_codigo() });
    EXPECT_EQ(lido->tst_ds_nome(), texto);
    EXPECT_EQ(lido->tst_ds_senha(), texto);
    EXPECT_EQ(lido->tst_ds_fixo(), texto);

    const std::string outro = texto + "'; DELETE FROM teste_tipos; --";
    t.set_tst_ds_nome(outro);
    t.set_tst_ds_senha(outro);
    t.set_tst_ds_fixo("ignorado: só leitura");
    ASSERT_TRUE(dao.alterar(t));
    const auto alterado = dao.Read(std::int64_t{ t.tst_cd_codigo() });
    EXPECT_EQ(alterado->tst_ds_nome(), outro);
    EXPECT_EQ(alterado->tst_ds_senha(), outro);
    EXPECT_EQ(alterado->tst_ds_fixo(), texto);
  }
  EXPECT_EQ(s_db->scalar("select count(*) from teste_tipos"), std::to_string(std::size(hostis)));
  // A secret never reaches the log, the rest does.
  EXPECT_EQ(log.text().find("tst_ds_senha = 'O''Brien"), std::string::npos);
  EXPECT_NE(log.text().find("tst_ds_nome = 'O''Brien"), std::string::npos);
}

TEST_F(GenericDaoDb, EveryTypeRoundTrips)
{
  TGenericDAO<TTesteTipos> dao(conn, false);
  TTesteTipos t;
  t.set_tst_cd_parte(2);
  t.set_tst_cd_fk_antes(0);
  t.set_tst_cd_fk_depois(0);
  t.set_tst_cd_grande(-9000000000LL);
  t.set_tst_vl_truncado(1.239);
  t.set_tst_vl_livre(-1234.5e-3);
  t.set_tst_vl_moeda(12.3456);
  t.set_tst_vl_estendido(1e20);
  t.set_tst_bl_ativo(true);
  t.set_tst_dt_dia(plat::TDate{ days(2024, 2, 29) });
  t.set_tst_tm_hora(plat::TTime{ days(1899, 12, 30, 23, 59, 58) });
  t.set_tst_ts_evento(plat::TDateTime{ days(1850, 1, 2, 3, 4, 5) });
  t.set_tst_bt_dados({ 0x00, 0xff, 0x41 });
  ASSERT_TRUE(dao.incluir(t));

  const auto r = dao.Read(std::int64_t{ t.tst_cd_codigo() });
  EXPECT_EQ(r->tst_cd_parte(), 2);
  EXPECT_EQ(r->tst_cd_grande(), -9000000000LL);
  EXPECT_DOUBLE_EQ(r->tst_vl_truncado(), 1.23);
  EXPECT_DOUBLE_EQ(r->tst_vl_livre(), -1.2345);
  EXPECT_DOUBLE_EQ(r->tst_vl_moeda(), 12.3456);
  EXPECT_DOUBLE_EQ(r->tst_vl_estendido(), 1e20);
  EXPECT_TRUE(r->tst_bl_ativo());
  EXPECT_EQ(r->tst_dt_dia().value, days(2024, 2, 29));
  EXPECT_EQ(r->tst_tm_hora().value, days(1899, 12, 30, 23, 59, 58));
  EXPECT_EQ(r->tst_ts_evento().value, days(1850, 1, 2, 3, 4, 5));
  // Byte columns are written but never read back into the object.
  EXPECT_TRUE(r->tst_bt_dados().empty());
  const std::string id = std::to_string(t.tst_cd_codigo());
  EXPECT_EQ(
    s_db->scalar("select encode(tst_bt_dados, 'hex') from teste_tipos where tst_cd_codigo = " + id),
    "00ff41");
  // ForeingKey before FieldName wrote null; after it, 0.
  EXPECT_EQ(s_db->scalar("select coalesce(tst_cd_fk_antes::text, 'NULL') || '/' || "
                         "tst_cd_fk_depois from teste_tipos where tst_cd_codigo = " +
                         id),
            "NULL/0");

  // The zero-as-null switch of the object.
  TGenericDAO<TTesteTipos> nulos(conn, true);
  EXPECT_TRUE(nulos.ValorZeradoComoNull());
  t.set_tst_cd_grande(0);
  ASSERT_TRUE(nulos.alterar(t));
  EXPECT_EQ(s_db->scalar("select coalesce(tst_cd_grande::text, 'NULL') from teste_tipos where "
                         "tst_cd_codigo = " +
                         id),
            "NULL");
}

TEST_F(GenericDaoDb, RowConversionLogsRetriesAsTextAndRaisesTheSecondFailure)
{
  TGenericDAO<TMovipagPista> dao(conn, false);
  // A timestamp into an integer property: logged, retried as text, raised.
  EXPECT_THROW(
    dao.ReadObject("select '2025-03-07 14:05:09'::timestamp as mvx_cd_movipag_pista", false),
    plat::EConvertError);
  EXPECT_TRUE(log.hasLine("ERRO->EVariantTypeCastError - ConversaoField: mvx_cd_movipag_pista "
                          "Erro: Could not convert variant of type (Date) into type (Integer)"))
    << log.text();
  EXPECT_TRUE(log.hasLine("ERRO->EConvertError - ConversaoField: mvx_cd_movipag_pista Erro: "
                          "'2025-03-07 14:05:09' is not a valid integer value"));

  // A value the typed read cannot take: logged, and the text carries on.
  const auto m = dao.ReadObject(
    "select 'infinity'::timestamp as mvx_ds_referencia, 7 as mvx_cd_movipag_pista", false);
  EXPECT_EQ(m->mvx_ds_referencia(), "infinity");
  EXPECT_EQ(m->mvx_cd_movipag_pista(), 7);
  EXPECT_NE(log.text().find("ERRO->EConvertError - ConversaoField: mvx_ds_referencia Erro: "),
            std::string::npos);

  // atualizaObj logs nothing but raises all the same.
  const std::string before = log.text();
  TMovipagPista alvo;
  EXPECT_THROW(dao.atualizaObj("select now() as mvx_cd_movipag_pista", alvo), plat::EConvertError);
  EXPECT_EQ(log.text(), before);

  // Missing columns are skipped without a word; extra ones ignored.
  alvo.set_mvx_js_dados("fica");
  dao.atualizaObj("select '  X  ' as MVX_DS_REFERENCIA, 1 as outra", alvo);
  EXPECT_EQ(alvo.mvx_ds_referencia(), "X"); // text is trimmed
  EXPECT_EQ(alvo.mvx_js_dados(), "fica");
  EXPECT_EQ(log.text(), before);

  // No row: the columns present give empty values.
  dao.atualizaObj("select mvx_ds_referencia from movipag_pista where false", alvo);
  EXPECT_EQ(alvo.mvx_ds_referencia(), "");
  EXPECT_EQ(alvo.mvx_js_dados(), "fica");
}

// A list large enough to be filled in parallel parts gives what reading its rows
// one after another gives: the objects in row order, and on a failure the
// failure of the earliest row, with the log lines of the rows before it only,
// in row order. Four parts, on any machine, that the rows do not divide evenly.
TEST_F(GenericDaoDb, ALargeListReadsAsOneRowAfterAnother)
{
  const ReadRowsThreads quatro(4);
  TGenericDAO<TMovipagPista> dao(conn, false);
  constexpr int kRows = 40003;
  const auto lista = dao.readList("select g as mvx_cd_movipag_pista, 'R' || g as mvx_ds_referencia "
                                  "from generate_series(1, " +
                                    std::to_string(kRows) + ") g",
                                  false);
  ASSERT_EQ(lista.size(), static_cast<std::size_t>(kRows));
  for (int i = 0; i < kRows; ++i) {
    ASSERT_NE(lista[i], nullptr) << "row " << i << " was not read";
    ASSERT_EQ(lista[i]->mvx_cd_movipag_pista(), i + 1);
    ASSERT_EQ(lista[i]->mvx_ds_referencia(), "R" + std::to_string(i + 1));
  }

  // Rows 5 and 25000 log a value that is kept as text; rows 12000 and 30000
  // hold keys that are no integers. The parts run side by side, but 25000 and
  // 30000 come after the first failure.
  const std::string before = log.text();
  try {
    dao.readList("select case when g in (12000, 30000) then 'chave-' || g else g::text end "
                 "as mvx_cd_movipag_pista, case when g in (5, 25000) then 'infinity'::timestamp "
                 "else '2025-01-01'::timestamp end as mvx_ds_referencia "
                 "from generate_series(1, " +
                   std::to_string(kRows) + ") g",
                 false);
    FAIL() << "no failure raised";
  } catch (const plat::EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("'chave-12000'"), std::string::npos) << e.what();
  }
  const std::string novo = log.text().substr(before.size());
  const auto primeira = novo.find("ConversaoField: mvx_ds_referencia");
  const auto falha = novo.find("'chave-12000' is not a valid integer value");
  EXPECT_NE(primeira, std::string::npos) << novo;
  EXPECT_NE(falha, std::string::npos) << novo;
  EXPECT_LT(primeira, falha) << novo;
  EXPECT_EQ(novo.find("ConversaoField: mvx_ds_referencia", primeira + 1), std::string::npos)
    << novo;
  EXPECT_EQ(novo.find("chave-30000"), std::string::npos) << novo;
}

// Texts, numbers and integers go straight into properties of their kind; the
// rest, and what does not fit, takes the general conversion: both give what
// the general conversion gives.
TEST_F(GenericDaoDb, EachColumnTypeIntoEachPropertyKind)
{
  TGenericDAO<TTesteTipos> dao(conn, false);
  const auto t = dao.ReadObject(
    "select E' \\tA  B\\n' as tst_ds_nome, null::text as tst_ds_senha, 'x'::char(4) as tst_ds_fixo,"
    " 7::int2 as tst_cd_parte, null::int4 as tst_cd_fk_antes, 2.5::numeric as tst_cd_fk_depois,"
    " 9000000000::int8 as tst_cd_grande, 1.23456::numeric(18,5) as tst_vl_moeda,"
    " '-0'::float8 as tst_vl_livre, 12345678901234567::numeric as tst_vl_estendido,"
    " ' 1.5 '::text as tst_vl_truncado, 3::int4 as tst_ds_livre",
    false);
  EXPECT_EQ(t->tst_ds_nome(), "A  B");
  EXPECT_EQ(t->tst_ds_senha(), "");
  EXPECT_EQ(t->tst_ds_fixo(), "x");
  EXPECT_EQ(t->tst_cd_parte(), 7);
  EXPECT_EQ(t->tst_cd_fk_antes(), 0);
  EXPECT_EQ(t->tst_cd_fk_depois(), 2); // a numeric into an integer: halves to even
  EXPECT_EQ(t->tst_cd_grande(), 9000000000LL);
  EXPECT_DOUBLE_EQ(t->tst_vl_moeda(), 1.2346); // currency keeps four decimals
  EXPECT_EQ(t->tst_vl_livre(), 0.0);
  EXPECT_TRUE(std::signbit(t->tst_vl_livre()));
  EXPECT_EQ(t->tst_vl_estendido(), 12345678901234567.0);
  EXPECT_EQ(t->tst_vl_truncado(), 1.5); // a text into a float property
  EXPECT_EQ(t->tst_ds_livre(), "");     // a property without a column takes nothing

  // An integer that leaves 32 bits, at either end, is logged, tried as text and
  // raised; one at the very edge is read.
  const std::string excede =
    "ERRO->EVariantOverflowError - ConversaoField: tst_cd_parte Erro: "
    "Overflow while converting variant of type (Int64) into type (Integer)";
  const auto parte = [&](const std::string& valor) {
    return dao.ReadObject("select " + valor + "::int8 as tst_cd_parte", false)->tst_cd_parte();
  };
  EXPECT_EQ(parte("2147483647"), 2147483647);
  EXPECT_EQ(parte("-2147483648"), -2147483647 - 1);
  for (const char* valor : { "9000000000", "2147483648", "-2147483649", "-9000000000" }) {
    const std::string antes = log.text();
    EXPECT_THROW(parte(valor), plat::EConvertError) << valor;
    EXPECT_NE(log.text().find(excede, antes.size()), std::string::npos) << valor << "\n"
                                                                        << log.text();
  }
}

TEST_F(GenericDaoDb, ReadReferenceAndPlainSqlRunners)
{
  TGenericDAO<TProduto> dao(conn, false);
  const auto etanol = dao.ReadReference(std::string("00002"));
  EXPECT_EQ(etanol->pro_cd_produto(), 2);
  EXPECT_EQ(etanol->pro_ds_produto(), "ETANOL HIDRATADO");
  EXPECT_EQ(dao.Read(std::int64_t{ 3 })->pro_ds_referencia(), "00003");

  EXPECT_EQ(std::get<std::int64_t>(dao.getConteudoCampo("select count(*) from TProduto")), 3);
  EXPECT_TRUE(data::VarIsNull(dao.getConteudoCampo("select nompro from produtos where false")));
  EXPECT_EQ(dao.GetFieldSql("select nompro from produtos where codpro = '00001'"),
            "GASOLINA COMUM");

  dao.executaUpdateInsert("UPDATE TProduto SET TProduto.pro_ds_produto = 'GASOLINA' WHERE "
                          "TProduto.pro_ds_referencia = '00001'");
  EXPECT_TRUE(log.hasLine("SQL-UPDATE-INSERT: UPDATE produtos  SET nompro  = 'GASOLINA' WHERE "
                          "produtos.codpro  = '00001' "));
  EXPECT_TRUE(dao.executaInsertUpdate("UPDATE TProduto SET TProduto.pro_ds_produto = 'G' WHERE "
                                      "TProduto.pro_ds_referencia = '00001'"));
  EXPECT_FALSE(dao.executaInsertUpdateSqlNativo("UPDATE produtos SET nompro = 'x' WHERE false"));

  plat::PgResult qry;
  EXPECT_FALSE(
    dao.ConsultarSqlFdQuery(qry, "select TProduto.pro_ds_referencia from TProduto", true, false));
  EXPECT_EQ(qry.rowCount(), 3);
  EXPECT_EQ(dao.ConsultarSqlFdQuery("select count(*) from produtos", false, true).asInt32(0, 0), 3);

  const std::string logged = log.text();
  const auto r = dao.executaSql("select TProduto.pro_ds_referencia from TProduto", true);
  EXPECT_EQ(r.rowCount(), 3);
  EXPECT_TRUE(log.hasLine("select produtos.codpro  from produtos  "));
  EXPECT_THROW(dao.executaNativa("select nada from produtos"), plat::EDatabaseError);
}

TEST_F(GenericDaoDb, TransactionsForwardToTheConnection)
{
  TGenericDAO<TMovipagPista> dao(conn, false);
  TMovipagPista m;
  m.set_mvx_ds_referencia("TRANS");
  m.set_mvx_js_dados("{}");
  m.set_mvx_ts_evento(plat::TDateTime{ days(2025, 3, 7) }); // a zero date would be null
  EXPECT_TRUE(dao.IniciaTransacao());
  ASSERT_TRUE(dao.incluir(m));
  EXPECT_TRUE(dao.CancelaTransacao());
  EXPECT_EQ(s_db->scalar("select count(*) from movipag_pista where mvx_ds_referencia = 'TRANS'"),
            "0");

  dao.IniciaTransacao();
  ASSERT_TRUE(dao.incluir(m));
  EXPECT_TRUE(dao.ConfirmaTransacao());
  EXPECT_EQ(s_db->scalar("select count(*) from movipag_pista where mvx_ds_referencia = 'TRANS'"),
            "1");

  // A failed statement aborts the transaction, and its commit raises.
  dao.IniciaTransacao();
  EXPECT_THROW(dao.executaNativa("select nada"), plat::EDatabaseError);
  EXPECT_THROW(dao.ConfirmaTransacao(), plat::EDatabaseError);
}

} // namespace
