/*
 * Looks for a tracer in this process's Linux status file; an unreadable file or an absent line
 * counts as none.
 */
#include "platform/Debugger.h"

#include "platform/Files.h"

#include <string>

namespace plat {

bool debuggerAttached()
{
  std::string status;
  try {
    status = readFileBytes("/proc/self/status");
  } catch (const std::exception&) {
    return false;
  }
  const auto at = status.find("TracerPid:");
  if (at == std::string::npos) {
    return false;
  }
  for (std::size_t i = at + 10; i < status.size() && status[i] != '\n'; ++i) {
    // A process id other than 0 has at least one digit from 1 to 9.
    if (status[i] >= '1' && status[i] <= '9') {
      return true;
    }
  }
  return false;
}

} // namespace plat
