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
#include <cstring>
#include <net/if.h>
#include <net/route.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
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
  // Each failed attempt asks the server once more (libpq's ping): two connections.
  FakePgServer fake(FakePgServer::Mode::StartingUp, 4);
  const auto server = testsupport::testServer();
  testsupport::PgTestDatabase db("pgconnect");
  const auto options = optionsFor(fake.host(), fake.port(), db.name());

  for (int attempt = 1; attempt <= 2; ++attempt) {
    const auto e = failureOf(options);
    expectContains(e, "the database system is starting up");
    EXPECT_EQ(e.reach(), plat::ServerReach::NotAccepting);
    EXPECT_TRUE(e.serverNotReadyYet());
    EXPECT_EQ(fake.attempts(), 2 * attempt);
  }
  auto conn = PgConnection::connect(options);
  EXPECT_EQ(conn.exec("SELECT current_database()").asText(0, 0), db.name());
  EXPECT_EQ(conn.exec("SHOW DateStyle").asText(0, 0), "ISO, DMY");
  EXPECT_EQ(fake.attempts(), 5);
  EXPECT_NE(server.port, fake.port());
}

// Quoting and dates of every statement rest on the session's settings: a
// session that a middleman (a pooler) gave other ones is refused.
TEST(PgConnect, ASessionWithoutTheProgramsSettingsIsRefused)
{
  testsupport::PgTestDatabase db("pgconnect");
  using namespace std::string_literals;
  for (const auto& [from, to] :
       { std::pair{ "standard_conforming_strings=on"s, "standard_conforming_strings=off"s },
         std::pair{ "DateStyle=ISO,DMY"s, "DateStyle=ISO,MDY"s },
         std::pair{ "client_encoding\0UTF8"s, "client_encoding\0LATIN1"s } }) {
    FakePgServer fake(FakePgServer::StartupRewrite{ from, to });
    const auto e = failureOf(optionsFor(fake.host(), fake.port(), db.name()));
    expectContains(e, "did not take the session settings");
    EXPECT_EQ(e.reach(), plat::ServerReach::Accepting) << to;
  }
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
  EXPECT_EQ(e.reach(), plat::ServerReach::NotReachable);
  EXPECT_LT(elapsed, std::chrono::seconds(15)); // bounded, not hanging
  EXPECT_EQ(fake.attempts(), 2);
}

// Whether a failure is worth another attempt follows what libpq learnt of the
// server, not the wording: a server writing its messages in another language
// is still starting up.
TEST(PgConnect, EachFailureSaysWhetherTheServerCanBeReached)
{
  const auto server = testsupport::testServer();
  FakePgServer portugues(
    FakePgServer::Mode::StartingUp, 100, "o sistema de banco de dados está iniciando");
  FakePgServer recusaLogin(FakePgServer::Mode::RefusesLogin);
  struct Caso
  {
    const char* nome;
    plat::PgConnectOptions opcoes;
    plat::ServerReach esperado;
  };
  const Caso casos[] = {
    { "refused", optionsFor("127.0.0.1", testsupport::refusingPort(), "postgres"),
      plat::ServerReach::NotReachable },
    { "no socket", optionsFor("/nonexistent-socket-folder", 5432, "postgres"),
      plat::ServerReach::NotReachable },
    { "name not resolved", optionsFor("no-such-host.invalid", server.port, "postgres"),
      plat::ServerReach::NotReachable },
    { "starting up, in Portuguese", optionsFor(portugues.host(), portugues.port(), "postgres"),
      plat::ServerReach::NotAccepting },
    { "login refused", optionsFor(recusaLogin.host(), recusaLogin.port(), "postgres"),
      plat::ServerReach::Accepting },
    { "missing database", optionsFor(server.host, server.port, "no_such_db"),
      plat::ServerReach::Accepting },
    { "port that is no number", optionsFor(server.host, 0, "postgres"),
      plat::ServerReach::BadOptions },
  };
  for (auto caso : casos) {
    if (std::string(caso.nome) == "port that is no number") {
      caso.opcoes.port = "abc";
    }
    const auto e = failureOf(caso.opcoes);
    EXPECT_EQ(e.reach(), caso.esperado) << caso.nome << ": " << e.what();
    EXPECT_EQ(e.serverNotReadyYet(),
              caso.esperado == plat::ServerReach::NotReachable ||
                caso.esperado == plat::ServerReach::NotAccepting)
      << caso.nome;
  }
}

// A network without a route to the server: in a network namespace of a child
// process, where loopback is down until the child brings it up.
TEST(PgConnect, NoRouteAndNoNetworkCountAsNotReachable)
{
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    if (::unshare(CLONE_NEWNET) != 0) {
      ::_exit(77); // no right to make a namespace here
    }
    // Loopback down: "Network is unreachable".
    int codigo = 0;
    try {
      PgConnection::connect(optionsFor("127.0.0.1", 5432, "postgres"));
      codigo |= 1;
    } catch (const EDatabaseError& e) {
      codigo |= e.reach() == plat::ServerReach::NotReachable ? 0 : 2;
    }
    // Loopback up, and a route that rejects: "No route to host".
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq ifr{};
    std::strcpy(ifr.ifr_name, "lo");
    ifr.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    rtentry rota{};
    auto* destino = reinterpret_cast<sockaddr_in*>(&rota.rt_dst);
    destino->sin_family = AF_INET;
    destino->sin_addr.s_addr = htonl(0x0A090900); // 10.9.9.0/24
    auto* mascara = reinterpret_cast<sockaddr_in*>(&rota.rt_genmask);
    mascara->sin_family = AF_INET;
    mascara->sin_addr.s_addr = htonl(0xFFFFFF00);
    rota.rt_flags = RTF_UP | RTF_REJECT;
    char lo[] = "lo";
    rota.rt_dev = lo;
    if (::ioctl(s, SIOCSIFFLAGS, &ifr) != 0 || ::ioctl(s, SIOCADDRT, &rota) != 0) {
      ::_exit(78);
    }
    try {
      PgConnection::connect(optionsFor("10.9.9.9", 5432, "postgres"));
      codigo |= 4;
    } catch (const EDatabaseError& e) {
      const std::string texto = e.what();
      codigo |= texto.find("No route to host") != std::string::npos ? 0 : 8;
      codigo |= e.reach() == plat::ServerReach::NotReachable ? 0 : 16;
    }
    ::_exit(codigo);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  if (WEXITSTATUS(estado) == 77 || WEXITSTATUS(estado) == 78) {
    GTEST_SKIP() << "no network namespace here";
  }
  EXPECT_EQ(WEXITSTATUS(estado), 0);
}

} // namespace
