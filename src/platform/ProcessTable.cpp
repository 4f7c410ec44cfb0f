/*
 * Builds process entries from a proc tree and signals a process only after confirming its
 * identity. listProcesses() gathers the numeric directory names, sorts them and hands each to
 * readProcess(), which combines the exe link, the status file and the cmdline file into one entry.
 * signalProcess() uses that same reader on the live /proc and compares the fresh entry with the
 * one its caller saved. Nothing is cached between calls.
 */
#include "platform/ProcessTable.h"

#include "platform/Exception.h"
#include "platform/Pidfd.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace plat {
namespace {

constexpr std::string_view kDeleted = " (deleted)";

// The whole name must be a positive number: "123" gives 123, while "self" fails to parse, "12a"
// stops before its end and "0" is refused by the last test.
std::optional<pid_t> parsePid(std::string_view name)
{
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (error != std::errc() || end != name.data() + name.size() || pid <= 0) {
    return std::nullopt;
  }
  return pid;
}

std::optional<std::string> readLink(const std::string& path)
{
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
      return std::nullopt;
    }
    // readlink() cuts a long target silently, so only a result shorter than the buffer is known to
    // be complete. A 300-byte target fills the first 256 bytes and is read again with 512.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      return buffer;
    }
    if (buffer.size() >= 1 << 16) {
      return std::nullopt;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The real user id from a status file ("Uid:\treal\teffective\tsaved\tfs").
std::optional<uid_t> readRealUid(const std::string& statusPath)
{
  std::ifstream in(statusPath);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Uid:", 0) != 0) {
      continue;
    }
    std::size_t at = 4;
    while (at < line.size() && (line[at] == '\t' || line[at] == ' ')) {
      ++at;
    }
    uid_t uid = 0;
    const char* begin = line.data() + at;
    const char* end = line.data() + line.size();
    // Parsing stops at the tab after the first number, so "Uid:\t1000\t0" gives 1000, the real id.
    const auto [stop, error] = std::from_chars(begin, end, uid);
    if (error != std::errc() || stop == begin) {
      return std::nullopt;
    }
    return uid;
  }
  return std::nullopt;
}

// The arguments of a cmdline file: each ends with a NUL (the last one may
// not, when a process rewrote its own). Nothing for a file that cannot be
// read or is empty.
std::optional<std::vector<std::string>> readArguments(const std::string& cmdlinePath)
{
  std::ifstream in(cmdlinePath, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad() || bytes.empty()) {
    return std::nullopt;
  }
  std::vector<std::string> arguments;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\0', from);
    if (end == std::string::npos) {
      end = bytes.size();
    }
    arguments.emplace_back(bytes, from, end - from);
    // Stepping over the NUL keeps empty arguments ("a\0\0b\0" gives "a", "", "b") and adds none
    // after the final NUL.
    from = end + 1;
  }
  return arguments;
}

struct DirCloser
{
  void operator()(DIR* d) const { ::closedir(d); }
};

} // namespace

std::optional<ProcessInfo> readProcess(const std::string& procRoot, pid_t pid)
{
  const std::string base = procRoot + "/" + std::to_string(pid);
  auto link = readLink(base + "/exe");
  if (!link || link->empty()) {
    return std::nullopt;
  }
  const auto uid = readRealUid(base + "/status");
  if (!uid) {
    return std::nullopt;
  }
  ProcessInfo info;
  info.pid = pid;
  info.uid = *uid;
  // The strict comparison leaves at least one character of path: "/usr/bin/app (deleted)" loses 10
  // of its 22 characters.
  if (link->size() > kDeleted.size() &&
      std::string_view(*link).substr(link->size() - kDeleted.size()) == kDeleted) {
    link->resize(link->size() - kDeleted.size());
    info.executableDeleted = true;
  }
  info.executable = std::move(*link);
  // Unlike the link and the user id, a missing command line does not drop the entry.
  info.commandLine = readArguments(base + "/cmdline");
  return info;
}

std::vector<ProcessInfo> listProcesses(const std::string& procRoot)
{
  std::unique_ptr<DIR, DirCloser> dir(::opendir(procRoot.c_str()));
  if (!dir) {
    throw Exception("cannot read the process list in " + procRoot + ": " + std::strerror(errno));
  }
  std::vector<pid_t> pids;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (const auto pid = parsePid(entry->d_name)) {
      pids.push_back(*pid);
    }
  }
  std::sort(pids.begin(), pids.end());
  std::vector<ProcessInfo> result;
  result.reserve(pids.size());
  for (const pid_t pid : pids) {
    if (auto info = readProcess(procRoot, pid)) {
      result.push_back(std::move(*info));
    }
  }
  return result;
}

bool signalProcess(const ProcessInfo& expected, int signal)
{
  // The pidfd must be opened before the entry is read: it stays tied to one process, so a number
  // reused after the check cannot redirect the signal.
  const int pidfd = pidfdOpen(expected.pid);
  if (pidfd < 0) {
    return false;
  }
  const auto now = readProcess("/proc", expected.pid);
  // executableDeleted is left out of the comparison, so a process whose file was replaced while it
  // ran still matches. Two absent command lines count as equal.
  const bool same = now && now->executable == expected.executable && now->uid == expected.uid &&
                    now->commandLine == expected.commandLine;
  const bool sent = same && pidfdSendSignal(pidfd, signal) == 0;
  ::close(pidfd);
  return sent;
}

} // namespace plat
