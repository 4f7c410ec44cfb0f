/*
 * Reads the service switches from the command line and installs or removes the systemd unit.
 * readServiceSwitches picks the action, and runServiceRegistration carries it out, turning an
 * exception from a step into a log line, a message on stderr and exit code 1. Both directions
 * change the unit file and use systemctl to make systemd take notice, stopping at the first step
 * that throws; earlier steps are not undone.
 */
#include "service/ServiceUnit.h"

#include "foundation/ucGlobal.h"
#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Systemctl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace {

constexpr std::string_view kServiceName = "ServicoMovipag";

/// The executable path as the first word of ExecStart=. Paths with a blank
/// are quoted; characters that systemd would expand or unescape ("%", "$",
/// "\", quotes, ";") or that would end the line are refused rather than
/// escaped, since their escaping differs between systemd versions.
std::string execStartPath(const std::string& executable)
{
  if (executable.empty() || executable.front() != '/') {
    throw plat::Exception("the executable's path is not absolute: " + executable);
  }
  bool blank = false;
  for (unsigned char c : executable) {
    if (c == ' ') {
      blank = true;
      continue;
    }
    // Bytes from 0x80 up, as in UTF-8 names, pass through. NUL is tested apart because strchr
    // would also match the terminator of its list.
    const bool plain = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') ||
                       (c != 0 && std::strchr("/._+-:@,=~", c) != nullptr);
    if (!plain) {
      throw plat::Exception("the executable's path cannot be written into a unit file: " +
                            executable);
    }
  }
  // For example, /opt/my app/x is written in double quotes, while /opt/app/x stays bare.
  return blank ? "\"" + executable + "\"" : executable;
}

std::string unitPath()
{
  return plat::joinPath(plat::systemdUnitDir(), kServiceUnitFile);
}

/// Runs systemctl with `arguments`; a non-zero end raises with its output.
void systemctl(const std::vector<std::string>& arguments)
{
  const plat::ProcessResult result = plat::runSystemctl(arguments);
  if (!result.succeeded()) {
    std::string text = plat::commandLineText([&] {
      std::vector<std::string> argv{ plat::systemctlProgram() };
      argv.insert(argv.end(), arguments.begin(), arguments.end());
      return argv;
    }());
    text += result.signal ? " ended by signal " + std::to_string(result.signal)
                          : " ended with status " + std::to_string(result.exitCode);
    // Standard output stands in when systemctl wrote nothing to stderr.
    std::string detail = result.errorOutput.empty() ? result.output : result.errorOutput;
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) {
      detail.pop_back();
    }
    if (!detail.empty()) {
      text += ": " + detail;
    }
    throw plat::Exception(text);
  }
}

void removeIfPresent(const std::string& path)
{
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    throw plat::Exception("Cannot delete " + path + ": " + std::strerror(errno));
  }
}

} // namespace

bool hasSwitch(const std::vector<std::string>& arguments, std::string_view name)
{
  for (const std::string& argument : arguments) {
    // /install and -INSTALL match INSTALL; --INSTALL does not, since only one leading character is
    // dropped. The size test also keeps front() off an empty argument.
    if (argument.size() > 1 && (argument.front() == '/' || argument.front() == '-') &&
        plat::equalsIgnoringAsciiCase(std::string_view(argument).substr(1), name)) {
      return true;
    }
  }
  return false;
}

ServiceSwitches readServiceSwitches(const std::vector<std::string>& arguments)
{
  ServiceSwitches switches;
  // INSTALL wins when both are given; with neither, the action keeps its default.
  if (hasSwitch(arguments, "INSTALL")) {
    switches.action = ServiceAction::Install;
  } else if (hasSwitch(arguments, "UNINSTALL")) {
    switches.action = ServiceAction::Uninstall;
  }
  if (hasSwitch(arguments, "SILENT")) {
    switches.confirmation = ServiceConfirmation::Quiet;
  }
  return switches;
}

// StartLimitIntervalSec=0 turns off systemd's start limit, so Restart=always goes on after
// repeated failures. With Type=notify the start counts as done at READY=1; the wait of up to 30 s
// after a failed start fits within TimeoutStartSec=90.
std::string serviceUnitText(const std::string& executable)
{
  return "[Unit]\n"
         "Description=ZelvaroMovipagIntegracao\n"
         "StartLimitIntervalSec=0\n"
         "\n"
         "[Service]\n"
         "Type=notify\n"
         "ExecStart=" +
         execStartPath(executable) +
         "\n"
         "Restart=always\n"
         "RestartSec=500ms\n"
         "TimeoutStartSec=90\n"
         "TimeoutStopSec=90\n"
         "\n"
         "[Install]\n"
         "WantedBy=multi-user.target\n";
}

void installService()
{
  // Built first, so that a path execStartPath refuses throws before anything is created on disk.
  const std::string text = serviceUnitText(plat::executablePath());
  plat::createDirectories(plat::systemdUnitDir());
  plat::writeFileAtomically(unitPath(), text, 0644, plat::ModeRule::Force);
  systemctl({ "daemon-reload" });
  systemctl({ "enable", std::string(kServiceUnitFile) });
}

void uninstallService()
{
  const std::string path = unitPath();
  if (!plat::pathExists(path)) {
    throw plat::Exception("the service is not installed: " + path + " does not exist");
  }
  // Done while the unit file still exists; a failure here leaves that file in place, so the
  // removal can be run again.
  systemctl({ "disable", std::string(kServiceUnitFile) });
  removeIfPresent(path);
  // The recovery settings that the configurator adds belong to the service.
  const std::string dropIns = path + ".d";
  removeIfPresent(plat::joinPath(dropIns, "10-recuperacao.conf"));
  ::rmdir(dropIns.c_str()); // only when nothing else is left in it
  systemctl({ "daemon-reload" });
}

int runServiceRegistration(const ServiceSwitches& switches)
{
  // Every action but Install removes the service, so runProgram keeps Run away from here.
  const bool install = switches.action == ServiceAction::Install;
  try {
    if (install) {
      installService();
    } else {
      uninstallService();
    }
  } catch (const std::exception& e) {
    const std::string text = std::string(kServiceName) +
                             (install ? ": the service could not be installed: "
                                      : ": the service could not be removed: ") +
                             e.what();
    GravaLog(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
  }
  const std::string text = std::string(kServiceName) +
                           (install ? ": service installed (" : ": service removed (") +
                           unitPath() + ")";
  GravaLog(text);
  // Quiet drops just this line on stdout; the log entry and the error message stay.
  if (switches.confirmation == ServiceConfirmation::Print) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
  }
  return 0;
}
