#pragma once

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace testsupport {

/// The permission bits of `path` (a final link not followed) as four octal
/// digits, "0640"; "" when it is missing.
inline std::string modeOf(const std::string& path)
{
  struct stat st
  {};
  if (::lstat(path.c_str(), &st) != 0) {
    return {};
  }
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return text;
}

/// True when users other than the owner and the group have any access to `path`.
inline bool openToOthers(const std::string& path)
{
  struct stat st
  {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IRWXO) != 0;
}

} // namespace testsupport
