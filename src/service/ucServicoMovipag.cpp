#include "service/ucServicoMovipag.h"

#include "foundation/ucGlobal.h"
#include "platform/Exception.h"

#include <dirent.h>
#include <exception>
#include <string>
#include <sys/resource.h>

namespace {

/// The process priority classes 0 idle, 1 normal, 2 high, 3 realtime as nice
/// values for every thread of the process; any other value leaves the
/// process as it is.
void aplicaPrioridadeProcesso(int prioridade)
{
  static constexpr int kNice[] = { 19, 0, -10, -20 };
  if (prioridade < 0 || prioridade > 3) {
    return;
  }
  // On Linux a nice value belongs to one thread: set it on each of them.
  DIR* tarefas = ::opendir("/proc/self/task");
  if (!tarefas) {
    return;
  }
  while (const dirent* entrada = ::readdir(tarefas)) {
    const std::string nome = entrada->d_name;
    if (nome.find_first_not_of("0123456789") == std::string::npos) {
      ::setpriority(PRIO_PROCESS, static_cast<id_t>(std::stoi(nome)), kNice[prioridade]);
    }
  }
  ::closedir(tarefas);
}

} // namespace

void TServicoMovipag::registraErroInicio(const std::string& causa)
{
  // Without this line a failed start names no cause anywhere: the worker's
  // constructor logs only a failed connection.
  ErroInicio = "IniciarServicoThread - " + causa;
  GravaLogErro(ErroInicio);
}

TServicoMovipag::~TServicoMovipag()
{
  PararServicoThread();
}

void TServicoMovipag::ServiceStart(bool& Started)
{
  Started = false;
  fServicePri = 32;
  fThreadPri = 2;
  aplicaPrioridadeProcesso(fServicePri);
  if (IniciarServicoThread(fThreadPri)) {
    Started = true;
  } else {
    Started = false;
    PararServicoThread();
  }
}

void TServicoMovipag::ServiceStop(bool& Stopped)
{
  Stopped = PararServicoThread();
}

bool TServicoMovipag::IniciarServicoThread(int prioridade)
{
  if (ServicoThread) {
    return false;
  }
  ErroInicio.clear();
  try {
    ServicoThread = std::make_unique<TServicoThread>(InicioThread::Suspensa);
    if (prioridade >= 0 && prioridade <= 5) {
      ServicoThread->DefinePrioridade(static_cast<PrioridadeThread>(prioridade));
    }
    ServicoThread->Resume();
    return !ServicoThread->Suspended();
  } catch (const std::exception& e) {
    registraErroInicio(std::string(plat::exceptionClassName(e)) + " - " + e.what());
  } catch (...) {
    registraErroInicio("erro desconhecido");
  }
  return false;
}

bool TServicoMovipag::PararServicoThread()
{
  if (!ServicoThread) {
    return true;
  }
  try {
    ServicoThread->Terminate();
    ServicoThread->Resume();
    ServicoThread->WaitFor();
    ServicoThread.reset();
    return true;
  } catch (...) {
    return false;
  }
}
