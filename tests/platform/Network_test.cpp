/*
 * Checks the strict IPv4 text test, the addresses reported for this machine and the process table.
 * The last two depend on the host, so they are checked by properties and against what the system
 * says about the test process itself.
 */
#include "platform/Network.h"
#include "platform/ProcessTable.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(Network, ValidIPv4Texts)
{
  for (const char* good : { "0.0.0.0", "10.0.0.1", "192.168.100.254", "255.255.255.255" }) {
    EXPECT_TRUE(plat::isValidIPv4(good)) << good;
  }
  // Near misses that looser parsers may accept, such as leading zeros, which some read as octal,
  // signs, and blanks or a line feed at the ends.
  for (const char* bad : { "",
                           "1.2.3",
                           "1.2.3.4.5",
                           "256.1.1.1",
                           "01.2.3.4",
                           "1.2.3.04",
                           " 1.2.3.4",
                           "1.2.3.4\n",
                           "1..2.3",
                           "1.2.3.",
                           ".1.2.3",
                           "a.b.c.d",
                           "1.2.3.4x",
                           "::1",
                           "1.2.3.-4",
                           "1.2.3.+4",
                           "1000.1.1.1",
                           "<html>1.2.3.4</html>" }) {
    EXPECT_FALSE(plat::isValidIPv4(bad)) << bad;
  }
}

TEST(Network, AddressesOfThisMachine)
{
  // A machine without an IPv4 address passes, as there is nothing to loop over.
  for (const auto& a : plat::ipv4Addresses()) {
    EXPECT_TRUE(plat::isValidIPv4(a.address)) << a.interface << " " << a.address;
    EXPECT_FALSE(a.interface.empty());
  }
}

TEST(ProcessTable, ListsThisProcessWithItsExecutableAndUser)
{
  const auto list = plat::listProcesses();
  EXPECT_TRUE(std::is_sorted(
    list.begin(), list.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; }));
  const auto self =
    std::find_if(list.begin(), list.end(), [](const auto& p) { return p.pid == ::getpid(); });
  ASSERT_NE(self, list.end());
  // The kernel's own link to the running image gives the expected value, so the test holds
  // wherever the binary is built.
  EXPECT_EQ(self->executable, std::filesystem::read_symlink("/proc/self/exe").string());
  EXPECT_FALSE(self->executableDeleted);
  EXPECT_EQ(self->uid, ::getuid());
  // An unreadable process folder is an error and not an empty list.
  EXPECT_THROW(plat::listProcesses("/nonexistent-proc"), std::exception);
}

} // namespace
