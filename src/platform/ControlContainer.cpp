#include "platform/ControlContainer.h"

#include <mutex>

namespace plat {

namespace {

std::mutex& hookMutex()
{
  static std::mutex m;
  return m;
}

BusyCursorHook& hook()
{
  static BusyCursorHook h;
  return h;
}

} // namespace

void setBusyCursorHook(BusyCursorHook h)
{
  std::lock_guard lock(hookMutex());
  hook() = std::move(h);
}

void showBusyCursor(bool busy) noexcept
{
  BusyCursorHook h;
  {
    std::lock_guard lock(hookMutex());
    h = hook();
  }
  if (h) {
    try {
      h(busy);
    } catch (...) {
      // the cursor is only a hint: a failing hook never ends the work
    }
  }
}

} // namespace plat
