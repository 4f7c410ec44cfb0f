// What the real executable leaves under its installation root when the
// station's umask would let everyone read it: the log holds every customer's
// document and plate, the spool runs as SQL, the deployment settings hold the
// station's secrets.

#include "EstacaoExecutavel.h"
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

class ServicoArquivosTest : public servicoteste::EstacaoExecutavel
{
protected:
  static void SetUpTestSuite() { criaBanco("arquivos"); }
};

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
