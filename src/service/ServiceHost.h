#pragma once

// The service mode on Linux: the service runs in the foreground under
// systemd (Type=notify), and SIGTERM or SIGINT is the stop request.

#include "platform/MainThread.h"
#include "service/ucServicoMovipag.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

/// Blocks SIGTERM and SIGINT in the calling thread, and so in every thread it
/// starts later, so that only a StopSignalListener receives them. Call it
/// before the first thread of the process starts (the log's writer thread
/// included).
void blockStopSignals();

/// The service's stop request, one for the process: whatever waits for a stop
/// (the control thread while the service runs, a failed start, a fault) waits
/// on it, so that one SIGTERM ends every such wait.
class StopRequest
{
public:
  /// Asks for the stop: the first request logs "ServicoMovipag - parada
  /// solicitada (SIGTERM)" (or SIGINT), written out before any waiter wakes;
  /// later ones change nothing.
  void request(int signal);
  bool requested() const;
  /// Until the stop is asked for.
  void wait();
  /// Until the stop is asked for or `deadline` has come; True when asked for.
  bool waitUntil(std::chrono::steady_clock::time_point deadline);

private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_asked = false;     // the first request has come
  bool m_requested = false; // and has been logged: the waiters may go
};

/// While it lives, a thread of its own turns SIGTERM and SIGINT (blocked with
/// blockStopSignals()) into `stop`.request(), so that no other thread races for
/// the signal.
class StopSignalListener
{
public:
  explicit StopSignalListener(StopRequest& stop);
  ~StopSignalListener();
  StopSignalListener(const StopSignalListener&) = delete;
  StopSignalListener& operator=(const StopSignalListener&) = delete;

private:
  int m_signals = -1; // signalfd of SIGTERM and SIGINT
  int m_end = -1;     // eventfd that ends the thread
  std::thread m_thread;
};

/// How long after its start a process that failed (a failed start or a fault)
/// waits, or until a stop request, before it exits non-zero, so that a lasting
/// fault restarts at most twice a minute.
inline constexpr std::chrono::milliseconds kEsperaAposFalhaInicio{ 30000 };

/// After a failed start or a fault: waits until kEsperaAposFalhaInicio has
/// passed since `start` (the process's), first logging "ServicoMovipag - nova
/// tentativa de inicio em <n> segundos" (written out at once), or not at all
/// once it has passed; the stop request ends the wait at once.
void waitAfterFailure(StopRequest& stop, std::chrono::steady_clock::time_point start);

/// What the service mode does with a fault of the life that began at `start`:
/// reportFault(), then waitAfterFailure() counted from `start`, so that a fault
/// late in a life ends it at once and only an early one waits.
std::function<void(const std::string& cause)> faultHandler(
  StopRequest& stop,
  std::chrono::steady_clock::time_point start);

/// Makes a fault's cause known where nobody has to open the log: one line
/// "ERRO->ServicoMovipag - encerrado por falha: <cause>" (line breaks of the
/// cause become blanks) in the log, written out at once since the process
/// ends without the queued logger, and on stderr after the program's name.
void reportFault(const std::string& cause);

/// Tells systemd about the service's state ("READY=1", "STOPPING=1") when it
/// started the process with a notification socket (NOTIFY_SOCKET); does
/// nothing otherwise.
void notifyServiceManager(std::string_view state);

/// Runs `servico` in the foreground until `aguardaParada` returns, and gives
/// the process's exit code. The calling thread must be the main thread of
/// `dispatcher`: it runs the dispatcher's loop, where the worker's transaction
/// step runs, for the whole time. A control thread starts the service
/// (ServiceStart: the worker's connection, company, schema and thread), tells
/// systemd READY=1 once the worker runs, waits in `aguardaParada`, tells it
/// STOPPING=1, stops the service (the worker finishes its current cycle while
/// the main thread goes on running its step) and only then ends the loop.
/// 0 after a clean stop; 1 when the start or the stop failed. After a failed
/// start, whose cause goes to stderr as well as the log, `aguardaAposFalha`
/// (when given) runs before the loop ends.
int runServiceForeground(TServicoMovipag& servico,
                         plat::TaskQueueDispatcher& dispatcher,
                         const std::function<void()>& aguardaParada,
                         const std::function<void()>& aguardaAposFalha = {});

/// The service mode without switches: installs a task-queue dispatcher on
/// the calling (main) thread as the process's main thread, runs the service
/// until SIGTERM or SIGINT (blocked before with blockStopSignals()) and gives
/// the exit code. A failed start, and a fault that ends the process through
/// system management's restart (faultHandler(), then exit code 1), wait with
/// waitAfterFailure(), the 30 s counted from the moment this was called.
int runServiceMode();
