#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace testsupport {

/// A clock that moves only when told to; every pause is recorded and moves the
/// clock forward by its length, so code that waits runs at once.
class ManualClock final : public plat::Clock
{
public:
  explicit ManualClock(std::chrono::system_clock::time_point start = std::chrono::system_clock::now())
    : m_now(start)
  {
  }

  std::chrono::system_clock::time_point now() const override
  {
    std::lock_guard lock(m_mutex);
    return m_now;
  }

  void sleepFor(std::chrono::milliseconds duration) override
  {
    std::lock_guard lock(m_mutex);
    m_sleeps.push_back(duration);
    m_now += duration;
  }

  void advance(std::chrono::milliseconds duration)
  {
    std::lock_guard lock(m_mutex);
    m_now += duration;
  }

  std::vector<std::chrono::milliseconds> sleeps() const
  {
    std::lock_guard lock(m_mutex);
    return m_sleeps;
  }

private:
  mutable std::mutex m_mutex;
  std::chrono::system_clock::time_point m_now;
  std::vector<std::chrono::milliseconds> m_sleeps;
};

} // namespace testsupport
