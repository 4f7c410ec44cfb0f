#pragma once

#include <functional>
#include <vector>

namespace plat {

/// What a control of a window is, as far as disabling it during a request goes.
enum class ControlKind
{
  Control,           ///< an ordinary control (button, editor, grid...)
  ActivityIndicator, ///< a spinning indicator, left enabled and stopped at the end
  LayoutControl,     ///< a layout container, left alone
  LayoutItem,        ///< an item of a layout container
};

/// One control of a window.
class Control
{
public:
  virtual ~Control() = default;
  virtual ControlKind kind() const = 0;
  virtual bool enabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
  /// Starts or stops an activity indicator; other controls ignore it.
  virtual void setActive(bool active) = 0;
};

/// A window's controls, in the order the window owns them. The Qt windows
/// implement it; the service has no windows and passes none.
class ControlContainer
{
public:
  virtual ~ControlContainer() = default;
  /// The controls the window owns; they live as long as the window.
  virtual std::vector<Control*> controls() = 0;
};

/// Shows or ends the busy cursor of the screen. Installed by the configurator;
/// without one nothing happens. The hook may be called on any thread and must
/// bring the change to its own windows' thread.
using BusyCursorHook = std::function<void(bool busy)>;

/// Installs the process's busy-cursor hook (an empty one removes it).
void setBusyCursorHook(BusyCursorHook hook);

/// Calls the hook when one is installed; never throws.
void showBusyCursor(bool busy) noexcept;

} // namespace plat
