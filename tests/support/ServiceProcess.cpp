/*
 * Starts a program with fork() and execve(), sends its output to files in a temporary folder and
 * follows it with waitpid(). The constructor prepares arguments, environment and files before it
 * forks. After that, running() is the one place that reaps the child and stores its status, which
 * wait() decodes. Signals are sent only after running() has found the child not yet reaped. The
 * members take no lock, so calls that may reap belong in one thread.
 */
#include "support/ServiceProcess.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

std::string readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

} // namespace

ServiceProcess::ServiceProcess(const std::string& executable,
                               const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment,
                               std::optional<mode_t> umask)
{
  std::string pattern =
    (std::filesystem::temp_directory_path() / "brantix-service-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  m_folder = pattern;

  // Everything the child needs is built before fork(): the test program has threads.
  std::vector<std::string> args{ executable };
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into these strings, so args must not grow or change before execve() has used them;
  // envp depends on envText in the same way.
  for (auto& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);

  // The map holds each name once, so a value from the caller replaces the inherited one instead of
  // standing beside it.
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    // Only the first equals sign separates: "A=b=c" gives the name "A" and the value "b=c".
    env[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
  }
  for (const auto& [name, value] : environment) {
    env[name] = value;
  }
  std::vector<std::string> envText;
  for (const auto& [name, value] : env) {
    envText.push_back(name + "=" + value);
  }
  std::vector<char*> envp;
  for (auto& e : envText) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);

  const std::string out = m_folder + "/stdout";
  const std::string err = m_folder + "/stderr";
  // Close-on-exec keeps these descriptors out of the new program, while the copies that dup2()
  // makes on 0, 1 and 2 do not carry the flag and stay open.
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (outFd < 0 || errFd < 0 || nullFd < 0) {
    throw std::runtime_error("cannot open the output files");
  }

  m_pid = ::fork();
  if (m_pid < 0) {
    throw std::runtime_error("cannot fork");
  }
  // Another thread may have held a lock, such as the allocator's, at the fork, and nothing in the
  // child would release it. The child therefore makes only simple system calls. If execve() fails,
  // _exit(127) skips the test program's exit handlers, and wait() reports exit code 127.
  if (m_pid == 0) {
    ::dup2(nullFd, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    // A clean signal state, as systemd gives it: nothing blocked or ignored.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    if (umask) {
      ::umask(*umask);
    }
    ::execve(executable.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(outFd);
  ::close(errFd);
  ::close(nullFd);
}

ServiceProcess::~ServiceProcess()
{
  if (m_pid > 0 && running()) {
    ::kill(m_pid, SIGKILL);
    // SIGKILL alone leaves a zombie; waiting collects its status.
    wait(std::chrono::seconds(10));
  }
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

void ServiceProcess::signal(int signal)
{
  if (running()) {
    ::kill(m_pid, signal);
  }
}

bool ServiceProcess::running()
{
  if (m_reaped) {
    return false;
  }
  // WNOHANG makes the call return at once while the child still runs. Once reaped, its process id
  // may be given to another process, so m_reaped blocks any later use of it.
  if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
    m_reaped = true;
  }
  return !m_reaped;
}

std::optional<ServiceExit> ServiceProcess::wait(std::chrono::milliseconds limit)
{
  if (!waitUntil([this] { return !running(); }, limit)) {
    return std::nullopt;
  }
  ServiceExit end;
  // A child killed by SIGKILL gives signal 9 and keeps exitCode at -1; one that exits with 3 gives
  // exitCode 3 and signal 0.
  if (WIFSIGNALED(m_status)) {
    end.signal = WTERMSIG(m_status);
  } else {
    end.exitCode = WEXITSTATUS(m_status);
  }
  return end;
}

std::string ServiceProcess::output() const
{
  return readAll(m_folder + "/stdout");
}

std::string ServiceProcess::errorOutput() const
{
  return readAll(m_folder + "/stderr");
}

} // namespace testsupport
