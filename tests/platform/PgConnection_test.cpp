/*
 * Runs PgConnection against a real PostgreSQL database and pins down what its callers may rely on:
 * session settings, parameter binding, reuse of prepared statements, transactions, quoting,
 * notices and the way failures surface. The suite shares one database, while SetUp opens a new
 * session before each test. Session state such as prepared statements therefore starts empty, but
 * tables created by one test stay for the later ones, so the tests give their tables different
 * names. Errors arrive as EDatabaseError, where isConnectionFailure separates a lost or refused
 * session from a statement the server rejected with an SQLSTATE.
 */
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"
#include "platform/PgConnection.h"
#include "support/PgTestDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using plat::EDatabaseError;
using plat::PgConnection;
using plat::PgTransactionState;

namespace {

// The database is static and lives as long as the suite; conn belongs to the fixture object, which
// gtest builds anew for each test. options() reads s_db, so it works only after SetUpTestSuite has
// run.
class PgConnectionTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("pgconn"); }
  // By now the last fixture object is destroyed and its session with it, so no conn of this suite
  // still uses the database when it is released.
  static void TearDownTestSuite() { s_db.reset(); }

  // Sets no user name, so the checks for postgres in the settings test also cover the default. The
  // port is a number on the server side and text in the options.
  static plat::PgConnectOptions options()
  {
    plat::PgConnectOptions o;
    o.host = s_db->server().host;
    o.port = std::to_string(s_db->server().port);
    o.dbname = s_db->name();
    o.applicationName = "test_platform";
    o.password = "Secr3t-Pw";
    return o;
  }

  void SetUp() override { conn = PgConnection::connect(options()); }

  // Takes the first column of the first row as text. SQL NULL also reads as an empty string here,
  // and a result with no rows raises std::out_of_range.
  std::string scalar(const std::string& sql) { return conn.exec(sql).asText(0, 0); }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> PgConnectionTest::s_db;

TEST_F(PgConnectionTest, SessionRunsWithTheProgramsSettings)
{
  ASSERT_TRUE(conn.isConnected());
  // ISO governs how the server writes dates, DMY how it reads ambiguous ones. The readers of
  // PgResult depend on the first part, the literals in the program's SQL on the second.
  EXPECT_EQ(scalar("SHOW DateStyle"), "ISO, DMY");
  EXPECT_EQ(scalar("SHOW standard_conforming_strings"), "on");
  EXPECT_EQ(scalar("SHOW client_encoding"), "UTF8");
  EXPECT_EQ(scalar("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()"),
            "test_platform");
  EXPECT_EQ(scalar("SELECT current_user"), "postgres");
  // Day-first literals as the program writes them.
  EXPECT_EQ(scalar("SELECT '07/03/2025 14:05:09'::timestamp"), "2025-03-07 14:05:09");

  const auto server = s_db->server();
  EXPECT_EQ(conn.describe(),
            "postgres@" + server.host + ":" + std::to_string(server.port) + "/" + s_db->name());
  EXPECT_EQ(conn.applicationName(), "test_platform");
  EXPECT_EQ(conn.database(), s_db->name());
  EXPECT_EQ(conn.serverEncoding(), "UTF8");
  // A connection that was never opened answers with an empty encoding instead of raising.
  EXPECT_EQ(PgConnection().serverEncoding(), "");
}

TEST_F(PgConnectionTest, ValuesNeverActAsConnectionSettings)
{
  // A database name that a conninfo text would read as two more settings.
  auto o = options();
  o.dbname = "postgres user=intruder application_name=x";
  try {
    PgConnection::connect(o);
    FAIL() << "connected";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.isConnectionFailure());
    // The server quotes the whole text back as one name, which shows that no part of it was split
    // off as a user or an application name.
    EXPECT_NE(std::string(e.what()).find(
                "database \"postgres user=intruder application_name=x\" does not exist"),
              std::string::npos)
      << e.what();
  }
}

TEST_F(PgConnectionTest, BindsParametersAsValues)
{
  const std::string hostile = "x'); DROP TABLE t; --";
  // The values travel apart from the SQL, so the quote and the DROP in the first one come back
  // unchanged. Numbers are passed as text and converted by the cast in the statement; std::nullopt
  // becomes SQL NULL.
  const auto r =
    conn.exec("SELECT $1::text AS a, $2::int AS b, $3::text AS c", { hostile, "7", std::nullopt });
  EXPECT_EQ(r.asText(0, "a"), hostile);
  EXPECT_EQ(r.asInt32(0, "b"), 7);
  EXPECT_TRUE(r.isNull(0, "c"));
  // Without parameters one text may hold several statements, and the result of the last is
  // returned: 2, not 1. PostgreSQL accepts a single statement per call once parameters are bound.
  EXPECT_EQ(conn.exec("SELECT 1; SELECT 2").asInt32(0, 0), 2);
}

TEST_F(PgConnectionTest, PreparesAStatementOncePerSession)
{
  // The view lists only the statements of the session that asks. The query itself goes through
  // exec, so counting does not add to the count.
  const auto prepared = [&] { return scalar("SELECT count(*) FROM pg_prepared_statements"); };
  const std::string sql = "SELECT $1::int * 2 AS dobro, $2::text AS texto";
  for (int i = 1; i <= 3; ++i) {
    const auto r = conn.execPrepared(sql, { std::to_string(i), std::nullopt });
    EXPECT_EQ(r.asInt32(0, "dobro"), 2 * i);
    EXPECT_TRUE(r.isNull(0, "texto"));
  }
  // Three runs with different values leave one entry, so the statement is reused by its SQL text
  // and not by its parameters.
  EXPECT_EQ(prepared(), "1");

  // One prepared in a transaction that rolls back stays prepared: the server
  // does not undo a preparation.
  conn.begin();
  EXPECT_EQ(conn.execPrepared("SELECT $1::text", { "a" }).asText(0, 0), "a");
  conn.rollback();
  EXPECT_EQ(conn.execPrepared("SELECT $1::text", { "b" }).asText(0, 0), "b");
  EXPECT_EQ(prepared(), "2");

  // A text the server refuses raises as exec does and is not kept: once the
  // table exists, the same text prepares and runs.
  const std::string later = "SELECT count(*) FROM later WHERE id > $1";
  // If the failed text were remembered as prepared, the second attempt below would execute a
  // statement the server does not have.
  try {
    conn.execPrepared(later, { "0" });
    FAIL() << "prepared a statement over a missing table";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.sqlState(), "42P01");
    EXPECT_FALSE(e.isConnectionFailure());
  }
  EXPECT_EQ(prepared(), "2");
  conn.execCommand("CREATE TABLE later (id int)");
  conn.execCommand("INSERT INTO later VALUES (1), (2)");
  // Of the ids 1 and 2 only 2 is greater than the bound 1, hence a count of 1.
  EXPECT_EQ(conn.execPrepared(later, { "1" }).asInt32(0, 0), 1);
  EXPECT_EQ(prepared(), "3");

  // An execution error leaves the statement prepared and the session usable.
  const std::string divide = "SELECT 10 / $1::int";
  // Preparing succeeds, because the division by zero shows up only on execution. The count thus
  // rises from 3 to 4, and the next call with 5 reuses the statement and yields 2.
  EXPECT_THROW(conn.execPrepared(divide, { "0" }), EDatabaseError);
  EXPECT_EQ(conn.execPrepared(divide, { "5" }).asInt32(0, 0), 2);
  EXPECT_EQ(prepared(), "4");

  // A new session prepares its own.
  PgConnection other = PgConnection::connect(options());
  EXPECT_EQ(other.execPrepared(sql, { "4", "x" }).asInt32(0, 0), 8);
  EXPECT_EQ(other.exec("SELECT count(*) FROM pg_prepared_statements").asText(0, 0), "1");
}

TEST_F(PgConnectionTest, StatementErrorsCarryTheServersMessageAndState)
{
  struct Case
  {
    const char* sql;
    const char* sqlState;
    const char* message;
  };
  // One failure from each stage: parsing, name lookup and execution. The comparison is exact, so
  // what() must hold the server's primary message without a severity prefix or position.
  const Case cases[] = {
    { "SELEC 1", "42601", "syntax error at or near \"SELEC\"" },
    { "SELECT * FROM no_such_table", "42P01", "relation \"no_such_table\" does not exist" },
    { "SELECT 1/0", "22012", "division by zero" },
  };
  for (const auto& c : cases) {
    try {
      conn.exec(c.sql);
      ADD_FAILURE() << c.sql << " ran";
    } catch (const EDatabaseError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.sqlState(), c.sqlState);
      EXPECT_FALSE(e.isConnectionFailure());
      EXPECT_STREQ(e.className(), "EDatabaseError");
      EXPECT_STREQ(plat::exceptionClassName(e), "EDatabaseError");
    }
  }
  // Outside a transaction a failed statement leaves nothing to clean up, and the same session goes
  // on working.
  EXPECT_TRUE(conn.isConnected());
  EXPECT_EQ(scalar("SELECT 1"), "1");
}

TEST_F(PgConnectionTest, CommitsAndRollsBack)
{
  conn.execCommand("CREATE TABLE tx (id int PRIMARY KEY)");
  EXPECT_EQ(conn.transactionState(), PgTransactionState::Idle);
  conn.begin();
  EXPECT_TRUE(conn.inTransaction());
  conn.execCommand("INSERT INTO tx VALUES (1)");
  conn.rollback();
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(scalar("SELECT count(*) FROM tx"), "0");

  conn.begin();
  conn.execCommand("INSERT INTO tx VALUES (2)");
  conn.commit();
  EXPECT_EQ(conn.transactionState(), PgTransactionState::Idle);
  // Asks through the test database's own access instead of conn, so the row is visible only if it
  // was really committed.
  EXPECT_EQ(s_db->scalar("SELECT count(*) FROM tx"), "1");
}

TEST_F(PgConnectionTest, CommitOfAnAbortedTransactionRaises)
{
  conn.execCommand("CREATE TABLE aborted (id int PRIMARY KEY)");
  conn.begin();
  conn.execCommand("INSERT INTO aborted VALUES (1)");
  // The duplicate key aborts the transaction but does not end it: the state is Aborted,
  // inTransaction stays true, and the server refuses further work until the transaction is closed.
  EXPECT_THROW(conn.execCommand("INSERT INTO aborted VALUES (1)"), EDatabaseError);
  EXPECT_EQ(conn.transactionState(), PgTransactionState::Aborted);
  EXPECT_TRUE(conn.inTransaction());
  try {
    // PostgreSQL answers COMMIT in an aborted transaction with a plain ROLLBACK and no error. The
    // exception must therefore come from PgConnection, or callers would take lost work for saved
    // work.
    conn.commit();
    FAIL() << "an aborted transaction was reported as committed";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.sqlState(), "25P02");
    EXPECT_FALSE(e.isConnectionFailure());
  }
  // The transaction is over although commit raised, so the caller needs no rollback afterwards.
  EXPECT_EQ(conn.transactionState(), PgTransactionState::Idle);
  EXPECT_EQ(scalar("SELECT count(*) FROM aborted"), "0");
}

TEST_F(PgConnectionTest, CommitRaisesTheServersErrorForDeferredChecks)
{
  conn.execCommand("CREATE TABLE deferred (id int UNIQUE DEFERRABLE INITIALLY DEFERRED)");
  conn.begin();
  // The deferred constraint lets both equal ids in; uniqueness is checked only at COMMIT, which
  // then fails with 23505 from the server and ends the transaction.
  conn.execCommand("INSERT INTO deferred VALUES (1), (1)");
  try {
    conn.commit();
    FAIL() << "committed";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.sqlState(), "23505");
  }
  EXPECT_FALSE(conn.inTransaction());
  EXPECT_EQ(scalar("SELECT count(*) FROM deferred"), "0");
}

TEST_F(PgConnectionTest, QuotingRoundTripsHostileText)
{
  const std::vector<std::string> texts = {
    "",
    "it's",
    "''",
    "back\\slash",
    "\\'; DROP TABLE quoted; --",
    "'; drop table quoted; --",
    "\"double\" quotes",
    "$$ dollar $$",
    "çãõ ü € 😀",
    "line\nbreak\ttab",
  };
  conn.execCommand("CREATE TABLE quoted (id int)");
  for (const auto& t : texts) {
    EXPECT_EQ(scalar("SELECT " + conn.quoteLiteral(t)), t);
    // The prefix and the suffix keep the identifiers non-empty for the empty text, since
    // PostgreSQL refuses a zero-length name.
    const auto table = conn.quoteIdentifier("tbl " + t);
    conn.execCommand("CREATE TABLE " + table + " (" + conn.quoteIdentifier(t + "col") + " int)");
    // Looks the name up through a bound parameter, so the check does not lean on the quoting it is
    // testing.
    EXPECT_EQ(conn
                .exec("SELECT table_name FROM information_schema.tables WHERE table_name = $1",
                      { "tbl " + t })
                .rowCount(),
              1)
      << t;
    conn.execCommand("DROP TABLE " + table);
  }
  // Several of the texts try to drop this table. That it still exists shows none of them broke out
  // of its quotes.
  EXPECT_EQ(scalar("SELECT count(*) FROM information_schema.tables WHERE table_name = 'quoted'"),
            "1");
  // The explicit length of 3 keeps the zero byte in the string; built from the literal alone it
  // would end after "a". PostgreSQL text can hold neither a zero byte nor, in UTF-8, the byte
  // 0xff.
  EXPECT_THROW(conn.quoteLiteral(std::string("a\0b", 3)), plat::EConvertError);
  EXPECT_THROW(conn.quoteLiteral("bad \xff utf-8"), plat::EConvertError);
}

TEST_F(PgConnectionTest, NoticesGoToTheHandlerOrNowhere)
{
  const std::string raise = "DO $$BEGIN RAISE NOTICE 'hello %', 42; END$$";
  // libpq prints notices to stderr unless told otherwise, so an empty capture shows that default
  // was replaced even when no handler is set.
  testing::internal::CaptureStderr();
  conn.exec(raise);
  conn.commit(); // "there is no transaction in progress" is a warning, not an error
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  std::vector<plat::PgNotice> seen;
  // The handler refers to seen, which is declared before moved and therefore outlives the session
  // that calls it.
  conn.setNoticeHandler([&](const plat::PgNotice& n) { seen.push_back(n); });
  PgConnection moved = std::move(conn); // the handler moves with the session
  moved.exec(raise);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].severity, "NOTICE");
  EXPECT_EQ(seen[0].message, "hello 42");
  EXPECT_EQ(seen[0].sqlState, "00000");
}

TEST_F(PgConnectionTest, AClosedOrLostSessionRaisesConnectionFailures)
{
  PgConnection moved = std::move(conn);
  // A moved-from connection behaves like one never opened: the state queries answer, and only
  // running a statement raises.
  EXPECT_FALSE(conn.isConnected()); // NOLINT(bugprone-use-after-move): the moved-from state
  EXPECT_EQ(conn.transactionState(), PgTransactionState::Unknown);
  EXPECT_EQ(conn.describe(), "(not connected)");
  try {
    conn.exec("SELECT 1");
    FAIL() << "ran without a session";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.isConnectionFailure());
  }

  const std::string pid = moved.exec("SELECT pg_backend_pid()").asText(0, 0);
  // The second argument makes the server wait up to 10000 ms for the backend to end, so the next
  // exec does not race against a session still shutting down.
  s_db->exec("SELECT pg_terminate_backend(" + pid + ", 10000)");
  try {
    moved.exec("SELECT 1");
    FAIL() << "ran on a terminated session";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.isConnectionFailure()) << e.what();
  }
  // The failed exec has to update the state as well, or callers that test isConnected would keep
  // using a dead session.
  EXPECT_FALSE(moved.isConnected());
}

} // namespace
