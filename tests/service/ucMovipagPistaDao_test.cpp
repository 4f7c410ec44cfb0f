// The payment transaction table on the station database: the schema
// statements, every query's text and result, the fuelling match and the row
// locks.

#include "ServicoTestSupport.h"
#include "platform/DateTime.h"
#include "platform/EDatabaseError.h"
#include "service/ucMovipagPistaDao.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

using servicotest::abastecimento;

namespace {

// Exercises TMovipagPistaDao against a real PostgreSQL database that the whole suite shares. Each
// test starts from an emptied movipag_pista and a fresh run of the fixture fuellings, then drives
// the DAO through conn or a connection of its own. s_db works beside the DAO: it plants rows and
// reads back what was stored, so a result is not checked only by the code that produced it.
// Statement texts are checked through log. Tests that need the table to be missing create a
// separate database, because SetUp truncates movipag_pista and so needs it to exist.
class MovipagPistaDao : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = servicotest::bancoDoServico("movipagdao"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    // A plain TRUNCATE does not restart the serial, so keys go on rising from test to test.
    // Compare with the key an insert returned, never with a fixed number.
    s_db->exec("TRUNCATE movipag_pista; DELETE FROM abastecimento_pre_pago");
    s_db->exec(testsupport::kFixtureFuellingsOfNow);
    conn = servicotest::conectar(*s_db);
  }

  // Plants a row without going through the DAO and returns its serial key. The reference is
  // quoted, but quando goes in as raw SQL so that the server evaluates expressions such as
  // CURRENT_DATE - 1. It quotes through conn, so it can only be used after SetUp has connected.
  int gravar(const std::string& referencia, bool processada, const std::string& quando = "now()")
  {
    return std::stoi(
      s_db->scalar("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados, mvx_bl_processada, "
                   "mvx_ts_evento) VALUES (" +
                   conn.quoteLiteral(referencia) + ", '{}', " + (processada ? "true" : "false") +
                   ", " + quando + ") RETURNING mvx_cd_movipag_pista"));
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  servicotest::Log log;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> MovipagPistaDao::s_db;

} // namespace

TEST_F(MovipagPistaDao, SchemaStatementsCreateTheTableOnceAndIgnoreErrors)
{
  // A database of its own, since the shared one already has the table and the first check below
  // needs it to be absent.
  testsupport::PgTestDatabase vazio("movipagdao_schema");
  plat::PgConnection c = servicotest::conectar(vazio);
  EXPECT_FALSE(TMovipagPistaDao::TemMovipagPista(c));

  const auto& scripts = TMovipagPistaDao::ScriptsEstrutura();
  // Fatal on purpose: the next checks index entries 0 to 2 and would read past the end of a
  // shorter list.
  ASSERT_GE(scripts.size(), 3u);
  EXPECT_EQ(scripts[0],
            "CREATE TABLE public.MOVIPAG_PISTA (   mvx_cd_movipag_pista SERIAL,    "
            "mvx_ds_referencia varchar(100) not null,    mvx_ts_evento TIMESTAMP WITHOUT TIME "
            "ZONE DEFAULT now() NOT NULL,   mvx_bl_processada boolean default false not null,   "
            "mvx_js_dados text not null  ) WITHOUT OIDS; ");
  EXPECT_EQ(scripts[1],
            " ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_bl_desconto BOOLEAN DEFAULT "
            "FALSE NOT NULL ");
  EXPECT_EQ(scripts[2],
            " ALTER TABLE public.abastecimentos ADD abt_ds_referencia_movipag varchar(36); ");
  // The first three statements have no such guard and rely on their errors being ignored; whatever
  // is added after them must be repeatable by itself.
  for (std::size_t i = 3; i < scripts.size(); ++i) {
    EXPECT_NE(scripts[i].find("IF NOT EXISTS"), std::string::npos) << scripts[i];
  }

  // The station template already has both columns: those two statements fail
  // and the rest still runs; a second run fails everywhere and is harmless.
  TMovipagPistaDao::CriarEstrutura(c);
  TMovipagPistaDao::CriarEstrutura(c);
  EXPECT_TRUE(TMovipagPistaDao::TemMovipagPista(c));
  // Inside a transaction, one failed statement makes PostgreSQL refuse the rest until a rollback.
  // The connection must therefore come back with none open, even after runs in which statements
  // failed.
  EXPECT_FALSE(c.inTransaction());
  // The CREATE TABLE text declares no key, so it brings no index with it; all three come from the
  // later statements. A count above 3 would mean the second run had added duplicates.
  EXPECT_EQ(vazio.scalar("SELECT count(*) FROM pg_indexes WHERE tablename = 'movipag_pista'"), "3");

  // A database without the station tables still gets the service's table.
  vazio.exec("DROP TABLE abastecimento_pre_pago; DROP TABLE movipag_pista");
  // This time the prepaid ALTER fails because its table is gone, not because the column exists;
  // that must not stop the others either.
  TMovipagPistaDao::CriarEstrutura(c);
  EXPECT_TRUE(TMovipagPistaDao::TemMovipagPista(c));
}

TEST_F(MovipagPistaDao, FuellingMatchTexts)
{
  struct Case
  {
    const char* bico;
    double encerrante;
    double total;
    const char* expected;
  };
  // The reading picks the form of the condition. Exactly 1000000 still gets the long form, which
  // also matches totalizers that carry extra millions; 1000000.5 is above that limit and is
  // compared directly. The cases also fix the formatting: " 007 " is trimmed, a quote is doubled,
  // and 50 is written without decimals.
  const Case cases[] = {
    { " 007 ",
      1000000,
      50,
      "select     a.controle from     abastecimentos a  inner join bombas b on b.codbom = "
      "a.bomba where     a.bomba = '007'    and a.imprimiu is null    and a.total = 50 and "
      "(a.encerrante_automacao - (trunc(case when a.encerrante_automacao / 1000000 > 1 then "
      "a.encerrante_automacao / 1000000 else 0 end)* 1000000)  = 1000000      or "
      "a.encerrante_automacao = (b.multiplicador * 1000000 ) + 1000000  )" },
    { "007",
      1000000.5,
      33.33,
      "select     a.controle from     abastecimentos a  inner join bombas b on b.codbom = "
      "a.bomba where     a.bomba = '007'    and a.imprimiu is null    and a.total = 33.33 and "
      "a.encerrante_automacao = 1000000.5" },
    { "0'1",
      1234567.125,
      0.1,
      "select     a.controle from     abastecimentos a  inner join bombas b on b.codbom = "
      "a.bomba where     a.bomba = '0''1'    and a.imprimiu is null    and a.total = 0.1 and "
      "a.encerrante_automacao = 1234567.125" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TMovipagPistaDao::SqlConsultarAbastecimento(c.bico, c.encerrante, c.total),
              c.expected);
  }
}

TEST_F(MovipagPistaDao, FuellingMatchOnTheStation)
{
  TMovipagPistaDao dao(conn, false);
  // Nozzle 002 has multiplier 0: a reading of 1.7 millions reduced to its part
  // below the millions is 700000.5 (a rounding cast would take two millions).
  const int reduzido = abastecimento(*s_db, "002", "77.10", "1700000.5");
  // Nozzle 001 has multiplier 1.
  const int multiplicador = abastecimento(*s_db, "001", "25.50", "1000300.25");
  const int fechado = abastecimento(*s_db, "004", "10.00", "98765.432", "S");
  const int direto = abastecimento(*s_db, "003", "12.34", "3000001.5");

  EXPECT_EQ(dao.consultarAbastecimento("002", 700000.5, 77.1), reduzido);
  EXPECT_EQ(dao.consultarAbastecimento(" 001 ", 300.25, 25.5), multiplicador);
  // Above one million, so the reading must equal the stored totalizer as it stands.
  EXPECT_EQ(dao.consultarAbastecimento("003", 3000001.5, 12.34), direto);
  // Nozzle, total and reading all agree with the stored row; only its closed mark keeps it out,
  // and 0 stands for no match.
  EXPECT_EQ(dao.consultarAbastecimento("004", 98765.432, 10), 0) << fechado;
  // One cent of difference in the total is enough to lose the match.
  EXPECT_EQ(dao.consultarAbastecimento("002", 700000.5, 77.11), 0);
  EXPECT_EQ(dao.consultarAbastecimento("0'2", 700000.5, 77.1), 0);
  // The whole text goes to the log, as the class-SQL translation leaves it
  // (with a blank at its end).
  EXPECT_TRUE(log.tem(TMovipagPistaDao::SqlConsultarAbastecimento("0'2", 700000.5, 77.1) + " "))
    << log.texto();

  // A nozzle no station database can hold is in no fuelling: no statement,
  // no error.
  const std::size_t consultas = log.comecandoCom("select     a.controle").size();
  // The explicit length keeps the zero byte inside the std::string; without it the text would end
  // before that byte. PostgreSQL text values cannot contain one.
  EXPECT_EQ(dao.consultarAbastecimento(std::string("00\02", 4), 700000.5, 77.1), 0);
  EXPECT_EQ(log.comecandoCom("select     a.controle").size(), consultas);
}

TEST_F(MovipagPistaDao, LooksUpAReferenceWithAQuote)
{
  TMovipagPistaDao dao(conn, false);
  const int key = gravar("TX'77", false);
  EXPECT_EQ(dao.existeTransacao("TX'77"), key);
  EXPECT_EQ(dao.existeTransacao("TX"), 0);
  // Pasted in unescaped, this text would close the literal and add a condition that is true, so
  // the stored row would be found. Quoted, it is just an unknown reference.
  EXPECT_EQ(dao.existeTransacao("' or ''='"), 0);
}

TEST_F(MovipagPistaDao, UnprocessedRowsOfTheLastTwoDays)
{
  TMovipagPistaDao dao(conn, false);
  const int hoje = gravar("a", false);
  // Midnight at the start of yesterday is still inside the window, while the same moment one day
  // earlier is outside. The limit follows calendar days, not 48 hours counted back from now.
  const int ontem = gravar("b", false, "CURRENT_DATE - 1");
  gravar("c", false, "CURRENT_DATE - 2");
  gravar("d", true);
  std::vector<int> keys;
  for (const auto& row : dao.transcaoesNaoProcessadas()) {
    keys.push_back(row->mvx_cd_movipag_pista());
    EXPECT_FALSE(row->mvx_bl_processada());
    EXPECT_EQ(row->mvx_js_dados(), "{}");
  }
  // The order of the returned rows is not part of the check. After sorting, hoje comes first
  // because it was inserted first and has the smaller serial.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<int>{ hoje, ontem }));
}

TEST_F(MovipagPistaDao, StoresAnEmptyReferenceAsAnEmptyText)
{
  TMovipagPistaDao dao(conn, false);
  // The reference is left unset. The column is NOT NULL, so it has to reach the table as '' and
  // not as NULL.
  TMovipagPista row;
  row.set_mvx_js_dados("{\"a\":\"x'y\"}");
  // A fixed moment makes the logged statements predictable: 7 March 2025 appears day first, as
  // 07/03/2025.
  row.set_mvx_ts_evento(plat::TDateTime{ plat::encodeDateTime({ 2025, 3, 7, 14, 5, 9, 0 }) });
  ASSERT_TRUE(dao.incluir(row));
  // incluir writes the new key back into the object; alterar below depends on it to find the row.
  EXPECT_GT(row.mvx_cd_movipag_pista(), 0);
  const std::string key = std::to_string(row.mvx_cd_movipag_pista());
  EXPECT_TRUE(
    log.tem("SQL-INSERT: INSERT INTO movipag_pista ( mvx_ds_referencia,mvx_cd_movipag_pista,"
            "mvx_js_dados,mvx_ts_evento,mvx_bl_processada ) VALUES ( ''," +
            key + ",'{\"a\":\"x''y\"}','07/03/2025 14:05:09',false ) "))
    << log.texto();
  EXPECT_EQ(s_db->scalar("SELECT mvx_ds_referencia IS NOT NULL AND mvx_ds_referencia = '' FROM "
                         "movipag_pista WHERE mvx_cd_movipag_pista = " +
                         key),
            "t");
  EXPECT_EQ(dao.existeTransacao(""), row.mvx_cd_movipag_pista());

  row.set_mvx_bl_processada(true);
  // The update must write the empty reference again as '', and the key appears only in the WHERE
  // clause.
  ASSERT_TRUE(dao.alterar(row));
  EXPECT_TRUE(log.tem("SQL-UPDATE: UPDATE movipag_pista SET  mvx_ds_referencia = '',"
                      "mvx_js_dados = '{\"a\":\"x''y\"}',mvx_ts_evento = '07/03/2025 14:05:09',"
                      "mvx_bl_processada = true WHERE mvx_cd_movipag_pista = " +
                      key))
    << log.texto();
  EXPECT_EQ(
    s_db->scalar("SELECT mvx_bl_processada FROM movipag_pista WHERE mvx_cd_movipag_pista = " + key),
    "t");

  // A reference that is not empty goes through the plain statements.
  TMovipagPista outra;
  // Here the key leads the column list and the reference follows it, whereas the insert for an
  // empty reference puts the reference first. The two logged texts show which path was taken.
  outra.set_mvx_ds_referencia("R1");
  outra.set_mvx_js_dados("{}");
  outra.set_mvx_ts_evento(row.mvx_ts_evento());
  ASSERT_TRUE(dao.incluir(outra));
  EXPECT_TRUE(log.tem(
    "SQL-INSERT: INSERT INTO movipag_pista ( mvx_cd_movipag_pista,mvx_ds_referencia,"
    "mvx_js_dados,mvx_ts_evento,mvx_bl_processada ) VALUES ( " +
    std::to_string(outra.mvx_cd_movipag_pista()) + ",'R1','{}','07/03/2025 14:05:09',false ) "))
    << log.texto();
}

TEST_F(MovipagPistaDao, PendingFuellingsAndTableCheck)
{
  TMovipagPistaDao dao(conn, false);
  // Giving the fuellings of nozzle 003 a reference takes them off the pending list, which the loop
  // at the end confirms.
  s_db->exec("UPDATE abastecimentos SET abt_ds_referencia_movipag = 'x' WHERE bomba = '003'");
  const plat::PgResult r = dao.consultarAbastecimentosPendentes();
  EXPECT_GE(r.rowCount(), 2);
  for (const char* campo : { "transactionid",
                             "createdat",
                             "supplypumpid",
                             "supplyspoutid",
                             "totalvalueoftransaction",
                             "productid",
                             "supplypumpsideid",
                             "volume",
                             "priceperliter",
                             "employee",
                             "finaltotalizer" }) {
    EXPECT_GE(r.findColumn(campo), 0) << campo;
  }
  for (int i = 0; i < r.rowCount(); ++i) {
    EXPECT_NE(r.asText(i, "supplyspoutid"), "003");
  }
  EXPECT_TRUE(dao.ExistsTabelaMovipagPista());
}

TEST_F(MovipagPistaDao, LocksSkipRowsHeldElsewhereOrProcessed)
{
  TMovipagPistaDao dao(conn, false);
  const int livre = gravar("livre", false);
  const int preso = gravar("preso", false);
  const int feito = gravar("feito", true);

  // The lock must be held by another session, since a session never conflicts with its own row
  // locks.
  plat::PgConnection outra = servicotest::conectar(*s_db);
  outra.begin();
  outra.exec("SELECT 1 FROM movipag_pista WHERE mvx_cd_movipag_pista = " + std::to_string(preso) +
             " FOR UPDATE");

  // Row locks last until the transaction ends; without an explicit begin they would be gone as
  // soon as each statement finished.
  conn.begin();
  const auto a = dao.bloquearNaoProcessada(livre);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->mvx_ds_referencia(), "livre");
  // A held row gives nullptr at once. Waiting for it would hang the test, because outra releases
  // its lock further down on this same thread.
  EXPECT_EQ(dao.bloquearNaoProcessada(preso), nullptr);
  EXPECT_EQ(dao.bloquearNaoProcessada(feito), nullptr);
  EXPECT_EQ(dao.bloquearNaoProcessada(999999), nullptr);
  // Redelivery also accepts a row already processed, which bloquearNaoProcessada has just refused;
  // an unknown key gives nullptr in both.
  EXPECT_NE(dao.bloquearParaReentrega(feito), nullptr);
  EXPECT_EQ(dao.bloquearParaReentrega(999999), nullptr);
  conn.rollback();
  outra.rollback();
}

TEST_F(MovipagPistaDao, AnOpenFuellingStaysHeldAgainstTheTillUntilTheTransactionEnds)
{
  TMovipagPistaDao dao(conn, false);
  const int aberto = abastecimento(*s_db, "004", "21.00", "98800.000");
  const int fechado = abastecimento(*s_db, "004", "22.00", "98810.000", "S");
  const std::string fechar =
    "UPDATE abastecimentos SET imprimiu = 'S' WHERE controle = " + std::to_string(aberto);
  plat::PgConnection caixa = servicotest::conectar(*s_db);
  // The lock is released later by this same thread, so without a timeout the till's UPDATE would
  // wait forever.
  caixa.exec("SET lock_timeout = '300ms'");

  conn.begin();
  // Besides answering, this call leaves the fuelling's row locked in conn's open transaction.
  EXPECT_TRUE(dao.abastecimentoAberto(aberto));
  EXPECT_FALSE(dao.abastecimentoAberto(fechado));
  EXPECT_FALSE(dao.abastecimentoAberto(999999));
  // The till cannot close it while the check's transaction is open...
  try {
    caixa.exec(fechar);
    // Reached only if the UPDATE went through. The failure is not fatal, so the rollback below
    // still runs.
    ADD_FAILURE() << "the till closed a fuelling the open transaction had checked";
  } catch (const plat::EDatabaseError& e) {
    EXPECT_EQ(e.sqlState(), "55P03") << e.what(); // lock_not_available
  }
  conn.rollback();
  // ...and can as soon as it ends.
  caixa.exec(fechar);
  EXPECT_EQ(
    s_db->scalar("SELECT imprimiu FROM abastecimentos WHERE controle = " + std::to_string(aberto)),
    "S");
}

TEST_F(MovipagPistaDao, PendingFuellingsAreTheOpenUnreferencedOnesOfTheLastDay)
{
  TMovipagPistaDao dao(conn, false);
  // The pending list identifies a fuelling by its uuid, not by controle, so the keys are
  // translated before comparing.
  const auto uuid = [&](int controle) {
    return s_db->scalar("SELECT abt_ds_uuid FROM abastecimentos WHERE controle = " +
                        std::to_string(controle));
  };
  // Nozzle 004 has no sensor side: the side defaults to '01'.
  const int aberto = abastecimento(*s_db, "004", "61.90", "98775.432");
  s_db->exec("UPDATE abastecimentos SET litros = 10.000, pu = 6.190, abt_ds_cartao_1 = 'CARTAO-9', "
             "idfrentista = '99999' WHERE controle = " +
             std::to_string(aberto));
  // This row and the next three each break one condition: closed, too old, already referenced,
  // without a product.
  const int fechado = abastecimento(*s_db, "004", "10.00", "98780.000", "S");
  const int antigo = abastecimento(*s_db, "004", "11.00", "98790.000");
  // One day is 1440 minutes, so this row is a single minute past the limit.
  s_db->exec("UPDATE abastecimentos SET abt_ts_abastecimento = now() - interval '1441 minutes' "
             "WHERE controle = " +
             std::to_string(antigo));
  const int referenciado = abastecimento(*s_db, "004", "12.00", "98800.000");
  s_db->exec("UPDATE abastecimentos SET abt_ds_referencia_movipag = 'r' WHERE controle = " +
             std::to_string(referenciado));
  const int semProduto = abastecimento(*s_db, "004", "13.00", "98810.000");
  s_db->exec("UPDATE abastecimentos SET codpro = NULL WHERE controle = " +
             std::to_string(semProduto));

  const plat::PgResult r = dao.consultarAbastecimentosPendentes();
  int achado = -1;
  for (int i = 0; i < r.rowCount(); ++i) {
    const std::string id = r.asText(i, "transactionid");
    for (int fora : { fechado, antigo, referenciado, semProduto }) {
      EXPECT_NE(id, uuid(fora)) << fora;
    }
    if (id == uuid(aberto)) {
      achado = i;
    }
  }
  // achado is used as a row index from here on, so the test must stop if the open fuelling was not
  // listed.
  ASSERT_GE(achado, 0);
  // An unknown attendant does not hide the fuelling (outer join).
  EXPECT_EQ(r.asText(achado, "supplypumpid"), "02");
  EXPECT_EQ(r.asText(achado, "supplyspoutid"), "004");
  EXPECT_EQ(r.asText(achado, "supplypumpsideid"), "01");
  EXPECT_EQ(r.asText(achado, "productid"), "320102001");
  // Values are compared as text, so the number of decimals counts too: 61.90 would not pass as
  // 61.9.
  EXPECT_EQ(r.asText(achado, "totalvalueoftransaction"), "61.90");
  EXPECT_EQ(r.asText(achado, "volume"), "10.000");
  EXPECT_EQ(r.asText(achado, "priceperliter"), "6.190");
  EXPECT_EQ(r.asText(achado, "employee"), "CARTAO-9");
  EXPECT_EQ(r.asText(achado, "finaltotalizer"), "98775.432");
  // Outside the two time zones the payment app corrects, the time is the
  // fuelling's own.
  EXPECT_EQ(r.asText(achado, "createdat"),
            s_db->scalar("SELECT abt_ts_abastecimento FROM abastecimentos WHERE controle = " +
                         std::to_string(aberto)));
}

TEST_F(MovipagPistaDao, TableCheckLooksOnlyAtSchemaPublic)
{
  testsupport::PgTestDatabase outro("movipagdao_outro");
  // Same table name in another schema: a check by name alone would find it and wrongly report the
  // service's table as present.
  outro.exec("CREATE SCHEMA loja; CREATE TABLE loja.movipag_pista (x int)");
  plat::PgConnection c = servicotest::conectar(outro);
  TMovipagPistaDao dao(c, false);
  EXPECT_FALSE(dao.ExistsTabelaMovipagPista());
  EXPECT_FALSE(TMovipagPistaDao::TemMovipagPista(c));
}
