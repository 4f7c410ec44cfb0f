/*
 * Runs a program with its output captured and a time limit, and renders argument lists as text.
 * runProcess sets up pipes and spawn settings in a Spawn, starts the program, reads both pipes
 * with collect until they close, then takes the exit status with waitFor. Both steps share one
 * deadline; if either returns false, the program is killed, reaped and reported as an error.
 * Spawn's destructor releases the descriptors and settings on every way out, exceptions included.
 */
#include "platform/Process.h"

#include "platform/Pidfd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp, so the program gets this process's environment.
extern char** environ;

namespace plat {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

std::string systemReason(int error)
{
  return std::strerror(error);
}

// Setting the descriptor to -1 makes a second call harmless, so the destructor can close whatever
// is still open. collect also reads -1 as "this pipe is finished".
void closeFd(int& fd) noexcept
{
  if (fd >= 0) {
    ::close(fd);
  }
  fd = -1;
}

// The pipes and spawn settings of one run, released in every case.
struct Spawn
{
  int outRead = -1;
  int outWrite = -1;
  int errRead = -1;
  int errWrite = -1;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;

  // Runs to its end before prepare can throw, so the destructor finds both settings initialised
  // even when a pipe cannot be created.
  Spawn()
  {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~Spawn()
  {
    closeFd(outRead);
    closeFd(outWrite);
    closeFd(errRead);
    closeFd(errWrite);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  Spawn(const Spawn&) = delete;
  Spawn& operator=(const Spawn&) = delete;
};

void openPipe(int& readEnd, int& writeEnd)
{
  int fds[2];
  // Close-on-exec is set as the pipe is created, so a program started by another thread at that
  // moment does not inherit the ends and hold them open.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    throw EProcessError("cannot create a pipe: " + systemReason(errno));
  }
  readEnd = fds[0];
  writeEnd = fds[1];
}

// The file actions run in the new process in the order they are added. The two copies onto
// standard output and error must come before the closing of all higher descriptors, which also
// closes the pipe ends they are copied from.
void prepare(Spawn& s)
{
  openPipe(s.outRead, s.outWrite);
  openPipe(s.errRead, s.errWrite);
  posix_spawn_file_actions_addopen(&s.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&s.actions, s.outWrite, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&s.actions, s.errWrite, STDERR_FILENO);
  // Nothing else the service holds open (sockets, the log, database links)
  // reaches the program.
  posix_spawn_file_actions_addclosefrom_np(&s.actions, STDERR_FILENO + 1);

  // A service may block or catch signals for itself; the program starts with
  // the defaults.
  sigset_t empty;
  sigemptyset(&empty);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so without this a service that ignores SIGPIPE
  // would pass that on.
  for (int sig : { SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGCHLD, SIGUSR1, SIGUSR2 }) {
    sigaddset(&defaults, sig);
  }
  posix_spawnattr_setsigmask(&s.attributes, &empty);
  posix_spawnattr_setsigdefault(&s.attributes, &defaults);
  // The mask and the default set take effect only with these flags.
  posix_spawnattr_setflags(&s.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// The result fits poll's int argument: 2500 ms left gives 1000, after which the caller's loop
// looks again, and a deadline already passed gives 0, so poll returns at once.
int millisecondsLeft(Deadline deadline)
{
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
    deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 1000));
}

// Waits for the program's end until the deadline (a program may close its
// output and go on running); false when it still runs.
bool waitFor(pid_t pid, int& status, Deadline deadline)
{
  const int pidfd = pidfdOpen(pid);
  for (;;) {
    // Asked before the deadline is tested, so a program that has already ended counts as ended
    // even when the time is just up.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      break;
    }
    if (done < 0 && errno != EINTR) {
      status = 0;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      if (pidfd >= 0) {
        ::close(pidfd);
      }
      return false;
    }
    // A pidfd becomes readable when its process ends, so the wait stops right then. Where none
    // could be opened, the loop asks again every 10 ms.
    if (pidfd >= 0) {
      pollfd fd = { pidfd, POLLIN, 0 };
      ::poll(&fd, 1, millisecondsLeft(deadline));
    } else {
      ::usleep(10'000);
    }
  }
  if (pidfd >= 0) {
    ::close(pidfd);
  }
  return true;
}

void reap(pid_t pid)
{
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Reads both pipes until both are closed; false when the deadline passed first.
bool collect(Spawn& s, ProcessResult& result, Deadline deadline)
{
  std::array<char, 4096> buffer;
  // Both pipes are served in one loop: a program that fills one pipe while only the other is being
  // read would block and never finish.
  while (s.outRead >= 0 || s.errRead >= 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    // poll skips entries with a negative descriptor and leaves their revents at 0, so a closed
    // pipe needs no special case.
    pollfd fds[2] = { { s.outRead, POLLIN, 0 }, { s.errRead, POLLIN, 0 } };
    const int ready = ::poll(fds, 2, millisecondsLeft(deadline));
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    for (int i = 0; i < 2 && ready > 0; ++i) {
      // A reference, so that closeFd sets the member of `s` to -1 and the outer loop can end.
      int& fd = i == 0 ? s.outRead : s.errRead;
      if (fd < 0 || fds[i].revents == 0) {
        continue;
      }
      // One read takes at most 4096 bytes; the rest is still there at the next poll. A closed pipe
      // also wakes poll, and the read then returns 0.
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n > 0) {
        (i == 0 ? result.output : result.errorOutput).append(buffer.data(), std::size_t(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        closeFd(fd);
      }
    }
  }
  return true;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
  if (argv.empty() || argv.front().empty()) {
    throw EProcessError("no program to run");
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) {
    // The pointers refer to the strings in argv, which outlive the call. The list must end with a
    // null pointer, added below.
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);

  Spawn s;
  prepare(s);
  pid_t pid = 0;
  // Returns the error number itself rather than setting errno. A name without a slash is looked up
  // in PATH.
  const int error =
    ::posix_spawnp(&pid, args.front(), &s.actions, &s.attributes, args.data(), environ);
  if (error != 0) {
    throw EProcessError("cannot run " + argv.front() + ": " + systemReason(error));
  }
  // The parent must drop its own write ends, or the pipes would never report their end and collect
  // would run until the deadline.
  closeFd(s.outWrite);
  closeFd(s.errWrite);

  ProcessResult result;
  // One time limit for both steps: with 5000 ms, a program that closes its output after 4900 ms
  // has 100 ms left to exit.
  const Deadline deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  const bool ended = collect(s, result, deadline) && waitFor(pid, status, deadline);
  if (!ended) {
    ::kill(pid, SIGKILL);
    // Collects the killed program's status so that no zombie remains. The output read so far is
    // lost with the exception.
    reap(pid);
    throw EProcessError(argv.front() + " did not end within " + std::to_string(timeout.count()) +
                        " ms and was killed");
  }
  // A program ended by a signal has no exit code, so it gets -1 and the signal number is stored
  // apart.
  if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
    result.exitCode = -1;
  } else {
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

// Joins the arguments with blanks and quotes those that need it: pg_dump, -f, my file becomes
// pg_dump -f "my file". An empty argument shows as "", so it stays visible, and quotes and
// backslashes inside an argument get a backslash in front.
std::string commandLineText(const std::vector<std::string>& argv)
{
  std::string text;
  for (const auto& a : argv) {
    if (!text.empty()) {
      text += ' ';
    }
    if (a.empty() || a.find_first_of(" \t\"'\\\n") != std::string::npos) {
      text += '"';
      for (char c : a) {
        if (c == '"' || c == '\\') {
          text += '\\';
        }
        text += c;
      }
      text += '"';
    } else {
      text += a;
    }
  }
  return text;
}

} // namespace plat
