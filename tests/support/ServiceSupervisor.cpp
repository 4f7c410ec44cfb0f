/*
 * Runs a restart loop in its own thread, where each pass owns one ServiceProcess as a local
 * object. The mutex guards the lives, the stop flag with its limit and the pointer through which
 * lives() reads current error output. stop() sets the flag and joins; the loop thread sends the
 * signals and records the end.
 */
#include "support/ServiceSupervisor.h"

#include <csignal>

namespace testsupport {

ServiceSupervisor::ServiceSupervisor(std::string executable,
                                     std::vector<std::string> arguments,
                                     std::map<std::string, std::string> environment,
                                     std::chrono::milliseconds restartDelay)
  : m_executable(std::move(executable))
  , m_arguments(std::move(arguments))
  , m_environment(std::move(environment))
  , m_restartDelay(restartDelay)
{
  // Started in the body, when every member exists, because supervise() uses them at once.
  m_thread = std::thread([this] { supervise(); });
}

ServiceSupervisor::~ServiceSupervisor()
{
  stop();
}

std::vector<ServiceLife> ServiceSupervisor::lives() const
{
  std::lock_guard lock(m_mutex);
  std::vector<ServiceLife> lives = m_lives;
  // supervise() clears m_running under this mutex before the process object goes, so the pointer
  // stays valid while the lock is held.
  if (m_running && !lives.empty()) {
    lives.back().errorOutput = m_running->errorOutput();
  }
  return lives;
}

std::vector<ServiceLife> ServiceSupervisor::stop(std::chrono::milliseconds limit)
{
  {
    std::lock_guard lock(m_mutex);
    // The first call fixes the limit; a later one, such as the destructor's, leaves it alone.
    if (!m_stopping) {
      m_stopping = true;
      m_stopLimit = limit;
    }
  }
  m_changed.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
  std::lock_guard lock(m_mutex);
  return m_lives;
}

void ServiceSupervisor::supervise()
{
  for (;;) {
    {
      std::lock_guard lock(m_mutex);
      if (m_stopping) {
        return;
      }
    }
    ServiceProcess process(m_executable, m_arguments, m_environment);
    {
      std::lock_guard lock(m_mutex);
      m_lives.push_back({ std::chrono::steady_clock::now(), std::nullopt, {} });
      m_running = &process;
    }
    // Only this thread waits for the process and signals it.
    std::optional<std::chrono::steady_clock::time_point> killAt;
    std::optional<ServiceExit> end;
    while (!(end = process.wait(std::chrono::milliseconds(20)))) {
      std::unique_lock lock(m_mutex);
      // Setting killAt makes SIGTERM go out once. m_stopLimit can be read after unlocking because
      // it no longer changes once m_stopping is set.
      if (m_stopping && !killAt) {
        lock.unlock();
        process.signal(SIGTERM);
        killAt = std::chrono::steady_clock::now() + m_stopLimit;
      } else if (killAt && std::chrono::steady_clock::now() >= *killAt) {
        lock.unlock();
        process.signal(SIGKILL);
      }
    }
    {
      std::lock_guard lock(m_mutex);
      m_lives.back().exit = end;
      // The text is copied now because the process object deletes its output files when it goes.
      m_lives.back().errorOutput = process.errorOutput();
      m_running = nullptr;
    }
    std::unique_lock lock(m_mutex);
    // True means stop() cut the pause short; false means the full delay passed and the next life
    // starts.
    if (m_changed.wait_for(lock, m_restartDelay, [this] { return m_stopping; })) {
      return;
    }
  }
}

} // namespace testsupport
