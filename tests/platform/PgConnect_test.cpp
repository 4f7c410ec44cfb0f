// Connection failures as callers see them: libpq's own wording, which the
// connection factory's retry rule looks at, within bounded time and without
// the password anywhere.
#include "platform/EDatabaseError.h"
#include "platform/PgConnection.h"
#include "support/FakePgServer.h"
#include "support/PgTestDatabase.h"
#include "support/NetPorts.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using plat::EDatabaseError;
using plat::PgConnection;
using testsupport::FakePgServer;

namespace {

constexpr const char* kPassword = "Secr3t-Pw";

plat::PgConnectOptions optionsFor(const std::string& host, int port, const std::string& dbname)
{
  plat::PgConnectOptions o;
  o.host = host;
  o.port = std::to_string(port);
  o.dbname = dbname;
  o.password = kPassword;
  o.applicationName = "test_platform";
  o.connectTimeoutSeconds = 5;
  return o;
}

// The connection failure of `options`, checked for what every failure shares.
EDatabaseError failureOf(const plat::PgConnectOptions& options)
{
  try {
    PgConnection::connect(options);
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.isConnectionFailure());
    EXPECT_EQ(std::string(e.what()).find(kPassword), std::string::npos) << e.what();
    return e;
  }
  ADD_FAILURE() << "connected to " << options.host << ":" << options.port;
  return EDatabaseError("");
}

void expectContains(const EDatabaseError& e, const std::string& part)
{
  EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
}

TEST(PgConnect, FailuresKeepLibpqsWording)
{
  const auto server = testsupport::testServer();
  expectContains(failureOf(optionsFor("127.0.0.1", testsupport::refusingPort(), "postgres")),
                 "Connection refused");
  expectContains(failureOf(optionsFor(server.host, server.port, "no_such_db")),
                 "database \"no_such_db\" does not exist");
  expectContains(failureOf(optionsFor("no-such-host.invalid", server.port, "postgres")),
                 "could not translate host name");
  expectContains(failureOf(optionsFor(server.host, 0, "postgres")), "port");
}

TEST(PgConnect, AServerStartingUpIsReportedUntilItAccepts)
{
  FakePgServer fake(FakePgServer::Mode::StartingUp, 2);
  const auto server = testsupport::testServer();
  testsupport::PgTestDatabase db("pgconnect");
  const auto options = optionsFor(fake.host(), fake.port(), db.name());

  for (int attempt = 1; attempt <= 2; ++attempt) {
    const auto e = failureOf(options);
    expectContains(e, "the database system is starting up");
    EXPECT_EQ(fake.attempts(), attempt);
  }
  auto conn = PgConnection::connect(options);
  EXPECT_EQ(conn.exec("SELECT current_database()").asText(0, 0), db.name());
  EXPECT_EQ(conn.exec("SHOW DateStyle").asText(0, 0), "ISO, DMY");
  EXPECT_EQ(fake.attempts(), 3);
  EXPECT_NE(server.port, fake.port());
}

TEST(PgConnect, ASilentServerEndsInTheConnectTimeout)
{
  FakePgServer fake(FakePgServer::Mode::Silent);
  auto options = optionsFor(fake.host(), fake.port(), "postgres");
  options.connectTimeoutSeconds = 2;

  const auto start = std::chrono::steady_clock::now();
  const auto e = failureOf(options);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  expectContains(e, "timeout expired");
  EXPECT_LT(elapsed, std::chrono::seconds(15)); // bounded, not hanging
  EXPECT_EQ(fake.attempts(), 1);
}

} // namespace
