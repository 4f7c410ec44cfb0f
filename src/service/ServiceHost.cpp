#include "service/ServiceHost.h"

#include "foundation/ucGlobal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <systemd/sd-daemon.h>
#include <thread>

namespace {

sigset_t stopSignals()
{
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

} // namespace

void blockStopSignals()
{
  const sigset_t set = stopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int waitForStopSignal()
{
  const sigset_t set = stopSignals();
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  GravaLog(std::string("ServicoMovipag - parada solicitada (") +
           (signal == SIGINT ? "SIGINT" : "SIGTERM") + ")");
  return signal;
}

void notifyServiceManager(std::string_view state)
{
  // Without NOTIFY_SOCKET (not started by systemd) this does nothing.
  sd_notify(0, std::string(state).c_str());
}

int runServiceForeground(TServicoMovipag& servico,
                         plat::TaskQueueDispatcher& dispatcher,
                         const std::function<void()>& aguardaParada)
{
  int exitCode = 0;
  // Start and stop run here, as on the service framework's own thread: the
  // stop waits for the worker, and the worker may be waiting for the main
  // thread to run its step.
  std::thread controle([&] {
    try {
      bool started = false;
      servico.ServiceStart(started);
      if (!started) {
        GravaLog("ServicoMovipag - o servico nao iniciou");
        std::fprintf(
          stderr, "%s: the service could not start; see the log\n", TServicoMovipag::kNomeExibicao);
        exitCode = 1;
      } else {
        notifyServiceManager("READY=1");
        aguardaParada();
        notifyServiceManager("STOPPING=1");
        bool stopped = false;
        servico.ServiceStop(stopped);
        exitCode = stopped ? 0 : 1;
      }
    } catch (...) {
      exitCode = 1;
    }
    // Only now: until the worker has ended, its step may still need the main thread.
    dispatcher.stop();
  });
  dispatcher.run();
  controle.join();
  return exitCode;
}

int runServiceMode()
{
  plat::TaskQueueDispatcher dispatcher;
  plat::setMainThread(&dispatcher);
  int exitCode = 0;
  {
    TServicoMovipag servico;
    exitCode = runServiceForeground(servico, dispatcher, [] { waitForStopSignal(); });
  }
  plat::setMainThread(nullptr);
  return exitCode;
}
