#pragma once

#include "platform/PgConnection.h"

#include <string>

namespace testsupport {

/// Address of the throwaway PostgreSQL cluster that the test run started
/// (scripts/pg-cluster through the ctest fixture "pgcluster").
struct PgServer
{
  std::string host = "127.0.0.1";
  int port = 0;
};

/// The running test cluster; throws std::runtime_error when none runs, so a
/// database test fails loudly instead of touching a server it did not start.
PgServer testServer();

/// Stamps the station template's three fuellings (controle 1, 2 and 3, pumps 001, 002
/// and 003) 40, 25 and 10 minutes before now, as they were when the template was loaded.
/// The template is loaded once when the cluster starts, so a test that reads fuellings
/// by a time window (the last 15 minutes, the last day) runs this in its own set-up and
/// passes however long the cluster has been running.
inline constexpr const char* kFixtureFuellingsOfNow =
  "UPDATE abastecimentos SET abt_ts_abastecimento = now() - CASE controle "
  "WHEN 1 THEN interval '40 minutes' WHEN 2 THEN interval '25 minutes' "
  "ELSE interval '10 minutes' END WHERE controle IN (1, 2, 3)";

/// A fresh database cloned from the station template "brantix_template", one per
/// test suite; dropped again when the object goes.
class PgTestDatabase
{
public:
  /// `prefix` names the database for anyone reading the server log.
  explicit PgTestDatabase(const std::string& prefix);
  /// A fresh database in `encoding` ("WIN1252", "LATIN1"; C collation), which
  /// the UTF-8 template cannot give, with the station fixtures loaded into it
  /// as they are into the template.
  PgTestDatabase(const std::string& prefix, const std::string& encoding);
  ~PgTestDatabase();
  PgTestDatabase(const PgTestDatabase&) = delete;
  PgTestDatabase& operator=(const PgTestDatabase&) = delete;

  const std::string& name() const { return m_name; }
  const PgServer& server() const { return m_server; }

  /// Runs SQL text on this database through a short-lived connection; throws
  /// with the server's message on failure.
  void exec(const std::string& sql) const;

  /// The first column of the first row of a query, or "" for no row or NULL.
  std::string scalar(const std::string& sql) const;

  /// Runs the SQL file at `path` (one text, as psql -f would without its
  /// meta-commands); throws as exec() does, or when the file cannot be read.
  void execFile(const std::string& path) const;

  /// A session on this database as the program opens them (plat::PgConnection:
  /// DateStyle ISO, DMY, UTF8), under `applicationName`.
  plat::PgConnection connect(const std::string& applicationName = "test") const;

private:
  void create(const std::string& prefix, const std::string& clause);

  PgServer m_server;
  std::string m_name;
};

} // namespace testsupport
