#include "platform/CommandLine.h"
#include "platform/Debugger.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsTheProcessArgumentsUntilTheyAreSet)
{
  // gtest_discover_tests runs each test with --gtest_filter=...
  const auto fromProc = plat::arguments();
  ASSERT_FALSE(fromProc.empty());
  EXPECT_EQ(fromProc.front().rfind("--gtest", 0), 0u);

  plat::setArguments({"DEBUG", "LOGANTIGO"});
  EXPECT_EQ(plat::arguments(), (std::vector<std::string>{"DEBUG", "LOGANTIGO"}));
  char a0[] = "prog";
  char a1[] = "CONFIG";
  char* argv[] = {a0, a1, nullptr};
  plat::setArguments(2, argv);
  EXPECT_EQ(plat::arguments(), (std::vector<std::string>{"CONFIG"}));
}

TEST(Debugger, NoTracerMeansNoDebugger)
{
  // Under gdb or strace this test is expected to fail; the test runner never traces.
  EXPECT_FALSE(plat::debuggerAttached());
}
