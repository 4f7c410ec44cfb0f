/*
 * Runs real child programs through runProcess and checks what comes back: both output streams, the
 * exit code or signal, and the EProcessError raised when a program cannot start or overruns its
 * time. The systemctl tests put testsupport::FakeSystemctl in place of the real program. While a
 * fake is alive systemctlProgram() names it, so it must exist before runSystemctl is called; it
 * plays back prepared answers and records the calls for the test to read.
 */
#include "platform/Process.h"
#include "platform/Systemctl.h"
#include "support/FakeSystemctl.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

using plat::EProcessError;
using plat::runProcess;

namespace {

TEST(Process, ArgumentsReachTheProgramAsGivenAndOutputIsCapturedApart)
{
  // No shell: blanks, quotes, ";" and "$(...)" are plain characters.
  const std::vector<std::string> argv{
    "/bin/sh", "-c", "printf '%s|' \"$@\"; echo oops >&2; exit 3", "sh", "a b", "it's; rm -rf /",
    "$(id)",   ""
  };
  // The shell takes "sh" as $0, so "$@" is the last four arguments. printf repeats its format for
  // each, and the empty one still adds its "|", hence the "||" at the end.
  const auto r = runProcess(argv);
  EXPECT_EQ(r.output, "a b|it's; rm -rf /|$(id)||");
  EXPECT_EQ(r.errorOutput, "oops\n");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.signal, 0);
  EXPECT_FALSE(r.succeeded());
}

TEST(Process, ProgramFromPathAndSignalledEnd)
{
  const auto ok = runProcess({ "true" });
  EXPECT_TRUE(ok.succeeded());
  // The shell signals itself, so there is no exit code: -1 marks that, and signal says what ended
  // it.
  const auto killed = runProcess({ "/bin/sh", "-c", "kill -TERM $$" });
  EXPECT_EQ(killed.signal, SIGTERM);
  EXPECT_EQ(killed.exitCode, -1);
}

TEST(Process, StandardInputIsEmptyAndLargeOutputIsWhole)
{
  // cat would hang here if standard input stayed open. 300000 bytes are more than a pipe holds by
  // default on Linux, so the output has to be read while the program still runs.
  const auto r = runProcess({ "/bin/sh", "-c", "cat; head -c 300000 /dev/zero | tr '\\0' x" });
  EXPECT_EQ(r.output, std::string(300000, 'x'));
}

TEST(Process, MissingProgramAndTimeOutRaise)
{
  EXPECT_THROW(runProcess({ "/nonexistent/program" }), EProcessError);
  EXPECT_THROW(runProcess({ "no-such-program-brantix" }), EProcessError);
  EXPECT_THROW(runProcess({}), EProcessError);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(runProcess({ "sleep", "30" }, std::chrono::milliseconds(200)), EProcessError);
  // A program that closes its output and goes on running is bounded too.
  EXPECT_THROW(
    runProcess({ "/bin/sh", "-c", "exec >&- 2>&-; sleep 30" }, std::chrono::milliseconds(200)),
    EProcessError);
  // Both timed runs share this limit: two waits of 200 ms fit easily, while waiting out even one
  // 30 s sleep would not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(Process, CommandLineTextQuotesWhatNeedsIt)
{
  EXPECT_EQ(plat::commandLineText({ "systemctl", "show", "a b", "", "x\"y" }),
            "systemctl show \"a b\" \"\" \"x\\\"y\"");
}

TEST(Systemctl, ProgramAndUnitFolderComeFromTheEnvironment)
{
  ::unsetenv("BRANTIX_SYSTEMCTL");
  ::unsetenv("BRANTIX_UNIT_DIR");
  EXPECT_EQ(plat::systemctlProgram(), "systemctl");
  EXPECT_EQ(plat::systemdUnitDir(), "/etc/systemd/system");
  {
    testsupport::FakeSystemctl fake;
    EXPECT_EQ(plat::systemctlProgram(), fake.program());
    EXPECT_EQ(plat::systemdUnitDir(), fake.unitDir());
  }
  EXPECT_EQ(plat::systemctlProgram(), "systemctl");
}

TEST(Systemctl, FakeRecordsCallsAndAnswersByLongestPrefix)
{
  testsupport::FakeSystemctl fake;
  // The empty prefix matches any call, so "daemon-reload" gets exit code 1 from it.
  fake.answer({}, "any\n", 1);
  fake.answer({ "show" }, "Id=x.service\n");
  fake.answer({ "show", "y.service" }, "Id=y.service\n", 0, "warn\n");
  // A second answer for the same prefix replaces the first, as the "z.service" call shows. The
  // longer "show y.service" prefix still wins, though it was set earlier.
  fake.answer({ "show" }, "Id=later.service\n");

  EXPECT_EQ(plat::runSystemctl({ "daemon-reload" }).exitCode, 1);
  EXPECT_EQ(plat::runSystemctl({ "show", "z.service" }).output, "Id=later.service\n");
  const auto y = plat::runSystemctl({ "show", "y.service", "--property=Id" });
  EXPECT_EQ(y.output, "Id=y.service\n");
  EXPECT_EQ(y.errorOutput, "warn\n");

  const std::vector<std::vector<std::string>> expected{ { "daemon-reload" },
                                                        { "show", "z.service" },
                                                        { "show", "y.service", "--property=Id" } };
  EXPECT_EQ(fake.calls(), expected);
  plat::runSystemctl({ "tab\there", "new\nline", "back\\slash" });
  EXPECT_EQ(fake.calls().back(),
            (std::vector<std::string>{ "tab\there", "new\nline", "back\\slash" }));
  EXPECT_EQ(fake.callLines()[1], "show z.service");
}

TEST(Systemctl, UnitNames)
{
  EXPECT_EQ(plat::serviceUnitName("ServicoMovipag"), "ServicoMovipag.service");
  EXPECT_EQ(plat::serviceUnitName("ServicoMovipag.service"), "ServicoMovipag.service");
  for (const char* good : { "ServicoMovipag", "a@b.service", "x-y_z:1.service" }) {
    EXPECT_TRUE(plat::isValidUnitName(good)) << good;
  }
  for (const char* bad : { "", "../etc/passwd", "a/b", "-x", ".hidden", "a b", "a;b", "a\nb" }) {
    EXPECT_FALSE(plat::isValidUnitName(bad)) << bad;
  }
}

} // namespace
