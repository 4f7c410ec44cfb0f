#pragma once

// The service's registration with systemd: the unit file that "/INSTALL"
// writes and "/UNINSTALL" removes, and the switches that ask for either.

#include <string>
#include <string_view>
#include <vector>

/// What the switches of the command line ask the service mode to do.
enum class ServiceAction
{
  Run,       ///< no switch: run the service in the foreground
  Install,   ///< "/INSTALL": write the unit, reload and enable it
  Uninstall, ///< "/UNINSTALL": disable the unit and remove it
};

/// Whether the install and uninstall confirm on standard output.
enum class ServiceConfirmation
{
  Print, ///< one confirmation line on stdout
  Quiet, ///< "/SILENT": nothing on success (errors still go to stderr)
};

/// The service mode's switches, read anywhere on the command line.
struct ServiceSwitches
{
  ServiceAction action = ServiceAction::Run;
  ServiceConfirmation confirmation = ServiceConfirmation::Print;
};

/// True when some argument is `name` written with a leading "/" or "-",
/// ignoring ASCII case ("/install", "-INSTALL"; not "--INSTALL").
bool hasSwitch(const std::vector<std::string>& arguments, std::string_view name);

/// The switches of `arguments`: "INSTALL" wins over "UNINSTALL"; "SILENT"
/// quietens either.
ServiceSwitches readServiceSwitches(const std::vector<std::string>& arguments);

/// The name of the unit: "ServicoMovipag.service" (case-sensitive).
constexpr std::string_view kServiceUnitFile = "ServicoMovipag.service";

/// The unit file's text for the executable at `executable` (an absolute
/// path). The path is written so that systemd reads it back unchanged
/// (quoted and with "%" and "$" escaped when needed). Throws plat::Exception
/// for a path that a unit cannot hold (relative, or with a line break).
std::string serviceUnitText(const std::string& executable);

/// Registers the service: writes `kServiceUnitFile` into plat::systemdUnitDir()
/// for plat::executablePath(), then runs "systemctl daemon-reload" and
/// "systemctl enable ServicoMovipag.service". It does not start the service.
/// Throws plat::Exception with what failed (a systemctl that ends with a
/// non-zero status included).
void installService();

/// Removes the service: "systemctl disable ServicoMovipag.service", deletes
/// the unit file and the recovery drop-in beside it, then "systemctl
/// daemon-reload". A running service is not stopped. Throws plat::Exception
/// with what failed; a unit file that is not there is such a failure.
void uninstallService();

/// The "/INSTALL" or "/UNINSTALL" of the service mode: runs it, confirms on
/// stdout unless quiet, reports a failure on stderr and in the log. The
/// process's exit code: 0 on success, 1 on failure.
int runServiceRegistration(const ServiceSwitches& switches);
