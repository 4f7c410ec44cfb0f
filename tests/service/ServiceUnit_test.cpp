/*
 * Checks how the service registers itself with systemd: which command-line switches ask for it,
 * what the unit file says, and what installing and removing do. The install tests first set up a
 * root and a fake systemctl, because installService and uninstallService take no arguments and
 * find both through their surroundings. Each test then compares the unit file on disk and the
 * ordered list of systemctl calls. The last test repeats the round trip through the real
 * executable as a child process, so the switches, exit codes and printed texts are covered as
 * well.
 */
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "service/ServiceUnit.h"
#include "support/FakeSystemctl.h"
#include "support/ScopedRoot.h"
#include "support/ServiceProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testsupport::FakeSystemctl;
using testsupport::ScopedRoot;

namespace {

// Relative to the installation root: root.file(kExe) is both where installExecutable puts the copy
// and the path the tests expect in ExecStart.
const std::string kExe = "Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao";

// The expected unit, spelled out apart from the production code so that a changed line there fails
// here. execStart goes in as it is, so a caller that expects a quoted path passes the quotes
// itself.
std::string unitText(const std::string& execStart)
{
  return "[Unit]\n"
         "Description=ZelvaroMovipagIntegracao\n"
         "StartLimitIntervalSec=0\n"
         "\n"
         "[Service]\n"
         "Type=notify\n"
         "ExecStart=" +
         execStart +
         "\n"
         "Restart=always\n"
         "RestartSec=500ms\n"
         "TimeoutStartSec=90\n"
         "TimeoutStopSec=90\n"
         "\n"
         "[Install]\n"
         "WantedBy=multi-user.target\n";
}

std::string readFile(const std::string& path)
{
  // A file that cannot be opened reads as an empty string instead of an error; the comparison with
  // the unit text then reports it.
  std::ifstream in(path, std::ios::binary);
  return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The real executable, installed under the root as the service is.
std::string installExecutable(const ScopedRoot& root)
{
  const std::string exe = root.file(kExe);
  fs::create_directories(fs::path(exe).parent_path());
  // This overload of copy_file throws when it fails, so a missing build of the executable ends the
  // test here and not later as a puzzling start failure.
  fs::copy_file(BRANTIX_SERVICE_EXE, exe, fs::copy_options::overwrite_existing);
  return exe;
}

// Waits at most 60 s. A process that is still running is recorded as a non-fatal failure and a
// default ServiceExit is returned, so the caller goes on and can still show what the process
// printed.
testsupport::ServiceExit runToEnd(testsupport::ServiceProcess& process)
{
  const auto end = process.wait(std::chrono::seconds(60));
  EXPECT_TRUE(end.has_value()) << "still running";
  return end.value_or(testsupport::ServiceExit{});
}

} // namespace

TEST(ServiceSwitches, AreFoundAnywhereWithEitherPrefixInAnyCase)
{
  struct Case
  {
    std::vector<std::string> args;
    ServiceAction action;
    ServiceConfirmation confirmation;
  };
  // The first two rows fix the default: no arguments, or only unknown ones, mean running the
  // service and printing confirmations.
  const Case cases[] = {
    { {}, ServiceAction::Run, ServiceConfirmation::Print },
    { { "qualquer" }, ServiceAction::Run, ServiceConfirmation::Print },
    { { "/INSTALL" }, ServiceAction::Install, ServiceConfirmation::Print },
    { { "-install" }, ServiceAction::Install, ServiceConfirmation::Print },
    { { "x", "y", "/Install" }, ServiceAction::Install, ServiceConfirmation::Print },
    { { "/UNINSTALL" }, ServiceAction::Uninstall, ServiceConfirmation::Print },
    { { "-UnInstall", "/silent" }, ServiceAction::Uninstall, ServiceConfirmation::Quiet },
    { { "-SILENT", "/install" }, ServiceAction::Install, ServiceConfirmation::Quiet },
    // Both: installing wins, as with the service framework.
    { { "/UNINSTALL", "/INSTALL" }, ServiceAction::Install, ServiceConfirmation::Print },
    // Not switches: no prefix, a doubled prefix, other words, prefix alone.
    { { "INSTALL" }, ServiceAction::Run, ServiceConfirmation::Print },
    { { "--INSTALL" }, ServiceAction::Run, ServiceConfirmation::Print },
    { { "/INSTALLX", "/" }, ServiceAction::Run, ServiceConfirmation::Print },
    { { "SILENT", "/UNINSTAL" }, ServiceAction::Run, ServiceConfirmation::Print },
  };
  for (const auto& c : cases) {
    const ServiceSwitches s = readServiceSwitches(c.args);
    // Only the first argument labels a failure. The two rows that begin with "/UNINSTALL" share a
    // label, so the differing values have to tell them apart.
    const std::string where = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(s.action, c.action) << where;
    EXPECT_EQ(s.confirmation, c.confirmation) << where;
  }
}

TEST(ServiceUnitText, IsTheNotifyUnitWithTheExecutablesPath)
{
  EXPECT_EQ(
    serviceUnitText("/opt/brantix/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao"),
    unitText("/opt/brantix/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao"));
  // A blank keeps the path one word.
  EXPECT_EQ(serviceUnitText("/opt/Meus Serviços/Zelvaro"),
            unitText("\"/opt/Meus Serviços/Zelvaro\""));
}

// Each path holds something that has a meaning of its own in a unit file: a line break starts a
// new directive, % begins a specifier, $ a variable, and quotes, backslash and semicolon belong to
// the command syntax. A relative or empty path names no fixed executable. All must throw instead
// of being escaped.
TEST(ServiceUnitText, RefusesPathsSystemdWouldReadDifferently)
{
  for (const std::string path : { "relativo/Zelvaro",
                                  "",
                                  "/opt/a\nExecStartPre=/bin/sh",
                                  "/opt/100%/Zelvaro",
                                  "/opt/$HOME/Zelvaro",
                                  "/opt/a;b/Zelvaro",
                                  "/opt/\"x\"/Zelvaro",
                                  "/opt/a\\b" }) {
    EXPECT_THROW(serviceUnitText(path), plat::Exception) << path;
  }
}

TEST(ServiceInstall, WritesTheUnitThenReloadsAndEnables)
{
  ScopedRoot root;
  FakeSystemctl systemctl;
  installService();

  const std::string unit = systemctl.unitDir() + "/ServicoMovipag.service";
  EXPECT_EQ(readFile(unit), unitText(root.file(kExe)));
  struct stat info
  {};
  ASSERT_EQ(::stat(unit.c_str(), &info), 0);
  // st_mode also carries the file type; the mask 07777 leaves the permission bits and the set-id
  // and sticky bits, so any of those would fail the comparison too.
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  // The whole list is compared, so the order counts and an extra call fails: installing enables
  // the unit but does not start it.
  EXPECT_EQ(systemctl.callLines(),
            (std::vector<std::string>{ "daemon-reload", "enable ServicoMovipag.service" }));

  // Installing again rewrites the same unit.
  installService();
  EXPECT_EQ(readFile(unit), unitText(root.file(kExe)));
}

TEST(ServiceInstall, ReportsWhatSystemctlRefused)
{
  ScopedRoot root;
  FakeSystemctl systemctl;
  // Only "enable" is scripted to fail, with status 1 and this text on stderr.
  systemctl.answer({ "enable" }, "", 1, "Failed to enable unit: Access denied\n");
  try {
    installService();
    FAIL() << "no error";
  } catch (const plat::Exception& e) {
    const std::string text = e.what();
    // The exception must carry both the command with its status and systemctl's own words, since
    // either alone would not tell an administrator what was refused.
    EXPECT_NE(text.find("enable ServicoMovipag.service ended with status 1"), std::string::npos)
      << text;
    EXPECT_NE(text.find("Access denied"), std::string::npos) << text;
  }
}

TEST(ServiceUninstall, DisablesRemovesAndReloads)
{
  ScopedRoot root;
  FakeSystemctl systemctl;
  installService();
  // The recovery settings the configurator adds go with the service.
  const std::string dropIns = systemctl.unitDir() + "/ServicoMovipag.service.d";
  fs::create_directories(dropIns);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before uninstallService runs.
  std::ofstream(dropIns + "/10-recuperacao.conf") << "[Service]\nRestart=always\n";

  uninstallService();
  EXPECT_FALSE(fs::exists(systemctl.unitDir() + "/ServicoMovipag.service"));
  EXPECT_FALSE(fs::exists(dropIns));
  // The first two calls come from installService above. The reload comes last, after the
  // disabling.
  EXPECT_EQ(systemctl.callLines(),
            (std::vector<std::string>{ "daemon-reload",
                                       "enable ServicoMovipag.service",
                                       "disable ServicoMovipag.service",
                                       "daemon-reload" }));
}

TEST(ServiceUninstall, WithoutAnInstalledUnitFailsAndCallsNothing)
{
  ScopedRoot root;
  FakeSystemctl systemctl;
  EXPECT_THROW(uninstallService(), plat::Exception);
  // The check for an installed unit has to come before the first systemctl call, so a failed
  // removal changes nothing.
  EXPECT_TRUE(systemctl.calls().empty());
}

TEST(ServiceRegistration, TheExecutableInstallsAndUninstallsWithItsSwitches)
{
  ScopedRoot root;
  FakeSystemctl systemctl;
  const std::string exe = installExecutable(root);
  const std::string unit = systemctl.unitDir() + "/ServicoMovipag.service";
  {
    // The unknown word in front shows that the executable itself, and not just
    // readServiceSwitches, looks past arguments it does not know.
    testsupport::ServiceProcess install(exe, { "qualquer", "/install" });
    const auto end = runToEnd(install);
    EXPECT_EQ(end.exitCode, 0) << install.errorOutput();
    EXPECT_EQ(install.output(), "ServicoMovipag: service installed (" + unit + ")\n");
  }
  EXPECT_EQ(readFile(unit), unitText(exe));
  {
    testsupport::ServiceProcess uninstall(exe, { "-UNINSTALL", "/Silent" });
    const auto end = runToEnd(uninstall);
    EXPECT_EQ(end.exitCode, 0) << uninstall.errorOutput();
    EXPECT_EQ(uninstall.output(), "");
  }
  // With /Silent nothing is printed, so the missing unit file and the calls below are the proof
  // that the removal took place.
  EXPECT_FALSE(fs::exists(unit));
  EXPECT_EQ(systemctl.callLines(),
            (std::vector<std::string>{ "daemon-reload",
                                       "enable ServicoMovipag.service",
                                       "disable ServicoMovipag.service",
                                       "daemon-reload" }));
  {
    // Nothing left to remove: an error on stderr, also when silent, and status 1.
    testsupport::ServiceProcess again(exe, { "/UNINSTALL", "/SILENT" });
    const auto end = runToEnd(again);
    EXPECT_EQ(end.exitCode, 1);
    EXPECT_EQ(again.output(), "");
    EXPECT_NE(again.errorOutput().find("could not be removed"), std::string::npos);
  }
}
