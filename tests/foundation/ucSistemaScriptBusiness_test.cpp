/*
 * Runs the script runner against a real PostgreSQL test database and compares what it leaves
 * behind: rows in sistema_script, rows in sistema_script_historico, log lines and the tables the
 * scripts touch. A script's id is its zero-based position in the list, and a run starts one past
 * the highest id recorded, so the expected values follow from list positions. The fixture drops
 * both registry tables before a test, while other tables stay in the suite's shared database until
 * a test drops them. The log is deleted between two runs in one test, so that a comparison sees
 * the later run alone.
 */
#include "foundation/ListaScriptsSistema.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucSistemaScriptBusiness.h"
#include "foundation/ucUtilsDB.h"
#include "platform/CommandLine.h"
#include "platform/PgConnection.h"
#include "support/LogMessages.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"
#include "support/PgRows.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using testsupport::logMessages;
using testsupport::logMessagesStartingWith;

namespace {

using testsupport::Rows;

/// A connection to a test database as the program makes them, plus a
/// fresh installation root (log) and the descriptor the runner records.
class ScriptRunnerTest : public testing::Test
{
protected:
  // Runs once per suite, not per test, so a table left by one test is still there for the next
  // one.
  static void SetUpTestSuite()
  {
    s_db = std::make_unique<testsupport::PgTestDatabase>("scripts_run");
  }
  // Fixture objects are destroyed after their own test, so no fixture connection is still open
  // when the database object goes.
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    FinalizaLogRapido();
    LogRapidoAtivo = false;
    plat::setArguments({});
    // Aplicacao is a global that outlives a test, so it is created only when null, while the
    // descriptor fields below are set again each time.
    if (!Aplicacao) {
      InicializaVariaveis();
    }
    // These two values come back in the app and version columns of both registry tables. The name
    // is also the folder under Services where the debug test writes its script file.
    Aplicacao->AppDef.InternalName = "ZelvaroMovipagIntegracao";
    Aplicacao->AppDef.FileVersion = "26.04.1.1";
    plat::PgConnectOptions o;
    o.host = s_db->server().host;
    o.port = std::to_string(s_db->server().port);
    o.dbname = s_db->name();
    o.applicationName = "test_foundation";
    conn = plat::PgConnection::connect(o);
    // With both tables gone the runner has to create them again, and the first script gets id 0.
    conn.exec("DROP TABLE IF EXISTS sistema_script, sistema_script_historico");
    // Drops whatever set-up itself has logged, because the tests compare whole logs starting from
    // the runner's first line.
    std::filesystem::remove_all(root.file("LOG"));
  }

  // The arguments are process-wide. Clearing them here keeps DEBUG from reaching the next test,
  // even when an ASSERT ends a test early.
  void TearDown() override { plat::setArguments({}); }

  Rows rows(const std::string& sql) { return testsupport::rows(conn, sql); }
  std::string scalar(const std::string& sql) { return testsupport::scalar(conn, sql); }

  /// The registry as (id, outcome, executions, failure) rows, by registry key.
  Rows registry()
  {
    // The ELSE branch also catches a row with neither timestamp set, so 'both' really means "not
    // exactly one". Ordering by the serial key gives insertion order, which can differ from id
    // order.
    return rows("SELECT scr_cd_id, CASE WHEN scr_ts_execucao IS NOT NULL AND scr_ts_falha IS NULL "
                "THEN 'ok' WHEN scr_ts_falha IS NOT NULL AND scr_ts_execucao IS NULL THEN 'falha' "
                "ELSE 'both' END, scr_cd_execucoes, coalesce(scr_ds_falha, '') "
                "FROM sistema_script ORDER BY scr_cd_registro");
  }

  // The derived fixture stores its own database in this same pointer. That works because suites
  // run one after the other and the inherited tear-down resets it in between.
  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::ScopedRoot root;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> ScriptRunnerTest::s_db;

TEST_F(ScriptRunnerTest, RecordsEachOutcomeAndGoesOnAfterAFailure)
{
  // Positions are the ids expected below: 0, 2 and 5 succeed, while 1, 3 and 4 fail for three
  // different reasons.
  const std::vector<std::string> lista = {
    "CREATE TABLE runner_t1 (a int, b text)",
    "CREATE TABLE runner_t1 (a int)",              // exists: fails
    "INSERT INTO runner_t1 VALUES (1, 'it''s'); ", // a quote, a trailing semicolon
    "   ",                                         // blank: never sent
    "SELECT * FROM \"o'brien\"",                   // a quote in the server's message
    "INSERT INTO runner_t1 VALUES (2, 'still runs')",
  };
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &lista);

  // The failure text is the server's message without its severity prefix, so these comparisons
  // need a server that reports in English.
  EXPECT_EQ(registry(),
            (Rows{ { "0", "ok", "1", "" },
                   { "1", "falha", "1", "relation \"runner_t1\" already exists" },
                   { "2", "ok", "1", "" },
                   { "3", "falha", "1", kFalhaScriptVazio },
                   { "4", "falha", "1", "relation \"o'brien\" does not exist" },
                   { "5", "ok", "1", "" } }));
  // The stored text is the entry itself, and every row is of this program.
  const auto stored = rows("SELECT scr_ds_script, scr_ds_app, scr_ds_versao, "
                           "scr_bl_origem_pdv::text, coalesce(scr_ds_md5, '<null>') "
                           "FROM sistema_script ORDER BY scr_cd_id");
  // An ASSERT, since the loop indexes stored by list position and would read past the end if rows
  // were missing.
  ASSERT_EQ(stored.size(), lista.size());
  for (std::size_t i = 0; i < lista.size(); ++i) {
    // Entry 2 keeps its trailing semicolon and blank here, and its doubled quote stays doubled.
    // The md5 column is null, shown as '<null>' to tell it from empty text.
    EXPECT_EQ(stored[i],
              (std::vector<std::string>{
                lista[i], "ZelvaroMovipagIntegracao", "26.04.1.1", "true", "<null>" }))
      << i;
  }
  // Inside the script '' is an SQL escape, so the table holds a single quote. Row 2 comes from
  // entry 5, after all three failures.
  EXPECT_EQ(rows("SELECT a, b FROM runner_t1 ORDER BY a"),
            (Rows{ { "1", "it's" }, { "2", "still runs" } }));
  // One history row per attempt; an empty failure text after a success.
  EXPECT_EQ(rows("SELECT sch_cd_id, sch_ds_script, sch_ds_falha, sch_ds_app, sch_ds_versao "
                 "FROM sistema_script_historico ORDER BY sch_cd_registro"),
            (Rows{ { "0", lista[0], "", "ZelvaroMovipagIntegracao", "26.04.1.1" },
                   { "1",
                     lista[1],
                     "relation \"runner_t1\" already exists",
                     "ZelvaroMovipagIntegracao",
                     "26.04.1.1" },
                   { "2", lista[2], "", "ZelvaroMovipagIntegracao", "26.04.1.1" },
                   { "3", lista[3], kFalhaScriptVazio, "ZelvaroMovipagIntegracao", "26.04.1.1" },
                   { "4",
                     lista[4],
                     "relation \"o'brien\" does not exist",
                     "ZelvaroMovipagIntegracao",
                     "26.04.1.1" },
                   { "5", lista[5], "", "ZelvaroMovipagIntegracao", "26.04.1.1" } }));

  // Entry 3 is three blanks between the separators' own blanks, hence five in a row before the ###
  // mark.
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{
              "--> AtualizaEstruturaBanco",
              "Script executado: 0",
              "Script NAO executado: 1 - CREATE TABLE runner_t1 (a int) ### VALIDACAO: relation "
              "\"runner_t1\" already exists",
              "Script executado: 2",
              "Script NAO executado: 3 -     ### VALIDACAO: Script vazio: nada a executar",
              "Script NAO executado: 4 - SELECT * FROM \"o'brien\" ### VALIDACAO: relation "
              "\"o'brien\" does not exist",
              "Script executado: 5",
            }));

  // The list grows at its end: only the new entries run; failures stay failures.
  auto maior = lista;
  // The highest recorded id is 5, so the run starts at position 6. An entry inserted in the middle
  // would shift later positions and not run as a new one.
  maior.push_back("INSERT INTO runner_t1 VALUES (3, 'new')");
  std::filesystem::remove_all(root.file("LOG"));
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &maior);
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "--> AtualizaEstruturaBanco", "Script executado: 6" }));
  // Six attempts plus one give 7 in both tables; runner_t1 had two rows and gains a third.
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script"), "7");
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script_historico"), "7");
  EXPECT_EQ(scalar("SELECT count(*) FROM runner_t1"), "3");
  conn.exec("DROP TABLE runner_t1");
}

TEST_F(ScriptRunnerTest, TakesOverARegistryOfOtherPrograms)
{
  // A registry made before the origin column existed, by several programs.
  conn.exec("CREATE TABLE public.sistema_script (scr_cd_registro SERIAL PRIMARY KEY, "
            "scr_cd_id INTEGER NOT NULL, scr_ts_cadastro TIMESTAMP DEFAULT now(), "
            "scr_ts_execucao TIMESTAMP, scr_ts_falha TIMESTAMP, scr_ds_app VARCHAR(50), "
            "scr_ds_versao VARCHAR(50), scr_ds_script TEXT, scr_ds_falha TEXT, "
            "scr_ds_md5 VARCHAR(50), scr_cd_execucoes INTEGER, scr_ts_atualizacao TIMESTAMP)");
  // Inserted in the order 0, 2, 1, so the newest row does not hold the highest id. Taking the last
  // row would give 2 as the next id; taking the maximum gives 3.
  conn.exec("INSERT INTO sistema_script (scr_cd_id, scr_ds_app, scr_ds_script, scr_cd_execucoes) "
            "VALUES (0, 'BrantixZelvaroPayServer', 'a', 1), (2, 'ZelvaroPdvGestao', 'c', 1), "
            "(1, NULL, 'b', 1)");
  const std::vector<std::string> lista = { "SELECT 0", "SELECT 1", "SELECT 2", "SELECT 3" };
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &lista);

  // The column is added to the existing table. Of the three old rows only the one of
  // ZelvaroPdvGestao is marked; the other program's row and the one with no program stay null.
  EXPECT_EQ(rows("SELECT scr_cd_id, coalesce(scr_bl_origem_pdv::text, '<null>') "
                 "FROM sistema_script ORDER BY scr_cd_registro"),
            (Rows{ { "0", "<null>" }, { "2", "true" }, { "1", "<null>" }, { "3", "true" } }));
  // The highest id of any program counts: only id 3 ran.
  EXPECT_EQ(logMessagesStartingWith(root, "Script"),
            (std::vector<std::string>{ "Script executado: 3" }));
  // The mixed case of both arguments checks that table and column names match regardless of case.
  EXPECT_TRUE(ColunaExiste(conn, "SISTEMA_SCRIPT", "Scr_Bl_Origem_Pdv"));
  EXPECT_FALSE(ColunaExiste(conn, "sistema_script", "nao_existe"));
}

TEST_F(ScriptRunnerTest, NextIdAfterASingleRowIsOne)
{
  // The only row has id 0, so the highest id is 0 as well. This must not be mistaken for an empty
  // registry, where the next id would be 0 again.
  const std::vector<std::string> um = { "SELECT 'first'" };
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &um);
  TSistemaScriptBusiness runner(conn, nullptr);
  EXPECT_EQ(runner.ProximoScript(), 1);
}

TEST_F(ScriptRunnerTest, AFailingRegistryWriteSkipsItsHistoryRow)
{
  const std::vector<std::string> vazia;
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &vazia); // creates the registry
  // The constraint rejects the registry row of id 1, not the script, so SELECT 1 still runs. It
  // can be added only once the table exists, hence the empty run before it.
  conn.exec("ALTER TABLE sistema_script ADD CONSTRAINT sem_um CHECK (scr_cd_id <> 1)");
  const std::vector<std::string> lista = { "SELECT 0", "SELECT 1", "SELECT 2" };
  std::filesystem::remove_all(root.file("LOG"));
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &lista);

  // Id 1 leaves a gap in both tables. As the highest id is now 2, a further run would start at 3
  // and not return to it.
  EXPECT_EQ(rows("SELECT scr_cd_id FROM sistema_script ORDER BY scr_cd_id"),
            (Rows{ { "0" }, { "2" } }));
  EXPECT_EQ(rows("SELECT sch_cd_id FROM sistema_script_historico ORDER BY sch_cd_id"),
            (Rows{ { "0" }, { "2" } }));
  const auto m = logMessages(root);
  // One header, one line for each of the three scripts and one for the failed write: 1 + 3 + 1. Id
  // 1 therefore has two lines, at indexes 2 and 3.
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[2], "Script executado: 1");
  // rfind with position 0 can match only at the start, which makes this a prefix test; the
  // server's text goes on with the constraint's name.
  EXPECT_EQ(m[3].rfind("Script falha ao registra sistema_script: 1 - SELECT 1 ### VALIDACAO: "
                       "new row for relation \"sistema_script\" violates check constraint",
                       0),
            0u)
    << m[3];
}

TEST_F(ScriptRunnerTest, ARegistryThatCannotBeUsedEndsTheRunWithAnErrorLine)
{
  // Not connected: even the registry tables cannot be created.
  plat::PgConnection fechada;
  const std::vector<std::string> lista = { "SELECT 1" };
  // The call must return normally: the runner turns the exception into a log line, and no script
  // line follows it.
  TSistemaScriptBusiness::AtualizaEstruturaBanco(fechada, &lista);
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{
              "--> AtualizaEstruturaBanco",
              "ERRO->AtualizaEstruturaBanco - registro de scripts indisponivel: EDatabaseError - "
              "not connected" }));

  // A table of that name that is no registry: the next id cannot be read.
  std::filesystem::remove_all(root.file("LOG"));
  conn.exec("CREATE TABLE sistema_script (outra_coisa int)");
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &lista);
  const auto m = logMessages(root);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1],
            "ERRO->AtualizaEstruturaBanco - registro de scripts indisponivel: EDatabaseError - "
            "column \"scr_cd_id\" does not exist");
  // The count works whatever the columns are, and shows that nothing was written to the unrelated
  // table.
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script"), "0");
}

TEST_F(ScriptRunnerTest, DebugModeRunsTheLinesOfTheTestFile)
{
  // The comment line takes no position, so CREATE TABLE is entry 0 and the blank line entry 1. FIM
  // ends the list, so runner_never is not created. The carriage returns must not reach the stored
  // text.
  root.write("Services/ZelvaroMovipagIntegracao/TESTE_SCRIPT.txt",
             "-- a comment line\r\n"
             "CREATE TABLE runner_debug (a int)\r\n"
             "\r\n"
             "FIM\r\n"
             "CREATE TABLE runner_never (a int)\r\n");
  // Without DEBUG the file is not read.
  TSistemaScriptBusiness sem(conn, nullptr);
  sem.CarregaScriptTeste();
  EXPECT_TRUE(sem.Lista().empty());

  plat::setArguments({ "DEBUG" });
  // Three entries against two in the file, with different texts, so the registry shows which list
  // was used.
  const std::vector<std::string> ignorada = { "SELECT 'ignored'",
                                              "SELECT 'ignored too'",
                                              "SELECT 'and this'" };
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &ignorada);
  EXPECT_EQ(rows("SELECT scr_cd_id, scr_ds_script FROM sistema_script ORDER BY scr_cd_id"),
            (Rows{ { "0", "CREATE TABLE runner_debug (a int)" }, { "1", "" } }));
  EXPECT_EQ(registry()[1], (std::vector<std::string>{ "1", "falha", "1", kFalhaScriptVazio }));
  // Exactly one of the two tables exists; the query on runner_debug after this proves which one.
  EXPECT_EQ(scalar("SELECT count(*) FROM information_schema.tables "
                   "WHERE table_name IN ('runner_debug', 'runner_never')"),
            "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM runner_debug"), "0");

  // Positions count like the current list: with ids 0 and 1 recorded, line 2 on runs.
  root.write("Services/ZelvaroMovipagIntegracao/TESTE_SCRIPT.txt",
             "SELECT 'zero'\nSELECT 'one'\nDROP TABLE runner_debug\n");
  // DEBUG is still set, so the file is read again. 'one' at position 1 does not run although its
  // text differs from the recorded one, because only the id counts.
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn);
  EXPECT_EQ(rows("SELECT scr_cd_id, scr_ds_script FROM sistema_script ORDER BY scr_cd_id"),
            (Rows{ { "0", "CREATE TABLE runner_debug (a int)" },
                   { "1", "" },
                   { "2", "DROP TABLE runner_debug" } }));
}

TEST_F(ScriptRunnerTest, ConsistencyCheckOfThePointOfSaleProgram)
{
  // The point-of-sale program's company table, apart from the station's.
  conn.exec("CREATE SCHEMA IF NOT EXISTS pdv_check");
  conn.exec("CREATE TABLE pdv_check.empresa (versao_brantixpdv varchar(20))");
  conn.exec("INSERT INTO pdv_check.empresa VALUES ('26.04.1.0')");
  // Unqualified names are now looked up in pdv_check first, so empresa means the table just made.
  // The setting ends with this test's connection.
  conn.exec("SET search_path = pdv_check, public");

  const std::vector<std::string> lista = { "SELECT 0", "SELECT 1", "SELECT 2", "SELECT 3" };
  // Differs from lista only at position 1, which leaves an outdated text in the registry for the
  // check to find.
  const std::vector<std::string> ate3 = { "SELECT 0", "SELECT 'old one'", "SELECT 2", "SELECT 3" };
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &ate3);
  // Together with the outdated text this sets up three cases: 1 has another text, 2 has no row,
  // and 3 has a row without the origin mark. Id 0 is left consistent as a control.
  conn.exec("DELETE FROM sistema_script WHERE scr_cd_id = 2");
  conn.exec("UPDATE sistema_script SET scr_bl_origem_pdv = NULL WHERE scr_cd_id = 3");
  conn.exec("UPDATE sistema_script SET scr_ts_falha = '2020-01-01', scr_ds_falha = 'old' "
            "WHERE scr_cd_id = 1");
  std::filesystem::remove_all(root.file("LOG"));

  TSistemaScriptBusiness runner(conn, &lista);
  // Any other program sends no query at all (this one would fail: no column).
  runner.VerificaInconsistencias("Zelvaromovipagintegracao");
  EXPECT_TRUE(logMessages(root).empty());

  runner.VerificaInconsistencias("BrantixPDV");
  // Id 1 is run again in its own row, so its count goes from 1 to 2. The unmarked row of id 3
  // counts as not found, so a second row is added beside it. Id 0 causes no line.
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "Script - VerificaInconsistencias - INICIO",
                                       "Script inconsistente: 1 - SELECT 1",
                                       "Script executado: 1",
                                       "Script inconsistente (nao encontrado): 2 - SELECT 2",
                                       "Script executado: 2",
                                       "Script inconsistente (nao encontrado): 3 - SELECT 3",
                                       "Script executado: 3",
                                       "Script - VerificaInconsistencias - FIM" }));
  // Updated in place, counted, and the earlier failure kept; new rows for the others.
  EXPECT_EQ(rows("SELECT scr_cd_id, scr_ds_script, scr_cd_execucoes, "
                 "coalesce(scr_ds_falha, ''), (scr_ts_atualizacao IS NOT NULL)::text, "
                 "coalesce(scr_bl_origem_pdv::text, '<null>') "
                 "FROM sistema_script ORDER BY scr_cd_id, scr_cd_registro"),
            (Rows{ { "0", "SELECT 0", "1", "", "false", "true" },
                   { "1", "SELECT 1", "2", "old", "true", "true" },
                   { "2", "SELECT 2", "1", "", "false", "true" },
                   { "3", "SELECT 3", "1", "", "false", "<null>" },
                   { "3", "SELECT 3", "1", "", "false", "true" } }));

  // From 26.04.1.1 on (compared as text) nothing is checked.
  for (const char* versao : { "26.04.1.1", "3.0", "" }) {
    conn.exec(std::string("UPDATE pdv_check.empresa SET versao_brantixpdv = '") + versao + "'");
    std::filesystem::remove_all(root.file("LOG"));
    // The check above restored this row. Removing it leaves a real inconsistency, so an empty log
    // means the check was skipped, not that there was nothing to find.
    conn.exec("DELETE FROM sistema_script WHERE scr_cd_id = 2");
    runner.VerificaInconsistencias("BrantixPDV");
    EXPECT_TRUE(logMessages(root).empty()) << versao;
  }
  conn.exec("DROP SCHEMA pdv_check CASCADE");
}

TEST(CarregaScriptsSistema, AppendsTheCurrentListWithoutClearing)
{
  // Left unconnected on purpose of the test: loading the list must work without a usable
  // connection.
  plat::PgConnection semUso;
  std::vector<std::string> lista = { "already there" };
  CarregaScriptsSistema(semUso, lista);
  const auto atual = ListaScriptsSistema();
  // The one extra element is the entry already present, so current entry i sits at index i + 1.
  ASSERT_EQ(lista.size(), atual.size() + 1);
  EXPECT_EQ(lista.front(), "already there");
  for (std::size_t i = 0; i < atual.size(); ++i) {
    EXPECT_EQ(lista[i + 1], atual[i]) << i;
  }
}

/// The current list on a database of its own (it changes many tables).
class CurrentListTest : public ScriptRunnerTest
{
protected:
  // Hides the base version, so only the database differs; SetUp and the tear-down are inherited
  // and work on the same s_db.
  static void SetUpTestSuite()
  {
    s_db = std::make_unique<testsupport::PgTestDatabase>("scripts_current");
  }
};

TEST_F(CurrentListTest, FreshDatabaseAttemptsEveryEntryOnceAndThenNothing)
{
  // With no list argument and no DEBUG the runner takes the current list.
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn);

  const auto atual = ListaScriptsSistema();
  // Comparing the two null checks with <> is true only when exactly one timestamp is set, so an
  // entry may succeed or fail but not both.
  const auto stored = rows("SELECT scr_cd_id, scr_ds_script, scr_cd_execucoes, "
                           "scr_bl_origem_pdv::text, "
                           "((scr_ts_execucao IS NULL) <> (scr_ts_falha IS NULL))::text "
                           "FROM sistema_script ORDER BY scr_cd_registro");
  ASSERT_EQ(stored.size(), atual.size());
  for (std::size_t i = 0; i < atual.size(); ++i) {
    EXPECT_EQ(
      stored[i],
      (std::vector<std::string>{ std::to_string(i), std::string(atual[i]), "1", "true", "true" }))
      << i;
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script_historico"), std::to_string(atual.size()));
  const auto m = logMessages(root);
  ASSERT_EQ(m.size(), atual.size() + 1);
  EXPECT_EQ(m.front(), "--> AtualizaEstruturaBanco");
  for (std::size_t i = 0; i < atual.size(); ++i) {
    const std::string id = std::to_string(i);
    // A success must match in full, a failure only by its start. The " - " after the id keeps id 1
    // from matching the line of id 10.
    EXPECT_TRUE(m[i + 1] == "Script executado: " + id ||
                m[i + 1].rfind("Script NAO executado: " + id + " - ", 0) == 0)
      << m[i + 1];
  }
  // A disabled entry never runs.
  EXPECT_EQ(
    rows(
      "SELECT (scr_ts_falha IS NOT NULL)::text FROM sistema_script WHERE scr_cd_id IN (94, 152)"),
    (Rows{ { "true" }, { "true" } }));

  std::filesystem::remove_all(root.file("LOG"));
  // The highest id is now the list size minus one, so no position is left to run and failed
  // entries are not tried again.
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn);
  EXPECT_EQ(logMessages(root), (std::vector<std::string>{ "--> AtualizaEstruturaBanco" }));
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script"), std::to_string(atual.size()));
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script_historico"), std::to_string(atual.size()));
}

} // namespace
