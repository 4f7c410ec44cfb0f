#pragma once

#include <chrono>

namespace plat {

/// The time source and the pause of everything that waits or expires, so that
/// tests run pauses of seconds and expiries of minutes without waiting.
class Clock
{
public:
  virtual ~Clock() = default;

  /// The current wall-clock time.
  virtual std::chrono::system_clock::time_point now() const = 0;

  /// Pauses the calling thread.
  virtual void sleepFor(std::chrono::milliseconds duration) = 0;
};

/// The real clock of the machine.
Clock& systemClock();

} // namespace plat
