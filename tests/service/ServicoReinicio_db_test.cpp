// The real executable meeting a fault that lasts, as systemd's unit runs it:
// restarted 500 ms after every end. Each station has a copy of the executable
// of its own, under an installation root of its own, so the restart of one
// never ends another.

#include "EstacaoExecutavel.h"
#include "support/ServiceProcess.h"
#include "support/ServiceSupervisor.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace std::chrono_literals;
using testsupport::ServiceProcess;
using testsupport::ServiceSupervisor;
using testsupport::waitUntil;

namespace {

/// What every fault's line on stderr starts with, after the program's name.
const std::string kLinhaFalha =
  "ZelvaroMovipagIntegracao: ERRO->ServicoMovipag - encerrado por falha: ";

/// A station whose service meets the same fault in every life.
struct Estacao
{
  std::string nome;
  std::string pasta; // its installation root, a folder of the test's root
  std::string exe;
  std::vector<std::string> causa; // what its fault's line names, in order
};

class ServicoReinicioTest : public servicoteste::RaizExecutavel
{
protected:
  static void SetUpTestSuite()
  {
    s_recusado = std::make_unique<testsupport::PgTestDatabase>("reinicio_401");
    s_falhando = std::make_unique<testsupport::PgTestDatabase>("reinicio_500");
  }
  static void TearDownTestSuite()
  {
    s_recusado.reset();
    s_falhando.reset();
  }

  void SetUp() override
  {
    // The station database does not exist.
    estacoes.push_back(instala("base inexistente", "base/", *s_falhando, falhando));
    root.write("base/Conf/PDVService.ini",
               "[BANCO DE DADOS]\r\nIP=" + s_falhando->server().host +
                 "\r\nNOME_BASE=" + s_falhando->name() +
                 "_inexistente\r\nPORTA=" + std::to_string(s_falhando->server().port) + "\r\n");
    // The server's own words, not only the program's.
    estacoes.back().causa = { "TServicoThread - Erro ao conectar no banco de dados - ",
                              "database \"" + s_falhando->name() +
                                "_inexistente\" does not exist" };

    // The partner login is refused: the poll then goes out without a token.
    estacoes.push_back(instala("login recusado", "login/", *s_recusado, recusando));
    root.write("login/Conf/Implantacao.ini",
               "[INTEGRACAO]\r\nURL=" + recusando.baseUrl() +
                 "\r\nUSUARIO=parceiro-desconhecido\r\nSENHA=senha-errada\r\n");
    estacoes.back().causa = { "ConsultarTransacaoPendente - StatusCode:401" };

    // The integration service answers 500 to every poll.
    falhando.scriptAlways(sandbox::Call::Poll, testsupport::FakeReply::json(500, "{}"));
    estacoes.push_back(instala("poll 500", "poll/", *s_falhando, falhando));
    estacoes.back().causa = { "ServicoGerouException - EIntegracaoHttpError: HTTP 500 em GET " };
  }

  /// A copy of the executable under `pasta` of the root, its station pointed
  /// at `banco` and `fake`.
  Estacao instala(const std::string& nome,
                  const std::string& pasta,
                  const testsupport::PgTestDatabase& banco,
                  const testsupport::FakeIntegracaoServer& fake)
  {
    servicoteste::configuraEstacao(root, banco, fake, pasta);
    return { nome, root.file(pasta), servicoteste::instalaServico(root, pasta), {} };
  }

  static std::map<std::string, std::string> ambiente(const Estacao& e)
  {
    return { { "BRANTIX_ROOT", e.pasta } };
  }

  /// Whether `texto` holds a line that starts with `inicio` and names the
  /// station's cause.
  static bool nomeiaACausa(const Estacao& e, const std::string& texto, const std::string& inicio)
  {
    for (auto linha = texto.find(inicio); linha != std::string::npos;
         linha = texto.find(inicio, linha + 1)) {
      const std::string resto = texto.substr(linha, texto.find('\n', linha) - linha);
      std::size_t em = inicio.size();
      for (const auto& parte : e.causa) {
        em = resto.find(parte, em);
        if (em == std::string::npos) {
          break;
        }
        em += parte.size();
      }
      if (em != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  /// The station's fault line on its standard error.
  static bool disseACausa(const Estacao& e, const std::string& saida)
  {
    return nomeiaACausa(e, saida, kLinhaFalha);
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_recusado;
  static std::unique_ptr<testsupport::PgTestDatabase> s_falhando;
  testsupport::FakeIntegracaoServer recusando;
  testsupport::FakeIntegracaoServer falhando;
  std::vector<Estacao> estacoes;
};

std::unique_ptr<testsupport::PgTestDatabase> ServicoReinicioTest::s_recusado;
std::unique_ptr<testsupport::PgTestDatabase> ServicoReinicioTest::s_falhando;

} // namespace

TEST_F(ServicoReinicioTest, ALastingFaultRestartsAtMostTwiceAMinuteAndSaysWhyEachTime)
{
  const auto inicio = std::chrono::steady_clock::now();
  const auto janela = inicio + 65s;
  std::vector<std::unique_ptr<ServiceSupervisor>> supervisores;
  for (const auto& e : estacoes) {
    supervisores.push_back(
      std::make_unique<ServiceSupervisor>(e.exe, std::vector<std::string>{}, ambiente(e), 500ms));
  }
  // The lives that begin within the window are what is measured.
  std::this_thread::sleep_until(janela);

  for (std::size_t i = 0; i < estacoes.size(); ++i) {
    const Estacao& e = estacoes[i];
    SCOPED_TRACE(e.nome);
    ServiceSupervisor& supervisor = *supervisores[i];
    // The stop comes only to a life that has met its fault and waits (the
    // next one, should the supervisor be between two), so that it never
    // meets a process still starting.
    EXPECT_TRUE(waitUntil(
      [&] {
        const auto vidas = supervisor.lives();
        return !vidas.empty() && !vidas.back().exit && disseACausa(e, vidas.back().errorOutput);
      },
      60s));
    const auto vidas = supervisor.stop();

    std::size_t naJanela = 0;
    for (const auto& vida : vidas) {
      naJanela += vida.started < janela ? 1 : 0;
    }
    EXPECT_LE(naJanela, 3u);
    EXPECT_GE(naJanela, 2u) << "the supervisor restarts it";
    for (std::size_t v = 0; v < vidas.size(); ++v) {
      SCOPED_TRACE("life " + std::to_string(v + 1));
      EXPECT_TRUE(disseACausa(e, vidas[v].errorOutput)) << vidas[v].errorOutput;
      ASSERT_TRUE(vidas[v].exit.has_value());
      EXPECT_EQ(vidas[v].exit->signal, 0);
      EXPECT_EQ(vidas[v].exit->exitCode, 1);
    }
  }
}

TEST_F(ServicoReinicioTest, SigtermDuringTheWaitAfterAFaultEndsTheProcessAtOnce)
{
  std::vector<std::unique_ptr<ServiceProcess>> servicos;
  for (const auto& e : estacoes) {
    servicos.push_back(
      std::make_unique<ServiceProcess>(e.exe, std::vector<std::string>{}, ambiente(e)));
  }
  for (std::size_t i = 0; i < estacoes.size(); ++i) {
    const Estacao& e = estacoes[i];
    SCOPED_TRACE(e.nome);
    ServiceProcess& servico = *servicos[i];
    ASSERT_TRUE(waitUntil([&] { return disseACausa(e, servico.errorOutput()); }, 60s))
      << servico.errorOutput();
    EXPECT_TRUE(servico.running()) << "a fault in the first 30 s waits before the process ends";

    const auto pedido = std::chrono::steady_clock::now();
    servico.signal(SIGTERM);
    const auto fim = servico.wait(1s);
    ASSERT_TRUE(fim.has_value()) << "still waiting 1 s after SIGTERM";
    EXPECT_EQ(fim->signal, 0);
    EXPECT_EQ(fim->exitCode, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - pedido, 1s);

    // The same line in the log, and the wait and the stop that ended it.
    const std::string log = root.read(e.pasta.substr(root.path().size() + 1) +
                                      "/LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
    EXPECT_TRUE(nomeiaACausa(e, log, kLinhaFalha.substr(kLinhaFalha.find("ERRO->")))) << log;
    EXPECT_NE(log.find("ServicoMovipag - nova tentativa de inicio em "), std::string::npos);
    EXPECT_NE(log.find("ServicoMovipag - parada solicitada (SIGTERM)"), std::string::npos);
  }
}
