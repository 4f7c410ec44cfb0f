/*
 * Checks how the service's executable picks its mode from the command line, how it writes its
 * version file, and how it warns about deployment settings that other users can reach. Some tests
 * call the functions in this process; those about --version also run a copy of the real executable
 * and judge it by exit code, files and stderr. Each works under a ScopedRoot, which sets the root
 * that both this process and the child use, so it must exist before either runs.
 */
#include "foundation/ucGlobalSistema.h"
#include "service/ProgramBlock.h"
#include "support/LogMessages.h"
#include "support/ScopedRoot.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

// POSIX leaves the declaration of this variable to the program. It passes the test's environment,
// root included, to the child.
extern char** environ;

namespace {

// Runs a copy of the real executable installed under the root, as the
// service is installed, and gives its exit code.
int runInstalled(const testsupport::ScopedRoot& root, const std::vector<std::string>& args)
{
  const std::string exe = root.file("Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao");
  std::filesystem::create_directories(std::filesystem::path(exe).parent_path());
  // Overwriting is needed because one test runs the executable twice under the same root.
  std::filesystem::copy_file(
    BRANTIX_SERVICE_EXE, exe, std::filesystem::copy_options::overwrite_existing);
  // posix_spawn wants pointers to mutable characters but does not change the strings. They point
  // into exe and args, which outlive the call.
  std::vector<char*> argv{ const_cast<char*>(exe.c_str()) };
  for (const auto& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  // The argument array must end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string err = root.file("stderr.txt");
  // Sends the child's descriptor 2 to a file under the root, emptied on each run, so a test can
  // read the error text afterwards.
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // BRANTIX_ROOT is set by ScopedRoot and inherited.
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno. The -1 cannot be mistaken for
  // an exit code, which is between 0 and 255.
  if (rc != 0) {
    return -1;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gives 128 plus its number, as shells do: 139 for signal 11. A crash
  // thus never passes for exit code 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST(ProgramBlock, OnlyTheExactFirstArgumentChoosesTheMode)
{
  struct Case
  {
    std::vector<std::string> args;
    StartMode mode;
  };
  // The comparison is exact in case and spaces, and later arguments do not count: "/INSTALL"
  // followed by "--version" still starts the service, as does no argument at all.
  const Case cases[] = {
    { { "--version" }, StartMode::Version },
    { { "--version", "CONFIG" }, StartMode::Version },
    { { "CONFIG" }, StartMode::Configurator },
    { { "CONFIG", "/INSTALL" }, StartMode::Configurator },
    { { "--VERSION" }, StartMode::Service },
    { { "config" }, StartMode::Service },
    { { "Config" }, StartMode::Service },
    { { " CONFIG" }, StartMode::Service },
    { { "/INSTALL" }, StartMode::Service },
    { { "/INSTALL", "--version" }, StartMode::Service },
    { { "" }, StartMode::Service },
    { {}, StartMode::Service },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseStartMode(c.args), c.mode) << (c.args.empty() ? "(none)" : c.args[0]);
    // The service's restart spares exactly the mode with a window.
    EXPECT_EQ(ArgumentosAbremJanela(c.args), c.mode == StartMode::Configurator)
      << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

TEST(ProgramBlock, VersionWritesExactlyTheNineBytesBesideTheExecutable)
{
  testsupport::ScopedRoot root;
  const std::string version = "Services/ZelvaroMovipagIntegracao/version.txt";
  // The old content is 34 bytes long, with a byte order mark and a line end. Writing nine bytes
  // over it without truncating would leave 25 old ones behind, which the comparison below would
  // catch.
  root.write(version,
             "\xEF\xBB\xBF"
             "26.04.4.9-antiga-e-mais-longa\r\n");
  EXPECT_EQ(runInstalled(root, { "--version" }), 0);
  EXPECT_EQ(root.read(version), "26.04.5.1");
  // The folder line reaches the log before the process ends.
  const std::string log = root.read("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
  // The leading space and the line end pin the folder as the last thing on its line, so a longer
  // path below it does not match.
  EXPECT_NE(log.find(" " + root.file("Services/ZelvaroMovipagIntegracao") + "\r\n"),
            std::string::npos);
  EXPECT_NE(log.find(" SistemaGerenciamento - LOGRAPIDO = SIM\r\n"), std::string::npos);

  // Again over its own file: still exactly nine bytes.
  EXPECT_EQ(runInstalled(root, { "--version", "extra" }), 0);
  EXPECT_EQ(root.read(version), "26.04.5.1");
}

TEST(ProgramBlock, VersionFailsLoudlyWhenTheFileCannotBeWritten)
{
  testsupport::ScopedRoot root;
  // A folder where the file should be: the write cannot succeed, even as root.
  std::filesystem::create_directories(root.file("Services/ZelvaroMovipagIntegracao/version.txt/x"));
  // Only a nonzero code is required; the message on stderr must name the file.
  EXPECT_NE(runInstalled(root, { "--version" }), 0);
  EXPECT_NE(root.read("stderr.txt").find("version.txt"), std::string::npos);
}

TEST(ProgramBlock, WritesTheVersionFileInProcess)
{
  testsupport::ScopedRoot root;
  writeVersionFile(root.path());
  EXPECT_EQ(root.read("version.txt"), "26.04.5.1");
}

TEST(ProgramBlock, DeploymentSettingsOpenToOthersGiveOneErrorLineNamingThem)
{
  const struct
  {
    // The last octal digit decides: 4 lets others read, 2 lets them change, and 6 gives the
    // combined wording. A 1 alone is ignored.
    mode_t mode;
    const char* line; // "" for none
  } cases[] = {
    { 0600, "" },
    { 0640, "" },
    { 0660, "" }, // the group is the deployment's business
    { 0601, "" }, // others may run it, which reveals nothing
    { 0644, "(modo 0644) pode ser lido por outros usuarios" },
    { 0602, "(modo 0602) pode ser alterado por outros usuarios" },
    { 0666, "(modo 0666) pode ser lido e alterado por outros usuarios" },
    { 0604, "(modo 0604) pode ser lido por outros usuarios" },
  };
  for (const auto& c : cases) {
    // A new root for each case, so the log holds only the lines of that case.
    testsupport::ScopedRoot root;
    // The password is there to show that the warning names the file without copying its content
    // into the log.
    root.write("Conf/Implantacao.ini", "[INTEGRACAO]\r\nSENHA=segredo\r\n");
    ASSERT_EQ(::chmod(root.file("Conf/Implantacao.ini").c_str(), c.mode), 0);
    AvisaImplantacaoAberta();
    const auto erros = testsupport::logMessagesStartingWith(root, "ERRO->");
    EXPECT_EQ(
      root.read("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log").find("segredo"),
      std::string::npos);
    if (*c.line == 0) {
      EXPECT_TRUE(erros.empty()) << c.mode;
      continue;
    }
    const std::string arquivo = root.file("Conf/Implantacao.ini");
    EXPECT_EQ(erros,
              std::vector<std::string>{ "ERRO->Implantacao - " + arquivo + " " + c.line +
                                        ": execute chmod 600 " + arquivo })
      << c.mode;
  }

  // No file, no line.
  testsupport::ScopedRoot root;
  AvisaImplantacaoAberta();
  EXPECT_TRUE(testsupport::logMessages(root).empty());
}
