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
  return db.connect("test_data");
}

/// The tables of the test entities: the payment table exactly as the service's
/// worker creates it, and one table for every declared type.
inline void criaTabelasDeTeste(const testsupport::PgTestDatabase& db)
{
  db.exec("CREATE TABLE public.MOVIPAG_PISTA (   mvx_cd_movipag_pista SERIAL,    "
          "mvx_ds_referencia varchar(100) not null,    mvx_ts_evento TIMESTAMP WITHOUT TIME "
          "ZONE DEFAULT now() NOT NULL,   mvx_bl_processada boolean default false not null,   "
          "mvx_js_dados text not null  ) WITHOUT OIDS; ");
  db.exec("CREATE TABLE teste_tipos (tst_cd_codigo serial, tst_cd_parte integer NOT NULL, "
          "tst_cd_fk_antes integer, tst_cd_fk_depois integer, tst_cd_grande bigint, "
          "tst_ds_nome text, tst_ds_senha text, tst_ds_fixo text, "
          "tst_vl_truncado numeric(18,4), tst_vl_livre float8, tst_vl_moeda numeric(18,4), "
          "tst_vl_estendido float8, tst_bl_ativo boolean, tst_dt_dia date, tst_tm_hora time, "
          "tst_ts_evento timestamp, tst_bt_dados bytea, "
          "PRIMARY KEY (tst_cd_codigo, tst_cd_parte))");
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
