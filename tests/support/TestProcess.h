#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

/// Copies the test program that only waits for a signal to `path` (mode 0755),
/// so that a test can run processes under executable paths of its own.
void copySleeper(const std::string& path);

/// A process the test started from an executable path (usually a
/// copySleeper() copy), running with the test's arguments-free defaults; it is
/// killed and reaped when the object goes, if it still runs.
class TestProcess
{
public:
  /// Starts `executable`; with `asUser` set (a test running as root), the
  /// process runs under that user and group id.
  explicit TestProcess(const std::string& executable, uid_t asUser = static_cast<uid_t>(-1));
  /// The same with arguments after the program's path.
  TestProcess(const std::string& executable,
              const std::vector<std::string>& arguments,
              uid_t asUser = static_cast<uid_t>(-1));
  ~TestProcess();
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;

  pid_t pid() const { return m_pid; }

  /// Waits up to `limit` for the process to end; the signal that ended it,
  /// 0 when it still runs, -1 when it exited without a signal.
  int waitForEnd(std::chrono::milliseconds limit);

  /// True while the process has not ended.
  bool running();

private:
  pid_t m_pid = -1;
  bool m_reaped = false;
  int m_status = 0;
};

} // namespace testsupport
