/*
 * Turns query results into plain strings for comparison, with scalar() built on rows() so that
 * both show NULL alike.
 */
#include "support/PgRows.h"

#include "platform/PgResult.h"

namespace testsupport {

Rows rows(plat::PgConnection& conn, const std::string& sql)
{
  const auto r = conn.exec(sql);
  Rows out;
  for (int i = 0; i < r.rowCount(); ++i) {
    auto& row = out.emplace_back();
    for (int c = 0; c < r.columnCount(); ++c) {
      row.push_back(r.isNull(i, c) ? "<null>" : r.asText(i, c));
    }
  }
  return out;
}

std::string scalar(plat::PgConnection& conn, const std::string& sql)
{
  const auto all = rows(conn, sql);
  return all.empty() ? "<none>" : all.front().front();
}

} // namespace testsupport
