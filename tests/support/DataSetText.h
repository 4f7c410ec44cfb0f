#pragma once

#include "platform/ClientDataSet.h"

#include <string>

namespace testsupport {

/// The texts of one field over every visible record, from the first, joined with
/// "," (the dataset ends after its last record).
inline std::string coluna(plat::ClientDataSet& cds, const std::string& campo)
{
  std::string out;
  bool primeiro = true;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    out += (primeiro ? "" : ",") + cds.FieldByName(campo).AsString();
    primeiro = false;
  }
  return out;
}

} // namespace testsupport
