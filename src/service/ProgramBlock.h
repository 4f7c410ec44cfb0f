#pragma once

#include <span>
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

/// The mode for the arguments (without the program path). The configurator is
/// chosen by ArgumentosAbremJanela (foundation/ucGlobalSistema.h), the test by
/// which the service's restart spares an open window.
StartMode chooseStartMode(const std::vector<std::string>& arguments);

/// Writes the program's version text, exactly "26.04.5.1" without byte-order
/// mark or line end, to `folder`/version.txt, replacing an older file
/// completely. Throws plat::Exception with the reason when it cannot.
void writeVersionFile(const std::string& folder);

/// The configurator's windows: the bytes of the shared module that the
/// executable carries (main.cpp). Only "CONFIG" loads it (plat::loadModuleSymbol)
/// and calls its entry point zelvaro_configurador, so the service never maps
/// the window libraries. Without a module, "CONFIG" says so and ends with 1.
void DefineModuloConfigurador(std::span<const unsigned char> imagem);

/// Writes one error line to the log when the deployment settings file
/// (plat::deploymentSettingsPath) may be read or changed by other users than
/// its owner and group: it holds the station's secrets. Nothing else happens;
/// a missing file gives no line. The service mode calls it once at its start.
void AvisaImplantacaoAberta();

/// The program block: start-up of system management, then the mode: the
/// version file, the configurator, or the service (runServiceMode: in the
/// foreground until SIGTERM or SIGINT; runServiceRegistration for "/INSTALL"
/// and "/UNINSTALL"). Gives the process's exit code. The command line must be set
/// (plat::setArguments) before; `arguments` are the same arguments.
int runProgram(const std::vector<std::string>& arguments);
