#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

/// Where a service stands, numbered as the service-control states that callers
/// compare with (stopped 1, start pending 2, stop pending 3, running 4).
enum class ServiceState
{
  Unknown = 0,      ///< a state that none of the others describes
  Stopped = 1,      ///< systemd "inactive" or "failed"
  StartPending = 2, ///< "activating" (also while waiting to restart)
  StopPending = 3,  ///< "deactivating"
  Running = 4,      ///< "active", "reloading", "refreshing"
};

/// "SERVICE_RUNNING", "SERVICE_START_PENDING", ...; "SERVICE_UNKNOWN" for Unknown.
const char* serviceStateName(ServiceState state) noexcept;

/// The state of a service as systemd reports it.
struct ServiceStatus
{
  ServiceState currentState = ServiceState::Unknown;
  std::string activeState; ///< systemd's ActiveState ("active", "activating", ...)
  std::string subState;    ///< systemd's SubState ("running", "auto-restart", ...)
};

/// What waitWhile() ended with.
enum class ServiceWait
{
  Left,       ///< the service left the pending state
  Unreadable, ///< the status could not be read
  TimedOut,   ///< the service was still pending when the time ran out
};

/// Starts, stops and reads system services through systemctl (plat::runSystemctl:
/// BRANTIX_SYSTEMCTL, an argv array, never a shell). Unit names are checked with
/// isValidUnitName() and given ".service" when they carry no unit type; a name
/// that is not valid is refused without running anything.
class ServiceManager
{
public:
  /// `clock` paces waitWhile(); it must outlive the object.
  explicit ServiceManager(Clock& clock = systemClock());

  /// Asks systemd to start the service and returns at once (the start goes on
  /// in the background). False when the request is refused or systemctl cannot
  /// be run.
  bool start(std::string_view service) const;

  /// Asks systemd to stop the service and returns at once. False when refused.
  bool stop(std::string_view service) const;

  /// The service's current state; nothing when it cannot be read (systemctl
  /// fails, the unit is not known to systemd, the answer lacks ActiveState).
  std::optional<ServiceStatus> status(std::string_view service) const;

  /// Reads the status every `interval` while it is `pending`, for at most
  /// `limit` by the clock; `onPending` runs before each pause. `last` receives the
  /// last status read (unchanged when none could be read).
  ServiceWait waitWhile(std::string_view service,
                        ServiceState pending,
                        std::chrono::milliseconds interval,
                        std::chrono::milliseconds limit,
                        ServiceStatus& last,
                        const std::function<void()>& onPending = {}) const;

private:
  Clock& m_clock;
};

/// The state that systemd's ActiveState stands for.
ServiceState serviceStateFromActiveState(std::string_view activeState) noexcept;

} // namespace plat
