/*
 * Turns service requests into systemctl runs and their answers into states. Each request first
 * goes through unitOf(), whose empty result ends the call before anything runs. start() and stop()
 * report only whether systemctl accepted the request, so a caller that needs the outcome follows
 * them with waitWhile(), which polls status() by the clock given at construction. A failed run,
 * whether by exception or by exit status, becomes false or an empty result.
 */
#include "platform/ServiceManager.h"

#include "platform/Systemctl.h"

#include <string>
#include <vector>

namespace plat {
namespace {

// systemctl answers these at once (no waiting for the unit, --no-block).
constexpr std::chrono::seconds kLimiteSystemctl{ 30 };

/// The unit of `service`, or "" when the name may not reach systemctl.
std::string unitOf(std::string_view service)
{
  // The name is checked before and after the suffix is added, because ".service" adds 8
  // characters: a name of 250 passes here but its unit name of 258 exceeds the limit of 255.
  if (!isValidUnitName(service)) {
    return {};
  }
  const std::string unit = serviceUnitName(service);
  return isValidUnitName(unit) ? unit : std::string();
}

bool succeeds(const std::vector<std::string>& arguments)
{
  try {
    return runSystemctl(arguments, kLimiteSystemctl).succeeded();
  } catch (const EProcessError&) {
    return false;
  }
}

/// The value of "Key=value" lines of `systemctl show`, "" when absent.
std::string property(const std::string& output, std::string_view key)
{
  std::size_t pos = 0;
  while (pos < output.size()) {
    std::size_t end = output.find('\n', pos);
    if (end == std::string::npos) {
      end = output.size();
    }
    std::string_view line(output.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // Requiring "=" right after the key keeps a longer key with the same beginning from matching.
    // For "ActiveState=active" the key takes 11 characters and the value starts at index 12; an
    // empty value looks the same as an absent key.
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
      return std::string(line.substr(key.size() + 1));
    }
    pos = end + 1;
  }
  return {};
}

} // namespace

const char* serviceStateName(ServiceState state) noexcept
{
  switch (state) {
    case ServiceState::Stopped:
      return "SERVICE_STOPPED";
    case ServiceState::StartPending:
      return "SERVICE_START_PENDING";
    case ServiceState::StopPending:
      return "SERVICE_STOP_PENDING";
    case ServiceState::Running:
      return "SERVICE_RUNNING";
    // Unknown shares the final return with values outside the enumeration.
    case ServiceState::Unknown:
      break;
  }
  return "SERVICE_UNKNOWN";
}

ServiceState serviceStateFromActiveState(std::string_view activeState) noexcept
{
  // Matching is exact and case-sensitive; an empty or unlisted word falls through to Unknown.
  if (activeState == "active" || activeState == "reloading" || activeState == "refreshing") {
    return ServiceState::Running;
  }
  if (activeState == "activating") {
    return ServiceState::StartPending;
  }
  if (activeState == "deactivating") {
    return ServiceState::StopPending;
  }
  if (activeState == "inactive" || activeState == "failed") {
    return ServiceState::Stopped;
  }
  return ServiceState::Unknown;
}

ServiceManager::ServiceManager(Clock& clock)
  : m_clock(clock)
{}

bool ServiceManager::start(std::string_view service) const
{
  const std::string unit = unitOf(service);
  return !unit.empty() && succeeds({ "start", "--no-block", unit });
}

bool ServiceManager::stop(std::string_view service) const
{
  const std::string unit = unitOf(service);
  return !unit.empty() && succeeds({ "stop", "--no-block", unit });
}

std::optional<ServiceStatus> ServiceManager::status(std::string_view service) const
{
  const std::string unit = unitOf(service);
  if (unit.empty()) {
    return std::nullopt;
  }
  ProcessResult result;
  try {
    // One run fetches all three properties, so they are not pieced together from separate answers.
    // They are looked up by key, so their order in the output does not matter.
    result =
      runSystemctl({ "show", "--property=LoadState,ActiveState,SubState", unit }, kLimiteSystemctl);
  } catch (const EProcessError&) {
    return std::nullopt;
  }
  if (!result.succeeded()) {
    return std::nullopt;
  }
  const std::string load = property(result.output, "LoadState");
  ServiceStatus status;
  status.activeState = property(result.output, "ActiveState");
  status.subState = property(result.output, "SubState");
  // A unit systemd does not know still "shows", as inactive: that is no status.
  if (status.activeState.empty() || load == "not-found" || load == "bad-setting" ||
      load == "error") {
    return std::nullopt;
  }
  status.currentState = serviceStateFromActiveState(status.activeState);
  return status;
}

ServiceWait ServiceManager::waitWhile(std::string_view service,
                                      ServiceState pending,
                                      std::chrono::milliseconds interval,
                                      std::chrono::milliseconds limit,
                                      ServiceStatus& last,
                                      const std::function<void()>& onPending) const
{
  // The deadline is fixed once, so time spent in systemctl and in onPending counts towards the
  // limit.
  const auto deadline = m_clock.now() + limit;
  for (;;) {
    const auto current = status(service);
    if (!current) {
      return ServiceWait::Unreadable;
    }
    // Stored before either test below, so the caller also sees the status that ended the wait or
    // was current at the timeout.
    last = *current;
    if (current->currentState != pending) {
      return ServiceWait::Left;
    }
    // Tested after a read, so even a zero limit reads once. A pause is not shortened: with a limit
    // of 1000 ms, an interval of 300 ms and instant reads, the reads fall at 0, 300, 600, 900 and
    // 1200, and the last one times out.
    if (m_clock.now() >= deadline) {
      return ServiceWait::TimedOut;
    }
    if (onPending) {
      onPending();
    }
    m_clock.sleepFor(interval);
  }
}

} // namespace plat
