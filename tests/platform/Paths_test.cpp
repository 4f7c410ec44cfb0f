/*
 * Checks how Windows-style paths are mapped under a root folder taken from the environment, how
 * the program finds its own executable, and how folders are created. The root variable, the
 * executable override and the umask belong to the whole process, so the tests that change them put
 * them back for those that follow.
 */
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "support/ScopedRoot.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(Paths, RootComesFromTheEnvironmentWithTheInstallDefault)
{
  {
    testsupport::ScopedRoot root;
    EXPECT_EQ(plat::brantixRoot(), root.path());
  }
  const char* set = std::getenv("BRANTIX_ROOT");
  // Copied because the pointer from getenv may no longer be valid once the variable is changed.
  const std::string saved = set ? set : "";
  ::unsetenv("BRANTIX_ROOT");
  EXPECT_EQ(plat::brantixRoot(), "/opt/brantix");
  ::setenv("BRANTIX_ROOT", "", 1);
  EXPECT_EQ(plat::brantixRoot(), "/opt/brantix");
  ::setenv("BRANTIX_ROOT", "/srv/b/", 1);
  // The trailing slash of the root is not doubled in the result.
  EXPECT_EQ(plat::brantixPath("C:\\Brantix\\Conf\\Pdv.ini"), "/srv/b/Conf/Pdv.ini");
  if (set) {
    ::setenv("BRANTIX_ROOT", saved.c_str(), 1);
  } else {
    ::unsetenv("BRANTIX_ROOT");
  }
}

TEST(Paths, WindowsPathsMapUnderTheRootFindingExistingSpellings)
{
  testsupport::ScopedRoot root;
  const std::string r = root.path();
  // Nothing exists yet: the spelling given is the spelling of new folders.
  EXPECT_EQ(plat::brantixPath("C:\\Brantix\\LOG\\x\\"), r + "/LOG/x/");
  EXPECT_EQ(plat::brantixPath("c:\\BRANTIX\\Conf\\Ip.ini"), r + "/Conf/Ip.ini");
  EXPECT_EQ(plat::brantixPath("C:\\Brantix"), r);

  root.write("CONF/pdv.INI", "x");
  // An existing entry wins over the spelling asked for, since file names on Linux differ by case.
  EXPECT_EQ(plat::brantixPath("C:\\Brantix\\Conf\\Pdv.ini"), r + "/CONF/pdv.INI");
  // The folder exists and gives its spelling, CONF; the file does not, so Novo.ini stays as given.
  EXPECT_EQ(plat::brantixPath("C:\\BRANTIX\\conf\\Novo.ini"), r + "/CONF/Novo.ini");
  // Latin-1 letters too.
  root.write("CONF/CONFIGURAÇÃO/a", "x");
  EXPECT_EQ(plat::brantixPath("C:\\Brantix\\Conf\\configuração\\a"), r + "/CONF/CONFIGURAÇÃO/a");
  // Outside the root only the separators change.
  EXPECT_EQ(plat::brantixPath("D:\\Outro\\x.txt"), "D:/Outro/x.txt");
  EXPECT_EQ(plat::brantixPath("relativo\\x.txt"), "relativo/x.txt");
}

TEST(Paths, ExecutablePathIsTheProcessImageUnlessOverridden)
{
  const std::string real = plat::executablePath();
  EXPECT_EQ(real.front(), '/');
  EXPECT_NE(plat::executableName().find("test_platform"), std::string::npos);
  plat::setExecutablePath("/srv/a/Prog.v2.bin");
  EXPECT_EQ(plat::executableDir(), "/srv/a");
  EXPECT_EQ(plat::executableName(), "Prog.v2.bin");
  // An empty path removes the override and brings the real one back.
  plat::setExecutablePath("");
  EXPECT_EQ(plat::executablePath(), real);
}

TEST(Paths, CreatesFoldersAndSaysWhyWhenItCannot)
{
  testsupport::ScopedRoot root;
  plat::createDirectories(root.file("a/b/c"));
  EXPECT_TRUE(root.exists("a/b/c"));
  plat::createDirectories(root.file("a/b/c")); // again: nothing to do
  root.write("file", "x");
  EXPECT_THROW(plat::createDirectories(root.file("file/sub")), plat::Exception);
  // Something already exists under this name, but it is a file, so it does not count as done.
  EXPECT_THROW(plat::createDirectories(root.file("file")), plat::Exception);
  EXPECT_EQ(plat::joinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(plat::dirName("/x"), "/");
  EXPECT_EQ(plat::dirName("x"), "");
}

TEST(Paths, FoldersCreatedWithAModeHaveItWhateverTheUmask)
{
  testsupport::ScopedRoot root;
  // Returns the permission bits, including setuid, setgid and sticky, without the file type.
  const auto modo = [&](const std::string& pasta) {
    struct stat st
    {};
    ::stat(root.file(pasta).c_str(), &st);
    return st.st_mode & 07777;
  };
  root.write("existente/.keep", "");
  ::chmod(root.file("existente").c_str(), 0755);
  // Under 0077 a plain mkdir with 0750 would give 0700. The folder names carry the mask in
  // decimal: u0, u18 and u63.
  for (const mode_t umask : { 0000, 0022, 0077 }) {
    // The old mask is restored before the checks, so a failing one cannot leave it changed.
    const mode_t anterior = ::umask(umask);
    plat::createDirectories(root.file("existente/u" + std::to_string(umask) + "/b"), 0750);
    ::umask(anterior);
    EXPECT_EQ(modo("existente/u" + std::to_string(umask)), 0750u) << umask;
    EXPECT_EQ(modo("existente/u" + std::to_string(umask) + "/b"), 0750u) << umask;
  }
  EXPECT_EQ(modo("existente"), 0755u); // what existed keeps its mode
}
