/*
 * Creates and drops one PostgreSQL database per object, on the cluster that testServer() finds by
 * environment variable or port file. Administration, exec() and scalar() use raw libpq sessions
 * that last for one call, while connect() hands out a plat::PgConnection. Both constructors go
 * through create(), which sets the name that the later sessions and the destructor's drop rely on.
 */
#include "support/PgTestDatabase.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

struct ConnDeleter
{
  void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultDeleter
{
  void operator()(PGresult* r) const { PQclear(r); }
};
using Conn = std::unique_ptr<PGconn, ConnDeleter>;
using Result = std::unique_ptr<PGresult, ResultDeleter>;

Conn openSession(const PgServer& server, const std::string& dbname)
{
  const std::string port = std::to_string(server.port);
  // The two arrays run in parallel and both end with a null pointer, which is how libpq finds
  // their length.
  const char* keys[] = {"host", "port", "dbname", "user", "connect_timeout", nullptr};
  const char* values[] = {server.host.c_str(), port.c_str(), dbname.c_str(), "postgres", "10", nullptr};
  Conn conn(PQconnectdbParams(keys, values, 0));
  // A failed connection still leaves an object that holds the error text, so the message is built
  // before the deleter frees it.
  if (PQstatus(conn.get()) != CONNECTION_OK) {
    throw std::runtime_error("test database " + dbname + ": " + PQerrorMessage(conn.get()));
  }
  return conn;
}

Result run(PGconn* conn, const std::string& sql)
{
  Result res(PQexec(conn, sql.c_str()));
  const auto status = PQresultStatus(res.get());
  // Any other status throws, including the one libpq gives for an empty text.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw std::runtime_error(std::string("test database: ") + PQerrorMessage(conn) + "in: " + sql);
  }
  return res;
}

} // namespace

PgServer testServer()
{
  PgServer server;
  if (const char* port = std::getenv("BRANTIX_TEST_PGPORT")) {
    server.port = std::atoi(port);
  } else {
    std::ifstream in(std::string(BRANTIX_PGCLUSTER_DIR) + "/port");
    in >> server.port;
  }
  // A missing port file leaves the default 0, and a text without a number gives 0 too, so both
  // cases end here.
  if (server.port <= 0) {
    throw std::runtime_error("no test PostgreSQL cluster runs: use scripts/test or ctest, "
                             "which start one");
  }
  return server;
}

PgTestDatabase::PgTestDatabase(const std::string& prefix) : m_server(testServer())
{
  create(prefix, "TEMPLATE brantix_template");
}

PgTestDatabase::PgTestDatabase(const std::string& prefix, const std::string& encoding)
  : m_server(testServer())
{
  // template0 is the template that PostgreSQL lets a new database copy with a different encoding
  // or locale.
  create(prefix, "ENCODING '" + encoding + "' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0");
  // The fixtures are UTF-8: loaded over a UTF-8 session, the server converts.
  plat::PgConnection conn = connect("fixtures");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(BRANTIX_FIXTURES_DIR)) {
    if (entry.path().extension() == ".sql") {
      files.push_back(entry.path());
    }
  }
  // A directory iterator promises no order, so sorting fixes the load order by file name.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    conn.exec(text.str());
  }
}

void PgTestDatabase::create(const std::string& prefix, const std::string& clause)
{
  static std::atomic<int> counter{0};
  // The process id keeps test programs apart and the counter keeps objects within one program
  // apart: prefix "suite" in process 812 gives "suite_812_0", then "suite_812_1".
  m_name = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  auto admin = openSession(m_server, "postgres");
  // Process ids come round again, so a database left by an earlier process may already hold this
  // name.
  run(admin.get(), "DROP DATABASE IF EXISTS \"" + m_name + "\"");
  // Concurrent clones of one template may collide for a moment; retry briefly.
  for (int attempt = 0;; ++attempt) {
    try {
      run(admin.get(), "CREATE DATABASE \"" + m_name + "\" " + clause);
      break;
    } catch (const std::runtime_error&) {
      // Attempts 0 to 19 each pause 100 ms after failing, so a lasting error is thrown at the 21st
      // failure, after about 2 seconds of pauses.
      if (attempt >= 20) {
        throw;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

PgTestDatabase::~PgTestDatabase()
{
  try {
    auto admin = openSession(m_server, "postgres");
    // FORCE ends sessions that are still open on the database, such as one from connect() that
    // outlives this object; a plain drop would fail on them.
    run(admin.get(), "DROP DATABASE IF EXISTS \"" + m_name + "\" WITH (FORCE)");
  } catch (...) {
    // The cluster is thrown away at the end of the run anyway.
  }
}

void PgTestDatabase::exec(const std::string& sql) const
{
  auto conn = openSession(m_server, m_name);
  // PQexec accepts several statements in one text and runs them as one transaction unless the text
  // has its own transaction commands, so a failure part way undoes the earlier statements.
  // execFile() relies on this path too.
  run(conn.get(), sql);
}

std::string PgTestDatabase::scalar(const std::string& sql) const
{
  auto conn = openSession(m_server, m_name);
  auto res = run(conn.get(), sql);
  if (PQntuples(res.get()) == 0 || PQgetisnull(res.get(), 0, 0)) {
    return {};
  }
  return PQgetvalue(res.get(), 0, 0);
}

void PgTestDatabase::execFile(const std::string& path) const
{
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  std::ostringstream text;
  text << in.rdbuf();
  exec(text.str());
}

plat::PgConnection PgTestDatabase::connect(const std::string& applicationName) const
{
  plat::PgConnectOptions o;
  o.host = m_server.host;
  o.port = std::to_string(m_server.port);
  o.dbname = m_name;
  o.applicationName = applicationName;
  return plat::PgConnection::connect(o);
}

} // namespace testsupport
