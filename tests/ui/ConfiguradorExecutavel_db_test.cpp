// The real executable in CONFIG mode, offscreen: it shows the window and ends
// with 0 on SIGTERM; without root it shows the administrator box and ends
// with 1; without a display it says so and ends with 1.

#include "UiTestSupport.h"
#include "support/PgTestDatabase.h"
#include "support/ServiceProcess.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

using namespace uiteste;

namespace {

class ConfiguradorExecutavel : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("ui_exe"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    root.write("Conf/PDVService.ini", "[BANCO DE DADOS]\r\nIP=" + s_db->server().host +
                                        "\r\nPORTA=" + std::to_string(s_db->server().port) +
                                        "\r\nNOME_BASE=" + s_db->name() + "\r\n");
    // Open to the unprivileged user of the second case.
    ::chmod(root.path().c_str(), 0777);
    // Each user's runtime folder as Qt wants it (its own, mode 0700); any other
    // makes Qt fall back to one of its own in the temporary folder, left behind.
    std::filesystem::create_directories(root.file("run"));
    ::chmod(root.file("run").c_str(), 0700);
    std::filesystem::create_directories(root.file("run-nobody"));
    ::chmod(root.file("run-nobody").c_str(), 0700);
    if (::geteuid() == 0) {
      EXPECT_EQ(::chown(root.file("run-nobody").c_str(), kNobody, kNobody), 0);
    }
  }

  std::map<std::string, std::string> ambiente(const std::string& pastaExecucao = "run") const
  {
    return { { "QT_QPA_PLATFORM", "offscreen" },
             { "XDG_RUNTIME_DIR", root.file(pastaExecucao) },
             { "BRANTIX_ROOT", root.path() } };
  }

  static constexpr uid_t kNobody = 65534;

  bool noLog(const std::string& linha, std::chrono::milliseconds limite = 30s)
  {
    return testsupport::waitUntil(
      [&] {
        const auto l = testsupport::logMessages(root);
        return std::find(l.begin(), l.end(), linha) != l.end();
      },
      limite);
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::ScopedRoot root;
  testsupport::FakeSystemctl systemctl;
};

std::unique_ptr<testsupport::PgTestDatabase> ConfiguradorExecutavel::s_db;

} // namespace

TEST_F(ConfiguradorExecutavel, ShowsTheWindowAndEndsWithZeroOnSigterm)
{
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root: the configurator controls the service manager";
  }
  testsupport::ServiceProcess configurador(BRANTIX_SERVICE_EXE, { "CONFIG" }, ambiente());
  ASSERT_TRUE(noLog("Configurador Integracao Movipag - janela aberta")) << configurador.errorOutput();
  ASSERT_TRUE(testsupport::waitUntil(
    [&] { return !systemctl.callLines().empty(); }, 30s)); // it has read the service's state
  EXPECT_TRUE(configurador.running());
  configurador.signal(SIGTERM);
  const auto fim = configurador.wait(30s);
  ASSERT_TRUE(fim) << configurador.errorOutput();
  EXPECT_EQ(fim->signal, 0);
  EXPECT_EQ(fim->exitCode, 0) << configurador.errorOutput();
  EXPECT_TRUE(noLog("Configurador - encerrando", 5s));
}

TEST_F(ConfiguradorExecutavel, WithoutRootTheBoxAndExitOne)
{
  std::vector<std::string> argumentos{ "CONFIG" };
  std::string programa = BRANTIX_SERVICE_EXE;
  if (::geteuid() == 0) {
    // As the unprivileged user "nobody".
    const std::string nobody = std::to_string(kNobody);
    argumentos = { "--reuid=" + nobody, "--regid=" + nobody, "--clear-groups", programa, "CONFIG" };
    programa = "/usr/bin/setpriv";
  }
  testsupport::ServiceProcess configurador(programa, argumentos, ambiente("run-nobody"));
  ASSERT_TRUE(noLog("Configurador - sem direitos de administrador")) << configurador.errorOutput();
  // The box waits for a person; a stop request closes it, and the exit code stays 1.
  QTest::qWait(300);
  configurador.signal(SIGTERM);
  const auto fim = configurador.wait(30s);
  ASSERT_TRUE(fim) << configurador.errorOutput();
  EXPECT_EQ(fim->exitCode, 1) << configurador.errorOutput();
  EXPECT_TRUE(systemctl.callLines().empty());
}

TEST_F(ConfiguradorExecutavel, WithoutADisplayAClearMessageAndExitOne)
{
  testsupport::ServiceProcess configurador(
    BRANTIX_SERVICE_EXE, { "CONFIG" },
    { { "QT_QPA_PLATFORM", "xcb" }, { "DISPLAY", "" }, { "BRANTIX_ROOT", root.path() } });
  const auto fim = configurador.wait(30s);
  ASSERT_TRUE(fim);
  EXPECT_EQ(fim->exitCode, 1);
  EXPECT_NE(configurador.errorOutput().find("the configurator needs a display"), std::string::npos)
    << configurador.errorOutput();
}
