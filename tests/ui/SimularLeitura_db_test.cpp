// "Simular Leitura": workers inside the configurator against the test database
// and the fake integration service. Each worker logs in and books; a restart
// ends only its own worker; closing stops them all.

#include "UiTestSupport.h"
#include "service/EstacaoServico.h"
#include "service/ServicoTestSupport.h"
#include "service/uServicoMovipagThread.h"
#include "service/ucSistemaGerenciamento.h"
#include "support/FakeIntegracaoServer.h"
#include "support/PgTestDatabase.h"
#include "support/ScaledClock.h"
#include "ui/QtMainThread.h"

#include <QPushButton>
#include <filesystem>

using namespace uiteste;

namespace {

class SimularLeitura : public JanelaFixture
{
protected:
  static void SetUpTestSuite() { s_db = servicotest::bancoDoServico("ui_leitura"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    JanelaFixture::SetUp();
    servicoteste::configuraEstacao(root, *s_db, fake);
    s_db->exec("DELETE FROM abastecimento_pre_pago; DELETE FROM movipag_pista");
    std::filesystem::create_directories(root.file("proc"));
    SistemaGerenciamentoAmbiente sistema;
    sistema.relogio = &rapido;
    sistema.reinicio = ReinicioSomenteDoTrabalhador();
    sistema.reinicio.raizProcessos = root.file("proc");
    TSistemaGerenciamento::DefineAmbiente(sistema);
    plat::setMainThread(&principal);
  }

  void TearDown() override
  {
    janela.reset(); // stops the workers
    plat::setMainThread(nullptr);
    TSistemaGerenciamento::LiberaInstancia();
    TSistemaGerenciamento::DefineAmbiente({});
    JanelaFixture::TearDown();
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::FakeIntegracaoServer fake;
  testsupport::ScaledClock rapido;
  ui::QtMainThread principal;
};

std::unique_ptr<testsupport::PgTestDatabase> SimularLeitura::s_db;

} // namespace

TEST_F(SimularLeitura, TwoClicksTwoWorkersARestartEndsOnlyItsWorkerAndCloseStopsThem)
{
  abre();
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-ui-1"));
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-ui-2"));

  QTest::mouseClick(janela->btnProcessoLeitura, Qt::LeftButton);
  QTest::mouseClick(janela->btnProcessoLeitura, Qt::LeftButton);
  EXPECT_TRUE(espera([&] {
    return fake.requests(sandbox::Call::Login).size() >= 2 &&
           s_db->scalar("SELECT count(*) FROM abastecimento_pre_pago") == "3";
  }, 60000)) << fake.requests(sandbox::Call::Login).size();
  EXPECT_EQ(janela->Trabalhadores(), 2u);
  EXPECT_EQ(fake.readMarks().size(), 2u);
  EXPECT_TRUE(janela->btnProcessoLeitura->isEnabled());

  // A poll answered with a status that restarts: only that worker ends.
  fake.script(sandbox::Call::Poll, testsupport::FakeReply::text(418, "no"));
  EXPECT_TRUE(espera([&] { return janela->Trabalhadores() == 1u; }, 30000));
  EXPECT_TRUE(janela->isVisible());
  FinalizaLogRapido(); // its lines on disk; later ones go straight there
  const auto reinicios = logComecandoCom("Reinicia Processo");
  EXPECT_EQ(reinicios.size(), 1u);

  // The other one goes on polling until the window closes.
  const auto polls = fake.requests(sandbox::Call::Poll).size();
  EXPECT_TRUE(espera([&] { return fake.requests(sandbox::Call::Poll).size() > polls + 2; }));
  janela->close();
  janela->EncerraTrabalhadores();
  EXPECT_EQ(janela->Trabalhadores(), 0u);
  const auto depois = fake.requests(sandbox::Call::Poll).size();
  QTest::qWait(100);
  EXPECT_EQ(fake.requests(sandbox::Call::Poll).size(), depois);
  // Clicks after the end start nothing.
  janela->btnProcessoLeituraClick();
  EXPECT_EQ(janela->Trabalhadores(), 0u);
}

TEST_F(SimularLeitura, FormShowUpdatesTheSchemaOnItsConnection)
{
  auto a = ambiente();
  std::vector<std::string> bancos;
  a.acertaBanco = [&](plat::PgConnection& conexao) { bancos.push_back(conexao.database()); };
  abre(a);
  EXPECT_EQ(bancos, std::vector<std::string>{ s_db->name() });
}
