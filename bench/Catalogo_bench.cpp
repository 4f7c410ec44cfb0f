// The catalogue's two heaviest reads on a real PostgreSQL, each measured side
// by side with its floor in the same run:
//
//  - ReadListaPorTipo over 50 000 active products (every mapped column
//    filled);
//  - TConfigPistaPDVDao::Read of a terminal of 300 keys (the packet statement,
//    the packet loaded key by key through the property look-up and the keys'
//    setters).
//
// The floor of each is the least any client does for the same statement and
// rows: the statement prepared once, each value of each row read as the text
// libpq received, nothing more. Each benchmark runs five times; at the end the
// medians are compared: elapsed time, the client's CPU time (all its threads:
// a large list is filled in parallel parts), the CPU time of the server process
// that ran the statements, and the two CPU times together, the work the read
// costs. Goal: the elapsed time, what the caller waits, within 1.5x of the
// floor's. The CPU times say where the time goes; the other work on a shared
// machine stretches the elapsed time of both sides alike.
//
// The database: see tests/support/BenchCluster.h (BRANTIX_BENCH_PGPORT, or a
// throwaway cluster); the server must run on this machine for its CPU time to be
// read (/proc).
//
//   build/dev/bench/Catalogo_bench

#include "BenchMedians.h"
#include "data/EntidadesDados.h"
#include "data/ucConfigPistaPDVDao.h"
#include "data/ucProdutoDao.h"
#include "data/ucUtilsSQL.h"
#include "foundation/ucGlobal.h"
#include "platform/PgConnection.h"
#include "support/BenchCluster.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kProdutos = 50'000;
constexpr int kChaves = 300;
constexpr int kPdv = 1;

std::unique_ptr<testsupport::PgTestDatabase> g_banco;

plat::PgConnectOptions opcoes()
{
  plat::PgConnectOptions o;
  o.host = g_banco->server().host;
  o.port = std::to_string(g_banco->server().port);
  o.dbname = g_banco->name();
  o.applicationName = "Catalogo_bench";
  return o;
}

// 50 000 active shop products with every column the mapping reads filled,
// and a terminal with 300 configuration keys.
void preparaBanco()
{
  RegistrarEntidadesDados(); // the floors translate their statements without a DAO
  g_banco = std::make_unique<testsupport::PgTestDatabase>("bench_catalogo");
  plat::PgConnection c = plat::PgConnection::connect(opcoes());
  c.execCommand("ALTER TABLE produtos ALTER COLUMN codpro TYPE varchar(10)");
  c.execCommand("INSERT INTO produtos (codpro, idq, nompro, valvenda, codigo_anp, tpprod, ativo) "
                "SELECT lpad(g::text, 10, '0'), g + 100, 'PRODUTO DE LOJA ' || g, 10 + g % 90, "
                "'000000000', 'PRODUTO', 'S' FROM generate_series(1, " +
                std::to_string(kProdutos) + ") g");
  // Every other column with a value of its type, in one pass over the table.
  c.exec(R"(DO $$
    DECLARE atribuicoes text;
    BEGIN
      SELECT string_agg(format('%I = %s', column_name,
               CASE data_type
                 WHEN 'integer' THEN 'idq % 1000'
                 WHEN 'numeric' THEN '(idq % 1000) * 1.25'
                 WHEN 'boolean' THEN 'idq % 2 = 0'
                 WHEN 'date' THEN 'current_date - idq % 365'
                 ELSE '''valor '' || idq' END), ', ')
        INTO atribuicoes
        FROM information_schema.columns
       WHERE table_name = 'produtos' AND column_name NOT IN
         ('codpro', 'idq', 'nompro', 'valvenda', 'codigo_anp', 'tpprod', 'ativo', 'unidade');
      EXECUTE 'UPDATE produtos SET ' || atribuicoes;
    END $$)");
  c.exec("VACUUM ANALYZE produtos");

  c.execCommand("INSERT INTO pdv (idq, codpdv, pdv) VALUES (" + std::to_string(kPdv) +
                ", '001', 'CAIXA')");
  int n = 0;
  std::string linhas;
  for (const auto& p : TConfigPistaPDV::ClassInfo().Properties) {
    if (data::UpperAscii(p.Name) != p.Name || p.Name == "CODIGO_PARCEIRO_PREMMIA") {
      continue;
    }
    const std::string valor = p.Kind == data::TypeKind::Text ? "'SIM'" : "'5'";
    linhas += std::string(linhas.empty() ? "" : ",") + "('001', 'PDV', '" + std::string(p.Name) +
              "', " + valor + ", 'NAO')";
    if (++n == kChaves) {
      break;
    }
  }
  c.execCommand("INSERT INTO configpista VALUES " + linhas);
}

// The CPU time the server process of a session has run since this object was
// made (the kernel's count in /proc: the server runs on this machine). It is the
// read's work on the server's side, which the client's CPU time leaves out and
// which the other work on a shared machine does not lengthen as it lengthens
// the elapsed time.
class CpuDoServidor
{
public:
  explicit CpuDoServidor(int pid)
    : m_arquivo("/proc/" + std::to_string(pid) + "/schedstat")
    , m_inicio(segundos())
  {}

  /// Records the seconds per iteration as the counter kServerCpu; nothing when
  /// the server's process cannot be read.
  void registra(benchmark::State& state) const
  {
    const double fim = segundos();
    if (m_inicio >= 0 && fim >= m_inicio) {
      state.counters[benchmedians::kServerCpu] =
        benchmark::Counter(fim - m_inicio, benchmark::Counter::kAvgIterations);
    }
  }

private:
  double segundos() const
  {
    std::ifstream arquivo(m_arquivo);
    double nanossegundos = -1;
    arquivo >> nanossegundos;
    return arquivo ? nanossegundos / 1e9 : -1;
  }

  std::string m_arquivo;
  double m_inicio;
};

int pidDoServidor(plat::PgConnection& c)
{
  return c.exec("select pg_backend_pid()").asInt32(0, 0);
}

// The floor of a read: the least any client does for the same statement and rows.
// The statement is prepared once; each iteration executes it and reads every value
// of every row as the text libpq received (its address and length), nothing more:
// no conversion, no copy, no object. What a read costs above this is its own.
void piso(benchmark::State& state, const std::string& sql, int linhasEsperadas)
{
  const plat::PgConnectOptions o = opcoes();
  const char* chaves[] = { "host", "port", "dbname", "user", nullptr };
  const char* valores[] = { o.host.c_str(), o.port.c_str(), o.dbname.c_str(), "postgres", nullptr };
  PGconn* conn = PQconnectdbParams(chaves, valores, 0);
  PGresult* preparado = PQprepare(conn, "", sql.c_str(), 0, nullptr);
  const bool pronto = PQresultStatus(preparado) == PGRES_COMMAND_OK;
  const std::string erro = PQresultErrorMessage(preparado);
  PQclear(preparado);
  int linhas = 0;
  const CpuDoServidor servidor(PQbackendPID(conn));
  for (auto _ : state) {
    if (!pronto) {
      break;
    }
    PGresult* r = PQexecPrepared(conn, "", 0, nullptr, nullptr, nullptr, 0);
    linhas = PQntuples(r);
    const int colunas = PQnfields(r);
    std::size_t bytes = 0;
    for (int i = 0; i < linhas; ++i) {
      for (int j = 0; j < colunas; ++j) {
        benchmark::DoNotOptimize(PQgetvalue(r, i, j));
        bytes += static_cast<std::size_t>(PQgetlength(r, i, j));
      }
    }
    benchmark::DoNotOptimize(bytes);
    PQclear(r);
  }
  servidor.registra(state);
  PQfinish(conn);
  if (!pronto || linhas != linhasEsperadas) {
    state.SkipWithError(pronto ? "wrong number of rows" : erro.c_str());
  }
}

// --- Products ----------------------------------------------------------------------

void BM_Produtos_Servico(benchmark::State& state)
{
  plat::PgConnection c = plat::PgConnection::connect(opcoes());
  TProdutoDao dao(c, false);
  std::size_t lidos = 0;
  const CpuDoServidor servidor(pidDoServidor(c));
  for (auto _ : state) {
    const auto lista = dao.ReadListaPorTipo("PRODUTO");
    lidos = lista.size();
    benchmark::DoNotOptimize(lista.data());
  }
  servidor.registra(state);
  if (lidos != kProdutos) {
    state.SkipWithError("wrong number of products");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kProdutos);
}

void BM_Produtos_Piso(benchmark::State& state)
{
  piso(
    state, UtilsSQL::ConverteClasseToSQL(TProdutoDao::SqlReadListaPorTipo("PRODUTO")), kProdutos);
}

// --- The terminal's configuration ---------------------------------------------------

void BM_Configuracao_Servico(benchmark::State& state)
{
  plat::PgConnection c = plat::PgConnection::connect(opcoes());
  TConfigPistaPDVDao dao(c, false);
  const CpuDoServidor servidor(pidDoServidor(c));
  for (auto _ : state) {
    auto config = dao.Read(kPdv);
    benchmark::DoNotOptimize(config.get());
  }
  servidor.registra(state);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_Configuracao_Piso(benchmark::State& state)
{
  piso(state, UtilsSQL::ConverteClasseToSQL(TConfigPistaPDVDao::SqlRead(kPdv)), 1);
}

// Five repetitions whose medians are compared, the elapsed time as the measure
// and the CPU time of every thread of the client.
void comparavel(benchmark::internal::Benchmark* b)
{
  b->Repetitions(benchmedians::kRepetitions)
    ->DisplayAggregatesOnly()
    ->MeasureProcessCPUTime()
    ->UseRealTime();
}

BENCHMARK(BM_Produtos_Servico)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(comparavel);
BENCHMARK(BM_Produtos_Piso)->Unit(benchmark::kMillisecond)->Iterations(2)->Apply(comparavel);
BENCHMARK(BM_Configuracao_Servico)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Apply(comparavel);
BENCHMARK(BM_Configuracao_Piso)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Apply(comparavel);

void imprimeRazao(const benchmedians::MedianReporter& r,
                  const char* servico,
                  const char* piso,
                  const char* oQue)
{
  const auto* s = r.find(servico);
  const auto* p = r.find(piso);
  if (s == nullptr || p == nullptr) {
    return;
  }
  const auto linha = [](const char* nome, double catalogo, double chao, const char* meta) {
    std::printf("  %-20s catalogue %9.3f, floor %9.3f, ratio %.2f%s\n",
                nome,
                catalogo,
                chao,
                catalogo / chao,
                meta);
  };
  std::printf("%s\n", oQue);
  linha("elapsed:", s->real, p->real, " (goal <= 1.5)");
  linha("client CPU:", s->cpu, p->cpu, "");
  if (s->server >= 0 && p->server >= 0) {
    linha("server CPU:", s->server, p->server, "");
    linha("client + server CPU:", s->cpu + s->server, p->cpu + p->server, "");
  }
}

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  int codigo = 0;
  try {
    const testsupport::ScopedRoot raiz; // the log of the run goes there
    testsupport::BenchCluster cluster;
    std::printf("PostgreSQL on 127.0.0.1:%d; preparing the database...\n", cluster.port());
    std::fflush(stdout);
    preparaBanco();
    benchmedians::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nmedians of %d repetitions:\n", benchmedians::kRepetitions);
    imprimeRazao(reporter,
                 "BM_Produtos_Servico",
                 "BM_Produtos_Piso",
                 "ReadListaPorTipo, 50 000 products (ms)");
    imprimeRazao(reporter,
                 "BM_Configuracao_Servico",
                 "BM_Configuracao_Piso",
                 "configuration of a 300-key terminal (us)");
    g_banco.reset();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Catalogo_bench: %s\n", e.what());
    codigo = 1;
  }
  benchmark::Shutdown();
  return codigo;
}
