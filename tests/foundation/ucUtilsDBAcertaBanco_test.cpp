/*
 * Runs the program's database repair against real PostgreSQL databases and checks its result
 * object, its log lines and what it leaves in the tables. The repair walks a services list and a
 * point-of-sale list of SQL texts, keeps a counter for each in the empresa row, then hands over to
 * a versioned runner that records its entries in sistema_script; the time zone, the sequences and
 * stale pre-sales are handled beside them. The large fixture shares one database between its
 * tests, so its SetUp puts back what they change. A smaller fixture uses a database with an empty
 * public schema, and plain tests check the type-change and empty-script rules without a database.
 */
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucSistemaScriptBusiness.h"
#include "foundation/ucUtilsDB.h"
#include "platform/CommandLine.h"
#include "platform/PgConnection.h"
#include "support/LogMessages.h"
#include "support/PgRows.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using testsupport::logMessages;
using testsupport::logMessagesStartingWith;
using testsupport::Rows;

namespace {

using Lista = std::vector<std::string_view>;

/// The objects the steps around the lists read, on top of the station template
/// (whose company row carries both counters; the sales and their sequence come
/// with the catalogue's tables).
constexpr const char* kObjetosDasSequencias = R"sql(
CREATE TABLE IF NOT EXISTS pedido (codi varchar(8));
CREATE SEQUENCE IF NOT EXISTS pedido_codi_seq;
CREATE TABLE venda_motorista (vmo_cd_venda_motorista serial PRIMARY KEY);
CREATE TABLE sat_equipamento (sae_cd_sat_equipamento serial PRIMARY KEY);
CREATE TABLE descontinuidade_encerrante (id_descontinuidade serial PRIMARY KEY);
CREATE SCHEMA movimento;
CREATE TABLE movimento.prevenda (pve_cd_venda integer PRIMARY KEY, pve_dt_venda date,
                                 pve_fl_situacao char(1));
CREATE TABLE movimento.prevenda_item (pvi_cd_venda integer, pvi_cd_item integer,
                                      pvi_fl_situacao char(1));
)sql";

// The tests prepare and inspect the database through conn, and many run the repair on it too.
// Tests that kill, lock or restrict a session open another one through connect(), so that conn
// stays usable for the checks afterwards.
class AcertaBancoTest : public testing::Test
{
protected:
  // Runs once for the suite. The objects are created without IF NOT EXISTS in several places, so
  // the script can be applied to a given database a single time; SetUp then empties the tables
  // instead of creating them again.
  static void SetUpTestSuite()
  {
    s_db = std::make_unique<testsupport::PgTestDatabase>("acertabanco");
    s_db->exec(kObjetosDasSequencias);
  }
  static void TearDownTestSuite() { s_db.reset(); }

  // Brings the shared database back to one known state: no sistema_script, counters at null and 0,
  // empty tables, sequences at their start, no database time zone and no log. A test that changes
  // something not listed here has to restore it itself. One test also calls this directly between
  // its cases, so it must work when repeated within a test.
  void SetUp() override
  {
    FinalizaLogRapido();
    LogRapidoAtivo = false;
    plat::setArguments({});
    // The globals belong to the process and outlive a test, so they are set up by the first test
    // that finds them missing.
    if (!Aplicacao) {
      InicializaVariaveis();
    }
    // Assigning a fresh connection gives the test a new session, so temporary tables and SET
    // values of an earlier session do not reach it.
    conn = connect();
    // A sistema_script left behind would make the next run take the database as already handed
    // over to the versioned runner and skip both lists.
    conn.exec("DROP TABLE IF EXISTS sistema_script, sistema_script_historico, ab_t");
    conn.exec("DROP SEQUENCE IF EXISTS ab_seq");
    // One test turns this column into varchar or bigint. USING NULL makes the way back independent
    // of the stored value, which PostgreSQL would otherwise have to convert to integer.
    conn.exec("ALTER TABLE empresa ALTER COLUMN idscriptservicos TYPE integer USING NULL");
    // Puts back the column that the test of the unwritable counter drops. It has to come before
    // the UPDATE below, which names it.
    conn.exec("ALTER TABLE empresa ADD COLUMN IF NOT EXISTS idscriptpdv integer");
    conn.exec("UPDATE empresa SET idscriptservicos = NULL, idscriptpdv = 0, "
              "unn_cd_pre_venda_dias_aberta = 0");
    // Covers a test that stopped before removing its own trigger; with the trigger in place no
    // pre-sale could be updated.
    conn.exec("DROP TRIGGER IF EXISTS prevenda_recusa ON movimento.prevenda");
    // RESTART IDENTITY resets the sequences owned by serial columns, so the first value drawn in a
    // test is 1 again.
    conn.exec("TRUNCATE pedido, venda_motorista, sat_equipamento, descontinuidade_encerrante, "
              "movimento.prevenda, movimento.prevenda_item RESTART IDENTITY");
    // pedido_codi_seq was created on its own and no column owns it, so the TRUNCATE above does not
    // reset it.
    conn.exec("ALTER SEQUENCE pedido_codi_seq RESTART");
    // A database setting reaches sessions opened later, not the one that changes it. The tests
    // therefore read the setting from the catalogue instead of asking their own session for its
    // time zone.
    conn.exec("ALTER DATABASE " + conn.quoteIdentifier(s_db->name()) + " RESET timezone");
    std::filesystem::remove_all(root.file("LOG"));
  }

  void TearDown() override { plat::setArguments({}); }

  static plat::PgConnection connect() { return s_db->connect("test_foundation"); }

  Rows rows(const std::string& sql) { return testsupport::rows(conn, sql); }
  std::string scalar(const std::string& sql) { return testsupport::scalar(conn, sql); }

  // Gives both counters as one text, services first, such as "4/3". concat_ws leaves out null
  // arguments, so the services counter is spelled out as 'null'; without that "null/0" would
  // shrink to "0". The query expects a single row in empresa.
  std::string contadores()
  {
    return scalar(
      "SELECT concat_ws('/', coalesce(idscriptservicos::text, 'null'), idscriptpdv) FROM empresa");
  }

  /// The time zone the database gives new sessions; "" when none is set.
  std::string fusoDoBanco()
  {
    // setrole = 0 picks the setting made for the database as a whole and not for one role. The
    // outer coalesce is needed because the subquery gives null when the database has no settings
    // row.
    return scalar("SELECT coalesce((SELECT array_to_string(setconfig, ',') FROM "
                  "pg_db_role_setting WHERE setrole = 0 AND setdatabase = (SELECT oid FROM "
                  "pg_database WHERE datname = current_database())), '')");
  }

  // Called between two runs of one test so that the log checks after it see the lines of the
  // second run alone.
  void limpaLog() { std::filesystem::remove_all(root.file("LOG")); }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  // The log files of the test are written below this root, which is where logMessages reads them.
  testsupport::ScopedRoot root;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> AcertaBancoTest::s_db;

// Fills the three lists and leaves the other fields at their defaults. The test that plays the
// point-of-sale program sets tituloAplicacao on the result itself.
ScriptsLegados scripts(const Lista& servicos, const Lista& pdv, const Lista& sistema)
{
  ScriptsLegados s;
  s.servicos = servicos;
  s.pdv = pdv;
  s.sistema = sistema;
  return s;
}

// ---------------------------------------------------------------------------

TEST_F(AcertaBancoTest, AppliesBothListsThenTheVersionedRunner)
{
  // Positions count from 0: entries 1 and 2 fail, yet the list goes on and entry 3 still creates
  // the sequence that the other list uses. A failed entry is passed over for good, since the
  // counter moves beyond it.
  const Lista servicos = {
    "CREATE TABLE ab_t (a int)",
    "CREATE TABLE ab_t (a int)", // exists: fails, is counted
    "----",                      // no statement: fails without reaching the server
    "CREATE SEQUENCE ab_seq",
  };
  const Lista pdv = {
    "INSERT INTO ab_t VALUES (2)",
    " ",
    "SELECT setval('ab_seq', 7)", // returns a row: runs once and counts as done
  };
  // This list runs twice in one call: first as the tail of the PDV list, then through the
  // versioned runner. The column can be added once, so the second pass has to fail.
  const Lista sistema = { "ALTER TABLE ab_t ADD COLUMN b int" };
  const auto s = scripts(servicos, pdv, sistema);

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, s);

  EXPECT_EQ(r.servicos.fim, FimListaLegada::Completa);
  // Failures are reported by position in the list, while executadas counts attempts, failed ones
  // included. That is why four executed entries and two failures stand side by side.
  EXPECT_EQ(r.servicos.falhas, (std::vector<int>{ 1, 2 }));
  EXPECT_EQ(r.servicos.executadas, 4);
  EXPECT_EQ(r.servicos.contadorFinal, 4);
  EXPECT_EQ(r.pdv.fim, FimListaLegada::Completa);
  // Three PDV entries plus the one entry of the system list, which is appended to them; the PDV
  // counter therefore ends at 4 and not at 3.
  EXPECT_EQ(r.pdv.quantidade, 4);
  EXPECT_EQ(r.pdv.falhas, (std::vector<int>{ 1 }));
  EXPECT_TRUE(r.scriptsSistemaExecutados);
  EXPECT_TRUE(r.erros.empty());
  // A run is complete when it reached the end of its lists and steps. Entries that the server
  // refused do not change that, as the three failures above show.
  EXPECT_TRUE(r.Completo());

  EXPECT_EQ(contadores(), "4/4");
  EXPECT_EQ(scalar("SELECT last_value FROM ab_seq"), "7");
  // The row was inserted while the table had one column; b was added after it and is null there.
  EXPECT_EQ(rows("SELECT a, b FROM ab_t"), (Rows{ { "2", "<null>" } }));
  // The versioned runner applied the current list once more and took the
  // database over: its addition failed there, as the column was there.
  EXPECT_EQ(rows("SELECT scr_cd_id, scr_bl_origem_pdv::text, scr_ds_falha FROM sistema_script"),
            (Rows{ { "0", "true", "column \"b\" of relation \"ab_t\" already exists" } }));
  EXPECT_EQ(fusoDoBanco(), "TimeZone=" + GetFusoHorarioGMT());

  // The two lists log differently. A services entry appears when it fails, while a PDV entry is
  // written before it runs; the blank PDV entry shows its failure line alone. Of the PDV counter
  // updates the last one is logged. The order of the lines also proves that the runner starts
  // after both lists.
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{
              "Script nao executado: CREATE TABLE ab_t (a int) ### VALIDACAO: relation \"ab_t\" "
              "already exists",
              "Script nao executado: ---- ### VALIDACAO: Script vazio: nada a executar",
              "INSERT INTO ab_t VALUES (2)",
              "Script nao executado:   ### VALIDACAO: Script vazio: nada a executar",
              "SELECT setval('ab_seq', 7)",
              "ALTER TABLE ab_t ADD COLUMN b int",
              "UPDATE EMPRESA SET IDSCRIPTPDV = 4",
              "--> AtualizaEstruturaBanco",
              "Script NAO executado: 0 - ALTER TABLE ab_t ADD COLUMN b int ### VALIDACAO: column "
              "\"b\" of relation \"ab_t\" already exists",
              "UtilsDB.AcertaBanco - servicos: completa, posicao 4 de 4 (4 executados, 2 com "
              "falha); pdv: completa, posicao 4 de 4 (4 executados, 1 com falha); scripts de "
              "sistema executados; 0 erro(s)",
            }));

  // The database is taken over: a second run sends no entry and writes no counter.
  limpaLog();
  // Same lists, same session. The first run left rows in sistema_script, and that is what turns
  // both lists off now, not the counters, although these stand at the end as well.
  const ResultadoAcertaBanco segunda = UtilsDB::AcertaBanco(conn, s);
  EXPECT_EQ(segunda.servicos.fim, FimListaLegada::Assumida);
  EXPECT_EQ(segunda.pdv.fim, FimListaLegada::Assumida);
  EXPECT_EQ(segunda.servicos.executadas + segunda.pdv.executadas, 0);
  EXPECT_TRUE(segunda.Completo());
  EXPECT_EQ(contadores(), "4/4");
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{
              "--> AtualizaEstruturaBanco",
              "UtilsDB.AcertaBanco - servicos: banco assumido pelos scripts de sistema, posicao 4 "
              "de 4 (0 executados, 0 com falha); pdv: banco assumido pelos scripts de sistema, "
              "posicao 4 de 4 (0 executados, 0 com falha); scripts de sistema executados; 0 "
              "erro(s)",
            }));
}

// The entries copy the counter into ab_t while they run, so the table shows when each update was
// written. Were the counter saved once at the end, the rows would repeat the starting value.
TEST_F(AcertaBancoTest, WritesProgressAfterEveryEntryAndResumesFromTheCounter)
{
  // Each entry records the counter it finds: the position it runs at.
  const Lista servicos = {
    "CREATE TABLE ab_t (a int)",
    "INSERT INTO ab_t SELECT idscriptservicos FROM empresa",
    "INSERT INTO ab_t SELECT idscriptservicos FROM empresa",
    "INSERT INTO ab_t SELECT 100 + idscriptservicos FROM empresa",
  };
  const Lista pdv = {
    "INSERT INTO ab_t SELECT 200 + idscriptpdv FROM empresa",
    "INSERT INTO ab_t SELECT 200 + idscriptpdv FROM empresa",
  };
  const Lista sistema = { "INSERT INTO ab_t SELECT 300 + idscriptpdv FROM empresa" };
  // Entry 0 would create this table, but the run starts at position 2, so the test has to supply
  // it.
  conn.exec("CREATE TABLE ab_t (a int)");
  // The services run begins at position 2 and executes entries 2 and 3, which store 2 and 103.
  conn.exec("UPDATE empresa SET idscriptservicos = 2, idscriptpdv = -1"); // read as 1

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, scripts(servicos, pdv, sistema));

  EXPECT_EQ(r.servicos.contadorInicial, 2);
  EXPECT_EQ(r.servicos.executadas, 2);
  // With -1 read as 1 the first PDV entry is skipped. The second finds -1 still in the table and
  // stores 200 - 1 = 199. Afterwards the counter is 2, so the appended system entry stores 302,
  // and the runner, which comes after the last update to 3, stores 303.
  EXPECT_EQ(r.pdv.contadorInicial, 1);
  EXPECT_EQ(r.pdv.executadas, 2);
  EXPECT_TRUE(r.Completo());
  EXPECT_EQ(rows("SELECT a FROM ab_t ORDER BY a"),
            (Rows{ { "2" }, { "103" }, { "199" }, { "302" }, { "303" } }))
    << "the PDV counter -1 reads as 1; the versioned runner applies the current list again";
  EXPECT_EQ(contadores(), "4/3");
}

// Several programs may share a database, so a counter beyond the end of a list is a normal state.
// Lowering it to the list's length would make another program run its later entries a second time.
TEST_F(AcertaBancoTest, CountersAheadOfTheirListsStayAndRunNothing)
{
  // A newer program of the family went further than these lists.
  conn.exec("UPDATE empresa SET idscriptservicos = 300, idscriptpdv = 2100");
  const Lista servicos = { "CREATE TABLE ab_t (a int)" };
  const Lista pdv = { "CREATE TABLE ab_t (a int)" };
  const Lista sistema = { "CREATE SEQUENCE ab_seq" };

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, scripts(servicos, pdv, sistema));

  // Being ahead counts as a finished list: nothing runs, the result is complete and the steps that
  // follow are not held back.
  EXPECT_EQ(r.servicos.fim, FimListaLegada::Adiante);
  EXPECT_EQ(r.pdv.fim, FimListaLegada::Adiante);
  EXPECT_EQ(r.servicos.executadas + r.pdv.executadas, 0);
  EXPECT_TRUE(r.Completo());
  EXPECT_EQ(contadores(), "300/2100");
  EXPECT_EQ(scalar("SELECT count(*) FROM pg_class WHERE relname = 'ab_t'"), "0");
  // The time zone and the versioned runner still run.
  EXPECT_EQ(fusoDoBanco(), "TimeZone=" + GetFusoHorarioGMT());
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script"), "1");
}

TEST_F(AcertaBancoTest, AServicesCounterBelowZeroStartsAtTheFirstEntry)
{
  conn.exec("UPDATE empresa SET idscriptservicos = -3");
  const Lista servicos = { "CREATE TABLE ab_t (a int)", "INSERT INTO ab_t VALUES (1)" };
  const Lista nada;

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, scripts(servicos, nada, nada));

  EXPECT_TRUE(r.Completo()) << r.Resumo();
  // The services counter is reported as it was read, -3, though the run begins at position 0. The
  // PDV counter differs here: its -1 is reported as the 1 it is read as. The first update then
  // writes 1, so the negative value is gone after one entry.
  EXPECT_EQ(r.servicos.contadorInicial, -3);
  EXPECT_EQ(r.servicos.executadas, 2);
  EXPECT_EQ(scalar("SELECT count(*) FROM ab_t"), "1");
  // The PDV and system lists are empty, so the PDV counter keeps its 0.
  EXPECT_EQ(contadores(), "2/0");
}

TEST_F(AcertaBancoTest, ATakenOverDatabaseSkipsTheListsButNotTheSequences)
{
  const Lista nada;
  const Lista registro = { "SELECT 'registered by the versioned runner'" };
  const std::vector<std::string> anterior = { "SELECT 1" };
  // Running the versioned runner by hand creates sistema_script and so puts the database in the
  // taken-over state without the legacy lists having run. This is why the counters stay at
  // "null/0" below.
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conn, &anterior);
  // Ids given by hand do not move the serial's sequence, which still stands at its start. The
  // repair has to lift it to 40, or later inserts would draw ids that exist.
  conn.exec("INSERT INTO venda_motorista VALUES (1), (2), (40)");
  limpaLog();
  const Lista servicos = { "CREATE TABLE ab_t (a int)" };
  const Lista pdv = { "CREATE SEQUENCE ab_seq" };

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, scripts(servicos, pdv, registro));

  EXPECT_EQ(r.servicos.fim, FimListaLegada::Assumida);
  EXPECT_EQ(r.pdv.fim, FimListaLegada::Assumida);
  // Taking over turns off the two lists, not the runner; it is called on this run as well.
  EXPECT_TRUE(r.scriptsSistemaExecutados);
  EXPECT_EQ(contadores(), "null/0");
  EXPECT_EQ(fusoDoBanco(), "") << "the time zone is left alone";
  EXPECT_EQ(scalar("SELECT count(*) FROM pg_class WHERE relname IN ('ab_t', 'ab_seq')"), "0");
  EXPECT_EQ(scalar("SELECT last_value FROM venda_motorista_vmo_cd_venda_motorista_seq"), "40");

  // The point-of-sale program still applies the PDV list there.
  ScriptsLegados pontoDeVenda = scripts(servicos, pdv, nada);
  // The application title decides whether the PDV list is still applied to a taken-over database.
  // The services list stays off whatever the title, so ab_seq appears and ab_t does not.
  pontoDeVenda.tituloAplicacao = "BrantixPDV";
  const ResultadoAcertaBanco p = UtilsDB::AcertaBanco(conn, pontoDeVenda);
  EXPECT_EQ(p.servicos.fim, FimListaLegada::Assumida);
  EXPECT_EQ(p.pdv.fim, FimListaLegada::Completa);
  EXPECT_EQ(contadores(), "null/1");
  // pg_class holds tables and sequences alike; the one match is the sequence from the PDV list.
  EXPECT_EQ(scalar("SELECT count(*) FROM pg_class WHERE relname IN ('ab_t', 'ab_seq')"), "1");
}

TEST_F(AcertaBancoTest, ALostConnectionEndsTheRunWithOneErrorLine)
{
  // The second entry ends its own session on the server. The statement was sent, but no answer
  // comes back, so the program cannot know whether it took effect.
  const Lista servicos = {
    "CREATE TABLE ab_t (a int)",
    "SELECT pg_terminate_backend(pg_backend_pid())",
    "INSERT INTO ab_t VALUES (1)",
  };
  const Lista pdv = { "INSERT INTO ab_t VALUES (2)" };
  const Lista nada;
  const auto s = scripts(servicos, pdv, nada);
  // The run gets a session of its own because it is about to be killed; conn must survive to read
  // the counters.
  plat::PgConnection sessao = connect();

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(sessao, s);

  EXPECT_TRUE(r.conexaoPerdida);
  EXPECT_EQ(r.servicos.fim, FimListaLegada::ConexaoPerdida);
  EXPECT_EQ(r.pdv.fim, FimListaLegada::NaoIniciada);
  EXPECT_FALSE(r.Completo());
  // Two entries were sent and one was confirmed, so executadas is 2 and the counter is 1. Leaving
  // the counter at the entry in flight means that entry is tried again, not lost.
  EXPECT_EQ(contadores(), "1/0") << "the entry in flight is not counted";
  EXPECT_EQ(scalar("SELECT count(*) FROM ab_t"), "0");
  const auto m = logMessages(root);
  // One error line and one summary. The later steps need the connection too and must not add an
  // error line each once it is gone.
  ASSERT_EQ(m.size(), 2u);
  // rfind with start 0 tests for a prefix. The rest of the line is the text of the connection
  // error and is left unchecked.
  EXPECT_EQ(m[0].rfind("ERRO->UtilsDB.AcertaBanco - ERRO - conexao perdida: ", 0), 0u) << m[0];
  EXPECT_EQ(m[1].rfind("UtilsDB.AcertaBanco - servicos: interrompida: conexao perdida, posicao 1 "
                       "de 3 (2 executados, 0 com falha); pdv: nao iniciada",
                       0),
            0u)
    << m[1];

  // A later run resumes at the entry in flight.
  plat::PgConnection outra = connect();
  // Keeps the length and the positions of the list and replaces the entry that kills the session,
  // which would otherwise end this run in the same way.
  const Lista corrigida = { servicos[0], "SELECT 1", servicos[2] };
  const ResultadoAcertaBanco depois = UtilsDB::AcertaBanco(outra, scripts(corrigida, pdv, nada));
  EXPECT_EQ(depois.servicos.contadorInicial, 1);
  EXPECT_TRUE(depois.Completo());
  // Entry 0 is not run again, so the table made before the loss is still there and receives one
  // row from each list.
  EXPECT_EQ(rows("SELECT a FROM ab_t ORDER BY a"), (Rows{ { "1" }, { "2" } }));
  EXPECT_EQ(contadores(), "3/1");
}

TEST_F(AcertaBancoTest, ACounterThatCannotBeWrittenStopsItsList)
{
  const Lista servicos = { "CREATE TABLE ab_t (a int)", "INSERT INTO ab_t VALUES (1)" };
  const Lista pdv = { "INSERT INTO ab_t VALUES (2)" };
  const Lista sistema = { "INSERT INTO ab_t VALUES (3)" };
  const auto s = scripts(servicos, pdv, sistema);

  // A read-only session: nothing can be written, each step says so once.
  plat::PgConnection leitura = connect();
  // Applies to the transactions started after it in this session, which makes the server refuse
  // the list entry and the counter update alike.
  leitura.exec("SET default_transaction_read_only = on");
  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(leitura, s);
  EXPECT_EQ(r.servicos.fim, FimListaLegada::ContadorNaoGravado);
  // The entry fails and would simply be passed over, but the counter cannot be written either.
  // Going on would run entries whose progress is not recorded, so the list stops after this one
  // and neither the PDV list nor the runner starts.
  EXPECT_EQ(r.servicos.executadas, 1);
  EXPECT_EQ(r.pdv.fim, FimListaLegada::NaoIniciada);
  EXPECT_FALSE(r.scriptsSistemaExecutados);
  EXPECT_FALSE(r.Completo());
  EXPECT_EQ(contadores(), "null/0");
  const auto erros = logMessagesStartingWith(root, "ERRO->UtilsDB.AcertaBanco - ERRO - ");
  EXPECT_EQ(erros.size(), r.erros.size());
  // The steps outside the lists go on after the stop, so each of them reports its own refusal
  // once.
  EXPECT_EQ(r.erros.size(), 6u) << "counter, time zone and four sequences";
  EXPECT_EQ(erros.at(0),
            "ERRO->UtilsDB.AcertaBanco - ERRO - UPDATE EMPRESA SET IDSCRIPTSERVICOS =1: cannot "
            "execute UPDATE in a read-only transaction");
  // At most one line for the failed entry, the six errors and the summary: 1 + 6 + 1 = 8.
  EXPECT_LE(logMessages(root).size(), 8u);

  // Once the session may write, the run picks up where it stood.
  const ResultadoAcertaBanco depois = UtilsDB::AcertaBanco(conn, s);
  EXPECT_TRUE(depois.Completo()) << depois.Resumo();
  // The 3 appears twice because the system entry runs at the end of the PDV list and again in the
  // versioned runner.
  EXPECT_EQ(rows("SELECT a FROM ab_t ORDER BY a"), (Rows{ { "1" }, { "2" }, { "3" }, { "3" } }));

  // Without IDSCRIPTPDV the PDV list stops after its first entry, the versioned
  // runner does not take the database over, and the sequences still run.
  conn.exec("DROP TABLE sistema_script, sistema_script_historico");
  conn.exec("ALTER TABLE empresa DROP COLUMN idscriptpdv");
  conn.exec("INSERT INTO venda_motorista VALUES (9)");
  limpaLog();
  const ResultadoAcertaBanco semColuna = UtilsDB::AcertaBanco(conn, s);
  // The services counter is already 2, the length of its list, so there is nothing left to run;
  // this is reported apart from a list finished in this run.
  EXPECT_EQ(semColuna.servicos.fim, FimListaLegada::EmDia);
  EXPECT_EQ(semColuna.pdv.fim, FimListaLegada::ContadorNaoGravado);
  // A missing PDV column does not stop the list from starting, and its first entry runs. The stop
  // comes with the update after it, which is the one error line expected below.
  EXPECT_EQ(semColuna.pdv.executadas, 1);
  EXPECT_FALSE(semColuna.scriptsSistemaExecutados);
  EXPECT_EQ(scalar("SELECT count(*) FROM pg_class WHERE relname = 'sistema_script'"), "0");
  EXPECT_EQ(scalar("SELECT last_value FROM venda_motorista_vmo_cd_venda_motorista_seq"), "9");
  EXPECT_EQ(logMessagesStartingWith(root, "ERRO->"),
            (std::vector<std::string>{ "ERRO->UtilsDB.AcertaBanco - ERRO - UPDATE EMPRESA SET "
                                       "IDSCRIPTPDV = 1: column \"idscriptpdv\" of relation "
                                       "\"empresa\" does not exist" }));
}

// Not knowing the state is treated differently from having none. A null counter means a fresh
// start, but a counter or marker that cannot be read must stop the lists, since running them from
// the top could repeat work already done.
TEST_F(AcertaBancoTest, AnUnreadableStateSkipsTheListsWithAnErrorLine)
{
  const Lista servicos = { "CREATE TABLE ab_t (a int)" };
  const Lista pdv = { "CREATE SEQUENCE ab_seq" };
  const Lista sistema;
  const auto s = scripts(servicos, pdv, sistema);
  // Checks both names at once: neither the table from the services list nor the sequence from the
  // PDV list may exist.
  const auto nadaCriado = [this] {
    return scalar("SELECT count(*) FROM pg_class WHERE relname IN ('ab_t', 'ab_seq')") == "0";
  };

  // preparo puts the database in an unreadable state; erro is the exact reason expected in the
  // result and, behind the error prefix, in the log.
  struct Caso
  {
    const char* preparo;
    const char* erro;
  };
  // The cases are a counter of the wrong type, a counter that is a number but too large, since
  // 5000000000 exceeds the 2147483647 of a 32-bit integer, and a marker table whose flag is no
  // boolean.
  const Caso casos[] = {
    { "ALTER TABLE empresa ALTER COLUMN idscriptservicos TYPE varchar(10) USING 'dez'",
      "leitura de IDSCRIPTSERVICOS: COALESCE types character varying and integer cannot be "
      "matched" },
    { "ALTER TABLE empresa ALTER COLUMN idscriptservicos TYPE bigint USING 5000000000",
      "leitura de IDSCRIPTSERVICOS: valor fora da faixa de um inteiro: 5000000000" },
    { "CREATE TABLE sistema_script (scr_cd_id int, scr_bl_origem_pdv text)",
      "leitura de sistema_script: argument of WHERE must be type boolean, not type text" },
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.preparo);
    // Undoes the change of the previous case and empties the log, so that one error line is
    // expected for each case.
    SetUp();
    conn.exec(caso.preparo);
    const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, s);
    EXPECT_EQ(r.servicos.fim, FimListaLegada::LeituraFalhou);
    EXPECT_EQ(r.servicos.motivo, caso.erro);
    EXPECT_EQ(r.pdv.fim, FimListaLegada::NaoIniciada);
    EXPECT_FALSE(r.scriptsSistemaExecutados);
    EXPECT_EQ(r.erros, (std::vector<std::string>{ caso.erro }));
    EXPECT_EQ(
      logMessagesStartingWith(root, "ERRO->"),
      (std::vector<std::string>{ std::string("ERRO->UtilsDB.AcertaBanco - ERRO - ") + caso.erro }));
    EXPECT_TRUE(nadaCriado());
  }
}

TEST_F(AcertaBancoTest, ACounterLockedByAnotherSessionIsNoReading)
{
  // Another program holds the company table; this session gives up waiting for it.
  plat::PgConnection outra = connect();
  outra.begin();
  // ACCESS EXCLUSIVE blocks plain SELECTs too, so even reading the counter has to wait. The lock
  // lasts until outra ends its transaction.
  outra.exec("LOCK TABLE empresa IN ACCESS EXCLUSIVE MODE");
  plat::PgConnection sessao = connect();
  // Without a limit the run would wait for a lock that this same thread releases only after the
  // run returns, and the test would hang.
  sessao.exec("SET lock_timeout = '200ms'");
  const Lista servicos = { "CREATE TABLE ab_t (a int)" };
  const Lista nada;

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(sessao, scripts(servicos, nada, nada));
  // Releases the table before the checks, so that later statements on empresa do not wait.
  outra.rollback();

  EXPECT_EQ(r.servicos.fim, FimListaLegada::LeituraFalhou);
  EXPECT_EQ(r.servicos.motivo.rfind("leitura de IDSCRIPTSERVICOS: canceling statement due to lock "
                                    "timeout",
                                    0),
            0u)
    << r.servicos.motivo;
  EXPECT_EQ(r.pdv.fim, FimListaLegada::NaoIniciada);
  EXPECT_EQ(scalar("SELECT count(*) FROM pg_class WHERE relname = 'ab_t'"), "0");
  // The company table is read by the pre-sale step too, which fails the same way.
  EXPECT_LE(logMessagesStartingWith(root, "ERRO->").size(), 3u);
}

TEST_F(AcertaBancoTest, WithoutACompanyRowTheProgressHasNowhereToGo)
{
  // The row lives in a temporary table of conn's session and is lost when that session ends, so it
  // has to be copied back before the test is over. SetUp updates empresa but does not create its
  // row.
  conn.exec("CREATE TEMP TABLE empresa_guardada AS SELECT * FROM empresa");
  conn.exec("DELETE FROM empresa");
  const Lista servicos = { "CREATE TABLE ab_t (a int)", "INSERT INTO ab_t VALUES (1)" };
  const Lista nada;
  const auto s = scripts(servicos, nada, nada);

  // An UPDATE that matches no row is no SQL error, so the missing row has to be noticed by the
  // number of rows changed. The second pass starts at the first entry again: its CREATE TABLE now
  // fails because the table exists, and the list stops at the same place.
  for (int vez = 0; vez < 2; ++vez) {
    const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, s);
    EXPECT_EQ(r.servicos.fim, FimListaLegada::ContadorNaoGravado);
    EXPECT_EQ(r.servicos.motivo, "nenhuma linha em empresa");
    EXPECT_EQ(r.servicos.executadas, 1) << "only the entry in flight";
    EXPECT_EQ(r.pdv.fim, FimListaLegada::NaoIniciada);
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM ab_t"), "0") << "the second entry never ran";
  // The checks above are EXPECTs, which let the test continue after a failure, so this line is
  // reached and the following tests find their company row. An ASSERT up there could skip it.
  conn.exec("INSERT INTO empresa SELECT * FROM empresa_guardada");
}

TEST_F(AcertaBancoTest, EachSequenceStepRunsOnItsOwn)
{
  // An order number that is no number breaks the order check only.
  conn.exec("INSERT INTO pedido VALUES ('0000001X')");
  conn.exec("INSERT INTO venda_motorista VALUES (7)");
  // The sequence is at 2 and the highest id is 7, so the step after the broken one has something
  // to do. Its result shows that the failed statement left the session usable.
  conn.exec("SELECT setval('venda_motorista_vmo_cd_venda_motorista_seq', 2)");
  ResultadoAcertaBanco r;
  AcertaSequencias(conn, r);
  EXPECT_EQ(r.erros,
            (std::vector<std::string>{
              "sequencia de pedido: invalid input syntax for type integer: \"0000001X\"" }));
  EXPECT_EQ(scalar("SELECT last_value FROM venda_motorista_vmo_cd_venda_motorista_seq"), "7");
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "ERRO->UtilsDB.AcertaBanco - ERRO - sequencia de pedido: "
                                       "invalid input syntax for type integer: \"0000001X\"" }));
}

TEST_F(AcertaBancoTest, SequencesMoveOnlyUpAndStalePreSalesCloseTogether)
{
  conn.exec("INSERT INTO pedido VALUES ('00000015'), ('00000003')");
  conn.exec("INSERT INTO venda_motorista VALUES (1), (5)");
  // Puts the sequence far ahead of the highest id, 5. The check draws 101, finds it above 5 and
  // sets nothing; moving it back could hand out numbers that were already used.
  conn.exec("SELECT setval('venda_motorista_vmo_cd_venda_motorista_seq', 100)");
  // The sequence is still at its start here, so it has to rise to 30.
  conn.exec("INSERT INTO descontinuidade_encerrante VALUES (30)");
  conn.exec("UPDATE empresa SET unn_cd_pre_venda_dias_aberta = 5");
  // With 5 days allowed, sale 1 at 10 days and sale 2 at exactly 5 days are closed, and sale 3 at
  // 4 days stays open. Sale 4 is closed beforehand and must come out unchanged.
  conn.exec("INSERT INTO movimento.prevenda VALUES "
            "(1, current_date - 10, 'A'), (2, current_date - 5, 'A'), "
            "(3, current_date - 4, 'A'), (4, current_date - 30, 'C')");
  conn.exec("INSERT INTO movimento.prevenda_item VALUES "
            "(1, 1, 'A'), (1, 2, 'A'), (2, 1, 'A'), (3, 1, 'A'), (4, 1, 'C')");
  ResultadoAcertaBanco r;
  AcertaSequencias(conn, r);
  AtualizaScriptsServicos(conn, r, scripts({}, {}, {}));

  EXPECT_TRUE(r.erros.empty());
  // The codes are text padded with zeros; the highest, '00000015', counts as the number 15.
  EXPECT_EQ(scalar("SELECT last_value FROM pedido_codi_seq"), "15");
  EXPECT_EQ(scalar("SELECT last_value FROM venda_motorista_vmo_cd_venda_motorista_seq"), "101")
    << "ahead: not moved back; the check drew one value";
  EXPECT_EQ(scalar("SELECT last_value || is_called::text FROM "
                   "sat_equipamento_sae_cd_sat_equipamento_seq"),
            "1true")
    << "empty table: nothing set; the check drew one value";
  EXPECT_EQ(scalar("SELECT last_value FROM descontinuidade_encerrante_id_descontinuidade_seq"),
            "30");
  EXPECT_EQ(rows("SELECT pve_cd_venda, pve_fl_situacao FROM movimento.prevenda ORDER BY 1"),
            (Rows{ { "1", "C" }, { "2", "C" }, { "3", "A" }, { "4", "C" } }));
  // Items follow their head: both items of sale 1 and the item of sale 2 close with it, while the
  // item of sale 3 stays open.
  EXPECT_EQ(rows("SELECT pvi_cd_venda, pvi_cd_item, pvi_fl_situacao FROM movimento.prevenda_item "
                 "ORDER BY 1, 2"),
            (Rows{ { "1", "1", "C" },
                   { "1", "2", "C" },
                   { "2", "1", "C" },
                   { "3", "1", "A" },
                   { "4", "1", "C" } }));

  // A head that cannot be closed leaves its items open too.
  conn.exec("UPDATE movimento.prevenda SET pve_dt_venda = current_date - 6 WHERE pve_cd_venda = 3");
  conn.exec("CREATE FUNCTION prevenda_recusa() RETURNS trigger AS $$ BEGIN "
            "RAISE EXCEPTION 'pre-venda bloqueada'; END; $$ LANGUAGE plpgsql");
  conn.exec("CREATE TRIGGER prevenda_recusa BEFORE UPDATE ON movimento.prevenda "
            "FOR EACH ROW EXECUTE FUNCTION prevenda_recusa()");
  limpaLog();
  ResultadoAcertaBanco recusada;
  AcertaSequencias(conn, recusada);
  EXPECT_EQ(recusada.erros,
            (std::vector<std::string>{ "pré-vendas abertas: pre-venda bloqueada" }));
  EXPECT_EQ(scalar("SELECT pvi_fl_situacao FROM movimento.prevenda_item WHERE pvi_cd_venda = 3"),
            "A");
  // The head and its items are closed in one transaction. After the failure it must have been
  // ended, or later statements on this connection would be refused.
  EXPECT_EQ(conn.transactionState(), plat::PgTransactionState::Idle);
  // The trigger depends on the function, so it has to go first.
  conn.exec("DROP TRIGGER prevenda_recusa ON movimento.prevenda");
  conn.exec("DROP FUNCTION prevenda_recusa()");

  // With no days set nothing closes.
  conn.exec("UPDATE empresa SET unn_cd_pre_venda_dias_aberta = NULL");
  ResultadoAcertaBanco semDias;
  AcertaSequencias(conn, semDias);
  EXPECT_EQ(scalar("SELECT pve_fl_situacao FROM movimento.prevenda WHERE pve_cd_venda = 3"), "A");
}

// The name holds a space and double quotes, so the ALTER DATABASE statement works if the name is
// quoted and its inner quotes are doubled, and fails if it is pasted in as it is.
TEST_F(AcertaBancoTest, TheTimeZoneGoesToTheDatabaseByItsQuotedName)
{
  const std::string nome = s_db->name() + " \"fuso\"";
  // Clears away a copy left by an interrupted run, which would make the CREATE DATABASE fail.
  conn.exec("DROP DATABASE IF EXISTS " + conn.quoteIdentifier(nome));
  // PostgreSQL refuses to copy a database while other sessions are connected to it; conn, which
  // issues the statement, does not count. Settings made with ALTER DATABASE are not copied, so the
  // time zone checked below comes from the call under test.
  conn.exec("CREATE DATABASE " + conn.quoteIdentifier(nome) + " TEMPLATE " +
            conn.quoteIdentifier(s_db->name()));
  {
    // The inner block ends the session on the copy before the DROP DATABASE, which fails while
    // someone is connected.
    plat::PgConnectOptions o;
    o.host = s_db->server().host;
    o.port = std::to_string(s_db->server().port);
    o.dbname = nome;
    plat::PgConnection outra = plat::PgConnection::connect(o);
    ResultadoAcertaBanco r;
    AtualizaScriptsServicos(outra, r, scripts({}, {}, {}));
    EXPECT_TRUE(r.erros.empty());
    EXPECT_EQ(testsupport::scalar(outra,
                                  "SELECT array_to_string(setconfig, ',') FROM pg_db_role_setting "
                                  "WHERE setdatabase = (SELECT oid FROM pg_database WHERE "
                                  "datname = current_database())"),
              "TimeZone=" + GetFusoHorarioGMT());
  }
  conn.exec("DROP DATABASE " + conn.quoteIdentifier(nome));
}

TEST_F(AcertaBancoTest, PdvVersionAsANumber)
{
  EXPECT_EQ(GetVersaoPdv(conn), 260411); // the template's "26.04.1.1"
  conn.exec("UPDATE empresa SET versao_brantixpdv = ' 27.1 '");
  // Blanks around the text are ignored, so ' 27.1 ' gives 271.
  EXPECT_EQ(GetVersaoPdv(conn), 271);
  conn.exec("UPDATE empresa SET versao_brantixpdv = '26.x'");
  // 2030 is the fallback for a version that cannot be turned into a number: a letter in the text,
  // a null, or, below, a connection that was never opened.
  EXPECT_EQ(GetVersaoPdv(conn), 2030);
  conn.exec("UPDATE empresa SET versao_brantixpdv = NULL");
  EXPECT_EQ(GetVersaoPdv(conn), 2030);
  // SetUp does not touch this column, so the template's value is put back for the tests that
  // follow.
  conn.exec("UPDATE empresa SET versao_brantixpdv = '26.04.1.1'");
  plat::PgConnection fechada;
  EXPECT_EQ(GetVersaoPdv(fechada), 2030);
  EXPECT_TRUE(ValidaAtualizacaoBanco(conn, false));
}

TEST_F(AcertaBancoTest, ATypeChangeRunsOnlyWhenItWidens)
{
  // Every value fits the narrower types: only the types decide.
  const Lista servicos = {
    "CREATE TABLE ab_t (a varchar(10), b numeric(10,2), c text, d integer)",
    "INSERT INTO ab_t VALUES ('abc', 1.5, 'x', 7)",
    "ALTER TABLE ab_t ALTER COLUMN a TYPE varchar(5)",
    "ALTER TABLE ab_t ALTER COLUMN a TYPE varchar(20)",
  };
  // Trace for the numerics: numeric(10,2) has 8 digits before the point, and numeric(12,3) has 9
  // and one more decimal, so it is a widening. An integer needs 10 digits, which numeric(12,2)
  // just offers. The entry with USING is refused although bigint would hold the values, because
  // the type text is not read past its name.
  const Lista pdv = {
    "alter table AB_T alter B type NUMERIC(10, 1);",
    "ALTER TABLE ab_t ALTER COLUMN c SET DATA TYPE varchar(3)",
    "ALTER TABLE ab_t ALTER COLUMN b TYPE numeric(12,3)",
    "ALTER TABLE ab_t ALTER COLUMN d TYPE numeric(12,2)",
    "ALTER TABLE ab_t ALTER COLUMN d TYPE bigint USING d::bigint",
    "ALTER TABLE ab_t ALTER COLUMN z TYPE text",
  };
  const Lista nada;

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn, scripts(servicos, pdv, nada));

  EXPECT_TRUE(r.Completo()) << r.Resumo();
  EXPECT_EQ(r.servicos.falhas, (std::vector<int>{ 2 }));
  // A refused change counts like a failed entry: it is listed by position, the counter passes it
  // and the run is still complete.
  EXPECT_EQ(r.pdv.falhas, (std::vector<int>{ 0, 1, 4, 5 }));
  EXPECT_EQ(contadores(), "4/6");
  EXPECT_EQ(rows("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute WHERE "
                 "attrelid = 'ab_t'::regclass AND attnum > 0 ORDER BY attnum"),
            (Rows{ { "a", "character varying(20)" },
                   { "b", "numeric(12,3)" },
                   { "c", "text" },
                   { "d", "numeric(12,2)" } }));
  // The values show the new scales, 1.500 and 7.00, and the text is intact.
  EXPECT_EQ(rows("SELECT a, b, c, d FROM ab_t"), (Rows{ { "abc", "1.500", "x", "7.00" } }));
  // The refusal names the table and type as the script spells them and the current type as the
  // database reports it. For the unknown column z there is no current type to compare, and the
  // message is about the column instead.
  EXPECT_EQ(
    logMessagesStartingWith(root, "Script nao executado: "),
    (std::vector<std::string>{
      "Script nao executado: ALTER TABLE ab_t ALTER COLUMN a TYPE varchar(5) ### VALIDACAO: "
      "Mudanca de tipo recusada: ab_t.a e character varying(10) e varchar(5) nao comporta "
      "todos os seus valores",
      "Script nao executado: alter table AB_T alter B type NUMERIC(10, 1); ### VALIDACAO: "
      "Mudanca de tipo recusada: AB_T.b e numeric(10,2) e NUMERIC(10, 1) nao comporta todos "
      "os seus valores",
      "Script nao executado: ALTER TABLE ab_t ALTER COLUMN c SET DATA TYPE varchar(3) ### "
      "VALIDACAO: Mudanca de tipo recusada: ab_t.c e text e varchar(3) nao comporta todos os "
      "seus valores",
      "Script nao executado: ALTER TABLE ab_t ALTER COLUMN d TYPE bigint USING d::bigint ### "
      "VALIDACAO: Mudanca de tipo recusada: tipo bigint USING d::bigint nao reconhecido",
      "Script nao executado: ALTER TABLE ab_t ALTER COLUMN z TYPE text ### VALIDACAO: column "
      "\"z\" of relation \"ab_t\" does not exist",
    }));
  // The PDV list logs each entry before it runs, a refused one too.
  const auto m = logMessages(root);
  // The full text appears once as its own line; the refusal carries it inside a longer line, which
  // this comparison does not match.
  EXPECT_EQ(
    std::count(m.begin(), m.end(), "ALTER TABLE ab_t ALTER COLUMN c SET DATA TYPE varchar(3)"), 1);
}

// Decides from the two type names alone, without looking at data. True means that every value the
// current type can hold fits the new one; in doubt the answer is false, which leaves the column as
// it is.
TEST(TipoAlarga, OnlyATypeThatHoldsEveryValueWidens)
{
  struct Caso
  {
    // The column's type in the spelling PostgreSQL reports, such as "character varying(10)".
    const char* atual;
    // The type as a script writes it, in upper or lower case and with aliases such as varchar,
    // int8 or decimal.
    const char* novo;
    bool alarga;
  };
  // For numerics both sides of the point count. numeric(18,3) has 15 digits before it:
  // numeric(19,4) keeps 15 and is accepted, while numeric(18,4) leaves 14 and is refused. A type
  // without a length or precision takes the default of its kind, so char means char(1), and
  // timestamp already has six fractional digits, which makes timestamp(6) equal and timestamp(0)
  // narrower.
  const Caso casos[] = {
    // Text: a length may only grow; unbounded is the widest.
    { "character varying(10)", "varchar(10)", true },
    { "character varying(10)", "varchar(20)", true },
    { "character varying(10)", "VARCHAR (9)", false },
    { "character varying(10)", "character varying", true },
    { "character varying(10)", "text", true },
    { "character varying", "text", true },
    { "text", "varchar", true },
    { "text", "varchar(250)", false },
    { "character varying", "varchar(3)", false },
    { "character varying", "varchar(10485760)", false },
    { "character(1)", "varchar(3)", true },
    { "character(3)", "varchar(2)", false },
    { "character(3)", "varchar", true },
    { "character(3)", "char(5)", true },
    { "character(3)", "char", false },
    { "character(1)", "bpchar", true },
    { "character varying(3)", "char(3)", false }, // blanks at its end would stop counting
    { "text", "bpchar", false },
    { "bpchar", "char(5)", false }, // unbounded, as text
    // Integers and numerics: no fewer integer digits, no fewer decimals.
    { "smallint", "integer", true },
    { "integer", "bigint", true },
    { "integer", "int8", true },
    { "bigint", "integer", false },
    { "integer", "smallint", false },
    { "smallint", "numeric(5,0)", true },
    { "smallint", "numeric(4,0)", false }, // 32767 has five digits
    { "smallint", "numeric(6,1)", true },
    { "smallint", "numeric(5,1)", false },
    { "integer", "numeric(10,0)", true },
    { "integer", "numeric(9,0)", false },
    { "integer", "numeric(12,2)", true },
    { "integer", "numeric(11,2)", false },
    { "bigint", "numeric(19,0)", true },
    { "bigint", "numeric(18,0)", false },
    { "integer", "numeric", true },
    { "integer", "numeric(12,-2)", false },
    { "numeric(18,3)", "numeric(19,4)", true },
    { "numeric(18,3)", "numeric(20,4)", true },
    { "numeric(18,3)", "numeric(18,2)", false },
    { "numeric(18,3)", "numeric(18,4)", false },
    { "numeric(18,3)", "numeric(17,3)", false },
    { "numeric(18,3)", "decimal(18,3)", true },
    { "numeric(18,3)", "numeric", true },
    { "numeric", "numeric(1000,500)", false },
    { "numeric(5,0)", "numeric(5)", true },
    { "numeric(9,0)", "integer", false }, // NaN is a numeric and no integer
    { "numeric(18,3)", "double precision", false },
    { "integer", "double precision", false },
    { "integer", "real", false },
    { "real", "double precision", true },
    { "real", "float", true },
    { "double precision", "real", false },
    { "double precision", "float(24)", false },
    // Dates and times: only more fractional digits.
    { "date", "date", true },
    { "date", "timestamp", false },
    { "timestamp without time zone", "timestamp", true },
    { "timestamp(3) without time zone", "timestamp(6)", true },
    { "timestamp without time zone", "timestamp(0)", false },
    { "timestamp without time zone", "timestamptz", false },
    { "timestamp with time zone", "timestamp", false },
    { "timestamp with time zone", "timestamp(6) with time zone", true },
    { "time without time zone", "time(6)", true },
    { "time without time zone", "timetz", false },
    { "time without time zone", "timestamp", false },
    // Other kinds go nowhere else; unknown types are no widening.
    { "boolean", "bool", true },
    { "boolean", "char(1)", false },
    { "integer", "varchar(20)", false },
    { "integer", "text", false },
    { "character varying(8)", "integer", false },
    { "character varying", "bigint", false },
    { "bytea", "bytea", true },
    { "bytea", "text", false },
    { "uuid", "uuid", false },
    { "integer[]", "bigint[]", false },
    { "sim_nao", "varchar(3)", false },
    { "character varying(200)", "VARCHAR(200) CHARACTER SET WIN1252", false },
    { "integer", "bigint USING d::bigint", false },
    { "character varying(10)", "varchar(20) COLLATE \"C\"", false },
    { "", "text", false },
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(TipoAlarga(c.atual, c.novo), c.alarga) << c.atual << " -> " << c.novo;
  }
}

// Three answers have to be told apart: no type change, a change read into table, column and new
// type, and a change in a form that is not taken apart. The last must not pass for the first, or
// it would reach the server without being judged.
TEST(MudancaTipoDe, ReadsTheTypeChangesOfTheLists)
{
  // Turns the answer into one text: "-" for no type change, "||" for a type change whose three
  // parts are empty, otherwise the parts joined by bars.
  const auto le = [](const char* entrada) {
    const auto m = MudancaTipoDe(entrada);
    return m ? m->tabela + "|" + m->coluna + "|" + m->tipoNovo : std::string("-");
  };
  EXPECT_EQ(le("ALTER TABLE pedido ALTER COLUMN turno TYPE varchar"), "pedido|turno|varchar");
  // The table keeps its spelling and the column comes back in lower case, the form in which
  // PostgreSQL stores unquoted names. The type is everything after TYPE, extra clauses included,
  // so that the judgement can refuse what it does not know.
  EXPECT_EQ(le("ALTER TABLE ABASTECIMENTOS ALTER STRING_FULL TYPE VARCHAR(200) CHARACTER SET "
               "WIN1252"),
            "ABASTECIMENTOS|string_full|VARCHAR(200) CHARACTER SET WIN1252");
  EXPECT_EQ(le("ALTER TABLE movimento.prevenda ALTER COLUMN pve_ds_inscricao_estadual TYPE "
               "varchar(20)"),
            "movimento.prevenda|pve_ds_inscricao_estadual|varchar(20)");
  // Line breaks, ONLY, SET DATA and a closing semicolon are accepted and left out of the parts.
  EXPECT_EQ(le("  alter table only t\n alter column c set data type numeric(19, 4) ; "),
            "t|c|numeric(19, 4)");
  // Type changes in any other form: read as such, with nothing to judge them by.
  for (const char* outra : { "ALTER TABLE t ALTER COLUMN a TYPE int, ALTER COLUMN b TYPE int",
                             "ALTER TABLE t ALTER COLUMN \"A\" TYPE int",
                             "ALTER TABLE t ALTER COLUMN a TYPE int; DROP TABLE u",
                             "DO $$ BEGIN ALTER TABLE t ALTER COLUMN a TYPE int; END $$" }) {
    EXPECT_EQ(le(outra), "||") << outra;
  }
  // No type change.
  for (const char* nenhuma : { "ALTER TABLE t ADD COLUMN a int",
                               "ALTER TABLE t ALTER COLUMN a SET NOT NULL",
                               "ALTER TABLE PRODUTOS ADD IMAGEMTOUCH BLOB SUB_TYPE 0",
                               "CREATE AGGREGATE public.FIRST (sfunc = public.first_agg, "
                               "basetype = anyelement, stype = anyelement)",
                               "CREATE TYPE t AS (a int)" }) {
    EXPECT_EQ(le(nenhuma), "-") << nenhuma;
  }
}

TEST(ScriptVazio, TellsTextsWithoutAStatement)
{
  // Blanks, semicolons and line comments make no statement. A comment ends at its line break, so
  // the semicolon on the next line is still looked at.
  for (const char* vazio : { "", " ", "----", " -- nada\r\n  ; ", ";", "\t\n" }) {
    EXPECT_TRUE(ScriptVazio(vazio)) << vazio;
  }
  // The text is not checked for valid SQL; "asdfzxcv" goes to the server and fails there. A single
  // dash starts no comment, and a block comment counts as content.
  for (const char* comando : { "1", "asdfzxcv", "-- nada\nSELECT 1", "- 1", "/* */" }) {
    EXPECT_FALSE(ScriptVazio(comando)) << comando;
  }
}

// ---------------------------------------------------------------------------

/// A database without a single table.
class AcertaBancoBancoVazioTest : public testing::Test
{
protected:
  // Dropping the schema with CASCADE makes the server send a notice about the dropped objects,
  // which the raised message level keeps quiet. The schema is created again empty, so that names
  // still have a place to resolve to.
  void SetUp() override
  {
    LogRapidoAtivo = false;
    db = std::make_unique<testsupport::PgTestDatabase>("acertabanco_vazio");
    db->exec("SET client_min_messages = warning; DROP SCHEMA public CASCADE; "
             "CREATE SCHEMA public;");
    conn = db->connect();
  }

  testsupport::ScopedRoot root;
  std::unique_ptr<testsupport::PgTestDatabase> db;
  // Declared after db, so it is destroyed first and its session is closed before the database
  // object goes.
  plat::PgConnection conn;
};

// Uses the program's own lists, as no lists are passed. The first entry wants to alter empresa,
// which does not exist, and the counter has no table to go to, so the run stops there and does not
// work through the whole list with a failure for each entry.
TEST_F(AcertaBancoBancoVazioTest, ReturnsAfterABoundedNumberOfLinesAndChangesNoTable)
{
  // The second pass has to give the same result as the first, since a run that cannot record
  // progress must not leave anything behind that changes the next one.
  for (int vez = 0; vez < 2; ++vez) {
    std::filesystem::remove_all(root.file("LOG"));
    const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn);
    EXPECT_EQ(r.servicos.fim, FimListaLegada::ContadorNaoGravado);
    EXPECT_EQ(r.servicos.executadas, 1);
    EXPECT_EQ(r.servicos.falhas, (std::vector<int>{ 0 }));
    EXPECT_EQ(r.pdv.fim, FimListaLegada::NaoIniciada);
    EXPECT_FALSE(r.Completo());
    // pg_class lists tables, sequences and indexes alike, so 0 shows that the public schema is
    // still empty.
    EXPECT_EQ(testsupport::scalar(conn,
                                  "SELECT count(*) FROM pg_class c JOIN pg_namespace n "
                                  "ON n.oid = c.relnamespace WHERE nspname = 'public'"),
              "0");
    const auto m = logMessages(root);
    EXPECT_EQ(m.front(),
              "Script nao executado: ALTER TABLE EMPRESA ADD IDSCRIPTSERVICOS INTEGER  ### "
              "VALIDACAO: relation \"empresa\" does not exist");
    // The counter, the discontinuity and three sequences, the pre-sales.
    EXPECT_EQ(r.erros.size(), 6u);
    // The failed entry, the six errors and the summary: 1 + 6 + 1 = 8.
    EXPECT_EQ(m.size(), 8u);
  }
}

} // namespace
