#include "service/ProgramBlock.h"

#include "data/EntidadesDados.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucGlobalSistema.h"
#include "foundation/ucLogs.h"
#include "platform/DeploymentSettings.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/MemoryModule.h"
#include "platform/Paths.h"
#include "platform/Version.h"
#include "service/EntidadesServico.h"
#include "service/ServiceHost.h"
#include "service/ServiceUnit.h"
#include "service/ucSistemaGerenciamento.h"

#include <cstdio>
#include <exception>
#include <sys/stat.h>

namespace {

std::span<const unsigned char> g_moduloConfigurador;

/// Loads the configurator's module and runs it with the command line.
int runConfigurator(const std::vector<std::string>& arguments)
{
  using Entrada = int (*)(int, char**);
  Entrada entrada = nullptr;
  try {
    entrada = reinterpret_cast<Entrada>(
      plat::loadModuleSymbol(g_moduloConfigurador, "zelvaro_ui", "zelvaro_configurador"));
  } catch (const std::exception& e) {
    GravaLogErro(std::string("Configurador: ") + e.what());
    std::fprintf(stderr,
                 "ZelvaroMovipagIntegracao: the configurator (CONFIG) cannot start: %s\n"
                 "It needs the Qt 6 widgets runtime (Debian package libqt6widgets6).\n",
                 e.what());
    return 1;
  }
  std::vector<std::string> textos{ plat::executablePath() };
  textos.insert(textos.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& t : textos) {
    argv.push_back(t.data());
  }
  argv.push_back(nullptr);
  return entrada(static_cast<int>(textos.size()), argv.data());
}

} // namespace

void DefineModuloConfigurador(std::span<const unsigned char> imagem)
{
  g_moduloConfigurador = imagem;
}

StartMode chooseStartMode(const std::vector<std::string>& arguments)
{
  const std::string first = arguments.empty() ? std::string() : arguments.front();
  if (first == "--version") {
    return StartMode::Version;
  }
  // The same test that keeps an open window out of the restart's reach.
  if (ArgumentosAbremJanela(arguments)) {
    return StartMode::Configurator;
  }
  return StartMode::Service;
}

void writeVersionFile(const std::string& folder)
{
  plat::writeFileAtomically(
    plat::joinPath(folder, "version.txt"), plat::version::kFileVersion, 0644);
}

void AvisaImplantacaoAberta()
{
  const auto modo = plat::deploymentSettingsOpenToOthers();
  if (!modo) {
    return;
  }
  const bool lido = (*modo & S_IROTH) != 0;
  const bool alterado = (*modo & S_IWOTH) != 0;
  const std::string acesso = lido && alterado ? "lido e alterado" : lido ? "lido" : "alterado";
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(*modo));
  const std::string arquivo = plat::deploymentSettingsPath();
  GravaLogErro("Implantacao - " + arquivo + " (modo " + octal + ") pode ser " + acesso +
               " por outros usuarios: execute chmod 600 " + arquivo);
}

int runProgram(const std::vector<std::string>& arguments)
{
  const StartMode mode = chooseStartMode(arguments);
  const ServiceSwitches switches = readServiceSwitches(arguments);
  if (mode == StartMode::Service && switches.action == ServiceAction::Run) {
    // Before any thread starts (the log's writer is the first), so that the
    // stop request reaches only the thread that waits for it.
    blockStopSignals();
  }
  TSistemaGerenciamento::InicializarSistema();
  // Every mode may translate class SQL, which looks entity classes up by name.
  RegistrarEntidadesDados();
  RegistrarEntidadesServico();
  // Without a window, every question is answered at once and written to the log.
  RegistraDialogosNoLog();
  // A leak report at exit, which a debugger run switched on, is the job of the
  // sanitizer build here (scripts/test runs every test under it).
  int exitCode = 0;
  switch (mode) {
    case StartMode::Version:
      GravaLog(plat::executableDir());
      try {
        writeVersionFile(plat::executableDir());
      } catch (const std::exception& e) {
        std::fprintf(stderr, "ZelvaroMovipagIntegracao: %s\n", e.what());
        exitCode = 1;
      }
      break;
    case StartMode::Configurator:
      exitCode = runConfigurator(arguments);
      break;
    case StartMode::Service:
      if (switches.action == ServiceAction::Run) {
        AvisaImplantacaoAberta();
        exitCode = runServiceMode();
      } else {
        exitCode = runServiceRegistration(switches);
      }
      break;
  }
  // Every queued line reaches the file before the process ends.
  FinalizaLogRapido();
  return exitCode;
}
