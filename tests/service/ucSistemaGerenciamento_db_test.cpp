/*
 * Runs TSistemaGerenciamento against a real PostgreSQL database and checks what it leaves behind:
 * table rows, log lines, spool files and process endings. Tests share state with the manager
 * through the global Aplicacao, where registration stores the run's code and a service's version,
 * so the order of calls inside a test matters. A manual clock makes timestamps, spool file names
 * and pauses exact. The end of the process appears as a thrown ProcessoEncerrado, counted in
 * encerramentos, with the causes of faults in falhas, so a test can go on after it. Tests that
 * alter the shared schema put it back or depend on the order of their own statements.
 */
#include "foundation/ListaScriptsSistema.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "platform/CommandLine.h"
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "service/ucSistemaGerenciamento.h"
#include "support/FakeSystemctl.h"
#include "support/LogMessages.h"
#include "support/ManualClock.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using testsupport::logMessages;
using testsupport::logMessagesStartingWith;

#include "SistemaGerenciamentoFixture.h"
#include "support/NetPorts.h"

namespace {

using namespace sgtest;

class SistemaGerenciamentoTest : public SistemaGerenciamentoFixture
{
protected:
  /// The log lines of the cycle itself (the device registration and the update
  /// check it runs log lines of their own).
  std::vector<std::string> linhasDoCiclo() const
  {
    std::vector<std::string> out;
    for (const auto& line : logMessages(root)) {
      // A cycle message that starts with none of these prefixes is dropped here, so the cycle test
      // would not notice it. New kinds of cycle lines need their prefix added.
      for (const char* prefixo : { "SistemaGerenciamento - ServicoProcessar",
                                   "SistemaGerenciamento - Servico aguardar",
                                   "SistemaGerenciamento - Reiniciar",
                                   "Reinicia Processo!" }) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test
        // and not a search.
        if (line.rfind(prefixo, 0) == 0) {
          out.push_back(line);
          // One match is enough; going on could add the same line twice if two prefixes ever
          // overlapped.
          break;
        }
      }
    }
    return out;
  }
};

// ---------------------------------------------------------------------------
// Run registration

TEST_F(SistemaGerenciamentoTest, FirstRunOfTheServiceGetsCodeOne)
{
  TSistemaGerenciamento sg(conn);
  sg.RegistrarAplicacao(false);

  // With no earlier rows the look-up gives 0, and the next code is that plus one.
  EXPECT_EQ(Aplicacao->CodigoRegistroSistema.load(), 1);
  EXPECT_TRUE(sg.RegistraException());
  EXPECT_EQ(Aplicacao->AppDef.FileVersion, "26.04.5.1") << "the service's own version from now on";
  // The address and the computer name depend on the machine, so the expected values are computed
  // and cut to 20 and 50 characters like the stored ones. The manager's insert does not name
  // sre_ts_servidor; the database fills it in, outside the manual clock, so only its presence is
  // checked.
  EXPECT_EQ(rows("SELECT sre_cd_registro, sre_ts_inicio, sre_ds_ip, sre_ds_nomeip, sre_ds_app, "
                 "sre_bl_aplicacao::text, sre_ds_versao, sre_ts_fim IS NULL, "
                 "sre_ts_servidor IS NOT NULL FROM sistema_registro"),
            (Rows{ { "1",
                     "2026-01-15 14:30:05",
                     GetIPLocal().substr(0, 20),
                     GetNomeComputador().substr(0, 50),
                     "ZelvaroMovipagIntegracao",
                     "false",
                     "26.04.5.1",
                     "t",
                     "t" } }));
  // The whole log is compared, so an extra line from registration fails the test as surely as a
  // lost one.
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{
              "SistemaGerenciamento - sistema_registro - gerar lancamento - INICIO",
              "[REGISTRO] tentativa=1/5 - buscando proximo codigo...",
              "[REGISTRO] tentativa=1/5 - proximo codigo=1",
              "[REGISTRO] tentativa=1/5 - insert app=ZelvaroMovipagIntegracao versao=26.04.5.1 "
              "aplicacaoFlag=False",
              "[REGISTRO][OK] tentativa=1/5 - inserido sre_cd_registro=1",
              "[REGISTRO] finalizado com sucesso - codigo=1",
              "SistemaGerenciamento - sistema_registro - gerar lancamento - FIM",
            }));
}

TEST_F(SistemaGerenciamentoTest, RegistrationNamesVersionAndWidths)
{
  // Codes 1 to 41 are taken, so the five cases below receive 42 to 46 in turn. Reordering or
  // adding a case shifts the expected codes.
  conn.exec("INSERT INTO sistema_registro (sre_cd_registro) SELECT generate_series(1, 41)");
  struct Case
  {
    // Passed to RegistrarAplicacao: true for an interactive program, false for the service. It
    // decides which version is stored and whether the descriptor's version is overwritten.
    bool aplicacao;
    std::string internalName;
    std::string fileVersion;
    std::string exe; // "" keeps the root's executable
    int code;
    std::string app;
    std::string versao;
    std::string flag;
    std::string fileVersionAfter;
  };
  // Ten characters more than the 50 that the application name column holds.
  const std::string longo(60, 'N');
  const Case cases[] = {
    { false,
      "ZelvaroMovipagIntegracao",
      "26.04.1.1",
      "",
      42,
      "ZelvaroMovipagIntegracao",
      "26.04.5.1",
      "false",
      "26.04.5.1" },
    // An interactive program keeps its version; the descriptor's default is replaced.
    { true,
      "ZelvaroMovipagIntegracao",
      "1.0.0.0",
      "",
      43,
      "ZelvaroMovipagIntegracao",
      "26.04.1.1",
      "true",
      "1.0.0.0" },
    { true, "Configurador", "3.2.1.0", "", 44, "Configurador", "3.2.1.0", "true", "3.2.1.0" },
    // A blank internal name: the executable's name up to its first ".".
    { true, "  ", "3.2.1.0", "/opt/x/ServicoX.exe", 45, "ServicoX", "3.2.1.0", "true", "3.2.1.0" },
    // Cut to the column's width.
    { false, longo, "26.04.1.1", "", 46, longo.substr(0, 50), "26.04.5.1", "false", "26.04.5.1" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Aplicacao outlives each case and a service registration rewrites its version, so both fields
    // are set afresh every time.
    Aplicacao->AppDef.InternalName = c.internalName;
    Aplicacao->AppDef.FileVersion = c.fileVersion;
    if (!c.exe.empty()) {
      plat::setExecutablePath(c.exe);
    }
    TSistemaGerenciamento sg(conn);
    sg.RegistrarAplicacao(c.aplicacao);
    // Put back before the checks, so that the path of one case cannot leak into the next case that
    // expects the root's executable.
    plat::setExecutablePath(
      root.file("Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao"));
    EXPECT_EQ(Aplicacao->CodigoRegistroSistema.load(), c.code);
    EXPECT_EQ(Aplicacao->AppDef.FileVersion, c.fileVersionAfter);
    EXPECT_EQ(rows("SELECT sre_ds_app, sre_ds_versao, sre_bl_aplicacao::text FROM sistema_registro "
                   "WHERE sre_cd_registro = " +
                   std::to_string(c.code)),
              (Rows{ { c.app, c.versao, c.flag } }));
  }

  // The user of the run, cut to its column.
  TSistemaGerenciamento sg(conn);
  // This manager registered nothing itself: the row is found through the code 46 that the last
  // case left in Aplicacao. The stored name stops after 30 characters, at the end of "Sauro", and
  // its apostrophe must survive the trip into SQL.
  sg.RegistrarUsuario("Operador O'Neil da Silva Sauro Pereira Costa");
  EXPECT_EQ(scalar("SELECT sre_ds_usuario FROM sistema_registro WHERE sre_cd_registro = 46"),
            "Operador O'Neil da Silva Sauro");
}

TEST_F(SistemaGerenciamentoTest, AProgramRegisteringAtTheSameMomentTakesTheCode)
{
  // Five committed rows make 6 the next code that both programs will choose.
  conn.exec("INSERT INTO sistema_registro (sre_cd_registro) SELECT generate_series(1, 5)");
  // The other program has inserted code 6 and not committed yet.
  plat::PgConnection outro = plat::PgConnection::connect(options());
  // The open transaction hides row 6 from the manager's look-up, yet the unique index already
  // knows it. The manager therefore picks 6 as well and its insert has to wait for this
  // transaction to end.
  outro.begin();
  outro.exec("INSERT INTO sistema_registro (sre_cd_registro, sre_ds_app) VALUES (6, 'Outro')");

  TSistemaGerenciamento sg(conn);
  // Registration blocks until the other transaction ends, so it needs its own thread; on this one
  // the commit below would never be reached.
  std::thread registro([&] { sg.RegistrarAplicacao(false); });
  // Our insert of code 6 waits for the other transaction; then that commits.
  plat::PgConnection observador = plat::PgConnection::connect(options());
  // Polls for a session waiting on a lock, up to 1000 times with 10 ms between tries, about ten
  // seconds. A third connection is used because conn is busy in the thread and outro holds the
  // open transaction.
  bool esperando = false;
  for (int i = 0; i < 1000 && !esperando; ++i) {
    esperando = observador
                  .exec("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                        "AND wait_event_type = 'Lock'")
                  .asInt32(0, 0) == 1;
    if (!esperando) {
      std::this_thread::sleep_for(10ms);
    }
  }
  // Commit and join come before the assertion on purpose. A failed ASSERT returns from the test,
  // and destroying a thread that is still joinable would terminate the whole test program.
  outro.commit();
  registro.join();
  ASSERT_TRUE(esperando);

  // The commit turns the waiting insert into a duplicate key error; the second attempt looks
  // again, now sees 6 and takes 7.
  EXPECT_EQ(Aplicacao->CodigoRegistroSistema.load(), 7);
  EXPECT_TRUE(sg.RegistraException());
  EXPECT_EQ(
    rows("SELECT sre_cd_registro, sre_ds_app FROM sistema_registro WHERE sre_cd_registro > 5 "
         "ORDER BY 1"),
    (Rows{ { "6", "Outro" }, { "7", "ZelvaroMovipagIntegracao" } }));
  const auto m = logMessagesStartingWith(root, "[REGISTRO]");
  // Five lines for the failed attempt (look-up, code, insert, error, SQL), four for the one that
  // succeeds and one closing line.
  ASSERT_EQ(m.size(), 10u);
  EXPECT_EQ(m[2],
            "[REGISTRO] tentativa=1/5 - insert app=ZelvaroMovipagIntegracao versao=26.04.5.1 "
            "aplicacaoFlag=False");
  EXPECT_EQ(m[3],
            "[REGISTRO][ERRO] tentativa=1/5 - insert falhou codigo=6: EDatabaseError - "
            "duplicate key value violates unique constraint \"sistema_registro_pkey\"");
  // Only the start of the statement is compared, because the address and computer name that follow
  // differ between machines.
  EXPECT_EQ(m[4].rfind("[REGISTRO][SQL] insert into sistema_registro (sre_cd_registro, "
                       "sre_ts_inicio, sre_ds_ip, sre_ds_nomeip, sre_ds_app, sre_bl_aplicacao, "
                       "sre_ds_versao) values (6, '2026-01-15 14:30:05', '",
                       0),
            0u)
    << m[4];
  EXPECT_EQ(m[6], "[REGISTRO] tentativa=2/5 - proximo codigo=7");
  EXPECT_EQ(m[8], "[REGISTRO][OK] tentativa=2/5 - inserido sre_cd_registro=7");
  EXPECT_EQ(m[9], "[REGISTRO] finalizado com sucesso - codigo=7");
}

TEST_F(SistemaGerenciamentoTest, AllFiveAttemptsFailingLeaveTheRunUnregistered)
{
  // With the table gone under that name, both the look-up and the insert fail on every attempt,
  // while the table itself is kept for later tests.
  conn.exec("ALTER TABLE sistema_registro RENAME TO sistema_registro_fora");
  // Gives the table its name back when the test leaves, even through a failed ASSERT. Without it
  // the following tests would find no sistema_registro.
  struct Restaura
  {
    plat::PgConnection& c;
    ~Restaura() { c.exec("ALTER TABLE sistema_registro_fora RENAME TO sistema_registro"); }
  } restaura{ conn };

  TSistemaGerenciamento sg(conn);
  // Starting from true proves that a failed registration clears the flag, and does not merely
  // leave it at false.
  sg.SetRegistraException(true); // as left by an earlier registration
  sg.RegistrarAplicacao(false);
  EXPECT_EQ(Aplicacao->CodigoRegistroSistema.load(), 0);
  EXPECT_FALSE(sg.RegistraException());

  const auto m = logMessagesStartingWith(root, "[REGISTRO]");
  // Five attempts of five lines each, plus the final failure line.
  ASSERT_EQ(m.size(), 26u);
  for (int t = 1; t <= 5; ++t) {
    const std::string tt = std::to_string(t);
    // Index of the attempt's first line: attempt 3 starts at 5 * 2 = 10 and ends at 14.
    const std::size_t i = 5 * static_cast<std::size_t>(t - 1);
    EXPECT_EQ(m[i], "[REGISTRO] tentativa=" + tt + "/5 - buscando proximo codigo...");
    // The failed look-up reads as 0 (and is logged by the look-up itself).
    EXPECT_EQ(m[i + 1], "[REGISTRO] tentativa=" + tt + "/5 - proximo codigo=1");
    EXPECT_EQ(m[i + 3],
              "[REGISTRO][ERRO] tentativa=" + tt +
                "/5 - insert falhou codigo=1: EDatabaseError - relation \"sistema_registro\" "
                "does not exist");
    EXPECT_EQ(m[i + 4].rfind("[REGISTRO][SQL] insert into sistema_registro ", 0), 0u) << m[i + 4];
  }
  EXPECT_EQ(m[25], "[REGISTRO][FALHA] nao foi possivel registrar apos 5 tentativas");
  // One failed look-up per attempt. These lines have another prefix, so they are not among the 26
  // above.
  EXPECT_EQ(logMessagesStartingWith(root, "ERRO->SqlErro1 ").size(), 5u);

  // An error now is logged and ends the process, but leaves no spool file.
  EXPECT_THROW(sg.ServicoGerouException(plat::Exception("perdeu a conexao")), ProcessoEncerrado);
  EXPECT_EQ(encerramentos, 1);
  EXPECT_TRUE(spoolFiles().empty());
  EXPECT_TRUE(contains(logMessages(root), "ServicoGerouException - Exception: perdeu a conexao"));
}

TEST_F(SistemaGerenciamentoTest, CleanStopWritesTheEndTimeAndFreesTheQueuedLogger)
{
  // The first stop below runs before any registration and must still report success.
  TSistemaGerenciamento sg(conn);
  // Without a registration row nothing is written.
  EXPECT_TRUE(sg.ServicoFinalizar());
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "SistemaGerenciamento - ServicoFinalizar",
                                       "SistemaGerenciamento - sistema_registro - encerrar "
                                       "lancamento" }));

  sg.RegistrarAplicacao(false);
  // Moves the start time 14:30:05 to 14:31:35, so the end time in the row can be told from the
  // start time.
  clock.advance(90s);
  clearLog();
  // Sets up a live queued logger, so that there is one for ServicoFinalizar to free.
  LogRapidoAtivo = true;
  IniciaLogRapido();
  ASSERT_TRUE(LogRapidoCriado());
  EXPECT_TRUE(sg.ServicoFinalizar());
  EXPECT_FALSE(LogRapidoCriado());
  EXPECT_EQ(scalar("SELECT sre_ts_fim FROM sistema_registro WHERE sre_cd_registro = 1"),
            "2026-01-15 14:31:35");
  // Every line queued before the logger went is in the file.
  EXPECT_EQ(logMessagesStartingWith(root, "SistemaGerenciamento"),
            (std::vector<std::string>{
              "SistemaGerenciamento - ServicoFinalizar",
              "SistemaGerenciamento - sistema_registro - encerrar lancamento",
              "SistemaGerenciamento - sistema_registro - encerrar lancamento - ok" }));
}

// ---------------------------------------------------------------------------
// Service start

TEST_F(SistemaGerenciamentoTest, ServiceStartUpdatesTheSchemaAndRegistersTheRun)
{
  // Declared before the manager and kept to the end of the test, so it is in place for both
  // service starts.
  testsupport::FakeSystemctl systemctl;
  // With no name in the descriptor, the start looks the service up by its executable; the
  // GetServiceNameByExe line checked further down is the trace of that.
  Aplicacao->AppDef.ServiceName.clear();
  TSistemaGerenciamento sg(conn);
  EXPECT_FALSE(sg.ServicoInicializado());
  // Any value other than 0 would do; it makes the reset by ServicoIniciar visible.
  sg.iProcessamentos = 7;
  EXPECT_TRUE(sg.ServicoIniciar(false));
  // Queued lines reach the file at the latest when the queued logger is freed, so this has to come
  // before the log is read.
  FinalizaLogRapido();

  EXPECT_TRUE(sg.ServicoInicializado());
  EXPECT_EQ(sg.iProcessamentos, 0);
  EXPECT_EQ(Aplicacao->CodigoRegistroSistema.load(), 1);
  EXPECT_TRUE(sg.RegistraException());
  // One row per script shows that the schema update ran the complete list.
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_script"),
            std::to_string(kQuantidadeScriptsSistema));
  // The script runner recorded the descriptor's version before the registration replaced it.
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT scr_ds_versao, ',') FROM sistema_script"),
            "26.04.1.1");
  // The registration stores the service's own version, which differs from the one beside the
  // scripts. This pins the order of the two steps: schema update first, registration second.
  EXPECT_EQ(scalar("SELECT sre_ds_versao FROM sistema_registro"), "26.04.5.1");
  EXPECT_EQ(logMessagesStartingWith(root, "SistemaGerenciamento - ServicoIniciar - "),
            (std::vector<std::string>{
              "SistemaGerenciamento - ServicoIniciar - Inicio",
              "SistemaGerenciamento - ServicoIniciar - InicializarSistema",
              "SistemaGerenciamento - ServicoIniciar - ServiceName = ",
              "SistemaGerenciamento - ServicoIniciar - Processamentos",
              "SistemaGerenciamento - ServicoIniciar - AtualizaEstruturaBanco",
              "SistemaGerenciamento - ServicoIniciar - RegistrarAplicacao",
              "SistemaGerenciamento - ServicoIniciar - Fim",
            }));
  EXPECT_FALSE(
    logMessagesStartingWith(root, "GetServiceNameByExe: INICIO - exe=ZelvaroMovipag").empty());

  // Asked to check, an initialized manager does nothing more.
  clearLog();
  // The false result means that no start was made, not that one failed; the unchanged row count
  // below confirms it.
  EXPECT_FALSE(sg.ServicoIniciar(true));
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "SistemaGerenciamento - ServicoIniciar - Inicio" }));
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro"), "1");

  // Without the check it always runs: a new registration.
  Aplicacao->AppDef.ServiceName = "ServicoMovipag";
  EXPECT_TRUE(sg.ServicoIniciar(false));
  // The same manager registers again and the new row's code replaces the old one in Aplicacao.
  EXPECT_EQ(Aplicacao->CodigoRegistroSistema.load(), 2);
}

TEST_F(SistemaGerenciamentoTest, ClientCodeWidth)
{
  TSistemaGerenciamento sg(conn);
  struct Case
  {
    const char* sql;
    bool novo;
  };
  // The cases are successive states of one table and only work in this order: created with 6
  // characters, narrowed to 5, widened to 6, dropped. A width of 6 turns the new client code on;
  // 5, or no table at all, turns it off.
  const Case cases[] = {
    { "DROP TABLE IF EXISTS clientes CASCADE; CREATE TABLE clientes (cli_cod_a varchar(6))", true },
    { "ALTER TABLE clientes ALTER COLUMN cli_cod_a TYPE varchar(5)", false },
    { "ALTER TABLE clientes ALTER COLUMN cli_cod_a TYPE varchar(6)", true },
    { "DROP TABLE clientes", false },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    conn.exec(c.sql);
    // Starts from the opposite of the expected value, so a call that leaves the flag alone fails
    // the case.
    Aplicacao->UsaCodigoClienteNovo = !c.novo;
    EXPECT_TRUE(sg.AplicacaoFinalizar());
    EXPECT_EQ(Aplicacao->UsaCodigoClienteNovo.load(), c.novo);
  }
}

// ---------------------------------------------------------------------------
// The cycle

TEST_F(SistemaGerenciamentoTest, CyclesPauseAfterTheFirstAndTheHundredAndFirstRestarts)
{
  TSistemaGerenciamento sg(conn);
  // The first argument is the pause in seconds, the second the number of cycles allowed before a
  // restart.
  EXPECT_TRUE(sg.ServicoProcessar(3, 100));
  EXPECT_TRUE(clock.sleeps().empty()) << "no pause before the first cycle";
  EXPECT_EQ(linhasDoCiclo(),
            (std::vector<std::string>{
              "SistemaGerenciamento - ServicoProcessar - Inicio",
              "SistemaGerenciamento - ServicoProcessar - RegistrarSistemaDispositivo",
              "SistemaGerenciamento - ServicoProcessar - 1",
              "SistemaGerenciamento - ServicoProcessar - ServicoVerificaAtualizacao",
            }));
  clearLog();
  EXPECT_TRUE(sg.ServicoProcessar(3, 100));
  EXPECT_EQ(linhasDoCiclo(),
            (std::vector<std::string>{
              "SistemaGerenciamento - ServicoProcessar - Inicio",
              "SistemaGerenciamento - ServicoProcessar - RegistrarSistemaDispositivo",
              "SistemaGerenciamento - Servico aguardar 3 segundos",
              "SistemaGerenciamento - ServicoProcessar - 2",
              "SistemaGerenciamento - ServicoProcessar - ServicoVerificaAtualizacao",
            }));
  // Two cycles are done, so this brings the count to exactly 100, the last one allowed.
  for (int i = 3; i <= 100; ++i) {
    ASSERT_TRUE(sg.ServicoProcessar(3, 100));
  }
  // Every cycle but the first is preceded by a pause, so 100 cycles make 99 pauses. The manual
  // clock records them without real waiting.
  EXPECT_EQ(clock.sleeps(), std::vector<std::chrono::milliseconds>(99, 3000ms));
  EXPECT_EQ(encerramentos, 0);

  clearLog();
  try {
    // The count rises to 101, which is over 100, so this call throws where the earlier ones
    // returned true.
    sg.ServicoProcessar(3, 100);
    ADD_FAILURE() << "the 101st cycle must end the process";
  } catch (const ProcessoEncerrado& fim) {
    // Code 0 marks a planned end; a fault ends with code 1.
    EXPECT_EQ(fim.codigo, 0);
  }
  EXPECT_TRUE(falhas.empty()) << "a planned restart";
  EXPECT_EQ(clock.sleeps().size(), 100u) << "the 101st call pauses first";
  EXPECT_EQ(sg.iProcessamentos, 101);
  // The numbered line and the update check are absent: the limit is tested after the pause and
  // before the cycle's work.
  EXPECT_EQ(linhasDoCiclo(),
            (std::vector<std::string>{
              "SistemaGerenciamento - ServicoProcessar - Inicio",
              "SistemaGerenciamento - ServicoProcessar - RegistrarSistemaDispositivo",
              "SistemaGerenciamento - Servico aguardar 3 segundos",
              "SistemaGerenciamento - Reiniciar numero maximo processamentos",
              "Reinicia Processo!",
            }));

  // No pause asked: none made.
  TSistemaGerenciamento semPausa(conn);
  // A new manager counts its own cycles from the start, so the second call is one that would pause
  // if seconds were given. The recorded pauses stay at the 100 made by the first manager.
  semPausa.ServicoProcessar(0, 100);
  semPausa.ServicoProcessar(0, 100);
  EXPECT_EQ(clock.sleeps().size(), 100u);
}

// ---------------------------------------------------------------------------
// Exceptions: spool files and their loader

TEST_F(SistemaGerenciamentoTest, SpoolFileHoldsTheInsertAndLoadsIntoTheTable)
{
  TSistemaGerenciamento sg(conn);
  // Not registered: nothing is spooled.
  EXPECT_FALSE(sg.RegistrarExceptionLOG("Erro", "m", "E", "", "", ""));
  EXPECT_TRUE(spoolFiles().empty());

  sg.RegistrarAplicacao(false);
  std::string classe;
  for (int i = 0; i < 125; ++i) {
    classe += "Eç"; // 250 characters, 375 bytes
  }
  // The expected class name: 200 characters, 300 bytes. The cut has to count characters, since 200
  // bytes would hold 66 pairs of 3 bytes, then an "E" and only the first half of a "ç".
  std::string cortada;
  for (int i = 0; i < 100; ++i) {
    cortada += "Eç";
  }
  // The result is false here too, as in the unregistered call, so it does not tell whether a file
  // was written. The directory listing does.
  EXPECT_FALSE(sg.RegistrarExceptionLOG(
    "Erro", "linha 1\r\nlinha 2 d'água\r\n\\n fim", classe, "uUnit", "fForm", "btnOk"));

  // The name is the clock's time down to the millisecond: 14:30:05.123 becomes 143005123.
  EXPECT_EQ(spoolFiles(), (std::vector<std::string>{ "LogRegSis_20260115_143005123.log" }));
  const std::string arquivo = root.file("LOG/PDV/LogRegSis_20260115_143005123.log");
  // Each line break in the message becomes a single space and the apostrophe is doubled for SQL.
  // The backslash followed by "n" is ordinary text, not a line break, and stays as it was.
  EXPECT_EQ(root.read("LOG/PDV/LogRegSis_20260115_143005123.log"),
            kInsertException + "1, '2026-01-15 14:30:05', 'Erro', '" + cortada +
              "', 'uUnit', 'fForm', 'btnOk', 'linha 1 linha 2 d''água \\n fim')\r\n");
  struct stat info
  {};
  ASSERT_EQ(::stat(arquivo.c_str(), &info), 0);
  // The mask leaves only the permission bits. The file is readable and writable by its owner
  // alone, and the directory below is likewise closed to others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(root.file("LOG/PDV").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Cleared by hand so that the check after the load can show the loader setting it again from the
  // registration code.
  sg.SetRegistraException(false);
  sg.GravarExceptionLOGs();
  EXPECT_TRUE(sg.RegistraException()) << "follows the registration";
  EXPECT_TRUE(spoolFiles().empty());
  // The doubled apostrophe is read back as one, so the table holds the plain message.
  EXPECT_EQ(rows("SELECT sie_cd_registro, sie_ts_evento, sie_ds_tipo, sie_ds_classe, sie_ds_unit, "
                 "sie_ds_formulario, sie_ds_componente, sie_ds_descricao FROM sistema_exception"),
            (Rows{ { "1",
                     "2026-01-15 14:30:05",
                     "Erro",
                     cortada,
                     "uUnit",
                     "fForm",
                     "btnOk",
                     "linha 1 linha 2 d'água \\n fim" } }));

  // Two exceptions in the same millisecond: the second file replaces the first.
  sg.RegistrarExceptionLOG("Erro", "primeira", "E1", "", "", "");
  // The clock has not moved between the two calls, so both produce the same file name.
  sg.RegistrarExceptionLOG("Erro", "segunda", "E2", "", "", "");
  EXPECT_EQ(spoolFiles(), (std::vector<std::string>{ "LogRegSis_20260115_143005123.log" }));
  EXPECT_NE(root.read("LOG/PDV/LogRegSis_20260115_143005123.log").find("'segunda')"),
            std::string::npos);
}

TEST_F(SistemaGerenciamentoTest, LoaderRunsOnlySpooledInsertsAndKeepsWhatItRefuses)
{
  TSistemaGerenciamento sg(conn);
  sg.RegistrarAplicacao(false);
  // The text looks like a second statement, but its quote is doubled and everything stays inside
  // the last string. This file must load.
  const std::string valido =
    kInsertException + "1, '2026-01-15 14:30:05', 'Erro', 'E', '', '', '', 'x'' ); drop table "
                       "sistema_registro; --')\r\n";
  // The type has 24 characters and its column takes 20, so the statement has the accepted form and
  // fails only in the database.
  const std::string muitoLongo =
    kInsertException +
    "1, '2026-01-15 14:30:05', 'ErroErroErroErroErroErro', 'E', '', '', '', 'x')";
  // File 2 differs from the valid one by a single undoubled quote, which closes the string and
  // lets another statement follow. Files 3 and 4 are other statements, 5 has a function call in
  // place of a literal, and 7 is empty. The last has valid content under a name without the spool
  // prefix.
  const std::vector<std::pair<std::string, std::string>> arquivos = {
    { "LogRegSis_20260101_000000001.log", valido },
    { "LogRegSis_20260101_000000002.log",
      kInsertException + "1, '2026-01-15 14:30:05', 'Erro', 'E', '', '', '', 'x'); DROP TABLE "
                         "sistema_registro; --')" },
    { "LogRegSis_20260101_000000003.log", "DELETE FROM sistema_registro\r\n" },
    { "LogRegSis_20260101_000000004.log",
      "insert into sistema_registro (sre_cd_registro) values (99)\r\n" },
    { "LogRegSis_20260101_000000005.log",
      kInsertException + "1, now(), 'Erro', 'E', '', '', '', 'x')" },
    { "LogRegSis_20260101_000000006.log", muitoLongo }, // the right shape, but the insert fails
    { "LogRegSis_20260101_000000007.log", "" },
    { "Outro_20260101_000000008.log", valido },
  };
  for (const auto& [nome, conteudo] : arquivos) {
    root.write("LOG/PDV/" + nome, conteudo);
  }
  // A link in a spool file's name is not followed.
  root.write("alheio.sql", valido);
  std::filesystem::create_symlink(root.file("alheio.sql"),
                                  root.file("LOG/PDV/LogRegSis_20260101_000000009.log"));

  sg.GravarExceptionLOGs();

  // Only the first file was inserted, with its drop statement stored as plain text.
  EXPECT_EQ(rows("SELECT sie_ds_descricao FROM sistema_exception"),
            (Rows{ { "x' ); drop table sistema_registro; --" } }));
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro"), "1");
  // A file is removed only once its row is in the table; refused, failed and foreign files all
  // stay.
  EXPECT_EQ(spoolFiles(),
            (std::vector<std::string>{ "LogRegSis_20260101_000000002.log",
                                       "LogRegSis_20260101_000000003.log",
                                       "LogRegSis_20260101_000000004.log",
                                       "LogRegSis_20260101_000000005.log",
                                       "LogRegSis_20260101_000000006.log",
                                       "LogRegSis_20260101_000000007.log",
                                       "LogRegSis_20260101_000000009.log",
                                       "Outro_20260101_000000008.log" }));
  const auto recusados =
    logMessagesStartingWith(root, "ERRO->GravarExceptionLOGs - arquivo recusado");
  // Files 2, 3, 4, 5 and 7 and the link 9. File 6 has the right form and fails at the insert, and
  // the one named Outro is not considered at all.
  EXPECT_EQ(recusados.size(), 6u);
  EXPECT_EQ(recusados[0],
            "ERRO->GravarExceptionLOGs - arquivo recusado, nao e um registro de excecao: " +
              root.file("LOG/PDV/LogRegSis_20260101_000000002.log"));

  // The one whose insert failed is tried again by the next load.
  conn.exec("ALTER TABLE sistema_exception ALTER COLUMN sie_ds_tipo TYPE varchar(30)");
  // With 30 characters allowed, the 24 of file 6 now fit. Its row joins the first one and one of
  // the eight files left goes away.
  sg.GravarExceptionLOGs();
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_exception"), "2");
  EXPECT_EQ(spoolFiles().size(), 7u);
  // The suite's database is shared: the column goes back as the station has it.
  conn.exec("TRUNCATE sistema_exception");
  // Works only after the rows are gone: PostgreSQL would refuse to narrow the column while the
  // 24-character type is stored in it.
  conn.exec("ALTER TABLE sistema_exception ALTER COLUMN sie_ds_tipo TYPE varchar(20)");
}

TEST_F(SistemaGerenciamentoTest, AnEscapedErrorIsLoggedSpooledAndEndsTheProcess)
{
  TSistemaGerenciamento sg(conn);
  sg.RegistrarAplicacao(false);
  clearLog();
  try {
    sg.ServicoGerouException(plat::EConvertError("'abc' is not a valid integer"));
    ADD_FAILURE() << "the process must end";
  } catch (const ProcessoEncerrado& fim) {
    EXPECT_EQ(fim.codigo, 1) << "a fault";
  }
  EXPECT_EQ(encerramentos, 1);
  // The recorded cause carries the exception's class as well as its message, in the same form as
  // the log line.
  EXPECT_EQ(falhas,
            std::vector<std::string>{
              "ServicoGerouException - EConvertError: 'abc' is not a valid integer" });
  const auto m = logMessages(root);
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[0], "ServicoGerouException - EConvertError: 'abc' is not a valid integer");
  EXPECT_TRUE(contains(m, "Reinicia Processo!"));
  // The file was written before the process ended, so the error is not lost even though nothing
  // reached the table yet. Loading it below is the second half of that path.
  ASSERT_EQ(spoolFiles().size(), 1u);
  sg.GravarExceptionLOGs();
  EXPECT_EQ(rows("SELECT sie_ds_tipo, sie_ds_classe, sie_ds_unit, sie_ds_descricao "
                 "FROM sistema_exception"),
            (Rows{ { "Erro", "EConvertError", "", "'abc' is not a valid integer" } }));
}

TEST_F(SistemaGerenciamentoTest, RegistrarExceptionInsertsDirectlyOnlyForARegisteredRun)
{
  TSistemaGerenciamento sg(conn);
  // Without a registration code the call is dropped silently: no row and no exception for the
  // caller.
  sg.RegistrarException("Erro", "antes", "E", "", "", "");
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_exception"), "0");
  sg.RegistrarAplicacao(false);
  // Goes straight to the table without a spool file, but the line break is still turned into a
  // space.
  sg.RegistrarException("Aviso", "linha\r\noutra", "EClasse", "u", "f", "c");
  EXPECT_TRUE(sg.RegistraException());
  EXPECT_EQ(rows("SELECT sie_cd_registro, sie_ds_tipo, sie_ds_classe, sie_ds_descricao "
                 "FROM sistema_exception"),
            (Rows{ { "1", "Aviso", "EClasse", "linha outra" } }));
  // A failing insert is swallowed and the run may still register later ones.
  sg.RegistrarException(std::string(30, 'T'), "longo demais", "E", "", "", "");
  // The type of 30 characters exceeds the column's 20, so the insert failed. The flag must be true
  // again afterwards, or one bad record would silence all later ones.
  EXPECT_TRUE(sg.RegistraException());
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_exception"), "1");
}

// ---------------------------------------------------------------------------
// The process-wide instance and the device table

TEST_F(SistemaGerenciamentoTest, OneInstanceForEveryThreadAndTheDeviceTable)
{
  // Removed first, so that the columns checked below are those the manager creates.
  conn.exec("DROP TABLE IF EXISTS sistema_dispositivo");
  std::vector<std::thread> threads;
  // Sized before the threads start, so each one writes its own element and no lock or reallocation
  // is involved.
  std::vector<TSistemaGerenciamento*> vistos(8, nullptr);
  // Holds the threads back until all eight exist, so that their first calls to Instancia meet as
  // closely as possible.
  std::atomic<bool> largada{ false };
  for (std::size_t i = 0; i < vistos.size(); ++i) {
    // The index is captured by value; by reference, a thread could read it after the loop had
    // moved on.
    threads.emplace_back([&, i] {
      while (!largada) {
        std::this_thread::yield();
      }
      vistos[i] = &TSistemaGerenciamento::Instancia(&conn);
    });
  }
  largada = true;
  for (auto& t : threads) {
    t.join();
  }
  // Eight equal pointers collapse into one element.
  EXPECT_EQ(std::set<TSistemaGerenciamento*>(vistos.begin(), vistos.end()).size(), 1u);
  // Once the instance exists, it can be fetched without naming a connection.
  EXPECT_EQ(vistos[0], &TSistemaGerenciamento::Instancia());
  EXPECT_EQ(logMessagesStartingWith(root, "SistemaGerenciamento - Criar").size(), 1u);
  EXPECT_EQ(rows("SELECT column_name, coalesce(data_type, ''), "
                 "coalesce(character_maximum_length::text, '') FROM information_schema.columns "
                 "WHERE table_name = 'sistema_dispositivo' ORDER BY ordinal_position"),
            (Rows{ { "sid_cd_codigo", "integer", "" },
                   { "sid_cd_sistema_dispositivo", "integer", "" },
                   { "sid_ds_sistema", "character varying", "50" },
                   { "sid_ds_dispositivo_mac", "character varying", "250" },
                   { "sid_ds_dispositivo_nome", "character varying", "250" },
                   { "sid_ds_versao", "character varying", "20" },
                   { "sid_ts_cadastro", "timestamp without time zone", "" },
                   { "sid_ts_interacao", "timestamp without time zone", "" },
                   { "sid_ds_bd", "character varying", "50" },
                   { "sid_ds_ip_dispositivo", "character varying", "20" },
                   { "sid_ds_ip_bd", "character varying", "20" },
                   { "sid_ds_ip_real", "character varying", "20" },
                   { "sid_bl_integracao", "boolean", "" } }));
  // A device is identified by system and MAC address together, so the same device may appear once
  // for each system.
  EXPECT_EQ(scalar("SELECT pg_get_constraintdef(oid) FROM pg_constraint "
                   "WHERE conname = 'sistema_dispositivo_pkey'"),
            "PRIMARY KEY (sid_ds_sistema, sid_ds_dispositivo_mac)");

  // An existing table is left alone; a manager that cannot check logs it.
  TSistemaGerenciamento denovo(conn);
  // Never connected, so the structure check in the constructor below fails. That failure is logged
  // and does not escape the constructor.
  plat::PgConnection fechada;
  clearLog();
  TSistemaGerenciamento semBanco(fechada);
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "SistemaGerenciamento - ValidaEstrutura - falha " }));
}

TEST_F(SistemaGerenciamentoTest, InstanceOpensItsOwnConnectionOrEndsTheProcess)
{
  // Gives the connection code the manual clock and a limit of 2 seconds per connection.
  UtilsDBAmbiente db;
  db.relogio = &clock;
  db.tempoLimiteConexaoSegundos = 2;
  UtilsDB::DefineAmbiente(db);
  const std::string ini = "Services/ZelvaroMovipagIntegracao/Conf/ZelvaroMovipagIntegracao.ini";

  // A port that refuses connections, so opening the database fails however often it is tried.
  const int porta = testsupport::refusingPort();
  root.write(ini,
             "[BANCO DE DADOS]\r\nIP=127.0.0.1\r\nPORTA=" + std::to_string(porta) +
               "\r\nNOME_BASE=" + s_db->name() + "\r\n");
  try {
    TSistemaGerenciamento::Instancia();
    ADD_FAILURE() << "the process must end";
  } catch (const ProcessoEncerrado& fim) {
    EXPECT_EQ(fim.codigo, 1) << "a fault";
  }
  EXPECT_EQ(encerramentos, 1);
  // The cause names the last attempt's own error, after the message.
  ASSERT_EQ(falhas.size(), 1u);
  EXPECT_EQ(falhas[0].rfind("SistemaGerenciamento - Erro ao conectar no banco de dados - ", 0), 0u)
    << falhas[0];
  // The port number can only come from the connection error itself, which shows that the real
  // cause was passed on and not just the fixed message.
  EXPECT_NE(falhas[0].find(std::to_string(porta)), std::string::npos) << falhas[0];
  const auto m = logMessages(root);
  EXPECT_TRUE(contains(m, "Erro ao conectar no banco de dados")) << "the message alone";
  EXPECT_TRUE(contains(m, "Reinicia Processo!"));

  // The same file now points to the test server. The next call succeeds because the failed one
  // left no instance behind and the settings are read again.
  root.write(ini,
             "[BANCO DE DADOS]\r\nIP=" + s_db->server().host + "\r\nPORTA=" +
               std::to_string(s_db->server().port) + "\r\nNOME_BASE=" + s_db->name() + "\r\n");
  auto& sg = TSistemaGerenciamento::Instancia();
  // Shows that the connection opened by the instance itself can run a statement; its text is
  // looked for in the log at the end.
  EXPECT_EQ(sg.ExecutaSql("UPDATE sistema_exception SET sie_ds_tipo = 'x'", true), 0);
  const auto tentativas = logMessagesStartingWith(root, "conexao_banco - Tentativa 1/10 - ");
  // Guards the use of back() below. The last match is taken because the failed call may have
  // logged a first attempt too.
  ASSERT_FALSE(tentativas.empty());
  EXPECT_TRUE(tentativas.back().ends_with(") - SistemaGerenciamento")) << tentativas.back();
  EXPECT_TRUE(contains(logMessages(root), "UPDATE sistema_exception SET sie_ds_tipo = 'x'"));
}

} // namespace
