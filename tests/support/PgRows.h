#pragma once

#include "platform/PgConnection.h"

#include <string>
#include <vector>

namespace testsupport {

/// Rows of a query with every value as text ("<null>" for NULL), for asserting
/// whole tables at once.
using Rows = std::vector<std::vector<std::string>>;

/// Every row of `sql` on `conn`.
Rows rows(plat::PgConnection& conn, const std::string& sql);

/// The first value of `sql` on `conn`, "<none>" without a row.
std::string scalar(plat::PgConnection& conn, const std::string& sql);

} // namespace testsupport
