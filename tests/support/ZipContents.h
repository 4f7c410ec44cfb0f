#pragma once

#include <string>
#include <vector>

namespace testsupport {

/// One entry of a ZIP archive as read back by libzip.
struct ZipEntry
{
  std::string name;
  std::string data;
  bool deflated = false;
};

/// Every entry of an archive; throws std::runtime_error when it cannot be read.
std::vector<ZipEntry> zipEntries(const std::string& path);

} // namespace testsupport
