/*
 * Exercises the system helpers: restarting the process, service recovery and look-up, network
 * identity and database look-ups. Where possible the outside world is replaced by a directory tree
 * laid out like /proc or sysfs, a fake systemctl, a local HTTP server or a scratch PostgreSQL
 * database. SystemHelpers supplies the temporary root that also holds the log, and the derived
 * fixtures build on it. Restart tests replace the exit with a recorder, since a real one would end
 * the test program, and then compare the order of events and the last log line.
 */
#include "foundation/ucGlobal.h"
#include "foundation/ucGlobalSistema.h"
#include "foundation/ucUtilsDB.h"
#include "platform/DeploymentSettings.h"
#include "platform/Network.h"
#include "platform/Paths.h"
#include "support/FakeHttpServer.h"
#include "support/FakeSystemctl.h"
#include "support/LogMessages.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"
#include "support/TestProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::logMessages;
using testsupport::TestProcess;

namespace {

// Creates missing parent folders and replaces an existing file. Binary mode and a counted string
// keep NUL bytes intact, which the cmdline files need.
void writeFile(const fs::path& path, const std::string& bytes)
{
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that cannot be opened reads as an empty string, so the comparison with the expected text
// fails instead of throwing.
std::string readFile(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SystemHelpers : public testing::Test
{
protected:
  // This is a global, so it is set before each test whatever the one before left in it. A fixture
  // that overrides SetUp has to call this one.
  void SetUp() override { LogRapidoAtivo = false; }
  testsupport::ScopedRoot root;
};

TEST_F(SystemHelpers, ApplicationTitle)
{
  // The title is taken from the executable path without its folder, and only the first letter
  // stays upper case: /x/PDV.Service.exe gives Pdv.
  EXPECT_EQ(TituloAplicacao(), "Zelvaromovipagintegracao");
  plat::setExecutablePath("/x/PDV.Service.exe");
  EXPECT_EQ(TituloAplicacao(), "Pdv");
}

// ---------------------------------------------------------------------------
// ReiniciaProcesso on a process tree laid out like /proc

class FakeProcTree : public SystemHelpers
{
protected:
  // An invented owner. It only has to agree with the text in the status files, so the result does
  // not depend on who runs the tests.
  static constexpr uid_t kUser = 1000;

  // A process of `exeLink` as `uid`, started without arguments (as the service).
  void add(pid_t pid, const std::string& exeLink, uid_t uid = kUser)
  {
    const fs::path dir = root.file("proc/" + std::to_string(pid));
    fs::create_directories(dir);
    // The link may point nowhere: only its target text matters, so no such program has to exist.
    fs::create_symlink(exeLink, dir / "exe");
    // The Uid columns are real, effective, saved and file system id. The last two are 0 here, so
    // code that looked at either of them would find no process of kUser.
    writeFile(dir / "status",
              "Name:\tx\nUmask:\t0022\nUid:\t" + std::to_string(uid) + "\t" + std::to_string(uid) +
                "\t0\t0\nGid:\t0\t0\t0\t0\n");
    // The explicit length of 5 keeps the NUL after prog, which building the string from the
    // literal alone would drop. The kernel ends each argument with such a NUL.
    writeFile(dir / "cmdline", std::string("prog\0", 5));
  }

  // Builds the environment handed to ReiniciaProcesso, with `self` playing the caller. Ending a
  // process and exiting only append to events, so their order can be compared and nothing is
  // signalled. The lambdas capture this, so the result must not outlive the fixture.
  ReiniciaProcessoAmbiente ambiente(pid_t self)
  {
    ReiniciaProcessoAmbiente a;
    a.raizProcessos = root.file("proc");
    a.processoProprio = self;
    a.usuario = kUser;
    a.encerra = [this](const plat::ProcessInfo& p) {
      // Recorded before the throw, so a failed attempt shows up in events too.
      events.push_back("kill " + std::to_string(p.pid));
      if (p.pid == failingPid) {
        throw std::runtime_error("cannot");
      }
      return true;
    };
    // Unlike a real exit this returns, and ReiniciaProcesso carries on to its end.
    a.sair = [this](int code) { events.push_back("exit " + std::to_string(code)); };
    return a;
  }

  std::vector<std::string> events;
  // No process has the pid -1, so nothing fails unless a test sets this.
  pid_t failingPid = -1;
};

TEST_F(FakeProcTree, EndsEveryCopyOfTheSameExecutableAndUserThenItself)
{
  add(300, "/opt/x/prog");           // after the caller in the list
  add(50, "/opt/x/prog (deleted)");  // replaced by an update since it started
  add(70, "/opt/x/PROG");            // differs in case only
  add(71, "/opt/x/prog2");           // another program
  add(72, "/opt/y/prog");            // same name, other folder
  add(95, "/opt/x/prog", kUser + 1); // another user
  add(200, "/opt/x/prog");           // the caller
  add(100, "/opt/x/prog");
  fs::create_directories(root.file("proc/80"));
  // The status beside it is valid and names the right user, so the plain file in place of the link
  // is the one reason to pass over 80.
  writeFile(root.file("proc/80/exe"), "not a link");
  writeFile(root.file("proc/80/status"), "Uid:\t1000\t1000\t1000\t1000\n");
  fs::create_directories(root.file("proc/81")); // a kernel thread: no exe
  fs::create_directories(root.file("proc/82"));
  fs::create_symlink("/opt/x/prog", root.file("proc/82/exe")); // no status
  add(83, "/opt/x/prog");
  // Replaces the status add() wrote: the executable matches, but without a readable owner the
  // process is left alone.
  writeFile(root.file("proc/83/status"), "Uid:\tgarbage\n");
  // Names that are not numbers, such as self and net, are no processes and must not disturb the
  // listing.
  fs::create_directories(root.file("proc/self"));
  writeFile(root.file("proc/net"), "");
  failingPid = 50; // one failure does not stop the others

  ReiniciaProcesso("", ambiente(200));
  // The order is by pid as a number; as text, 50 would come after 300. The caller, 200, is left
  // out of the kills and exits last, as ending it earlier would spare the copies after it.
  EXPECT_EQ(events, (std::vector<std::string>{ "kill 50", "kill 100", "kill 300", "exit 0" }));
  EXPECT_EQ(logMessages(root).back(), "Reinicia Processo!");
}

// The other copies are ended first, then the hook runs, then the exit. MotivoReinicio decides
// whether the hook runs and which exit code is used.
TEST_F(FakeProcTree, APlannedRestartEndsWithZeroAtOnceAndAFaultWithOneAfterItsHook)
{
  struct Case
  {
    const char* name;
    MotivoReinicio motivo;
    bool hook;
    bool hookThrows;
    std::vector<std::string> events;
  };
  // The planned row installs a hook as well, which shows that it is not called there. The two
  // fault rows with a hook expect the same events: an exception from the hook is swallowed and the
  // exit with 1 still follows.
  const Case cases[] = {
    { "planned", MotivoReinicio::Planejado, true, false, { "kill 100", "exit 0" } },
    { "fault", MotivoReinicio::Falha, true, false, { "kill 100", "fault: sem banco", "exit 1" } },
    { "fault without a hook", MotivoReinicio::Falha, false, false, { "kill 100", "exit 1" } },
    { "fault whose hook fails",
      MotivoReinicio::Falha,
      true,
      true,
      { "kill 100", "fault: sem banco", "exit 1" } },
  };
  add(200, "/opt/x/prog");
  add(100, "/opt/x/prog");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder belongs to the fixture and would otherwise carry the events of the previous row
    // over.
    events.clear();
    ReiniciaProcessoAmbiente a = ambiente(200);
    if (c.hook) {
      // c and events are captured by reference; both outlive the call below, which is the only
      // user of the hook.
      a.aoFalhar = [&](const std::string& causa) {
        events.push_back("fault: " + causa);
        if (c.hookThrows) {
          throw std::runtime_error("hook");
        }
      };
    }
    ReiniciaProcesso("", a, c.motivo, "sem banco");
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(logMessages(root).back(), "Reinicia Processo!");
  }

  // A fault that names another executable leaves the caller running: no hook.
  events.clear();
  add(10, "/opt/x/other");
  ReiniciaProcessoAmbiente a = ambiente(200);
  a.aoFalhar = [&](const std::string& causa) { events.push_back("fault: " + causa); };
  ReiniciaProcesso("/opt/x/other", a, MotivoReinicio::Falha, "sem banco");
  EXPECT_EQ(events, std::vector<std::string>{ "kill 10" });
}

// A first argument of exactly CONFIG marks an open window, which must survive a restart. A process
// whose command line is missing or empty might be one, so it is spared too.
TEST_F(FakeProcTree, SparesAnOpenWindowAndWhatItCannotTellApart)
{
  using namespace std::string_literals;
  struct Case
  {
    pid_t pid;
    std::string exeLink;
    std::optional<std::string> cmdline; // nothing: no cmdline file
    bool ended;
    uid_t uid = kUser;
  };
  // Rows 15 and 16 miss the exact text by case or a leading blank, and 18 and 19 carry CONFIG only
  // in a later place, so those four are ended. The s suffix keeps the NULs inside the literals;
  // plain conversion would stop at the first one.
  const std::vector<Case> cases = {
    { 10, "/opt/x/prog", "/opt/x/prog\0"s, true },                    // the service
    { 11, "/opt/x/prog", "/opt/x/prog\0CONFIG\0"s, false },           // the configurator
    { 12, "/opt/x/prog", "prog\0CONFIG"s, false },                    // no NUL after the last
    { 13, "/opt/x/prog (deleted)", "prog\0CONFIG\0"s, false },        // replaced by an update
    { 14, "/opt/x/prog", "/opt/x/prog\0CONFIG\0/INSTALL\0"s, false }, // mode by the first only
    { 15, "/opt/x/prog", "/opt/x/prog\0config\0"s, true },            // case differs: the service
    { 16, "/opt/x/prog", "/opt/x/prog\0 CONFIG\0"s, true },
    { 17, "/opt/x/prog", "/opt/x/prog\0/INSTALL\0"s, true }, // no window
    { 18, "/opt/x/prog", "/opt/x/prog\0--version\0CONFIG\0"s, true },
    { 19, "/opt/x/prog", "/opt/x/prog\0\0CONFIG\0"s, true },   // an empty first argument
    { 20, "/opt/x/prog", std::nullopt, false },                // cannot be read
    { 21, "/opt/x/prog", ""s, false },                         // ending: nothing in it
    { 22, "/opt/x/other", "/opt/x/prog\0"s, false },           // another program
    { 23, "/opt/x/prog", "/opt/x/prog\0"s, false, kUser + 1 }, // another user
    { 300, "/opt/x/prog", "/opt/x/prog\0"s, true },            // after the caller
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    add(c.pid, c.exeLink, c.uid);
    const fs::path cmdline = root.file("proc/" + std::to_string(c.pid) + "/cmdline");
    if (c.cmdline) {
      writeFile(cmdline, *c.cmdline);
    } else {
      // add() has already written a cmdline, so the unreadable case takes it away again.
      fs::remove(cmdline);
    }
    // The rows are in ascending pid order, the order of the kills, so expected can be built as
    // they come: 10, 15 to 19, then 300.
    if (c.ended) {
      expected.push_back("kill " + std::to_string(c.pid));
    }
  }
  add(200, "/opt/x/prog");
  writeFile(root.file("proc/200/cmdline"), "/opt/x/prog\0CONFIG\0"s); // the caller still ends
  expected.push_back("exit 0");

  ReiniciaProcesso("", ambiente(200));
  EXPECT_EQ(events, expected);
  EXPECT_EQ(logMessages(root).back(), "Reinicia Processo!");

  // The process list shows each command line as read, program first.
  const auto lista = plat::listProcesses(root.file("proc"));
  const auto achar = [&](pid_t pid) {
    // The pids asked for below were added above, so the search finds an entry to dereference.
    return *std::find_if(lista.begin(), lista.end(), [&](const auto& p) { return p.pid == pid; });
  };
  // A missing final NUL, as in 12, does not lose the last argument.
  EXPECT_EQ(achar(12).commandLine, (std::vector<std::string>{ "prog", "CONFIG" }));
  // The empty argument keeps its place. If it were dropped, CONFIG would move up to the first
  // argument and 19 would wrongly count as a window.
  EXPECT_EQ(achar(19).commandLine, (std::vector<std::string>{ "/opt/x/prog", "", "CONFIG" }));
  // Unreadable and empty both give no value rather than an empty list, which is how the restart
  // knows that it cannot tell what the process is.
  EXPECT_FALSE(achar(20).commandLine);
  EXPECT_FALSE(achar(21).commandLine);
}

TEST_F(FakeProcTree, WithoutAProcessListOnlyTheCallerEnds)
{
  ReiniciaProcessoAmbiente a = ambiente(200);
  // A process folder that cannot be listed is no reason to stay alive: nobody else is ended, but
  // the exit still follows.
  a.raizProcessos = root.file("no-such-proc");
  ReiniciaProcesso("", a);
  EXPECT_EQ(events, std::vector<std::string>{ "exit 0" });
  EXPECT_EQ(logMessages(root).back(), "Reinicia Processo!");
}

TEST_F(FakeProcTree, ANamedOtherExecutableLeavesTheCallerRunning)
{
  add(200, "/opt/x/prog");
  add(10, "/opt/x/other");
  add(11, "/opt/x/prog");
  // Blanks around the path are trimmed. Process 11 runs the caller's file and survives, because
  // the named file replaces the caller's as the target, and without a match on itself the caller
  // does not exit.
  ReiniciaProcesso("  /opt/x/other ", ambiente(200));
  EXPECT_EQ(events, std::vector<std::string>{ "kill 10" });

  // A bare name means that file beside the running executable.
  events.clear();
  // The test root places the running executable in this folder, so Helper resolves to this full
  // path.
  const std::string beside = root.file("Services/ZelvaroMovipagIntegracao/Helper");
  add(12, beside);
  ReiniciaProcesso("Helper", ambiente(200));
  EXPECT_EQ(events, std::vector<std::string>{ "kill 12" });
}

// ---------------------------------------------------------------------------
// ReiniciaProcesso on real processes: copies of a helper program under paths
// of this test. The caller is one of them (the test program itself is never a
// target), and the self-exit is recorded instead.

class RealProcesses : public SystemHelpers
{
protected:
  void SetUp() override
  {
    SystemHelpers::SetUp();
    folder = root.file("bin");
    fs::create_directories(folder);
    // Both folders get mode 755. The copy started as another user has to pass through them to run
    // its file, which a private temporary folder would prevent.
    fs::permissions(root.path(),
                    fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::permissions(folder, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    // The pid of the test program makes the file names specific to this run.
    const std::string unique = std::to_string(::getpid());
    alvo = folder + "/brantix-alvo-" + unique;
    outro = folder + "/brantix-outro-" + unique;
    // The same name as alvo but for its capitals; paths are compared with case, so this is another
    // program.
    maiusculo = folder + "/Brantix-Alvo-" + unique;
    for (const auto& p : { alvo, outro, maiusculo }) {
      testsupport::copySleeper(p);
    }
  }

  std::string folder, alvo, outro, maiusculo;
};

TEST_F(RealProcesses, EndsTheCopiesOfTheCallersExecutableOnly)
{
  TestProcess primeiro(alvo);
  TestProcess chamador(alvo);
  TestProcess outroPrograma(outro);
  TestProcess outraCaixa(maiusculo);
  TestProcess janela(alvo, { "CONFIG" }); // an open configurator of the same file
  std::unique_ptr<TestProcess> outroUsuario;
  // Starting a process as another user needs root. Otherwise the pointer stays null and that check
  // is left out.
  if (::getuid() == 0) {
    outroUsuario = std::make_unique<TestProcess>(alvo, 65534);
  }
  // An update replaces the file: the running copies now show it as deleted,
  // and a copy started afterwards runs the new file at the same path.
  testsupport::copySleeper(folder + "/novo");
  // A rename swaps the directory entry while primeiro and chamador keep running the old file.
  // Writing into the file in place would not do, since Linux refuses to open a running executable
  // for writing.
  fs::rename(folder + "/novo", alvo);
  TestProcess depois(alvo);
  TestProcess janelaDepois(alvo, { "CONFIG", "x" });

  int saidas = 0;
  // The process folder and the ending of processes keep their defaults, so the real process list
  // is read and real signals are sent. Only the caller and the exit are replaced.
  ReiniciaProcessoAmbiente a;
  a.processoProprio = chamador.pid();
  a.sair = [&](int code) {
    EXPECT_EQ(code, 0);
    ++saidas;
  };
  ReiniciaProcesso("", a);

  EXPECT_EQ(saidas, 1);
  // Signals take effect a little later, so the test waits up to five seconds. The result is the
  // signal that ended the process. Both the copy from before the rename and the one from after it
  // must go.
  EXPECT_EQ(primeiro.waitForEnd(5s), SIGKILL);
  EXPECT_EQ(depois.waitForEnd(5s), SIGKILL);
  EXPECT_TRUE(chamador.running()) << "the caller ends through its own exit only";
  EXPECT_TRUE(outroPrograma.running());
  EXPECT_TRUE(outraCaixa.running());
  EXPECT_TRUE(janela.running());
  EXPECT_TRUE(janelaDepois.running());
  if (outroUsuario) {
    EXPECT_TRUE(outroUsuario->running());
  }
  EXPECT_EQ(logMessages(root).back(), "Reinicia Processo!");
}

// signalProcess compares the snapshot with the process as it is now. Between listing and
// signalling a pid can pass to a different process, so the number alone is not enough to send
// SIGKILL.
TEST_F(RealProcesses, SignalsOnlyAProcessThatStillMatches)
{
  TestProcess p(alvo);
  auto info = plat::readProcess("/proc", p.pid());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->executable, alvo);
  EXPECT_FALSE(info->executableDeleted);
  EXPECT_EQ(info->commandLine, std::vector<std::string>{ alvo });

  // Each altered copy differs from the real snapshot in one field, so a refusal can be put down to
  // that field. The process must still be running after all three.
  auto outroExe = *info;
  outroExe.executable = outro;
  EXPECT_FALSE(plat::signalProcess(outroExe, SIGKILL));
  auto outroDono = *info;
  outroDono.uid = info->uid + 1;
  EXPECT_FALSE(plat::signalProcess(outroDono, SIGKILL));
  auto outraLinha = *info;
  outraLinha.commandLine = std::vector<std::string>{ alvo, "CONFIG" };
  EXPECT_FALSE(plat::signalProcess(outraLinha, SIGKILL));
  EXPECT_TRUE(p.running());

  // The unaltered snapshot matches, which shows that the refusals above came from the altered
  // fields.
  EXPECT_TRUE(plat::signalProcess(*info, SIGKILL));
  EXPECT_EQ(p.waitForEnd(5s), SIGKILL);
  EXPECT_FALSE(plat::signalProcess(*info, SIGKILL)) << "gone";
}

// ---------------------------------------------------------------------------
// Service manager

TEST_F(SystemHelpers, RecoveryActionsAreADropInAndAReload)
{
  testsupport::FakeSystemctl systemctl;
  std::vector<std::string> avisos;
  // Stands in for the message box and joins title and text with a bar, so one string checks both.
  auto aviso = [&](const std::string& titulo, const std::string& texto) {
    avisos.push_back(titulo + "|" + texto);
  };

  EXPECT_TRUE(ConfiguraRecuperacaoServico("ServicoMovipag", aviso));
  EXPECT_EQ(readFile(systemctl.unitDir() + "/ServicoMovipag.service.d/10-recuperacao.conf"),
            "# Recovery actions: start again 500 ms after any end, without a limit.\n"
            "[Unit]\n"
            "StartLimitIntervalSec=0\n"
            "\n"
            "[Service]\n"
            "Restart=always\n"
            "RestartSec=500ms\n");
  // systemd does not see a new drop-in until it reloads its units, so exactly this one call has to
  // follow the write.
  EXPECT_EQ(systemctl.callLines(), std::vector<std::string>{ "daemon-reload" });
  EXPECT_TRUE(avisos.empty());

  // No service: nothing happens.
  EXPECT_FALSE(ConfiguraRecuperacaoServico("", aviso));
  // The count is still that of the first call: an empty name does not even cause a reload.
  EXPECT_EQ(systemctl.calls().size(), 1u);
  EXPECT_TRUE(avisos.empty());

  const std::string falha = "Zelvaromovipagintegracao|Não foi possivel colocar as configurações "
                            "de Recuperação.\r\nFavor fazer manualmente.";
  // From here on the reload ends with status 1. The caller gets false and a single warning that
  // asks for the setting to be made by hand.
  systemctl.answer({ "daemon-reload" }, "", 1, "Access denied\n");
  EXPECT_FALSE(ConfiguraRecuperacaoServico("ServicoMovipag", aviso));
  EXPECT_EQ(avisos, std::vector<std::string>{ falha });

  // A name that is no unit name never becomes a path.
  avisos.clear();
  EXPECT_FALSE(ConfiguraRecuperacaoServico("../../evil", aviso));
  EXPECT_EQ(avisos, std::vector<std::string>{ falha });
  // The reload is still set to fail, so false and the warning alone would not prove that the name
  // was refused. The absence of the folder does.
  EXPECT_FALSE(fs::exists(systemctl.unitDir() + "/../../evil.service.d"));

  // Without a message box the text goes to the log.
  ::setenv("BRANTIX_SYSTEMCTL", "/nonexistent/systemctl", 1);
  EXPECT_FALSE(ConfiguraRecuperacaoServico("ServicoMovipag"));
  const auto m = logMessages(root);
  // The log text is written without accents and has a blank where the box has its line break.
  EXPECT_EQ(m.back(),
            "Nao foi possivel colocar as configuracoes de Recuperacao. Favor fazer manualmente.");
  // rfind from position 0 is a test for a prefix. The rest of the line holds the cause, which is
  // left open here.
  EXPECT_EQ(m[m.size() - 2].rfind("ERRO->ConfiguraRecuperacaoServico: ServicoMovipag - ", 0), 0u);
}

// The first column supplies the units to ask about. The description of ServicoMovipag is shorter
// here than in kShow, so the log lines reveal which of the two was used.
const char* const kListUnits = "cron.service loaded active running Regular background program\n"
                               "ServicoMovipag.service loaded active running ZelvaroMovipag\n"
                               "ssh.service loaded active running OpenBSD Secure Shell server\n";

// One block per unit, parted by a blank line. The wanted service stands in the middle, so that
// neither taking the first block nor the last would pass.
const char* const kShow =
  "Id=cron.service\n"
  "Description=Regular background program processing daemon\n"
  "ExecStart={ path=/usr/sbin/cron ; argv[]=/usr/sbin/cron -f ; ignore_errors=no ; "
  "start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }\n"
  "SubState=running\n"
  "\n"
  "Id=ServicoMovipag.service\n"
  "Description=ZelvaroMovipagIntegracao\n"
  "ExecStart={ path=/opt/brantix/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao ; "
  "argv[]=/opt/brantix/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao ; "
  "ignore_errors=no ; start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }\n"
  "SubState=running\n"
  "\n"
  "Id=ssh.service\n"
  "Description=OpenBSD Secure Shell server\n"
  "ExecStart={ path=/usr/sbin/sshd ; argv[]=/usr/sbin/sshd -D $SSHD_OPTS ; ignore_errors=no ; "
  "start_time=[n/a] ; stop_time=[n/a] ; pid=0 ; code=(null) ; status=0/0 }\n"
  "SubState=running\n";

TEST_F(SystemHelpers, ServiceNameOfARunningService)
{
  testsupport::FakeSystemctl systemctl;
  systemctl.answer({ "list-units" }, kListUnits);
  systemctl.answer({ "show" }, kShow);

  // The name is matched without regard to case, and the result is the unit name without its
  // .service ending.
  EXPECT_EQ(GetServiceNameByExe("zelvaromovipagINTEGRACAO"), "ServicoMovipag");
  // Display and Path come from the show output, with Path being the argv[] text: cron keeps its
  // -f. No line for ssh appears, because the search stops at the match.
  const std::vector<std::string> expected{
    "GetServiceNameByExe: INICIO - exe=zelvaromovipagINTEGRACAO",
    "SYSTEMD QUERY: systemctl list-units --type=service --state=running --no-legend --plain "
    "--no-pager",
    "Iterando servicos retornados...",
    "Service encontrado: Name=cron | Display=Regular background program processing daemon | "
    "Path=/usr/sbin/cron -f",
    "Service encontrado: Name=ServicoMovipag | Display=ZelvaroMovipagIntegracao | "
    "Path=/opt/brantix/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao",
    "MATCH encontrado! Servico = ServicoMovipag",
    "GetServiceNameByExe: FIM - Resultado=ServicoMovipag",
  };
  // The whole log is compared, so an extra line anywhere fails the test. This relies on the fresh
  // root of the fixture.
  EXPECT_EQ(logMessages(root), expected);
  const auto calls = systemctl.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(
    calls[0],
    (std::vector<std::string>{
      "list-units", "--type=service", "--state=running", "--no-legend", "--plain", "--no-pager" }));
  EXPECT_EQ(calls[1].front(), "show");
  // One show call asks for all the listed units together, instead of one call per service. Only
  // its last three arguments are pinned down.
  EXPECT_EQ(std::vector<std::string>(calls[1].end() - 3, calls[1].end()),
            (std::vector<std::string>{ "cron.service", "ServicoMovipag.service", "ssh.service" }));
}

TEST_F(SystemHelpers, ServiceNameNotFound)
{
  testsupport::FakeSystemctl systemctl;
  systemctl.answer({ "list-units" }, kListUnits);
  // The service is in the list but has stopped since: never found.
  std::string show = kShow;
  // Replaces the 16 characters of SubState=running. The search text runs on to Id=ssh because cron
  // has the same line, and a shorter text would change the wrong block.
  show.replace(show.find("SubState=running\n\nId=ssh"), 16, "SubState=dead");
  systemctl.answer({ "show" }, show);

  EXPECT_EQ(GetServiceNameByExe("ZelvaroMovipagIntegracao"), "");
  auto m = logMessages(root);
  EXPECT_EQ(m[m.size() - 2], "Nenhum servico usando \"ZelvaroMovipagIntegracao\" foi encontrado.");
  EXPECT_EQ(m.back(), "GetServiceNameByExe: FIM - Resultado=");

  // An empty name matches nothing rather than the first service.
  EXPECT_EQ(GetServiceNameByExe(""), "");
}

TEST_F(SystemHelpers, ServiceNameWhenSystemctlFails)
{
  testsupport::FakeSystemctl systemctl;
  // The error text of systemctl has to reach the log: the expected line holds the command, its
  // status and this message without the line break. The caller just gets an empty name.
  systemctl.answer({ "list-units" }, "", 1, "System has not been booted with systemd\n");
  EXPECT_EQ(GetServiceNameByExe("ZelvaroMovipagIntegracao"), "");
  auto m = logMessages(root);
  EXPECT_EQ(m[m.size() - 2],
            "ERRO em GetServiceNameByExe: Exception - systemctl list-units "
            "failed (status 1): System has not been booted with systemd");
  EXPECT_EQ(m.back(), "GetServiceNameByExe: FIM - Resultado=");

  ::setenv("BRANTIX_SYSTEMCTL", "/nonexistent/systemctl", 1);
  EXPECT_EQ(GetServiceNameByExe("ZelvaroMovipagIntegracao"), "");
  m = logMessages(root);
  // A program that cannot be started is logged as EProcessError, while one that runs and fails is
  // logged as Exception.
  EXPECT_EQ(m[m.size() - 2].rfind("ERRO em GetServiceNameByExe: EProcessError - cannot run ", 0),
            0u)
    << m[m.size() - 2];
}

// ---------------------------------------------------------------------------
// Network identity

TEST_F(SystemHelpers, MacAddressFromAFakeSysfsTree)
{
  // Writes one network interface as sysfs shows it, each value ending in a line break. A null
  // address leaves the file out, which is a different case from an empty one.
  const auto adapter = [&](const std::string& name,
                           const std::string& type,
                           const std::string& index,
                           const std::string* address) {
    const std::string base = "net/" + name + "/";
    root.write(base + "type", type + "\n");
    root.write(base + "ifindex", index + "\n");
    if (address) {
      root.write(base + "address", *address + "\n");
    }
  };
  const std::string lo = "00:00:00:00:00:00", eth0 = "00:1a:2b:3c:4d:5e",
                    eth1 = "aa:bb:cc:dd:ee:0f", empty = "", zeros = "00:00:00:00", bad = "zz:11",
                    shortPair = "a:bb";
  // Positions follow ifindex with the loopback left out, not the order of creation or of names:
  // eth0 with 2 is position 0, eth1 with 3 is 1, and ib0 with 7 is 5.
  adapter("lo", "772", "1", &lo);
  adapter("eth1", "1", "3", &eth1);
  adapter("eth0", "1", "2", &eth0);
  adapter("tun0", "65534", "4", &empty);
  adapter("wg0", "65534", "5", nullptr);
  adapter("sit0", "776", "6", &zeros);
  std::string ibText;
  for (int i = 0; i < 20; ++i) {
    // Twenty pairs, f1 for even i and 0a for odd ones. An address longer than the six bytes of
    // Ethernet must come back whole.
    ibText += (i ? ":" : "") + std::string(i % 2 ? "0a" : "f1");
  }
  adapter("ib0", "32", "7", &ibText);
  // One address that is not hexadecimal and, in the next line, one with a pair of a single digit.
  // Both are refused as a whole.
  adapter("odd", "1", "8", &bad);
  adapter("odd2", "1", "9", &shortPair);
  root.write("net/stray-file", "");

  const std::string net = root.file("net");
  // An interface without a usable address still takes up its position: tun0 at 2 gives the
  // fallback and does not move ib0 forward. Positions past the end and negative ones give the
  // fallback too.
  const struct
  {
    int index;
    std::string expected;
  } cases[] = {
    { 0, "00-1A-2B-3C-4D-5E" },
    { 1, "AA-BB-CC-DD-EE-0F" },
    { 2, "-----" }, // tun0: no hardware address
    { 3, "-----" }, // wg0: none to read
    { 4, "-----" }, // sit0: all zeros
    { 5, "F1-0A-F1-0A-F1-0A-F1-0A-F1-0A-F1-0A-F1-0A-F1-0A-F1-0A-F1-0A" },
    { 6, "-----" },
    { 7, "-----" },
    { 8, "-----" }, // the stray file: nothing to read
    { 9, "-----" },
    { -1, "-----" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetMacAddress(c.index, net), c.expected) << c.index;
  }
  EXPECT_EQ(GetMacAddress(0, root.file("no-such-folder")), "-----");

  // The machine's own: a well-formed address or the fallback.
  const std::string own = GetMacAddress(0);
  // The real address differs between machines, so only its form is checked: upper case pairs
  // joined by hyphens, at least two of them.
  EXPECT_TRUE(own == "-----" || std::regex_match(own, std::regex("[0-9A-F]{2}(-[0-9A-F]{2})+")))
    << own;
}

TEST_F(SystemHelpers, InternetConnectionFromTheRoutingTables)
{
  const std::string header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const std::string local = "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  // Destination and mask of zero make this a default route. Its flags 0003 mean up and through a
  // gateway; defDown has 0002, so it is not up and does not count.
  const std::string def = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  const std::string defDown = "eth0\t00000000\t0100A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
  // This entry also has a zero destination and prefix, but it is a reject route on lo. Looking at
  // the destination alone would report a connection on a machine that has none.
  const std::string v6Reject = std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 " +
                               std::string(32, '0') + " ffffffff 00000001 00000000 00200200 lo\n";
  const std::string v6Default = std::string(32, '0') + " 00 " + std::string(32, '0') + " 00 " +
                                "fe800000000000000000000000000001" +
                                " 00000400 00000001 00000000 00000003 eth0\n";
  const struct
  {
    std::string route, ipv6;
    bool expected;
  } cases[] = {
    { header + local + def, "", true },
    { header + local, "", false },
    { header + defDown, "", false },
    { header, v6Reject, false },
    { header, v6Reject + v6Default, true },
    { "", "", false },
    { header + "garbage\n\t\t\n", "x y z\n", false },
  };
  for (const auto& c : cases) {
    // Both files are rewritten for each row, so no route from an earlier row remains.
    root.write("pnet/route", c.route);
    root.write("pnet/ipv6_route", c.ipv6);
    EXPECT_EQ(IsConectadoInternet(root.file("pnet")), c.expected) << c.route << c.ipv6;
  }
  // Missing tables count as not connected and do not throw.
  EXPECT_FALSE(IsConectadoInternet(root.file("missing")));
}

TEST_F(SystemHelpers, ComputerNameAndLocalAddress)
{
  EXPECT_EQ(GetNomeComputador(), plat::hostName());
  EXPECT_FALSE(GetNomeComputador().empty());

  const std::string ip = GetIPLocal();
  // A machine without a network may have no address, so an empty result is accepted. Otherwise it
  // must be one of the addresses the platform layer lists.
  if (!ip.empty()) {
    EXPECT_TRUE(plat::isValidIPv4(ip)) << ip;
    bool listed = false;
    for (const auto& a : plat::ipv4Addresses()) {
      listed = listed || a.address == ip;
    }
    EXPECT_TRUE(listed) << ip;
  }
}

TEST_F(SystemHelpers, PublicAddressOnlyWhenTheReplyIsAnAddress)
{
  EXPECT_EQ(GetIPPublico(), "") << "no echo endpoint set";

  testsupport::FakeHttpServer server;
  // The address is read from this setting at each call, so changing it later in the test takes
  // effect at once. baseUrl() ends with a slash.
  plat::writeDeploymentSetting("SERVICOS", "URL_IP_PUBLICO", server.baseUrl() + "ip");
  using testsupport::FakeReply;
  // The trimmed body must be one IPv4 address and the status 200; a correct address with 500 or
  // 302 is refused. The row with 1000 blanks would be valid once trimmed, so the length of the
  // reply counts before that.
  const struct
  {
    FakeReply reply;
    std::string expected;
  } cases[] = {
    { FakeReply::text(200, "203.0.113.7"), "203.0.113.7" },
    { FakeReply::text(200, " 198.51.100.20\r\n"), "198.51.100.20" },
    { FakeReply::text(200, "<html><body>203.0.113.7</body></html>"), "" },
    { FakeReply::text(200, std::string(100000, '1')), "" },
    { FakeReply::text(200, "203.0.113.7\n" + std::string(1000, ' ')), "" },
    { FakeReply::text(200, "2001:db8::1"), "" },
    { FakeReply::text(200, "203.0.113.256"), "" },
    { FakeReply::text(200, ""), "" },
    { FakeReply::text(500, "203.0.113.7"), "" },
    { FakeReply::text(302, "203.0.113.7"), "" },
  };
  for (const auto& c : cases) {
    server.reply("GET", "/ip", c.reply);
    EXPECT_EQ(GetIPPublico(), c.expected) << c.reply.status << " " << c.reply.body.substr(0, 40);
  }
  FakeReply gz = FakeReply::text(200, "192.0.2.44\n");
  // The body travels compressed and has to be unpacked before it is checked.
  gz.gzip = true;
  server.reply("GET", "/ip", gz);
  EXPECT_EQ(GetIPPublico(), "192.0.2.44");
  EXPECT_EQ(server.requests().back().method, "GET");

  // A reply that never comes: empty within the connect and read limits.
  FakeReply late = FakeReply::text(200, "203.0.113.7");
  // Far longer than the six seconds allowed below, so passing shows that the client gave up and
  // did not wait for the reply.
  late.delay = 30s;
  server.reply("GET", "/ip", late);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(GetIPPublico(), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);

  // Plain http to an outside address is refused before any connection.
  plat::writeDeploymentSetting("SERVICOS", "URL_IP_PUBLICO", "http://192.0.2.1/ip");
  EXPECT_EQ(GetIPPublico(), "");
}

// ---------------------------------------------------------------------------
// Database look-ups

class DatabaseLookups : public SystemHelpers
{
protected:
  // One database serves the whole suite, so tests must leave its tables as they found them.
  static void SetUpTestSuite()
  {
    s_db = std::make_unique<testsupport::PgTestDatabase>("sistema");
    // PostgreSQL folds an unquoted name to lower case and keeps a quoted one, which gives one
    // table of each kind.
    s_db->exec("CREATE TABLE t_existe (x int); CREATE TABLE \"T_Mista\" (x int)");
  }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    SystemHelpers::SetUp();
    bool conectado = false;
    conexao = UtilsDB::getConexao(
      conectado, s_db->server().host, s_db->name(), std::to_string(s_db->server().port), "teste");
    // A fatal failure in SetUp skips the test body, so no test runs on a connection that was not
    // made.
    ASSERT_TRUE(conectado);
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  // Owned by the fixture object of a single test, so it is gone before TearDownTestSuite releases
  // the database.
  std::unique_ptr<plat::PgConnection> conexao;
};

std::unique_ptr<testsupport::PgTestDatabase> DatabaseLookups::s_db;

TEST_F(DatabaseLookups, TableExists)
{
  const struct
  {
    std::string name;
    bool expected;
  } cases[] = {
    { "t_existe", true },
    { "T_EXISTE", false }, // created without quotes: stored in lower case
    { "T_Mista", true },
    { "t_mista", false },
    { "nao_existe", false },
    { "", false },
    { "x' or '1'='1", false },
    { "t_existe'; drop table t_existe; --", false },
    { "t_existe\\", false },
    { std::string("t_existe\0x", 10), false },
    { "\xff\xfe", false },
  };
  for (const auto& c : cases) {
    // The name is compared as plain text, with case, and never becomes part of the statement. The
    // row of ten characters holds a NUL after t_existe; cut off there it would be found. Bytes
    // that are not UTF-8 give false and no exception.
    EXPECT_EQ(TabelaExiste(*conexao, c.name), c.expected) << c.name;
  }
  EXPECT_TRUE(TabelaExiste(*conexao, "t_existe")) << "still there";
  // A connection that was never opened gives false as well.
  plat::PgConnection semConexao;
  EXPECT_FALSE(TabelaExiste(semConexao, "t_existe"));
}

TEST_F(DatabaseLookups, ConnectionParameters)
{
  // Names are matched whole and without case: SERVER works, while Data, DataBaseX and ver, which
  // sits inside Server, find nothing. An unknown name and the password both give an empty text.
  const struct
  {
    std::string name;
    std::string expected;
  } cases[] = {
    { "Server", s_db->server().host },
    { "SERVER", s_db->server().host },
    { "DataBase", s_db->name() },
    { "Port", std::to_string(s_db->server().port) },
    { "User_Name", "postgres" },
    { "DriverID", "PG" },
    { "ApplicationName", "ZelvaroMovipagIntegracao" },
    { "Password", "" },
    { "password", "" },
    { "Data", "" },
    { "DataBaseX", "" },
    { "ver", "" },
    { "", "" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetParametroConexao(*conexao, c.name), c.expected) << c.name;
  }
  EXPECT_EQ(GetParametroConexao(plat::PgConnection(), "Server"), "");
}

} // namespace
