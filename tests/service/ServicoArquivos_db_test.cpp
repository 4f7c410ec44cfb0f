// What the real executable leaves under its installation root when the
// station's umask would let everyone read it: the log holds every customer's
// document and plate, the spool runs as SQL, the deployment settings hold the
// station's secrets.

#include "EstacaoServico.h"
#include "support/FileMode.h"
#include "support/LogMessages.h"
#include "support/ServiceProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

using namespace std::chrono_literals;
using testsupport::modeOf;
using testsupport::ServiceProcess;
using testsupport::waitUntil;

namespace {

namespace fs = std::filesystem;

std::set<std::string> pathsUnder(const std::string& folder)
{
  std::set<std::string> paths;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    paths.insert(e.path().string());
  }
  return paths;
}

class ServicoArquivosTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("arquivos"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    servicoteste::configuraEstacao(root, *s_db, fake);
    exe = root.file("Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao");
    fs::create_directories(fs::path(exe).parent_path());
    fs::copy_file(BRANTIX_SERVICE_EXE, exe);
  }

  bool pago(const std::string& transacao)
  {
    return s_db->scalar("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = '" +
                        transacao + "'") != "0";
  }

  /// The spool files the process wrote so far.
  std::vector<std::string> spool()
  {
    std::vector<std::string> arquivos;
    std::error_code ec;
    for (auto it = fs::directory_iterator(root.file("LOG/PDV"), ec);
         !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      arquivos.push_back(it->path().string());
    }
    return arquivos;
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::ScopedRoot root;
  testsupport::FakeIntegracaoServer fake;
  std::string exe;
};

std::unique_ptr<testsupport::PgTestDatabase> ServicoArquivosTest::s_db;

} // namespace

TEST_F(ServicoArquivosTest, UnderAnOpenUmaskNothingItWritesIsOpenToOthers)
{
  const std::string implantacao = root.file("Conf/Implantacao.ini");
  ASSERT_EQ(::chmod(implantacao.c_str(), 0644), 0);
  const std::set<std::string> antes = pathsUnder(root.path());

  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-arq-1"));
  ServiceProcess servico(exe, {}, {}, mode_t{ 0 });

  // Settings open to everyone are named once, and the service still works.
  ASSERT_TRUE(waitUntil([&] { return pago("venda-arq-1"); }, 60s)) << servico.errorOutput();

  // A failing cycle spools its exception.
  fake.scriptAlways(sandbox::Call::Poll, testsupport::FakeReply::json(500, "{}"));
  ASSERT_TRUE(waitUntil([&] { return !spool().empty(); }, 60s)) << servico.errorOutput();
  servico.signal(SIGTERM);
  servico.wait(60s);

  EXPECT_EQ(testsupport::logMessagesStartingWith(root, "ERRO->Implantacao"),
            std::vector<std::string>{
              "ERRO->Implantacao - " + implantacao +
              " (modo 0644) pode ser lido por outros usuarios: execute chmod 600 " + implantacao });
  EXPECT_EQ(modeOf(implantacao), "0644"); // reported, not changed
  const std::string log = root.file("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
  EXPECT_EQ(modeOf(root.file("LOG")), "0750");
  EXPECT_EQ(modeOf(root.file("LOG/ZelvaroMovipagIntegracao")), "0750");
  EXPECT_EQ(modeOf(log), "0640");
  EXPECT_EQ(modeOf(root.file("LOG/PDV")), "0700");
  for (const auto& arquivo : spool()) {
    EXPECT_EQ(modeOf(arquivo), "0600") << arquivo;
  }
  // Nor anything else it made.
  for (const auto& caminho : pathsUnder(root.path())) {
    if (!antes.contains(caminho)) {
      EXPECT_FALSE(testsupport::openToOthers(caminho)) << caminho << " " << modeOf(caminho);
    }
  }
}
