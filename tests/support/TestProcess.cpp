/*
 * Starts a program, optionally under another user id, and lets the constructor return only when
 * /proc shows it running. A failed exec is reported through a pipe. From then on running() polls
 * waitpid() and alone records the end, and waitForEnd() and the destructor build on it, so the
 * child is reaped once.
 */
#include "support/TestProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

void copySleeper(const std::string& path)
{
  namespace fs = std::filesystem;
  fs::copy_file(BRANTIX_TEST_SLEEPER, path, fs::copy_options::overwrite_existing);
  // The mode is set to 0755 explicitly, so the copy can also be run by a process under another
  // user id.
  fs::permissions(path,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                    fs::perms::others_read | fs::perms::others_exec);
}

TestProcess::TestProcess(const std::string& executable, uid_t asUser)
  : TestProcess(executable, {}, asUser)
{}

TestProcess::TestProcess(const std::string& executable,
                         const std::vector<std::string>& arguments,
                         uid_t asUser)
{
  std::vector<char*> argv{ const_cast<char*>(executable.c_str()) };
  for (const auto& a : arguments) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  // The child reports a failed exec through this pipe; a successful exec
  // closes it (close-on-exec), so the parent learns the outcome without
  // guessing from the clock.
  int canal[2];
  if (::pipe2(canal, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot create a pipe");
  }
  m_pid = ::fork();
  if (m_pid < 0) {
    ::close(canal[0]);
    ::close(canal[1]);
    throw std::runtime_error("cannot fork");
  }
  if (m_pid == 0) {
    ::close(canal[0]);
    // The value -1 keeps the current user; any other number serves as both group and user id. The
    // group must change first, since an ordinary user may no longer change it after setuid(). If
    // either call fails, the exec is skipped and its errno is reported instead.
    if (asUser == static_cast<uid_t>(-1) || (::setgid(asUser) == 0 && ::setuid(asUser) == 0)) {
      ::execv(executable.c_str(), argv.data());
    }
    const int erro = errno;
    [[maybe_unused]] const auto n = ::write(canal[1], &erro, sizeof erro);
    ::_exit(127);
  }
  ::close(canal[1]);
  int erro = 0;
  ssize_t lidos = 0;
  do {
    // Zero bytes mean the pipe closed without a report, so the exec succeeded; a positive count
    // means an errno arrived. The parent has to close its own write end first, or this read would
    // wait forever after a successful exec.
    lidos = ::read(canal[0], &erro, sizeof erro);
  } while (lidos < 0 && errno == EINTR);
  ::close(canal[0]);
  if (lidos > 0) {
    // No destructor runs for an object whose constructor throws, so the failed child is reaped
    // here.
    waitForEnd(std::chrono::seconds(5));
    throw std::runtime_error("cannot run " + executable + ": " + std::strerror(erro));
  }
  // The exec has replaced the program; its arguments appear in /proc a moment
  // after the pipe closed. The process counts as started once /proc shows the
  // executable and its command line.
  const std::string proc = "/proc/" + std::to_string(m_pid);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(proc + "/exe", ec);
    std::ifstream cmdline(proc + "/cmdline");
    // /proc gives the resolved path, so `executable` must be absolute and free of links to match.
    // peek() gives EOF while the command line is still empty.
    if (!ec && target == std::filesystem::path(executable) && cmdline.peek() != EOF) {
      return;
    }
    // Checked after the /proc test, so a child that dies early ends the loop at once instead of
    // using up the 30 seconds.
    if (!running()) {
      throw std::runtime_error("test process " + executable + " ended at once");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  throw std::runtime_error("test process " + executable + " did not show in /proc");
}

TestProcess::~TestProcess()
{
  if (m_pid > 0 && running()) {
    ::kill(m_pid, SIGKILL);
    waitForEnd(std::chrono::seconds(5));
  }
}

bool TestProcess::running()
{
  if (m_reaped) {
    return false;
  }
  if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
    m_reaped = true;
  }
  return !m_reaped;
}

int TestProcess::waitForEnd(std::chrono::milliseconds limit)
{
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!m_reaped) {
    return 0;
  }
  // A child ended by SIGKILL gives 9, and an ordinary exit gives -1 whatever its exit code; 0
  // above means it still ran at the limit.
  return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : -1;
}

} // namespace testsupport
