#pragma once

#include "platform/Clock.h"

#include <thread>

namespace testsupport {

/// Real time whose pauses last a fraction of what is asked (a hundredth by
/// default): a worker's 3 s pause between cycles becomes 30 ms.
class ScaledClock final : public plat::Clock
{
public:
  explicit ScaledClock(int divisor = 100) : m_divisor(divisor) {}
  std::chrono::system_clock::time_point now() const override
  {
    return std::chrono::system_clock::now();
  }
  void sleepFor(std::chrono::milliseconds duration) override
  {
    std::this_thread::sleep_for(duration / m_divisor);
  }

private:
  int m_divisor;
};

} // namespace testsupport
