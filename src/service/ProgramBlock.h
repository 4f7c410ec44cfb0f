#pragma once

#include <string>
#include <vector>

/// What the executable does, chosen by its first argument alone (exact,
/// case-sensitive).
enum class StartMode
{
  Version,      ///< "--version": write version.txt beside the executable and end
  Configurator, ///< "CONFIG": the configurator window
  Service       ///< anything else or nothing: the service (and /INSTALL, /UNINSTALL)
};

/// The mode for the arguments (without the program path).
StartMode chooseStartMode(const std::vector<std::string>& arguments);

/// Writes the program's version text, exactly "26.04.5.1" without byte-order
/// mark or line end, to `folder`/version.txt, replacing an older file
/// completely. Throws plat::Exception with the reason when it cannot.
void writeVersionFile(const std::string& folder);

/// The program block: start-up of system management, then the mode: the
/// version file, the configurator, or the service (runServiceMode: in the
/// foreground until SIGTERM or SIGINT; runServiceRegistration for "/INSTALL"
/// and "/UNINSTALL"). Gives the process's exit code. The command line must be set (plat::setArguments)
/// before; `arguments` are the same arguments.
int runProgram(const std::vector<std::string>& arguments);
