#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace testsupport {

/// How a ServiceProcess ended.
struct ServiceExit
{
  int exitCode = -1; ///< the exit status; -1 when a signal ended it
  int signal = 0;    ///< the signal that ended it, 0 when it exited
};

/// A program (the service executable, installed under a test's root) started
/// in the foreground with arguments and extra environment variables; its
/// standard output and error go to files. Killed and reaped when the object
/// goes, if it still runs.
///
///   ServiceProcess service(exe, {}, {{"NOTIFY_SOCKET", path}});
///   ... wait for what it does ...
///   service.signal(SIGTERM);
///   auto end = service.wait(std::chrono::seconds(30));
class ServiceProcess
{
public:
  /// `umask`, when given, is the child's instead of the test program's.
  ServiceProcess(const std::string& executable,
                 const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {},
                 std::optional<mode_t> umask = std::nullopt);
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  pid_t pid() const { return m_pid; }

  /// Sends `signal` to the process (nothing once it has ended).
  void signal(int signal);

  /// Waits up to `limit` for the end; nothing when it still runs then.
  std::optional<ServiceExit> wait(std::chrono::milliseconds limit);

  /// True while it has not ended.
  bool running();

  /// What it wrote to standard output and error so far.
  std::string output() const;
  std::string errorOutput() const;

private:
  std::string m_folder;
  pid_t m_pid = -1;
  bool m_reaped = false;
  int m_status = 0;
};

/// Waits up to `limit` (polling every 10 ms) for `condition`; its last answer.
template<typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit)
{
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return condition();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

} // namespace testsupport
