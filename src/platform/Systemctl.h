#pragma once

#include "platform/Process.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// The systemctl program: the environment variable BRANTIX_SYSTEMCTL, else
/// "systemctl" (looked up in PATH). Read on every call, so tests and packagers
/// can redirect it.
std::string systemctlProgram();

/// The folder of the system's unit files: the environment variable
/// BRANTIX_UNIT_DIR, else "/etc/systemd/system". Read on every call.
std::string systemdUnitDir();

/// Runs systemctlProgram() with `arguments` as its argv, never through a
/// shell, and returns how it ended (a non-zero status is not an error here:
/// callers decide). Raises EProcessError when it cannot be started or runs
/// longer than `timeout`.
ProcessResult runSystemctl(const std::vector<std::string>& arguments,
                           std::chrono::milliseconds timeout = std::chrono::seconds(90));

/// True for a unit name that is safe to use as a file name and a systemctl
/// argument: 1 to 255 characters out of letters, digits and ":-_.\@", not
/// starting with "-" or ".".
bool isValidUnitName(std::string_view name);

/// `name` with ".service" appended when it has no unit type suffix yet
/// ("ServicoMovipag" -> "ServicoMovipag.service").
std::string serviceUnitName(std::string_view name);

} // namespace plat
