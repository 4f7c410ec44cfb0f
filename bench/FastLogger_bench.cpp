// Throughput of the queued logger against spdlog's asynchronous file logger,
// both writing the same line format to a real file, measured in the same run.
//
//  - ToFile: N lines from T producer threads, timed until every line is in the
//    file (the logger is freed, which writes out its queue).
//  - Enqueue: only the producers' calls, the writer running behind them; this
//    is the cost a caller of GravaLog pays.
//
// At the end the ratios queued logger / spdlog are printed (> 1: faster).

#include "foundation/ucLogs.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLinhas = 200'000;
const std::string kMensagem =
  "TransacaoPista - Abastecimento 001 localizado - valor 150,00 - autorizacao 123456789";

std::filesystem::path pastaTemporaria()
{
  static const std::filesystem::path pasta = [] {
    auto p =
      std::filesystem::temp_directory_path() / ("brantix-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return pasta;
}

void limpa()
{
  for (const auto& e : std::filesystem::directory_iterator(pastaTemporaria())) {
    std::filesystem::remove_all(e.path());
  }
}

template<typename Log>
void produz(int threads, Log&& log)
{
  std::vector<std::thread> produtores;
  for (int t = 0; t < threads; ++t) {
    produtores.emplace_back([&] {
      for (int i = 0; i < kLinhas / threads; ++i) {
        log();
      }
    });
  }
  for (auto& p : produtores) {
    p.join();
  }
}

std::shared_ptr<spdlog::async_logger> criaSpdlog(std::shared_ptr<spdlog::details::thread_pool> pool)
{
  auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(
    (pastaTemporaria() / "spdlog.log").string(), true);
  sink->set_formatter(std::make_unique<spdlog::pattern_formatter>(
    "%Y-%m-%d %H:%M:%S.%e %v", spdlog::pattern_time_type::local, "\r\n"));
  return std::make_shared<spdlog::async_logger>(
    "bench", sink, std::move(pool), spdlog::async_overflow_policy::block);
}

void BM_ToFile_FastLogger(benchmark::State& state)
{
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    {
      TFastLogger logger(pastaTemporaria().string(), "fast", 1024);
      produz(threads, [&] { logger.Log(kMensagem); });
    } // freed: every line is in the file
    state.PauseTiming();
    limpa();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLinhas);
}

void BM_ToFile_Spdlog(benchmark::State& state)
{
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    {
      auto pool = std::make_shared<spdlog::details::thread_pool>(8192, 1);
      auto logger = criaSpdlog(pool);
      produz(threads, [&] { logger->info(kMensagem); });
      logger->flush();
      logger.reset();
      pool.reset(); // joins the worker once the queue is written
    }
    state.PauseTiming();
    limpa();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLinhas);
}

std::unique_ptr<TFastLogger> g_fast;
std::shared_ptr<spdlog::details::thread_pool> g_pool;
std::shared_ptr<spdlog::async_logger> g_spdlog;

void BM_Enqueue_FastLogger(benchmark::State& state)
{
  if (state.thread_index() == 0) {
    g_fast = std::make_unique<TFastLogger>(pastaTemporaria().string(), "fast", 1024);
  }
  for (auto _ : state) {
    g_fast->Log(kMensagem);
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    g_fast.reset();
    limpa();
  }
}

void BM_Enqueue_Spdlog(benchmark::State& state)
{
  if (state.thread_index() == 0) {
    g_pool = std::make_shared<spdlog::details::thread_pool>(8192, 1);
    g_spdlog = criaSpdlog(g_pool);
  }
  for (auto _ : state) {
    g_spdlog->info(kMensagem);
  }
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    g_spdlog.reset();
    g_pool.reset();
    limpa();
  }
}

BENCHMARK(BM_ToFile_FastLogger)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToFile_Spdlog)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Enqueue_FastLogger)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_Enqueue_Spdlog)->Threads(1)->Threads(4)->UseRealTime();

// Keeps the lines per second of every run, to print the ratios at the end.
class Reporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const auto& run : runs) {
      const auto it = run.counters.find("items_per_second");
      if (it != run.counters.end() && run.run_type == Run::RT_Iteration) {
        rates[run.benchmark_name()] = it->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

void imprimeRazao(const Reporter& r, const std::string& fast, const std::string& peer)
{
  const auto a = r.rates.find(fast);
  const auto b = r.rates.find(peer);
  if (a == r.rates.end() || b == r.rates.end() || b->second <= 0) {
    return;
  }
  std::printf("%-44s %12.0f lines/s  spdlog %12.0f lines/s  ratio %.2f\n",
              fast.c_str(),
              a->second,
              b->second,
              a->second / b->second);
}

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nqueued logger / spdlog async file logger (ratio > 1: queued logger faster)\n");
  for (const char* threads : { "1", "4" }) {
    imprimeRazao(reporter,
                 std::string("BM_ToFile_FastLogger/") + threads + "/real_time",
                 std::string("BM_ToFile_Spdlog/") + threads + "/real_time");
    imprimeRazao(reporter,
                 std::string("BM_Enqueue_FastLogger/real_time/threads:") + threads,
                 std::string("BM_Enqueue_Spdlog/real_time/threads:") + threads);
  }
  std::filesystem::remove_all(pastaTemporaria());
  benchmark::Shutdown();
  return 0;
}
