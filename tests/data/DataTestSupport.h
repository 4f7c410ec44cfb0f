#pragma once

// Shared pieces of the data tests: a connection to a suite's database and the
// log lines written while a test runs.

#include "platform/PgConnection.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <fstream>
#include <sstream>
#include <string>

inline plat::PgConnection connectTo(const testsupport::PgTestDatabase& db)
{
  plat::PgConnectOptions o;
  o.host = db.server().host;
  o.port = std::to_string(db.server().port);
  o.dbname = db.name();
  o.applicationName = "test_data";
  return plat::PgConnection::connect(o);
}

/// The installation root of one test, whose log collects the lines written.
class LogCapture
{
public:
  /// Everything logged since the capture began.
  std::string text() const
  {
    return m_root.read("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
  }

  /// True when a line ends with `line` (after the time stamp and a blank).
  bool hasLine(const std::string& line) const
  {
    std::istringstream in(text());
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') {
        l.pop_back();
      }
      if (l.size() >= line.size() + 1 &&
          l.compare(l.size() - line.size(), line.size(), line) == 0 &&
          l[l.size() - line.size() - 1] == ' ') {
        return true;
      }
    }
    return false;
  }

private:
  testsupport::ScopedRoot m_root;
};
