/*
 * Drives ServiceManager against a fake systemctl and checks the commands it sends, how it reads
 * the answers and how long it waits. Each test creates the fake first, sets the text and exit code
 * systemctl is to give, then calls the manager. The waiting test also passes a ManualClock, which
 * records the pauses asked for, so a minute's wait can be checked pause by pause.
 */
#include "platform/ServiceManager.h"
#include "support/FakeSystemctl.h"
#include "support/ManualClock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using plat::ServiceManager;
using plat::ServiceState;
using plat::ServiceWait;

namespace {

// The status query word for word. The fake matches by prefix, so answers set under kShow reach
// only a call that starts with exactly these arguments, property list included.
const std::vector<std::string> kShow{ "show",
                                      "--property=LoadState,ActiveState,SubState",
                                      "ServicoMovipag.service" };

// LoadState is fixed to "loaded", so tests of an unknown unit write their text out themselves. The
// default sub state suits only "active".
std::string showOutput(const std::string& active, const std::string& sub = "running")
{
  return "LoadState=loaded\nActiveState=" + active + "\nSubState=" + sub + "\n";
}

TEST(ServiceManager, StartAndStopAskSystemdWithoutWaitingAndReportRefusals)
{
  testsupport::FakeSystemctl systemctl;
  testsupport::ManualClock clock;
  ServiceManager manager(clock);
  // No answer is set yet, and the fake lets such calls succeed. The name is given once without and
  // once with ".service"; both must reach systemctl with a single suffix.
  EXPECT_TRUE(manager.start("ServicoMovipag"));
  EXPECT_TRUE(manager.stop("ServicoMovipag.service"));
  EXPECT_EQ(systemctl.callLines(),
            (std::vector<std::string>{ "start --no-block ServicoMovipag.service",
                                       "stop --no-block ServicoMovipag.service" }));

  // A non-zero exit code alone means refusal: start fails with an error text, stop without one,
  // and both return false.
  systemctl.answer({ "start" }, "", 5, "Unit ServicoMovipag.service not found.");
  systemctl.answer({ "stop" }, "", 1);
  EXPECT_FALSE(manager.start("ServicoMovipag"));
  EXPECT_FALSE(manager.stop("ServicoMovipag"));

  // Names that could be options or paths never reach systemctl.
  const std::size_t before = systemctl.calls().size();
  for (const char* name : { "", "--all", "-H host", "../x", "a b", "a;b", ".hidden" }) {
    EXPECT_FALSE(manager.start(name)) << name;
    EXPECT_FALSE(manager.stop(name)) << name;
    EXPECT_FALSE(manager.status(name)) << name;
  }
  EXPECT_EQ(systemctl.calls().size(), before);
}

TEST(ServiceManager, StatusMapsSystemdStatesToTheFourServiceStates)
{
  testsupport::FakeSystemctl systemctl;
  ServiceManager manager;
  struct Case
  {
    const char* active;
    const char* sub;
    ServiceState state;
  };
  // A reloading service still counts as running, and one waiting for an automatic restart as
  // starting. A word with no mapping gives Unknown, which is still a status and not an empty
  // result.
  for (const auto& c : { Case{ "active", "running", ServiceState::Running },
                         Case{ "reloading", "reload", ServiceState::Running },
                         Case{ "activating", "start", ServiceState::StartPending },
                         Case{ "activating", "auto-restart", ServiceState::StartPending },
                         Case{ "deactivating", "stop-sigterm", ServiceState::StopPending },
                         Case{ "inactive", "dead", ServiceState::Stopped },
                         Case{ "failed", "failed", ServiceState::Stopped },
                         Case{ "maintenance", "x", ServiceState::Unknown } }) {
    // Each round replaces the previous answer, since the prefix is the same.
    systemctl.answer(kShow, showOutput(c.active, c.sub));
    const auto status = manager.status("ServicoMovipag");
    ASSERT_TRUE(status) << c.active;
    EXPECT_EQ(status->currentState, c.state) << c.active;
    EXPECT_EQ(status->activeState, c.active);
    EXPECT_EQ(status->subState, c.sub);
  }
  // The numbers are pinned because they equal the Windows service state codes, as does the name
  // checked below; reordering the enum would change them.
  EXPECT_EQ(static_cast<int>(ServiceState::Stopped), 1);
  EXPECT_EQ(static_cast<int>(ServiceState::StartPending), 2);
  EXPECT_EQ(static_cast<int>(ServiceState::StopPending), 3);
  EXPECT_EQ(static_cast<int>(ServiceState::Running), 4);
  EXPECT_STREQ(plat::serviceStateName(ServiceState::StartPending), "SERVICE_START_PENDING");

  // Properties in any order.
  systemctl.answer(kShow, "SubState=running\nActiveState=active\nLoadState=loaded\n");
  EXPECT_EQ(manager.status("ServicoMovipag")->currentState, ServiceState::Running);

  // What is no status.
  systemctl.answer(kShow, "LoadState=not-found\nActiveState=inactive\nSubState=dead\n");
  // The query itself succeeds here, so only LoadState tells this unit from one that is merely
  // stopped.
  EXPECT_FALSE(manager.status("ServicoMovipag")) << "a unit systemd does not know";
  systemctl.answer(kShow, "");
  EXPECT_FALSE(manager.status("ServicoMovipag"));
  // The text is a complete, valid status; the exit code alone makes it unusable.
  systemctl.answer(kShow, showOutput("active"), 1);
  EXPECT_FALSE(manager.status("ServicoMovipag"));
}

TEST(ServiceManager, WaitingWhilePendingIsBoundedByTheClock)
{
  testsupport::FakeSystemctl systemctl;
  testsupport::ManualClock clock;
  ServiceManager manager(clock);
  plat::ServiceStatus last;

  // Still starting after a minute: the wait gives up.
  systemctl.answer(kShow, showOutput("activating", "start"));
  int pending = 0;
  // 60 s in steps of 1000 ms allow 60 pauses, with one callback for each, and then the wait ends
  // as TimedOut.
  EXPECT_EQ(manager.waitWhile(
              "ServicoMovipag", ServiceState::StartPending, 1000ms, 60s, last, [&] { ++pending; }),
            ServiceWait::TimedOut);
  EXPECT_EQ(pending, 60);
  EXPECT_EQ(clock.sleeps(), std::vector<std::chrono::milliseconds>(60, 1000ms));
  EXPECT_EQ(last.currentState, ServiceState::StartPending);

  // Running after three polls.
  pending = 0;
  EXPECT_EQ(manager.waitWhile("ServicoMovipag",
                              ServiceState::StartPending,
                              1000ms,
                              60s,
                              last,
                              [&] {
                                // The third callback switches the answer to "active", so the next
                                // read leaves the pending state and the count stays at 3.
                                if (++pending == 3) {
                                  systemctl.answer(kShow, showOutput("active"));
                                }
                              }),
            ServiceWait::Left);
  EXPECT_EQ(pending, 3);
  EXPECT_EQ(last.currentState, ServiceState::Running);

  // Not pending at all: one read, no pause.
  const auto sleeps = clock.sleeps().size();
  EXPECT_EQ(manager.waitWhile("ServicoMovipag", ServiceState::StopPending, 1000ms, 60s, last),
            ServiceWait::Left);
  EXPECT_EQ(clock.sleeps().size(), sleeps);

  // A failed read ends the wait at once as Unreadable and must not touch `last`, which still holds
  // Running from the waits before.
  systemctl.answer(kShow, "", 1);
  EXPECT_EQ(manager.waitWhile("ServicoMovipag", ServiceState::StartPending, 1000ms, 60s, last),
            ServiceWait::Unreadable);
  EXPECT_EQ(last.currentState, ServiceState::Running) << "the last status read stays";
}

} // namespace
