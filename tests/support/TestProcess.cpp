#include "support/TestProcess.h"

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

void copySleeper(const std::string& path)
{
  namespace fs = std::filesystem;
  fs::copy_file(BRANTIX_TEST_SLEEPER, path, fs::copy_options::overwrite_existing);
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
  m_pid = ::fork();
  if (m_pid < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (m_pid == 0) {
    if (asUser != static_cast<uid_t>(-1) && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) {
      ::_exit(126);
    }
    ::execv(executable.c_str(), argv.data());
    ::_exit(127);
  }
  // The process counts as started once it runs the executable, not the copy
  // of the test program that fork() made.
  const std::string exeLink = "/proc/" + std::to_string(m_pid) + "/exe";
  for (int i = 0; i < 500; ++i) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(exeLink, ec);
    if (!ec && target == std::filesystem::path(executable)) {
      return;
    }
    if (!running()) {
      throw std::runtime_error("test process " + executable + " ended at once");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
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
  return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : -1;
}

} // namespace testsupport
