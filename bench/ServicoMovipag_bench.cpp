// The service process against its goals, on a real PostgreSQL and a loopback
// integration service (the tests' fake), each figure next to a peer measured in
// the same run:
//
//  - Startup/ToFirstPoll: from the start of the executable to its first poll,
//    the database up and the script list applied (goal: under 200 ms); peer:
//    Startup/VersionOnly, the same executable writing version.txt (process
//    start, log start-up and exit only).
//  - Steady/RealProcess: the executable running its cycles 3 s apart and
//    booking transactions: peak and current resident memory (VmHWM, VmRSS;
//    goal: peak under 20 MB), CPU time per cycle and during the 3 s pause
//    between two cycles (goal: near zero), from the threads' schedstat.
//  - Cycles/InProcess: 1000 cycles of the worker in this process with the clock
//    injected (no pauses) and the process ending injected (cycles go on past the
//    100th): resident memory of this process after cycle 100 and after cycle
//    1000 (goal: no growth), time per cycle; peer: Cycles/Floor, one bare poll
//    over HTTP and one query per iteration, the least a cycle does.
//
// The database: with BRANTIX_BENCH_PGPORT set, the cluster on 127.0.0.1 at that
// port, which must hold the station template "brantix_template" (a cluster
// started by scripts/pg-cluster with tests/fixtures); otherwise the program
// starts a throwaway cluster with scripts/pg-cluster and removes it at the end.
//
//   build/dev/bench/ServicoMovipag_bench

#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/MainThread.h"
#include "platform/PgConnection.h"
#include "platform/Process.h"
#include "service/ServiceHost.h"
#include "service/ucServicoMovipag.h"
#include "service/ucSistemaGerenciamento.h"
#include "support/BenchCluster.h"
#include "support/FakeIntegracaoServer.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"
#include "support/ServiceProcess.h"
#include "support/TransacaoBuilder.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const std::string kDocumento = "47382516000101";

// --- The cluster, the station, the integration service -------------------------

struct Ambiente
{
  std::unique_ptr<testsupport::BenchCluster> cluster;
  std::unique_ptr<testsupport::ScopedRoot> root;
  std::unique_ptr<testsupport::PgTestDatabase> banco;
  std::unique_ptr<testsupport::FakeIntegracaoServer> fake;
  std::string exe;
};

Ambiente g;

void iniciaAmbiente()
{
  g.cluster = std::make_unique<testsupport::BenchCluster>();
  const std::string porta = std::to_string(g.cluster->port());

  g.root = std::make_unique<testsupport::ScopedRoot>();
  g.banco = std::make_unique<testsupport::PgTestDatabase>("bench_servico");
  g.fake = std::make_unique<testsupport::FakeIntegracaoServer>();
  g.root->write("Conf/PDVService.ini",
                "[BANCO DE DADOS]\r\nIP=127.0.0.1\r\nNOME_BASE=" + g.banco->name() +
                  "\r\nPORTA=" + porta + "\r\n");
  const auto credenciais = g.fake->credentials();
  g.root->write("Conf/Implantacao.ini",
                "[INTEGRACAO]\r\nURL=" + g.fake->baseUrl() + "\r\nUSUARIO=" + credenciais.username +
                  "\r\nSENHA=" + credenciais.password + "\r\n");
  g.exe = g.root->file("Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao");
  std::filesystem::create_directories(std::filesystem::path(g.exe).parent_path());
  std::filesystem::copy_file(BRANTIX_SERVICE_EXE, g.exe);

  // A first start applies the script list and creates the service's table.
  testsupport::ServiceProcess primeira(g.exe, {});
  if (!testsupport::waitUntil([] { return !g.fake->requests(sandbox::Call::Poll).empty(); },
                              120s)) {
    throw std::runtime_error("the service never polled: " + primeira.errorOutput());
  }
  primeira.signal(SIGTERM);
  primeira.wait(60s);
}

void encerraAmbiente()
{
  g.fake.reset();
  g.banco.reset();
  g.root.reset();
  g.cluster.reset();
}

// --- What /proc says about a process -------------------------------------------

/// A "VmXxx:" line of /proc/<pid>/status in MiB.
double memoriaMiB(const std::string& pid, const std::string& campo)
{
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string linha; std::getline(status, linha);) {
    if (linha.rfind(campo + ":", 0) == 0) {
      std::istringstream valor(linha.substr(campo.size() + 1));
      double kib = 0;
      valor >> kib;
      return kib / 1024.0;
    }
  }
  return -1;
}

/// Qt libraries the process has mapped (the configurator's module maps them; the
/// service must not).
double bibliotecasQt(const std::string& pid)
{
  std::ifstream mapas("/proc/" + pid + "/maps");
  std::set<std::string> bibliotecas;
  for (std::string linha; std::getline(mapas, linha);) {
    const auto inicio = linha.find("libQt6");
    if (inicio != std::string::npos) {
      bibliotecas.insert(linha.substr(inicio));
    }
  }
  return static_cast<double>(bibliotecas.size());
}

/// CPU time of every thread of a process so far, in ms (schedstat: ns on a CPU).
double cpuMs(pid_t pid)
{
  double ns = 0;
  const std::string tarefas = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& t : std::filesystem::directory_iterator(tarefas)) {
    std::ifstream in(t.path() / "schedstat");
    double tempo = 0;
    in >> tempo;
    ns += tempo;
  }
  return ns / 1e6;
}

std::size_t polls()
{
  return g.fake->requests(sandbox::Call::Poll).size();
}

// --- Start-up --------------------------------------------------------------------

void Startup_ToFirstPoll(benchmark::State& state)
{
  for (auto _ : state) {
    g.fake->clearRequests();
    const auto inicio = std::chrono::steady_clock::now();
    testsupport::ServiceProcess servico(g.exe, {});
    while (polls() == 0) {
      if (!servico.running()) {
        state.SkipWithError("the service ended before its first poll");
        return;
      }
      std::this_thread::sleep_for(100us);
    }
    const auto fim = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
    // Leaving the scope ends it with SIGKILL: the start is what is measured here.
  }
}
BENCHMARK(Startup_ToFirstPoll)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void Startup_VersionOnly(benchmark::State& state)
{
  for (auto _ : state) {
    const auto inicio = std::chrono::steady_clock::now();
    testsupport::ServiceProcess versao(g.exe, { "--version" });
    const auto fim = versao.wait(30s);
    if (!fim || fim->exitCode != 0) {
      state.SkipWithError("--version failed");
      return;
    }
    state.SetIterationTime(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
  }
}
BENCHMARK(Startup_VersionOnly)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- The real process in its steady state ---------------------------------------

void Steady_RealProcess(benchmark::State& state)
{
  for (auto _ : state) {
    g.banco->exec("UPDATE abastecimentos SET imprimiu = NULL");
    for (int i = 0; i < 2; ++i) {
      const std::string id = "bench-" + std::to_string(::getpid()) + "-" + std::to_string(i);
      g.fake->enqueue(
        kDocumento,
        testsupport::TransacaoBuilder()
          .venda(id)
          .item(i == 0 ? "1" : "2", i == 0 ? 1234567.89 : 456789.12, i == 0 ? 15000 : 5000)
          .metodo(1, "Cartão de Crédito", i == 0 ? 15000 : 5000)
          .texto());
    }
    g.fake->clearRequests();
    testsupport::ServiceProcess servico(g.exe, {});
    const std::string pid = std::to_string(servico.pid());
    // Cycles 1 and 2 book the two transactions; from the 4th on nothing is left.
    if (!testsupport::waitUntil([] { return polls() >= 4; }, 60s)) {
      state.SkipWithError("fewer than 4 cycles in 60 s");
      return;
    }
    std::this_thread::sleep_for(300ms); // the step of cycle 4 is done: its pause runs
    const double cpuInicioPausa = cpuMs(servico.pid());
    std::this_thread::sleep_for(2s);
    const double cpuNaPausa = cpuMs(servico.pid()) - cpuInicioPausa;
    testsupport::waitUntil([] { return polls() >= 5; }, 10s);
    const double cpuCiclo5 = cpuMs(servico.pid());
    testsupport::waitUntil([] { return polls() >= 7; }, 10s);
    std::this_thread::sleep_for(300ms);
    const double cpuPorCiclo = (cpuMs(servico.pid()) - cpuCiclo5) / 2;
    state.counters["peak_rss_MiB"] = memoriaMiB(pid, "VmHWM");
    state.counters["qt_libraries_mapped"] = bibliotecasQt(pid);
    state.counters["rss_MiB"] = memoriaMiB(pid, "VmRSS");
    state.counters["cpu_ms_per_cycle"] = cpuPorCiclo;
    state.counters["cpu_ms_in_2s_of_pause"] = cpuNaPausa;
    servico.signal(SIGTERM);
    servico.wait(30s);
  }
}
BENCHMARK(Steady_RealProcess)->Iterations(1)->Unit(benchmark::kSecond);

// --- Cycles in this process ---------------------------------------------------------

/// The system clock, except that pauses only count.
class RelogioContador final : public plat::Clock
{
public:
  std::chrono::system_clock::time_point now() const override
  {
    return std::chrono::system_clock::now();
  }
  void sleepFor(std::chrono::milliseconds) override { ++pausas; }
  std::atomic<long> pausas{ 0 };
};

void Cycles_InProcess(benchmark::State& state)
{
  constexpr long kCiclos = 1000;
  for (auto _ : state) {
    RelogioContador relogio;
    const std::string proc = g.root->file("proc-vazio");
    std::filesystem::create_directories(proc);
    SistemaGerenciamentoAmbiente ambiente;
    ambiente.relogio = &relogio;
    ambiente.reinicio.raizProcessos = proc;
    ambiente.reinicio.encerra = [](const plat::ProcessInfo&) { return false; };
    ambiente.reinicio.sair = [](int) {}; // cycles go on past the 100th
    TSistemaGerenciamento::DefineAmbiente(ambiente);

    plat::TaskQueueDispatcher dispatcher;
    plat::setMainThread(&dispatcher);
    double rss100 = 0;
    double rss1000 = 0;
    const auto inicio = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point fim;
    {
      TServicoMovipag servico;
      runServiceForeground(servico, dispatcher, [&] {
        testsupport::waitUntil(
          [&] {
            g.fake->clearRequests(); // the fake's own record is not the service's memory
            return relogio.pausas >= 100;
          },
          600s);
        rss100 = memoriaMiB("self", "VmRSS");
        testsupport::waitUntil(
          [&] {
            g.fake->clearRequests();
            return relogio.pausas >= kCiclos;
          },
          600s);
        rss1000 = memoriaMiB("self", "VmRSS");
        fim = std::chrono::steady_clock::now();
      });
    }
    plat::setMainThread(nullptr);
    TSistemaGerenciamento::DefineAmbiente({});
    state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count() / kCiclos);
    state.counters["rss_after_100_MiB"] = rss100;
    state.counters["rss_after_1000_MiB"] = rss1000;
    state.counters["growth_KiB"] = (rss1000 - rss100) * 1024;
  }
}
BENCHMARK(Cycles_InProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void Cycles_Floor(benchmark::State& state)
{
  plat::PgConnectOptions o;
  o.host = g.banco->server().host;
  o.port = std::to_string(g.banco->server().port);
  o.dbname = g.banco->name();
  plat::PgConnection conexao = plat::PgConnection::connect(o);
  plat::HttpClient http;
  plat::HttpRequest poll(
    g.fake->baseUrl(), plat::HttpMethod::Get, "INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
  poll.addParameter("documentNumber", "00000000000000", plat::ParamKind::Query);
  poll.setBearerToken("x");
  for (auto _ : state) {
    benchmark::DoNotOptimize(http.send(poll));
    benchmark::DoNotOptimize(
      conexao.exec("select * from movipag_pista where mvx_bl_processada = false and "
                   "mvx_ts_evento >= current_date - 1"));
    if (state.iterations() % 100 == 0) {
      g.fake->clearRequests();
    }
  }
}
BENCHMARK(Cycles_Floor)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  try {
    iniciaAmbiente();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ServicoMovipag_bench: %s\n", e.what());
    encerraAmbiente();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FinalizaLogRapido();
  encerraAmbiente();
  return 0;
}
