#pragma once

#include "platform/Clock.h"

#include <condition_variable>
#include <mutex>

namespace plat {

/// The machine's clock whose pauses can be cut short: after interrupt(), every
/// pause under way and every later one returns at once. A program that ends
/// hands it to the code that pauses (connection attempts, worker cycles), so
/// that its helper threads finish promptly.
class InterruptibleClock final : public Clock
{
public:
  std::chrono::system_clock::time_point now() const override;
  void sleepFor(std::chrono::milliseconds duration) override;

  /// Ends the pauses, now and from now on.
  void interrupt();
  bool interrupted() const;

private:
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_interrupted = false;
};

} // namespace plat
