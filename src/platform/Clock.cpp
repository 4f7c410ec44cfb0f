/*
 * Supplies the machine's wall-clock time and real thread pauses through one shared object, created
 * on the first call of systemClock.
 */
#include "platform/Clock.h"

#include <thread>

namespace plat {
namespace {

class SystemClock final : public Clock
{
public:
  std::chrono::system_clock::time_point now() const override
  {
    return std::chrono::system_clock::now();
  }
  void sleepFor(std::chrono::milliseconds duration) override
  {
    std::this_thread::sleep_for(duration);
  }
};

} // namespace

Clock& systemClock()
{
  static SystemClock clock;
  return clock;
}

} // namespace plat
