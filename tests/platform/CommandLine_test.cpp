#include "platform/CommandLine.h"
#include "platform/Debugger.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(CommandLine, ReadsTheProcessArgumentsUntilTheyAreSet)
{
  // Until set, the arguments are this process's own (ctest passes --gtest_filter=...).
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> own;
  for (std::string arg; std::getline(in, arg, '\0');) {
    own.push_back(arg);
  }
  ASSERT_FALSE(own.empty());
  own.erase(own.begin());
  EXPECT_EQ(plat::arguments(), own);

  plat::setArguments({ "DEBUG", "LOGANTIGO" });
  EXPECT_EQ(plat::arguments(), (std::vector<std::string>{ "DEBUG", "LOGANTIGO" }));
  char a0[] = "prog";
  char a1[] = "CONFIG";
  char* argv[] = { a0, a1, nullptr };
  plat::setArguments(2, argv);
  EXPECT_EQ(plat::arguments(), (std::vector<std::string>{ "CONFIG" }));
}

TEST(Debugger, NoTracerMeansNoDebugger)
{
  // Under gdb or strace this test is expected to fail; the test runner never traces.
  EXPECT_FALSE(plat::debuggerAttached());
}
