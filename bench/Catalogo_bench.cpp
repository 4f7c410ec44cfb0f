// The catalogue's two heaviest reads on a real PostgreSQL, each measured side
// by side with its floor in the same run:
//
//  - ReadListaPorTipo over 50 000 active products (every mapped column
//    filled) against a bare libpq loop that issues the same statement and
//    converts every column of every row into a plain vector of values
//    (integers, floats, Booleans, dates as days, texts). Goal: within 1.5x.
//  - TConfigPistaPDVDao::Read of a terminal of 300 keys (the packet statement,
//    the packet loaded key by key through the hashed property look-up and the
//    keys' setters) against a bare libpq loop that issues the same statement
//    and reads the packet into a map of key and value. Goal: within 1.5x.
//
// The database: see tests/support/BenchCluster.h (BRANTIX_BENCH_PGPORT, or a
// throwaway cluster). At the end the ratios are printed.
//
//   build/dev/bench/Catalogo_bench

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

// --- Products ----------------------------------------------------------------------

void BM_Produtos_Servico(benchmark::State& state)
{
  plat::PgConnection c = plat::PgConnection::connect(opcoes());
  TProdutoDao dao(c, false);
  std::size_t lidos = 0;
  for (auto _ : state) {
    const auto lista = dao.ReadListaPorTipo("PRODUTO");
    lidos = lista.size();
    benchmark::DoNotOptimize(lista.data());
  }
  if (lidos != kProdutos) {
    state.SkipWithError("wrong number of products");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kProdutos);
}

// A value of a row as the floor keeps it.
using Valor = std::variant<std::monostate, std::int64_t, double, bool, std::string>;

// Days since 1899-12-30 of "yyyy-mm-dd".
double diasDaData(const char* t)
{
  int y = std::atoi(t), m = std::atoi(t + 5), d = std::atoi(t + 8);
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 25569;
}

void BM_Produtos_Piso(benchmark::State& state)
{
  const plat::PgConnectOptions o = opcoes();
  const std::string porta = o.port;
  const char* chaves[] = { "host", "port", "dbname", "user", nullptr };
  const char* valores[] = { o.host.c_str(), porta.c_str(), o.dbname.c_str(), "postgres", nullptr };
  PGconn* conn = PQconnectdbParams(chaves, valores, 0);
  const std::string sql =
    UtilsSQL::ConverteClasseToSQL(TProdutoDao::SqlReadListaPorTipo("PRODUTO"));
  std::size_t lidos = 0;
  for (auto _ : state) {
    PGresult* r = PQexec(conn, sql.c_str());
    const int linhas = PQntuples(r);
    const int colunas = PQnfields(r);
    std::vector<Oid> tipos(static_cast<std::size_t>(colunas));
    for (int j = 0; j < colunas; ++j) {
      tipos[static_cast<std::size_t>(j)] = PQftype(r, j);
    }
    std::vector<std::vector<Valor>> tabela(static_cast<std::size_t>(linhas));
    for (int i = 0; i < linhas; ++i) {
      auto& linha = tabela[static_cast<std::size_t>(i)];
      linha.resize(static_cast<std::size_t>(colunas));
      for (int j = 0; j < colunas; ++j) {
        if (PQgetisnull(r, i, j)) {
          continue;
        }
        const char* v = PQgetvalue(r, i, j);
        switch (tipos[static_cast<std::size_t>(j)]) {
          case 20:
          case 21:
          case 23:
            linha[static_cast<std::size_t>(j)] = std::int64_t{ std::strtoll(v, nullptr, 10) };
            break;
          case 700:
          case 701:
          case 1700:
            linha[static_cast<std::size_t>(j)] = std::strtod(v, nullptr);
            break;
          case 16:
            linha[static_cast<std::size_t>(j)] = v[0] == 't';
            break;
          case 1082:
            linha[static_cast<std::size_t>(j)] = diasDaData(v);
            break;
          default:
            linha[static_cast<std::size_t>(j)] = std::string(v);
        }
      }
    }
    lidos = tabela.size();
    benchmark::DoNotOptimize(tabela.data());
    PQclear(r);
  }
  PQfinish(conn);
  if (lidos != kProdutos) {
    state.SkipWithError("wrong number of products");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kProdutos);
}

// --- The terminal's configuration ---------------------------------------------------

void BM_Configuracao_Servico(benchmark::State& state)
{
  plat::PgConnection c = plat::PgConnection::connect(opcoes());
  TConfigPistaPDVDao dao(c, false);
  for (auto _ : state) {
    auto config = dao.Read(kPdv);
    benchmark::DoNotOptimize(config.get());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_Configuracao_Piso(benchmark::State& state)
{
  const plat::PgConnectOptions o = opcoes();
  const std::string porta = o.port;
  const char* chaves[] = { "host", "port", "dbname", "user", nullptr };
  const char* valores[] = { o.host.c_str(), porta.c_str(), o.dbname.c_str(), "postgres", nullptr };
  PGconn* conn = PQconnectdbParams(chaves, valores, 0);
  const std::string sql = UtilsSQL::ConverteClasseToSQL(TConfigPistaPDVDao::SqlRead(kPdv));
  std::size_t lidas = 0;
  for (auto _ : state) {
    PGresult* r = PQexec(conn, sql.c_str());
    const auto pacote = nlohmann::json::parse(PQgetvalue(r, 0, 0));
    std::map<std::string, std::string> config;
    const auto& cam = pacote["CAM"];
    const auto& dad = pacote["DAD"];
    for (std::size_t i = 0; i < cam.size(); ++i) {
      config[cam[i].get<std::string>()] = dad[i].get<std::string>();
    }
    lidas = config.size();
    benchmark::DoNotOptimize(config);
    PQclear(r);
  }
  PQfinish(conn);
  if (lidas != kChaves) {
    state.SkipWithError("wrong number of keys");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_Produtos_Servico)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_Produtos_Piso)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_Configuracao_Servico)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Configuracao_Piso)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// Keeps the time of every run, to print the ratios at the end.
class Reporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        tempos[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> tempos;
};

void imprimeRazao(const Reporter& r, const char* servico, const char* piso, const char* oQue)
{
  const auto s = r.tempos.find(servico);
  const auto p = r.tempos.find(piso);
  if (s != r.tempos.end() && p != r.tempos.end()) {
    std::printf("%s: catalogue %.3f, bare libpq %.3f, ratio %.2f (goal <= 1.5)\n",
                oQue,
                s->second,
                p->second,
                s->second / p->second);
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
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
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
