#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace plat {

/// One running process as /proc shows it.
struct ProcessInfo
{
  pid_t pid = 0;
  /// The resolved path of its executable, without the " (deleted)" that the
  /// kernel appends once the file was removed or replaced.
  std::string executable;
  /// True when the executable file was removed or replaced since it started.
  bool executableDeleted = false;
  /// Its real user id.
  uid_t uid = 0;
  /// Its command line as /proc/<pid>/cmdline holds it, the program first;
  /// nothing when that cannot be read or holds nothing (a process that is
  /// ending, or whose memory is gone).
  std::optional<std::vector<std::string>> commandLine;
};

/// The processes under `procRoot` ("/proc", or a tree laid out the same way in
/// tests), in ascending process id order. A process whose executable link or
/// status cannot be read (kernel threads, processes of other users without the
/// right to look, one that just ended) is left out. Raises plat::Exception with
/// the system's reason when `procRoot` itself cannot be read.
std::vector<ProcessInfo> listProcesses(const std::string& procRoot = "/proc");

/// The entry of one process under `procRoot`; nothing when it cannot be read.
std::optional<ProcessInfo> readProcess(const std::string& procRoot, pid_t pid);

/// Sends `signal` to the process `expected.pid`, but only while it still runs
/// `expected.executable` as `expected.uid` with `expected.commandLine`: the
/// process is held through a pidfd first and checked after, so a process id
/// that was reused in between never receives the signal. False when the
/// process is gone, differs, or the signal could not be sent.
bool signalProcess(const ProcessInfo& expected, int signal);

} // namespace plat
