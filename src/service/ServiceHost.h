#pragma once

// The service mode on Linux: the service runs in the foreground under
// systemd (Type=notify), and SIGTERM or SIGINT is the stop request.

#include "platform/MainThread.h"
#include "service/ucServicoMovipag.h"

#include <chrono>
#include <functional>
#include <string_view>

/// Blocks SIGTERM and SIGINT in the calling thread, and so in every thread it
/// starts later, so that only waitForStopSignal() receives them. Call it
/// before the first thread of the process starts (the log's writer thread
/// included).
void blockStopSignals();

/// Waits until SIGTERM or SIGINT arrives (blocked with blockStopSignals()),
/// logs it and returns the signal's number.
int waitForStopSignal();

/// As waitForStopSignal(), but gives up after `limit`: the signal's number,
/// or 0 when none came in time.
int waitForStopSignal(std::chrono::milliseconds limit);

/// How long a failed start waits (or until a stop request) before the process
/// exits non-zero, so that a lasting fault restarts at most twice a minute.
inline constexpr std::chrono::milliseconds kEsperaAposFalhaInicio{ 30000 };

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
/// the exit code.
int runServiceMode();
