/*
 * Builds pauses that can be cut short from a condition variable and a flag under one mutex.
 */
#include "platform/InterruptibleClock.h"

namespace plat {

std::chrono::system_clock::time_point InterruptibleClock::now() const
{
  return std::chrono::system_clock::now();
}

void InterruptibleClock::sleepFor(std::chrono::milliseconds duration)
{
  std::unique_lock lock(m_mutex);
  // The predicate also covers spurious wake-ups and an interrupt that came before the wait.
  m_wake.wait_for(lock, duration, [this] { return m_interrupted; });
}

void InterruptibleClock::interrupt()
{
  {
    std::lock_guard lock(m_mutex);
    m_interrupted = true;
  }
  m_wake.notify_all();
}

bool InterruptibleClock::interrupted() const
{
  std::lock_guard lock(m_mutex);
  return m_interrupted;
}

} // namespace plat
