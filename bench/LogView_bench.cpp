// The configurator's live log view: one tick of the window's timer on a 10 MiB
// log to which 100 lines were appended, against the whole-file reload that a
// view reading the file anew each second would do, in the same run.
//
//     build/dev/bench/LogView_bench

#include "foundation/ucLogs.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "ui/UiComum.h"
#include "ui/uform_configuracao_movipag.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kTamanhoLog = 10 * 1024 * 1024;

std::string linha(long n)
{
  return "2026-04-05 12:00:00.000 SistemaGerenciamento - ServicoProcessar - ciclo " +
         std::to_string(n) + " - conexao_banco - Tentativa 1/10 - Criando nova conexao\r\n";
}

struct Ambiente
{
  std::string raiz;
  std::string log;
  long proxima = 0;

  Ambiente()
  {
    std::string modelo = (std::filesystem::temp_directory_path() / "logview-XXXXXX").string();
    raiz = ::mkdtemp(modelo.data());
    ::setenv("BRANTIX_ROOT", raiz.c_str(), 1);
    plat::setExecutablePath(raiz + "/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao");
    log = GetArquivoLog();
    std::filesystem::create_directories(std::filesystem::path(log).parent_path());
    std::ofstream saida(log, std::ios::binary);
    std::size_t escrito = 0;
    while (escrito < kTamanhoLog) {
      const std::string l = linha(proxima++);
      saida << l;
      escrito += l.size();
    }
  }
  ~Ambiente() { std::filesystem::remove_all(raiz); }

  void acrescenta100()
  {
    std::string bloco;
    for (int i = 0; i < 100; ++i) {
      bloco += linha(proxima++);
    }
    std::ofstream(log, std::ios::binary | std::ios::app) << bloco;
  }
};

Ambiente* g = nullptr;

/// The window's tick: only the 100 new lines are read and appended.
void Tick_AppendedLinesOnly(benchmark::State& state)
{
  ConfiguradorAmbiente ambiente;
  ambiente.administrador = [] { return true; };
  Tform_configuracao_movipag janela(ambiente);
  janela.tmrLog->stop();
  janela.cxCbxAtualizarLog->setChecked(true);
  janela.tmrLog->stop();
  janela.tmrLogTimer(); // the first read: the last MiB
  for (auto _ : state) {
    state.PauseTiming();
    g->acrescenta100();
    state.ResumeTiming();
    janela.tmrLogTimer();
  }
  state.counters["lines_shown"] = janela.mmoLog->blockCount();
}
BENCHMARK(Tick_AppendedLinesOnly)->Iterations(200)->Unit(benchmark::kMillisecond);

/// The peer: the whole file read and put into the view every tick.
void Tick_WholeFileReload(benchmark::State& state)
{
  QPlainTextEdit memo;
  memo.setReadOnly(true);
  for (auto _ : state) {
    state.PauseTiming();
    g->acrescenta100();
    state.ResumeTiming();
    memo.setPlainText(QString::fromUtf8(plat::readFileBytes(g->log)));
    memo.moveCursor(QTextCursor::End);
    memo.ensureCursorVisible();
  }
  state.counters["lines_shown"] = memo.blockCount();
}
BENCHMARK(Tick_WholeFileReload)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication aplicacao(argc, argv);
  ui::instalaSubstitutosDeFonte();
  Ambiente ambiente;
  g = &ambiente;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
