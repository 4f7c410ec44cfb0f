// The service module and its worker in this process: the foreground run with
// an injected stop request, clock and process ending, against the test
// database and the fake integration web service.

#include "EstacaoServico.h"
#include "ServicoTestSupport.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "platform/CommandLine.h"
#include "platform/MainThread.h"
#include "service/ServiceHost.h"
#include "service/ucServicoMovipag.h"
#include "service/ucSistemaGerenciamento.h"
#include "support/FakeSystemctl.h"
#include "support/LogMessages.h"
#include "support/ManualClock.h"
#include "support/ScaledClock.h"
#include "support/ServiceProcess.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::logMessages;
using testsupport::logMessagesStartingWith;
using testsupport::waitUntil;

namespace {

/// A clock whose pauses wait until the test opens the gate; it tells when a
/// pause has begun.
class RelogioComPortao final : public plat::Clock
{
public:
  std::chrono::system_clock::time_point now() const override
  {
    return std::chrono::system_clock::now();
  }
  void sleepFor(std::chrono::milliseconds) override
  {
    std::unique_lock lock(m_mutex);
    ++m_pausas;
    m_mudou.notify_all();
    m_mudou.wait(lock, [this] { return m_aberto; });
  }
  /// Waits until a pause has begun.
  bool esperaPausa(std::chrono::milliseconds limite)
  {
    std::unique_lock lock(m_mutex);
    return m_mudou.wait_for(lock, limite, [this] { return m_pausas > 0; });
  }
  void abre()
  {
    std::lock_guard lock(m_mutex);
    m_aberto = true;
    m_mudou.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_mudou;
  int m_pausas = 0;
  bool m_aberto = false;
};

/// A loopback port on which nothing listens.
int portaRecusada()
{
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

bool contem(const std::vector<std::string>& linhas, const std::string& linha)
{
  return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
}

std::size_t posicao(const std::vector<std::string>& linhas, const std::string& linha)
{
  return static_cast<std::size_t>(std::find(linhas.begin(), linhas.end(), linha) - linhas.begin());
}

class ServicoMovipagTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("servico"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    servicotest::processoDeServicoNovo();

    servicoteste::configuraEstacao(root, *s_db, fake);
    s_db->exec("DELETE FROM abastecimento_pre_pago; DELETE FROM sistema_registro; "
               "DELETE FROM sistema_exception; DROP TABLE IF EXISTS movipag_pista");
    defineRelogio(&relogioRapido);

    UtilsDBAmbiente banco;
    banco.relogio = &relogioManual; // connection retries without waiting
    UtilsDB::DefineAmbiente(banco);
    plat::setMainThread(&dispatcher);
  }

  void TearDown() override
  {
    plat::setMainThread(nullptr);
    TSistemaGerenciamento::LiberaInstancia();
    TSistemaGerenciamento::DefineAmbiente({});
    UtilsDB::DefineAmbiente({});
    FinalizaLogRapido();
    plat::setArguments({});
  }

  /// System management's clock and process ending: the ending is counted
  /// with its exit code (and a fault's cause) and, like the real one, leaves
  /// the worker nothing more to do (here: it asks the run to stop).
  void defineRelogio(plat::Clock* relogio)
  {
    std::filesystem::create_directories(root.file("proc"));
    SistemaGerenciamentoAmbiente ambiente;
    ambiente.relogio = relogio;
    ambiente.reinicio.raizProcessos = root.file("proc");
    ambiente.reinicio.encerra = [](const plat::ProcessInfo&) { return false; };
    ambiente.reinicio.aoFalhar = [this](const std::string& causa) {
      std::lock_guard trava(m_falhas);
      falhas.push_back(causa);
    };
    ambiente.reinicio.sair = [this](int codigo) {
      ++encerramentos;
      ultimoCodigo = codigo;
      pararAgora = true;
      // The real ending leaves no further cycle: neither does this one.
      if (TServicoMovipag* servico = servicoAtual.load(); servico && servico->ServicoThread) {
        servico->ServicoThread->Terminate();
      }
    };
    TSistemaGerenciamento::DefineAmbiente(ambiente);
  }

  /// Runs the service in the foreground on this thread until `condicao`
  /// holds or the process asked to end; the exit code.
  template<typename Condicao>
  int roda(Condicao condicao, std::chrono::milliseconds limite = 60s)
  {
    // A dispatcher of its own: a run stops the one it ran on.
    plat::TaskQueueDispatcher principal;
    plat::setMainThread(&principal);
    TServicoMovipag servico;
    servicoAtual = &servico;
    const int codigo = runServiceForeground(servico, principal, [&] {
      waitUntil([&] { return pararAgora.load() || condicao(); }, limite);
    });
    servicoAtual = nullptr;
    plat::setMainThread(&dispatcher);
    return codigo;
  }

  /// A fresh start as after the process's end: no queued logger, no log, no
  /// spool files, no run code, normal answers from the web service.
  void preparaNovaExecucao()
  {
    FinalizaLogRapido();
    LogRapidoAtivo = false;
    std::filesystem::remove_all(root.file("LOG"));
    Aplicacao->CodigoRegistroSistema = 0;
    fake.clearScripts();
    encerramentos = 0;
    ultimoCodigo = -1;
    {
      std::lock_guard trava(m_falhas);
      falhas.clear();
    }
    pararAgora = false;
    s_db->exec("DELETE FROM sistema_registro; DELETE FROM sistema_exception");
  }

  std::vector<std::string> arquivosSpool()
  {
    std::vector<std::string> nomes;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root.file("LOG/PDV"), ec)) {
      nomes.push_back(e.path().filename().string());
    }
    return nomes;
  }

  /// The log's messages, once the queued logger has written everything.
  std::vector<std::string> log()
  {
    FinalizaLogRapido();
    return logMessages(root);
  }
  std::vector<std::string> logComecandoCom(const std::string& inicio)
  {
    FinalizaLogRapido();
    return logMessagesStartingWith(root, inicio);
  }

  std::string scalar(const std::string& sql) { return s_db->scalar(sql); }
  int contagem(const std::string& sql) { return std::stoi(scalar(sql)); }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::ScopedRoot root;
  testsupport::FakeSystemctl systemctl;
  testsupport::FakeIntegracaoServer fake;
  plat::TaskQueueDispatcher dispatcher;
  testsupport::ScaledClock relogioRapido; // cycles 30 ms apart
  testsupport::ManualClock relogioManual;
  /// The causes of the ends for a fault so far.
  std::vector<std::string> causasDeFalha()
  {
    std::lock_guard trava(m_falhas);
    return falhas;
  }

  std::atomic<int> encerramentos{ 0 };
  std::atomic<int> ultimoCodigo{ -1 };
  std::mutex m_falhas;
  std::vector<std::string> falhas;
  std::atomic<bool> pararAgora{ false };
  std::atomic<TServicoMovipag*> servicoAtual{ nullptr };
};

std::unique_ptr<testsupport::PgTestDatabase> ServicoMovipagTest::s_db;

} // namespace

TEST_F(ServicoMovipagTest, CyclesPollStoreMarkReadAndBookUntilTheStop)
{
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-0001"));
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-0002"));

  const int codigo = roda([&] {
    return fake.readMarks().size() == 2 &&
           scalar("SELECT count(*) FROM movipag_pista WHERE mvx_bl_processada") == "2";
  });

  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(encerramentos, 0);
  ASSERT_EQ(fake.readMarks().size(), 2u);
  EXPECT_EQ(fake.readMarks()[0].transactionId, "venda-0001");
  EXPECT_EQ(fake.readMarks()[0].documentNumber, servicoteste::kDocumento);
  // One payment row per method, each on its fuelling.
  EXPECT_EQ(scalar("SELECT string_agg(a.bomba || ':' || p.abp_vl_pagamento || ':' || "
                   "p.abp_ds_autorizacao || ':' || p.abp_cd_integracao, ' ' ORDER BY "
                   "p.abp_vl_pagamento DESC) FROM abastecimento_pre_pago p JOIN abastecimentos a "
                   "ON a.controle = p.abp_cd_abastecimento"),
            "001:150.00:venda-0001:27 002:30.00:venda-0002:27 002:20.00:venda-0002:27");
  // The run is registered and, after the clean stop, closed.
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro WHERE sre_ts_fim IS NOT NULL AND "
                   "NOT sre_bl_aplicacao AND sre_ds_versao = '26.04.5.1'"),
            "1");
  const auto linhas = log();
  EXPECT_TRUE(contem(linhas, "Criou Thread"));
  EXPECT_TRUE(contem(linhas, "SistemaGerenciamento - ServicoIniciar - Fim"));
  EXPECT_TRUE(contem(linhas, "SistemaGerenciamento - ServicoFinalizar"));
  EXPECT_LT(posicao(linhas, "SistemaGerenciamento - ServicoIniciar - Fim"),
            posicao(linhas, "SistemaGerenciamento - ServicoProcessar - 1"));
}

TEST_F(ServicoMovipagTest, AStopDuringThePauseLetsThatCycleAndItsStepFinish)
{
  RelogioComPortao relogio;
  defineRelogio(&relogio);
  std::thread abreDepois;

  TServicoMovipag servico;
  const int codigo = runServiceForeground(servico, dispatcher, [&] {
    // The first cycle has run (no pause before it); the second waits in its pause.
    ASSERT_TRUE(relogio.esperaPausa(60s));
    // What arrives now is polled by the step of the cycle under way.
    fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-tardia"));
    abreDepois = std::thread([&] {
      waitUntil([&] { return servico.ServicoThread && servico.ServicoThread->Terminated(); }, 60s);
      relogio.abre();
    });
  });
  abreDepois.join();

  EXPECT_EQ(codigo, 0);
  ASSERT_EQ(fake.readMarks().size(), 1u);
  EXPECT_EQ(fake.readMarks()[0].transactionId, "venda-tardia");
  EXPECT_EQ(scalar("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = "
                   "'venda-tardia'"),
            "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro WHERE sre_ts_fim IS NOT NULL"), "1");
  const auto linhas = log();
  // Two cycles, both with their step; the end of the run after the second.
  EXPECT_EQ(logComecandoCom("Pausa 3000ms").size(), 2u);
  EXPECT_FALSE(contem(linhas, "SistemaGerenciamento - ServicoProcessar - 3"));
  EXPECT_GT(posicao(linhas, "SistemaGerenciamento - ServicoFinalizar"),
            posicao(linhas, "SistemaGerenciamento - ServicoProcessar - 2"));
}

TEST_F(ServicoMovipagTest, TheHundredAndFirstCycleEndsTheProcess)
{
  testsupport::ManualClock relogio;
  defineRelogio(&relogio);

  const int codigo = roda([] { return false; });

  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(encerramentos, 1);
  EXPECT_EQ(ultimoCodigo, 0) << "a planned restart";
  EXPECT_TRUE(causasDeFalha().empty());
  // Cycles 2 to 101 each paused 3 s first; the 101st then ended the process.
  EXPECT_EQ(relogio.sleeps(), std::vector<std::chrono::milliseconds>(100, 3000ms));
  const auto linhas = log();
  const auto fim = posicao(linhas, "SistemaGerenciamento - Reiniciar numero maximo processamentos");
  ASSERT_LT(fim, linhas.size());
  EXPECT_EQ(logComecandoCom("SistemaGerenciamento - Reiniciar").size(), 1u);
  EXPECT_LT(posicao(linhas, "SistemaGerenciamento - ServicoProcessar - 100"), fim);
  EXPECT_EQ(linhas.at(fim - 1), "SistemaGerenciamento - Servico aguardar 3 segundos");
  EXPECT_EQ(linhas.at(fim + 1), "Reinicia Processo!");
  EXPECT_GE(fake.requests(sandbox::Call::Poll).size(), 100u);
}

TEST_F(ServicoMovipagTest, AFailingCycleSpoolsTheErrorAndEndsTheProcessLosingNothing)
{
  struct Caso
  {
    const char* nome;
    sandbox::Call chamada;
    testsupport::FakeReply resposta;
    const char* naMensagem;
  };
  const Caso casos[] = {
    { "poll 503", sandbox::Call::Poll, testsupport::FakeReply::json(503, "{}"), "503" },
    { "login 500", sandbox::Call::Login, testsupport::FakeReply::json(500, "{}"), "500" },
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    preparaNovaExecucao();
    fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-guardada"));
    const std::size_t esperando = fake.pending(servicoteste::kDocumento);
    fake.script(caso.chamada, caso.resposta);

    const int codigo = roda([] { return false; });

    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(encerramentos, 1);
    EXPECT_EQ(ultimoCodigo, 1) << "a fault";
    const auto erro = logComecandoCom("ServicoGerouException - ");
    ASSERT_EQ(erro.size(), 1u);
    EXPECT_NE(erro[0].find(caso.naMensagem), std::string::npos) << erro[0];
    // The fault's cause is the log line's text.
    EXPECT_EQ(causasDeFalha(), std::vector<std::string>{ erro[0] });
    const auto spool = arquivosSpool();
    ASSERT_EQ(spool.size(), 1u);
    EXPECT_EQ(spool[0].rfind("LogRegSis_", 0), 0u);
    EXPECT_NE(root.read("LOG/PDV/" + spool[0]).find("insert into sistema_exception"),
              std::string::npos);
    // No clean end: the run keeps an empty end time; the transaction is still
    // waiting at the web service and nothing half of it is stored.
    EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro WHERE sre_ts_fim IS NULL"), "1");
    EXPECT_EQ(fake.pending(servicoteste::kDocumento), esperando);
    EXPECT_EQ(scalar("SELECT count(*) FROM movipag_pista"), "0");
    EXPECT_FALSE(contem(log(), "SistemaGerenciamento - ServicoFinalizar"));
  }
}

TEST_F(ServicoMovipagTest, TheDatabaseDroppingMidCycleEndsTheProcessAndTheNextStartCarriesOn)
{
  RelogioComPortao relogio;
  defineRelogio(&relogio);
  std::thread derruba;
  const int codigo = roda([&] {
    if (!relogio.esperaPausa(0ms)) {
      return false;
    }
    // In the pause before the second cycle: the worker's session goes, and a
    // transaction arrives that this cycle's step polls and cannot store.
    if (!derruba.joinable()) {
      s_db->exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                 "current_database() AND application_name = 'ZelvaroMovipagIntegracao'");
      fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-perdida"));
      derruba = std::thread([&] { relogio.abre(); });
    }
    return false;
  });
  derruba.join();

  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(encerramentos, 1);
  EXPECT_EQ(logComecandoCom("ServicoGerouException - ").size(), 1u);
  EXPECT_EQ(arquivosSpool().size(), 1u) << "spooled without the database";
  EXPECT_EQ(fake.pending(servicoteste::kDocumento), 1u) << "not marked read";

  // systemd starts it again: the new run takes the transaction from where it was.
  preparaNovaExecucao();
  defineRelogio(&relogioRapido);
  EXPECT_EQ(roda([&] {
              return fake.pending(servicoteste::kDocumento) == 0 &&
                     scalar("SELECT count(*) FROM abastecimento_pre_pago WHERE "
                            "abp_ds_autorizacao = 'venda-perdida'") == "1";
            }),
            0);
  EXPECT_EQ(encerramentos, 0);
  EXPECT_EQ(scalar("SELECT count(*) FROM movipag_pista WHERE mvx_ds_referencia = "
                   "'venda-perdida' AND mvx_bl_processada"),
            "1");
}

TEST_F(ServicoMovipagTest, TheDatabaseDownAtStartEndsTheProcessAfterTheRetries)
{
  const int porta = portaRecusada();
  servicoteste::configuraBancoFora(root, porta);
  bool pediuParada = false;

  TServicoMovipag servico;
  const int codigo = runServiceForeground(servico, dispatcher, [&] { pediuParada = true; });

  EXPECT_EQ(codigo, 1) << "the start failed";
  EXPECT_FALSE(pediuParada);
  EXPECT_EQ(encerramentos, 1);
  EXPECT_EQ(ultimoCodigo, 1) << "a fault";
  // The cause names the last attempt's own error (it tried this port), not
  // only the fixed message.
  const auto causas = causasDeFalha();
  ASSERT_EQ(causas.size(), 1u);
  EXPECT_EQ(causas[0].rfind("TServicoThread - Erro ao conectar no banco de dados - ", 0), 0u)
    << causas[0];
  EXPECT_NE(causas[0].find(std::to_string(porta)), std::string::npos) << causas[0];
  EXPECT_EQ(servico.ServicoThread, nullptr);
  const auto linhas = log();
  EXPECT_TRUE(contem(linhas, "Criou Thread"));
  EXPECT_TRUE(contem(linhas, "Erro ao conectar no banco de dados"));
  EXPECT_TRUE(contem(linhas, "Reinicia Processo!"));
  // Every attempt of the connection loop ran before the process ended.
  EXPECT_EQ(logComecandoCom("conexao_banco - Tentativa ").size(),
            static_cast<std::size_t>(UtilsDB::kMaxTentativas));
  EXPECT_EQ(relogioManual.sleeps().size(), static_cast<std::size_t>(UtilsDB::kMaxTentativas));
}

TEST_F(ServicoMovipagTest, ACompanyThatCannotBeReadFailsTheStartWithoutEndingTheProcess)
{
  s_db->exec("ALTER TABLE empresa RENAME TO empresa_fora");
  TServicoMovipag servico;
  bool iniciado = true;
  servico.ServiceStart(iniciado);
  s_db->exec("ALTER TABLE empresa_fora RENAME TO empresa");

  EXPECT_FALSE(iniciado);
  EXPECT_EQ(servico.ServicoThread, nullptr);
  EXPECT_EQ(encerramentos, 0);
  // The cause is named, once, after the schema scripts had their chance.
  EXPECT_EQ(servico.ErroInicio.rfind("IniciarServicoThread - EDatabaseError - ", 0), 0u)
    << servico.ErroInicio;
  EXPECT_NE(servico.ErroInicio.find("empresa"), std::string::npos) << servico.ErroInicio;
  const auto erros = logComecandoCom("ERRO->IniciarServicoThread - ");
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0], "ERRO->" + servico.ErroInicio);
  EXPECT_EQ(logComecandoCom("ERRO->TServicoThread - leitura da empresa falhou").size(), 1u);
}

TEST_F(ServicoMovipagTest, AFailedStartWaitsBeforeItEndsAndAGoodStartDoesNot)
{
  int esperas = 0;
  int paradas = 0;
  auto rodaUmaVez = [&] {
    plat::TaskQueueDispatcher principal;
    plat::setMainThread(&principal);
    TServicoMovipag servico;
    const int codigo = runServiceForeground(
      servico, principal, [&] { ++paradas; }, [&] { ++esperas; });
    plat::setMainThread(&dispatcher);
    return codigo;
  };

  s_db->exec("ALTER TABLE empresa RENAME TO empresa_fora");
  const int falhou = rodaUmaVez();
  s_db->exec("ALTER TABLE empresa_fora RENAME TO empresa");
  EXPECT_EQ(falhou, 1);
  EXPECT_EQ(esperas, 1);
  EXPECT_EQ(paradas, 0);

  EXPECT_EQ(rodaUmaVez(), 0);
  EXPECT_EQ(esperas, 1);
  EXPECT_EQ(paradas, 1);
}

TEST_F(ServicoMovipagTest, TheWorkerRunsAtALowerPriorityAndStartsOnce)
{
  TServicoMovipag servico;
  bool parado = false;
  servico.ServiceStop(parado);
  EXPECT_TRUE(parado) << "a stop without a worker";

  std::thread principal([&] { dispatcher.run(); });
  ASSERT_TRUE(servico.IniciarServicoThread(2));
  ASSERT_NE(servico.ServicoThread, nullptr);
  EXPECT_FALSE(servico.ServicoThread->Suspended());
  EXPECT_FALSE(servico.IniciarServicoThread(2)) << "a worker exists already";

  ASSERT_TRUE(waitUntil([&] { return servico.ServicoThread->IdThread() != 0; }, 10s));
  errno = 0;
  const int nice =
    ::getpriority(PRIO_PROCESS, static_cast<id_t>(servico.ServicoThread->IdThread()));
  EXPECT_EQ(nice, std::min(19, ::getpriority(PRIO_PROCESS, 0) + 5));

  servico.ServiceStop(parado);
  EXPECT_TRUE(parado);
  EXPECT_EQ(servico.ServicoThread, nullptr);
  dispatcher.stop();
  principal.join();
}
