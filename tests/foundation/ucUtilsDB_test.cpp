/*
 * Drives UtilsDB against a PostgreSQL test database and a scripted fake server. It checks when a
 * failed connection is tried again, which ini file supplies the settings, and how statements,
 * transactions and single-value queries report their results and errors. The fixture installs a
 * manual clock, a predictable id source and a dialog recorder through DefineAmbiente, and
 * getConexao then works with these. Much is judged from the log under the test's root, so the
 * wording, number and order of its lines are part of what is fixed here.
 */
#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsDB.h"
#include "platform/DeploymentSettings.h"
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"
#include "support/FakePgServer.h"
#include "support/LogMessages.h"
#include "support/ManualClock.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"
#include "support/NetPorts.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::FakePgServer;
using testsupport::logMessages;
using testsupport::logMessagesStartingWith;

namespace {

bool contains(const std::string& text, const std::string& part)
{
  return text.find(part) != std::string::npos;
}

// GoogleTest builds a new fixture object for each test, so root, clock, ids and dialogs start
// fresh, while the static s_db is opened once and shared. Tables that one test creates therefore
// stay visible to the tests after it.
class UtilsDBTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("utilsdb"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    LogRapidoAtivo = false;
    UtilsDBAmbiente ambiente;
    // The environment keeps the address of clock, and the two lambdas below keep this. It must not
    // outlive the fixture, which is why TearDown installs an empty one.
    ambiente.relogio = &clock;
    // Incremented before use: the first connection gets 501 and the n-th one 500 + n, so an id in
    // the log also tells which attempt made it.
    ambiente.novoIdConexao = [this] { return 500 + ++ids; };
    ambiente.abreConfigurador = [this](const std::string& ini) { dialogs.push_back(ini); };
    // Kept short because the test with the silent server really waits for this limit to run out.
    ambiente.tempoLimiteConexaoSegundos = 2;
    UtilsDB::DefineAmbiente(ambiente);
    // The derived password: known key material, so a leak would be found.
    plat::writeDeploymentSetting("BANCO DE DADOS", "TEXTO", "TextoDaSenhaDoBancoDeDados1234");
    plat::writeDeploymentSetting("BANCO DE DADOS", "CHAVE", "ChaveSecretaDeTeste");
  }
  void TearDown() override
  {
    // Detaches UtilsDB from clock and this before the members are destroyed.
    UtilsDB::DefineAmbiente({});
    // Whatever happened, the password never reached the log.
    const std::string senha =
      CodificaXorHex("TextoDaSenhaDoBancoDeDados1234", "ChaveSecretaDeTeste");
    for (const auto& m : logMessages(root)) {
      EXPECT_FALSE(contains(m, senha)) << m;
      // The start of the plain TEXTO setting is searched too, so that key material written raw or
      // cut short is found as well as the derived value.
      EXPECT_FALSE(contains(m, "TextoDaSenha")) << m;
    }
  }

  std::string port() const { return std::to_string(s_db->server().port); }

  // An empty argument leaves its key out of the file instead of writing an empty value;
  // MissingKeysGiveTheDefaults depends on this to reach the defaults.
  void writeIni(const std::string& relative,
                const std::string& ip,
                const std::string& porta,
                const std::string& base)
  {
    std::string text = "[BANCO DE DADOS]\r\n";
    if (!ip.empty()) {
      text += "IP=" + ip + "\r\n";
    }
    if (!porta.empty()) {
      text += "PORTA=" + porta + "\r\n";
    }
    if (!base.empty()) {
      text += "NOME_BASE=" + base + "\r\n";
    }
    root.write(relative, text);
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::ScopedRoot root;
  testsupport::ManualClock clock;
  int ids = 0;
  std::vector<std::string> dialogs;
};

std::unique_ptr<testsupport::PgTestDatabase> UtilsDBTest::s_db;

TEST_F(UtilsDBTest, RefusedPortIsTriedTenTimesWithPauses)
{
  // Starts as true so that the false expected below proves getConexao wrote to it.
  bool conectado = true;
  const std::string porta = std::to_string(testsupport::refusingPort());
  auto c = UtilsDB::getConexao(conectado, "127.0.0.1", s_db->name(), porta, "getConexao1");
  EXPECT_FALSE(conectado);
  EXPECT_EQ(c, nullptr);
  // Ten pauses, not nine: the last failed attempt is followed by one too.
  EXPECT_EQ(clock.sleeps(), std::vector<std::chrono::milliseconds>(10, 3000ms));

  const auto m = logMessages(root);
  // Two lines for each of the ten attempts plus the closing one: 2 * 10 + 1 = 21.
  ASSERT_EQ(m.size(), 21u);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(m[2 * (i - 1)],
              "conexao_banco - Tentativa " + std::to_string(i) +
                "/10 - Criando nova conexao (id_conexao: " + std::to_string(500 + i) +
                ") - getConexao1");
    const std::string falha = m[2 * (i - 1) + 1];
    EXPECT_EQ(falha.rfind("Tentativa " + std::to_string(i) + " falhou ao conectar: ", 0), 0u)
      << falha;
    EXPECT_TRUE(contains(falha, "Connection refused")) << falha;
  }
  EXPECT_EQ(m[20].rfind("Falha ao conectar apos 10 tentativas. Ultimo erro: ", 0), 0u) << m[20];
  EXPECT_TRUE(contains(m[20], "Connection refused"));
}

TEST_F(UtilsDBTest, MissingDatabaseIsNotRetriedAndItsConnectionGoesToTheCaller)
{
  bool conectado = true;
  auto c = UtilsDB::getConexao(conectado, s_db->server().host, "no_such_db", port(), "ujsonUtils");
  EXPECT_FALSE(conectado);
  // Unlike the refused port, which gives a null pointer, a server that answered with a refusal
  // leaves the caller an object that is not connected. Callers must look at conectado, not only at
  // the pointer.
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isConnected());
  EXPECT_EQ(c->tag(), 501);
  EXPECT_TRUE(clock.sleeps().empty());

  const auto m = logMessages(root);
  // One attempt, its failure and the closing line; the count in that line is the number of
  // attempts made, not the limit of ten.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0],
            "conexao_banco - Tentativa 1/10 - Criando nova conexao (id_conexao: 501) - "
            "ujsonUtils");
  EXPECT_TRUE(contains(m[1], "Tentativa 1 falhou ao conectar: ")) << m[1];
  EXPECT_EQ(m[2].rfind("Falha ao conectar apos 1 tentativas. Ultimo erro: ", 0), 0u) << m[2];
  EXPECT_TRUE(contains(m[2], "database \"no_such_db\" does not exist")) << m[2];
}

TEST_F(UtilsDBTest, ServerStartingUpThreeTimesThenAccepting)
{
  // Each failed attempt asks once more (libpq's ping): two connections each.
  FakePgServer server(FakePgServer::Mode::StartingUp, 6);
  bool conectado = false;
  auto c = UtilsDB::getConexao(
    conectado, server.host(), s_db->name(), std::to_string(server.port()), "SistemaGerenciamento");
  ASSERT_TRUE(conectado);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isConnected());
  // Each attempt takes a new id, so the fourth one, which succeeds, carries 504 as its tag.
  EXPECT_EQ(c->tag(), 504);
  // Three failed attempts with two connections each, then the one that is accepted: 3 * 2 + 1 = 7.
  EXPECT_EQ(server.attempts(), 7);
  EXPECT_EQ(clock.sleeps(), std::vector<std::chrono::milliseconds>(3, 3000ms));

  const auto m = logMessages(root);
  // Three failed attempts write two lines each (0 to 5); the fourth adds its own line at 6 and the
  // success line at 7.
  ASSERT_EQ(m.size(), 8u);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(contains(m[2 * i - 1], "Tentativa " + std::to_string(i) + " falhou ao conectar: "));
    EXPECT_TRUE(contains(m[2 * i - 1], "the database system is starting up")) << m[2 * i - 1];
  }
  EXPECT_EQ(m[6],
            "conexao_banco - Tentativa 4/10 - Criando nova conexao (id_conexao: 504) - "
            "SistemaGerenciamento");
  EXPECT_EQ(m[7], "Conexao bem-sucedida na tentativa 4");

  // The session is the program's: user postgres, named after the executable.
  const auto r = c->exec("SELECT current_user, application_name, current_database() "
                         "FROM pg_stat_activity WHERE pid = pg_backend_pid()");
  EXPECT_EQ(r.asText(0, 0), "postgres");
  EXPECT_EQ(r.asText(0, 1), "ZelvaroMovipagIntegracao");
  EXPECT_EQ(r.asText(0, 2), s_db->name());
}

TEST_F(UtilsDBTest, ASilentServerIsTriedAgainLikeAnyServerNotReachableYet)
{
  // Silent to the first attempt and its check, then answering.
  FakePgServer server(FakePgServer::Mode::Silent, 2);
  bool conectado = false;
  auto c = UtilsDB::getConexao(
    conectado, server.host(), s_db->name(), std::to_string(server.port()), "getConexao1");
  ASSERT_TRUE(conectado);
  EXPECT_TRUE(c->isConnected());
  EXPECT_EQ(clock.sleeps(), std::vector<std::chrono::milliseconds>(1, 3000ms));
  const auto falhas = logMessagesStartingWith(root, "Tentativa 1 falhou ao conectar: ");
  ASSERT_EQ(falhas.size(), 1u);
  EXPECT_TRUE(contains(falhas[0], "timeout expired")) << falhas[0];
  EXPECT_EQ(logMessagesStartingWith(root, "Conexao bem-sucedida na tentativa 2").size(), 1u);
}

// Retried: every failure that means the server is not there or not ready yet,
// whatever its wording. Not retried: a server that is up and refuses.
TEST_F(UtilsDBTest, RetriesFollowWhatLibpqLearntOfTheServer)
{
  // The count of 1000 outlasts the ten attempts, which use about two connections each, so this
  // server never gets as far as accepting.
  FakePgServer portugues(
    FakePgServer::Mode::StartingUp, 1000, "o sistema de banco de dados está iniciando");
  FakePgServer recusaLogin(FakePgServer::Mode::RefusesLogin);
  struct Caso
  {
    std::string servidor;
    std::string porta;
    std::size_t tentativas;
  };
  // A host that begins with a slash is a socket folder to libpq. The port "abc" is a faulty
  // setting, which a later attempt could not cure, so it counts as final.
  const Caso casos[] = {
    { "/nonexistent-socket-folder", "5432", 10 },
    { "no-such-host.invalid", "5432", 10 },
    { portugues.host(), std::to_string(portugues.port()), 10 },
    { recusaLogin.host(), std::to_string(recusaLogin.port()), 1 },
    { "127.0.0.1", "abc", 1 },
  };
  for (const auto& caso : casos) {
    // The clock keeps the pauses of the earlier cases, so each case is measured by the difference.
    const std::size_t antes = clock.sleeps().size();
    bool conectado = true;
    UtilsDB::getConexao(conectado, caso.servidor, s_db->name(), caso.porta, "getConexao1");
    EXPECT_FALSE(conectado) << caso.servidor;
    // A final failure ends without a pause, so one attempt means 0 pauses, while ten attempts mean
    // 10.
    EXPECT_EQ(clock.sleeps().size() - antes, caso.tentativas == 1 ? 0u : caso.tentativas)
      << caso.servidor << ":" << caso.porta;
  }
}

TEST_F(UtilsDBTest, IniChoice)
{
  const std::string aoLado = "Services/ZelvaroMovipagIntegracao/Conf/ZelvaroMovipagIntegracao.ini";
  // Nothing has been written by this test yet: the answer is the path to use, whether or not a
  // file is there.
  EXPECT_EQ(UtilsDB::ArquivoIniConexao(), root.file("Conf/PDVService.ini"));
  EXPECT_EQ(UtilsDB::ArquivoIniConexao("BrantixPDV"), root.file("Conf/PDV.ini"));

  root.write("Conf/pdvservice.INI", ""); // the file found whatever its case
  EXPECT_EQ(UtilsDB::ArquivoIniConexao(), root.file("Conf/pdvservice.INI"));
  root.write(aoLado, "");
  // The ini in the program's own folder now comes first, although Conf/pdvservice.INI still
  // exists.
  EXPECT_EQ(UtilsDB::ArquivoIniConexao(), root.file(aoLado));
  // The program's name is matched without regard to case, and naming it gives the same file as the
  // default. Another program's name, as in the next line, is not affected by that folder.
  EXPECT_EQ(UtilsDB::ArquivoIniConexao("Zelvaromovipagintegracao"), root.file(aoLado));
  EXPECT_EQ(UtilsDB::ArquivoIniConexao("BrantixPDV"), root.file("Conf/PDV.ini"));
}

TEST_F(UtilsDBTest, TheIniBesideTheExecutableWins)
{
  // The file that must lose names a missing database, so picking it would raise an exception
  // instead of passing unnoticed.
  writeIni("Conf/PDVService.ini", s_db->server().host, port(), "no_such_db");
  writeIni("Services/ZelvaroMovipagIntegracao/Conf/ZelvaroMovipagIntegracao.ini",
           s_db->server().host,
           port(),
           s_db->name());
  auto c = UtilsDB::getConexao("getConexao1");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isConnected());
  EXPECT_EQ(c->database(), s_db->name());
}

TEST_F(UtilsDBTest, MissingKeysGiveTheDefaults)
{
  // IP: localhost (the refusing port keeps it from reaching any server).
  writeIni("Conf/PDVService.ini", "", std::to_string(testsupport::refusingPort()), s_db->name());
  EXPECT_THROW(UtilsDB::getConexao("getConexao1"), plat::Exception);
  auto fim = logMessagesStartingWith(root, "Falha ao conectar apos 10 tentativas.");
  ASSERT_EQ(fim.size(), 1u);
  EXPECT_TRUE(contains(fim[0], "\"localhost\"")) << fim[0];

  // NOME_BASE: posto.
  writeIni("Conf/PDVService.ini", s_db->server().host, port(), "");
  EXPECT_THROW(UtilsDB::getConexao("getConexao1"), plat::Exception);
  // The server answered this time, so there is a single attempt and the search text differs from
  // the one for ten attempts above.
  fim = logMessagesStartingWith(root, "Falha ao conectar apos 1 tentativas.");
  ASSERT_EQ(fim.size(), 1u);
  EXPECT_TRUE(contains(fim[0], "database \"posto\" does not exist")) << fim[0];

  // PORTA: 5432, seen in the socket name of a folder without a server (a
  // server not there yet: tried ten times).
  writeIni("Conf/PDVService.ini", "/nonexistent-brantix-socket-dir", "", s_db->name());
  EXPECT_THROW(UtilsDB::getConexao("getConexao1"), plat::Exception);
  fim = logMessagesStartingWith(root, "Falha ao conectar apos 10 tentativas.");
  // The log grows through the whole test: the first match belongs to the localhost case, the
  // second to this one.
  ASSERT_EQ(fim.size(), 2u);
  EXPECT_TRUE(contains(fim[1], "/nonexistent-brantix-socket-dir/.s.PGSQL.5432")) << fim[1];
}

TEST_F(UtilsDBTest, NotConnectedRaisesOrShowsTheDialog)
{
  writeIni("Conf/PDVService.ini", s_db->server().host, port(), "no_such_db");
  // This overload takes its settings from the ini and turns a failed connection into an exception
  // with a fixed text; the details are found only in the log.
  try {
    UtilsDB::getConexao("getConexao1");
    FAIL() << "connected";
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Erro ao conectar no banco de dados");
    EXPECT_STREQ(e.className(), "Exception");
  }
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(logMessages(root).back(), "Erro ao conectar no banco de dados");

  // With true as first argument the same failure opens the configuration dialog for the ini in use
  // and returns the unconnected object instead of raising.
  auto c = UtilsDB::getConexao(true, "getConexao1");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isConnected());
  EXPECT_EQ(dialogs, std::vector<std::string>{ root.file("Conf/PDVService.ini") });
}

TEST_F(UtilsDBTest, HostileIniValuesAreTakenAsPlainValues)
{
  // A database whose name holds quotes, a backslash and "; drop table": the
  // name reaches the server whole, as one value.
  const std::string odd = "we'ird\\ \"db\"; drop table empresa; --";
  // A witness table: its presence is checked at the end, after all the odd values have been used.
  s_db->exec("CREATE TABLE IF NOT EXISTS guarda (x int)");
  testsupport::PgTestDatabase admin("utilsdb_admin");
  // Inside a quoted SQL identifier a double quote is written twice, so this is the same name as
  // odd. The drop clears what an interrupted run may have left, or the CREATE would fail.
  admin.exec("DROP DATABASE IF EXISTS \"we'ird\\ \"\"db\"\"; drop table empresa; --\"");
  admin.exec("CREATE DATABASE \"we'ird\\ \"\"db\"\"; drop table empresa; --\"");
  writeIni("Conf/PDVService.ini", s_db->server().host, port(), odd);
  {
    // The inner block ends the life of c before the DROP below, because PostgreSQL refuses to drop
    // a database that still has sessions.
    auto c = UtilsDB::getConexao("getConexao1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->database(), odd);
  }
  admin.exec("DROP DATABASE \"we'ird\\ \"\"db\"\"; drop table empresa; --\"");

  // Values that would add settings to a conninfo text only make the attempt fail.
  const struct
  {
    std::string ip, porta, base;
  } hostile[] = {
    { s_db->server().host, port() + " dbname=" + s_db->name(), "x" },
    { s_db->server().host + " port=" + port(), port(), s_db->name() },
    { s_db->server().host, port(), "x' dbname='" + s_db->name() },
    { s_db->server().host, port(), "postgres options='-c default_transaction_read_only=on'x" },
  };
  // Success would be the sign of a split value. Pasted into quoted conninfo text, the third base
  // would read as dbname='x' followed by a second dbname with the test database; libpq keeps the
  // last one and would connect, so no exception would come.
  for (const auto& h : hostile) {
    writeIni("Conf/PDVService.ini", h.ip, h.porta, h.base);
    EXPECT_THROW(UtilsDB::getConexao("getConexao1"), plat::Exception) << h.ip << h.porta << h.base;
  }
  EXPECT_EQ(
    s_db->scalar("SELECT count(*) FROM information_schema.tables WHERE table_name = 'guarda'"),
    "1");
}

TEST_F(UtilsDBTest, StatementsAndTransactions)
{
  bool conectado = false;
  auto c = UtilsDB::getConexao(conectado, s_db->server().host, s_db->name(), port(), "teste");
  ASSERT_TRUE(conectado);
  UtilsDB::ExecutarSqlDireto("CREATE TABLE t_exec (n int, s text)", *c, false);
  // The result is the number of rows affected. The true argument logs the statement exactly as it
  // was given, quotes and backslash included.
  EXPECT_EQ(UtilsDB::ExecutarSqlDireto(
              "INSERT INTO t_exec VALUES (1, 'a'), (2, 'it''s'), (3, 'c\\')", *c, true),
            3);
  EXPECT_EQ(logMessages(root).back(),
            "INSERT INTO t_exec VALUES (1, 'a'), (2, 'it''s'), (3, 'c\\')");
  EXPECT_EQ(UtilsDB::ExecutarSqlDireto("UPDATE t_exec SET s = s WHERE n > 1", *c, false), 2);
  EXPECT_THROW(UtilsDB::ExecutarSqlDireto("UPDATE nao_existe SET x = 1", *c, false),
               plat::EDatabaseError);

  UtilsDB::beginTransacao(*c);
  UtilsDB::ExecutarSqlDireto("DELETE FROM t_exec", *c, false);
  UtilsDB::RollBack(*c);
  // The rollback brought back all three rows.
  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELECT count(*) FROM t_exec", *c, false), 3);

  // An aborted transaction is never reported as committed.
  UtilsDB::beginTransacao(*c);
  UtilsDB::ExecutarSqlDireto("DELETE FROM t_exec WHERE n = 1", *c, false);
  EXPECT_THROW(UtilsDB::ExecutarSqlDireto("SELECT 1/0", *c, false), plat::EDatabaseError);
  // PostgreSQL answers COMMIT in an aborted transaction with a rollback and no error, so commit
  // has to notice this itself and raise. The count below shows that row 1 is back and that the
  // session has left the transaction.
  EXPECT_THROW(UtilsDB::commit(*c), plat::EDatabaseError);
  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELECT count(*) FROM t_exec", *c, false), 3);

  UtilsDB::beginTransacao(*c);
  UtilsDB::ExecutarSqlDireto("DELETE FROM t_exec WHERE n = 1", *c, false);
  UtilsDB::commit(*c);
  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELECT count(*) FROM t_exec", *c, false), 2);
}

TEST_F(UtilsDBTest, ConteudoCampoEdgeCases)
{
  bool conectado = false;
  auto c = UtilsDB::getConexao(conectado, s_db->server().host, s_db->name(), port(), "teste");
  ASSERT_TRUE(conectado);
  const auto antes = logMessages(root).size();

  // Only the first column of the first row counts: -7 ignores the 'x' beside it, and the series
  // from 5 to 9 gives 5. No row and NULL both give 0, so a caller cannot tell them from a stored
  // zero.
  const struct
  {
    const char* sql;
    int expected;
  } cases[] = {
    { "SELECT 42", 42 },
    { "SELECT -7::bigint, 'x'", -7 },
    { "SELECT 12.00::numeric", 12 },
    { "SELECT 1 WHERE false", 0 },
    { "SELECT NULL::int", 0 },
    { "SELECT n FROM generate_series(5, 9) n", 5 },
  };
  for (const auto& k : cases) {
    EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo(k.sql, *c, false), k.expected) << k.sql;
  }
  EXPECT_EQ(logMessages(root).size(), antes) << "no line without pLog or error";

  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELECT 7", *c, true), 7);
  EXPECT_EQ(logMessages(root).back(), "SELECT 7");

  // Unlike ExecutarSqlDireto, this method does not raise on an error: it logs the statement with
  // the reason and returns 0, even when pLog is false.
  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELEC 1", *c, false), 0);
  EXPECT_EQ(logMessages(root).back(), "ERRO->SqlErro1 SELEC 1 - syntax error at or near \"SELEC\"");
  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELECT 'abc'", *c, false), 0);
  EXPECT_EQ(logMessages(root).back().rfind("ERRO->SqlErro1 SELECT 'abc' - ", 0), 0u);
  // The query itself succeeds, but 3000000000 is above the int limit of 2147483647, so the value
  // is reported as an error instead of being cut.
  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELECT 3000000000", *c, false), 0);
  EXPECT_EQ(logMessages(root).back().rfind("ERRO->SqlErro1 SELECT 3000000000 - ", 0), 0u);
  // The session is still usable afterwards.
  EXPECT_EQ(UtilsDB::ExecutarSqlConteudoCampo("SELECT 1", *c, false), 1);
}

TEST_F(UtilsDBTest, RemoveConexaoOnlyLogs)
{
  bool conectado = false;
  auto c = UtilsDB::getConexao(conectado, s_db->server().host, s_db->name(), port(), "teste");
  ASSERT_TRUE(conectado);
  // Returns true and writes a line with the connection's id, but closes nothing: the session still
  // belongs to the caller's pointer.
  EXPECT_TRUE(UtilsDB::RemoveConexao(*c));
  EXPECT_EQ(logMessages(root).back(), "ERRO->conexao_banco - Remove conexao - (id_conexao: 501) ");
  EXPECT_TRUE(c->isConnected());
}

TEST(UtilsDBIds, RandomIdsStayInRange)
{
  testsupport::ScopedRoot root;
  // Drops any environment set earlier. Below only the clock is replaced, so novoIdConexao stays
  // unset and the ids come from the built-in source that this test is about.
  UtilsDB::DefineAmbiente({});
  testsupport::ManualClock clock;
  UtilsDBAmbiente ambiente;
  ambiente.relogio = &clock;
  UtilsDB::DefineAmbiente(ambiente);
  const std::string porta = std::to_string(testsupport::refusingPort());
  bool conectado = true;
  UtilsDB::getConexao(conectado, "127.0.0.1", "x", porta, "teste");
  int seen = 0;
  for (const auto& m : logMessagesStartingWith(root, "conexao_banco - Tentativa ")) {
    const auto at = m.find("(id_conexao: ");
    ASSERT_NE(at, std::string::npos);
    // 13 is the length of "(id_conexao: ", so the text starts at the first digit, and stoi stops
    // at the closing parenthesis.
    const int id = std::stoi(m.substr(at + 13));
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 999998);
    ++seen;
  }
  // Without this the loop would also pass if no line had matched; ten attempts give ten ids.
  EXPECT_EQ(seen, 10);
  // The clock is local to this test, so UtilsDB must let go of its address before it is destroyed.
  UtilsDB::DefineAmbiente({});
}

} // namespace
