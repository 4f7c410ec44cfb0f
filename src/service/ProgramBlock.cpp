#include "service/ProgramBlock.h"

#include "data/EntidadesDados.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Version.h"
#include "service/EntidadesServico.h"
#include "service/ServiceHost.h"
#include "service/ServiceUnit.h"
#include "service/ucSistemaGerenciamento.h"

#include <cstdio>
#include <exception>

StartMode chooseStartMode(const std::vector<std::string>& arguments)
{
  const std::string first = arguments.empty() ? std::string() : arguments.front();
  if (first == "--version") {
    return StartMode::Version;
  }
  if (first == "CONFIG") {
    return StartMode::Configurator;
  }
  return StartMode::Service;
}

void writeVersionFile(const std::string& folder)
{
  plat::writeFileAtomically(
    plat::joinPath(folder, "version.txt"), plat::version::kFileVersion, 0644);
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
      std::fprintf(stderr,
                   "ZelvaroMovipagIntegracao: the configurator (CONFIG) is not part of "
                   "this build yet\n");
      exitCode = 3;
      break;
    case StartMode::Service:
      exitCode = switches.action == ServiceAction::Run ? runServiceMode()
                                                       : runServiceRegistration(switches);
      break;
  }
  // Every queued line reaches the file before the process ends.
  FinalizaLogRapido();
  return exitCode;
}
