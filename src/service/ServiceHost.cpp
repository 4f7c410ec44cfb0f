#include "service/ServiceHost.h"

#include "foundation/ucGlobal.h"

#include <algorithm>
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

namespace {

void logStopRequest(int signal)
{
  GravaLog(std::string("ServicoMovipag - parada solicitada (") +
           (signal == SIGINT ? "SIGINT" : "SIGTERM") + ")");
}

} // namespace

int waitForStopSignal()
{
  const sigset_t set = stopSignals();
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  logStopRequest(signal);
  return signal;
}

int waitForStopSignal(std::chrono::milliseconds limit)
{
  const sigset_t set = stopSignals();
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::max(std::chrono::nanoseconds(0), end - std::chrono::steady_clock::now());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{ static_cast<time_t>(seconds.count()),
                            static_cast<long>((left - seconds).count()) };
    const int signal = sigtimedwait(&set, nullptr, &timeout);
    if (signal > 0) {
      logStopRequest(signal);
      return signal;
    }
    if (errno != EINTR) {
      return 0; // EAGAIN: the time is up
    }
  }
}

void notifyServiceManager(std::string_view state)
{
  // Without NOTIFY_SOCKET (not started by systemd) this does nothing.
  sd_notify(0, std::string(state).c_str());
}

int runServiceForeground(TServicoMovipag& servico,
                         plat::TaskQueueDispatcher& dispatcher,
                         const std::function<void()>& aguardaParada,
                         const std::function<void()>& aguardaAposFalha)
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
        if (servico.ErroInicio.empty()) {
          std::fprintf(stderr,
                       "%s: the service could not start; see the log\n",
                       TServicoMovipag::kNomeExibicao);
        } else {
          // The journal shows the cause without anyone opening the log.
          std::fprintf(
            stderr, "%s: ERRO->%s\n", TServicoMovipag::kNomeExibicao, servico.ErroInicio.c_str());
        }
        exitCode = 1;
        if (aguardaAposFalha) {
          aguardaAposFalha();
        }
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
    exitCode = runServiceForeground(
      servico, dispatcher, [] { waitForStopSignal(); }, [] {
        // systemd restarts the service 500 ms after it ends, which is meant for
        // the process's own restarts; a fault that lasts would otherwise start
        // it twice a second, each time connecting and logging.
        GravaLog("ServicoMovipag - nova tentativa de inicio em " +
                 std::to_string(kEsperaAposFalhaInicio.count() / 1000) + " segundos");
        waitForStopSignal(kEsperaAposFalhaInicio);
      });
  }
  plat::setMainThread(nullptr);
  return exitCode;
}
