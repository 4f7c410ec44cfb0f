#pragma once

#include "support/ServiceProcess.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// One life of a supervised program.
struct ServiceLife
{
  std::chrono::steady_clock::time_point started;
  /// How it ended; nothing while it runs.
  std::optional<ServiceExit> exit;
  /// What it wrote to standard error (so far, while it runs).
  std::string errorOutput;
};

/// Keeps a program running as systemd does with Restart=always: starts it
/// (a ServiceProcess), and starts it again `restartDelay` after each end,
/// whatever the end, until stop(). Every life is kept with its end and its
/// standard error.
///
///   ServiceSupervisor supervisor(exe, {}, {{"BRANTIX_ROOT", root}});
///   ... let it run ...
///   const auto lives = supervisor.stop();   // SIGTERM to the running life
class ServiceSupervisor
{
public:
  ServiceSupervisor(std::string executable,
                    std::vector<std::string> arguments = {},
                    std::map<std::string, std::string> environment = {},
                    std::chrono::milliseconds restartDelay = std::chrono::milliseconds(500));
  /// stop().
  ~ServiceSupervisor();
  ServiceSupervisor(const ServiceSupervisor&) = delete;
  ServiceSupervisor& operator=(const ServiceSupervisor&) = delete;

  /// Every life so far, in order; the running one (if any) last.
  std::vector<ServiceLife> lives() const;

  /// Starts no more lives, sends SIGTERM to the running one and waits for its
  /// end (SIGKILL after `limit`); every life.
  std::vector<ServiceLife> stop(std::chrono::milliseconds limit = std::chrono::seconds(60));

private:
  void supervise();

  const std::string m_executable;
  const std::vector<std::string> m_arguments;
  const std::map<std::string, std::string> m_environment;
  const std::chrono::milliseconds m_restartDelay;

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_stopping = false;
  std::chrono::milliseconds m_stopLimit{ 0 };
  std::vector<ServiceLife> m_lives;
  const ServiceProcess* m_running = nullptr; // the running life's process
  std::thread m_thread;
};

} // namespace testsupport
