#include "service/ServiceHost.h"

#include "foundation/ucGlobal.h"
#include "platform/Exception.h"
#include "service/ucSistemaGerenciamento.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <systemd/sd-daemon.h>
#include <thread>
#include <unistd.h>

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

const char* signalName(int signal)
{
  return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

/// The text on one line: each line break, with the blanks that indent the
/// next line, becomes one blank.
std::string oneLine(std::string_view text)
{
  std::string line;
  bool breakPending = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      breakPending = true;
      continue;
    }
    if (breakPending && (c == ' ' || c == '\t')) {
      continue;
    }
    if (breakPending && !line.empty()) {
      line += ' ';
    }
    breakPending = false;
    line += c;
  }
  return line;
}

} // namespace

void StopRequest::request(int signal)
{
  {
    std::lock_guard lock(m_mutex);
    if (m_asked) {
      return;
    }
    m_asked = true;
  }
  // Written out first: a waiter may end the process as soon as it wakes.
  GravaLog(
    std::string("ServicoMovipag - parada solicitada (") + signalName(signal) + ")", true, "", true);
  {
    std::lock_guard lock(m_mutex);
    m_requested = true;
  }
  m_changed.notify_all();
}

bool StopRequest::requested() const
{
  std::lock_guard lock(m_mutex);
  return m_requested;
}

void StopRequest::wait()
{
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_requested; });
}

bool StopRequest::waitUntil(std::chrono::steady_clock::time_point deadline)
{
  std::unique_lock lock(m_mutex);
  return m_changed.wait_until(lock, deadline, [this] { return m_requested; });
}

StopSignalListener::StopSignalListener(StopRequest& stop)
{
  const sigset_t set = stopSignals();
  m_signals = ::signalfd(-1, &set, SFD_CLOEXEC);
  m_end = ::eventfd(0, EFD_CLOEXEC);
  if (m_signals < 0 || m_end < 0) {
    const int error = errno;
    if (m_signals >= 0) {
      ::close(m_signals);
    }
    if (m_end >= 0) {
      ::close(m_end);
    }
    throw plat::Exception(std::string("ServicoMovipag - sinais de parada: ") +
                          std::strerror(error));
  }
  m_thread = std::thread([this, &stop] {
    pollfd fds[2] = { { m_signals, POLLIN, 0 }, { m_end, POLLIN, 0 } };
    for (;;) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) {
          continue;
        }
        return;
      }
      if (fds[1].revents != 0) {
        return;
      }
      signalfd_siginfo info{};
      if (::read(m_signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        stop.request(static_cast<int>(info.ssi_signo));
      }
    }
  });
}

StopSignalListener::~StopSignalListener()
{
  const std::uint64_t one = 1;
  if (::write(m_end, &one, sizeof one) < 0) {
    // An eventfd takes a write unless its counter overflows; nothing to do.
  }
  m_thread.join();
  ::close(m_signals);
  ::close(m_end);
}

void waitAfterFailure(StopRequest& stop, std::chrono::steady_clock::time_point start)
{
  const auto deadline = start + kEsperaAposFalhaInicio;
  const auto left = deadline - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero() || stop.requested()) {
    return;
  }
  // systemd restarts the service 500 ms after it ends, which is meant for the
  // process's own planned restarts; a fault that lasts would otherwise start
  // it twice a second, each time connecting and logging.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
  GravaLog("ServicoMovipag - nova tentativa de inicio em " + std::to_string(seconds) + " segundos",
           true,
           "",
           true);
  stop.waitUntil(deadline);
}

void reportFault(const std::string& cause)
{
  const std::string line = "ERRO->ServicoMovipag - encerrado por falha: " + oneLine(cause);
  GravaLog(line, true, "", true);
  std::fprintf(stderr, "%s: %s\n", TServicoMovipag::kNomeExibicao, line.c_str());
  std::fflush(stderr);
}

std::function<void(const std::string& cause)> faultHandler(
  StopRequest& stop,
  std::chrono::steady_clock::time_point start)
{
  return [&stop, start](const std::string& cause) {
    reportFault(cause);
    waitAfterFailure(stop, start);
  };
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
  const auto start = std::chrono::steady_clock::now();
  StopRequest stop;
  StopSignalListener listener(stop);

  // Every fault of the service ends the process through system management's
  // restart, on whichever thread meets it: the cause is made known there and
  // the process waits as after a failed start, then exits 1.
  const SistemaGerenciamentoAmbiente previous = TSistemaGerenciamento::Ambiente();
  SistemaGerenciamentoAmbiente ambiente = previous;
  ambiente.reinicio.aoFalhar = faultHandler(stop, start);
  TSistemaGerenciamento::DefineAmbiente(ambiente);

  plat::TaskQueueDispatcher dispatcher;
  plat::setMainThread(&dispatcher);
  int exitCode = 0;
  {
    TServicoMovipag servico;
    exitCode = runServiceForeground(
      servico, dispatcher, [&] { stop.wait(); }, [&] { waitAfterFailure(stop, start); });
  }
  plat::setMainThread(nullptr);
  TSistemaGerenciamento::DefineAmbiente(previous);
  return exitCode;
}
