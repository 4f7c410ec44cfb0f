/*
 * Prepares and runs systemctl command lines and holds the naming rules for units. The program and
 * the unit folder come from the environment with fixed fallbacks, and runSystemctl() puts the
 * program before the caller's arguments and leaves the run to runProcess(). It does not check
 * names itself: callers apply isValidUnitName() and serviceUnitName() first.
 */
#include "platform/Systemctl.h"

#include <cstdlib>

namespace plat {
namespace {

std::string environmentOr(const char* name, const char* fallback)
{
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return value && *value ? value : fallback;
}

bool endsWith(std::string_view text, std::string_view end)
{
  // The size test must come first: with a shorter text the subtraction would wrap and substr()
  // would throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::string systemctlProgram()
{
  return environmentOr("BRANTIX_SYSTEMCTL", "systemctl");
}

std::string systemdUnitDir()
{
  return environmentOr("BRANTIX_UNIT_DIR", "/etc/systemd/system");
}

ProcessResult runSystemctl(const std::vector<std::string>& arguments,
                           std::chrono::milliseconds timeout)
{
  std::vector<std::string> argv{ systemctlProgram() };
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProcess(argv, timeout);
}

bool isValidUnitName(std::string_view name)
{
  // A leading "-" would make systemctl read the name as an option.
  if (name.empty() || name.size() > 255 || name.front() == '-' || name.front() == '.') {
    return false;
  }
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_' || c == '.' ||
                         c == '\\' || c == '@';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

std::string serviceUnitName(std::string_view name)
{
  // Only these endings count as a type, so "my.app" becomes "my.app.service" while "backup.timer"
  // stays as it is.
  for (std::string_view suffix : { ".service",
                                   ".socket",
                                   ".target",
                                   ".timer",
                                   ".scope",
                                   ".slice",
                                   ".mount",
                                   ".path",
                                   ".device",
                                   ".swap" }) {
    if (endsWith(name, suffix)) {
      return std::string(name);
    }
  }
  return std::string(name) + ".service";
}

} // namespace plat
