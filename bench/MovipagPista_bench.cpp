// The payment service's transaction processing on a real PostgreSQL, measured
// side by side with its floor in the same run.
//
//  - Backlog: 10 000 stored unprocessed transactions, each matching one open
//    fuelling and paid with two methods, processed by the step's
//    ProcessarTransacoes (transactions per second), against a bare libpq loop
//    that issues the same statements with the same round trips per row
//    (BEGIN, the row lock, the fuelling match, two key look-ups and two
//    inserts, the update, COMMIT) from values it already holds. Goal: the
//    service within 1.5x of the floor's time.
//  - History: one whole step (poll of a new, known reference from a loopback
//    integration service, store, read mark, processing of that row) with
//    1 000 000 processed rows in MOVIPAG_PISTA, against the same step on an
//    empty table. Goal: within 1.2x.
//
// The database: with BRANTIX_BENCH_PGPORT set, the cluster on 127.0.0.1 at that
// port, which must hold the station template "brantix_template" (a cluster
// started by scripts/pg-cluster with tests/fixtures); otherwise the program
// starts a throwaway cluster of its own with scripts/pg-cluster and removes it
// at the end. It creates its own databases bench_* and drops them again.
//
//   build/dev/bench/MovipagPista_bench
//   BRANTIX_BENCH_PGPORT=5433 build/dev/bench/MovipagPista_bench --benchmark_filter=Backlog
//
// At the end the ratios are printed.

#include "data/ucEmpresaDao.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "platform/PgConnection.h"
#include "platform/Process.h"
#include "service/TransacaoStep.h"
#include "service/ucMovipagPistaDao.h"
#include "support/BenchCluster.h"
#include "support/FakeIntegracaoServer.h"
#include "support/ManualClock.h"
#include "support/TransacaoBuilder.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Must stay a multiple of 1000: preparaBacklog writes its rows only when a batch of 1000 is full,
// so a remainder would not reach the database and confereBacklog would report an incomplete
// backlog.
constexpr int kBacklog = 10'000;
constexpr int kHistorico = 1'000'000;
// dadosDe and the INSERT into bombas both count from 101 with this value, so the nozzles run from
// 101 to 120 and each transaction names one that exists.
constexpr int kBicos = 20;
const std::string kCnpj = "47382516000101";

// --- The cluster and the databases ----------------------------------------------

std::unique_ptr<testsupport::BenchCluster> g_cluster;

plat::PgConnection conectar(const std::string& banco)
{
  plat::PgConnectOptions o;
  o.host = "127.0.0.1";
  o.port = std::to_string(g_cluster->port());
  o.dbname = banco;
  o.applicationName = "MovipagPista_bench";
  return plat::PgConnection::connect(o);
}

// Databases can't be created or dropped from inside themselves, hence the separate connection to
// "postgres". The name goes into the SQL unquoted, so pass only plain lower-case identifiers.
void criaBanco(const std::string& nome)
{
  plat::PgConnection admin = conectar("postgres");
  // Clears what an interrupted run may have left behind; CREATE DATABASE would fail on an existing
  // name.
  admin.execCommand("DROP DATABASE IF EXISTS " + nome);
  admin.execCommand("CREATE DATABASE " + nome + " TEMPLATE brantix_template");
  plat::PgConnection c = conectar(nome);
  TMovipagPistaDao::CriarEstrutura(c);
}

// PostgreSQL refuses to drop a database that still has sessions. The benchmarks hold their
// connections in local variables, so these are closed by the time main calls this.
void removeBanco(const std::string& nome)
{
  plat::PgConnection admin = conectar("postgres");
  admin.execCommand("DROP DATABASE IF EXISTS " + nome);
}

// --- The backlog ----------------------------------------------------------------

// What the floor needs of one transaction, worked out before it is timed.
struct Dados
{
  std::string bico;
  double encerrante = 0;
  double total = 0;
  int centavosDinheiro = 0;
  int centavosPix = 0;
  std::string referencia;
};

std::vector<Dados> g_dados; // by transaction number

Dados dadosDe(int i)
{
  Dados d;
  d.bico = std::to_string(101 + i % kBicos);
  // The step of 10.5 gives every transaction its own reading, from 100000 for number 0 to 204989.5
  // for number 9999, so that each one matches a single fuelling.
  d.encerrante = 100000 + i * 10.5; // the app's reading, below the millions
  d.total = 20 + (i % 500) + 0.25;
  // Adding 0.5 before the cut rounds to the nearest cent. For i = 0 the total is 20.25, giving
  // 2025 cents.
  const int centavos = static_cast<int>(d.total * 100 + 0.5);
  d.centavosDinheiro = centavos / 2;
  // Pix takes the remainder instead of a second half, so that an odd amount still adds up: 2025
  // cents become 1012 in cash and 1013 by Pix.
  d.centavosPix = centavos - d.centavosDinheiro;
  // The floor gets the transaction number back by skipping the three characters of "bk-"; a prefix
  // of another length would break its look-up in g_dados.
  d.referencia = "bk-" + std::to_string(i);
  return d;
}

std::string textoDe(const Dados& d)
{
  return testsupport::TransacaoBuilder()
    .venda(d.referencia)
    .item(d.bico, d.encerrante, static_cast<std::int64_t>(d.total * 100 + 0.5))
    .metodo(0, "Dinheiro", d.centavosDinheiro)
    .metodo(1, "Pix", d.centavosPix)
    .descricaoPagamento("Pix")
    .documento("52998224725")
    .placa("abc1d23")
    .odometro(45210)
    .texto();
}

// Fills the station's side (nozzles, fuellings) and the stored transactions from the same Dados,
// and keeps these in g_dados for the floor. It has to run before either backlog benchmark.
void preparaBacklog()
{
  criaBanco("bench_backlog");
  plat::PgConnection c = conectar("bench_backlog");
  // The nozzles have multiplier 1: the station's readings are in the millions.
  c.execCommand("INSERT INTO bombas (codbom, descricao, codpro, multiplicador) SELECT g::text, "
                "'BICO ' || g, '00001', 1 FROM generate_series(101, " +
                std::to_string(100 + kBicos) + ") g");
  g_dados.clear();
  std::string fuellings;
  std::string transacoes;
  for (int i = 0; i < kBacklog; ++i) {
    const Dados d = dadosDe(i);
    g_dados.push_back(d);
    // The station's reading is the app's plus 1000000: transaction 1 carries 100010.5 in its JSON,
    // while its fuelling is stored with 1100010.5.
    fuellings += std::string(fuellings.empty() ? "" : ",") + "('" + d.bico + "','00001',10,2," +
                 std::to_string(d.total) + "," + std::to_string(1000000 + d.encerrante) + "," +
                 std::to_string(1000000 + d.encerrante) + ")";
    transacoes += std::string(transacoes.empty() ? "" : ",") + "(" + c.quoteLiteral(d.referencia) +
                  "," + c.quoteLiteral(textoDe(d)) + ")";
    // Both lists are sent as one multi-row INSERT per 1000 rows, first at i = 999, which saves a
    // round trip per row and keeps the statements at a moderate size.
    if ((i + 1) % 1000 == 0) {
      c.execCommand("INSERT INTO abastecimentos (bomba, codpro, litros, pu, total, encerrante, "
                    "encerrante_automacao) VALUES " +
                    fuellings);
      c.execCommand("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES " +
                    transacoes);
      fuellings.clear();
      transacoes.clear();
    }
  }
  // Fresh statistics let the planner choose its plans from the real row counts. VACUUM can't run
  // in a transaction block, so none may be open on this connection.
  c.exec("VACUUM ANALYZE");
}

// Back to 10 000 unprocessed transactions and no payment rows.
void reiniciaBacklog(plat::PgConnection& c)
{
  // Each UPDATE leaves a dead version of the rows it changes. The VACUUM below makes that space
  // reusable, so later iterations don't scan an ever longer table.
  c.execCommand("UPDATE movipag_pista SET mvx_bl_processada = false");
  // TRUNCATE leaves the key sequence where it is, so the payment ids go on rising from one
  // iteration to the next.
  c.execCommand("TRUNCATE abastecimento_pre_pago");
  c.exec("VACUUM ANALYZE movipag_pista");
  c.exec("VACUUM ANALYZE abastecimento_pre_pago");
}

// Called once after the timed loop. As every iteration starts with a reset, the counts are those
// of the last one: 10000 processed transactions and 20000 payments, two for each.
void confereBacklog(benchmark::State& state, plat::PgConnection& c)
{
  const plat::PgResult r = c.exec(
    "SELECT (SELECT count(*) FROM movipag_pista WHERE mvx_bl_processada), (SELECT count(*) FROM "
    "abastecimento_pre_pago)");
  if (r.asInt64(0, 0) != kBacklog || r.asInt64(0, 1) != 2 * kBacklog) {
    // Marks the run as failed, which makes the Reporter leave it out, so no ratio is computed from
    // an incomplete backlog.
    state.SkipWithError("the backlog was not processed completely");
  }
}

std::unique_ptr<TEmpresa> empresaDe(plat::PgConnection& c)
{
  return TEmpresaDao(c, false).Read(0);
}

// Connection, company record and step are made once, outside the timed loop. The step is declared
// last and is therefore destroyed before the connection and the company it was given.
void BM_Backlog_Servico(benchmark::State& state)
{
  plat::PgConnection c = conectar("bench_backlog");
  const auto empresa = empresaDe(c);
  TransacaoStepAmbiente ambiente;
  ambiente.urlIntegracao = "http://127.0.0.1:9/"; // not asked: only the processing runs
  TransacaoStep passo(c, *empresa, std::move(ambiente));
  for (auto _ : state) {
    state.PauseTiming();
    reiniciaBacklog(c);
    state.ResumeTiming();
    passo.ProcessarTransacoes();
  }
  confereBacklog(state, c);
  state.SetItemsProcessed(state.iterations() * kBacklog);
}

// --- The floor: bare libpq ---------------------------------------------------------

struct Libpq
{
  explicit Libpq(const std::string& banco)
  {
    const std::string porta = std::to_string(g_cluster->port());
    const char* chaves[] = { "host", "port", "dbname", "user", nullptr };
    const char* valores[] = { "127.0.0.1", porta.c_str(), banco.c_str(), "postgres", nullptr };
    // The two arrays are read in parallel up to the null entry. The final 0 makes libpq take
    // dbname as a plain name and not expand it as a connection string.
    conn = PQconnectdbParams(chaves, valores, 0);
    if (PQstatus(conn) != CONNECTION_OK) {
      throw std::runtime_error(PQerrorMessage(conn));
    }
    exec("SET DateStyle = ISO, DMY");
  }
  ~Libpq() { PQfinish(conn); }

  // The caller owns the result and must PQclear it. A null result is covered too: PQresultStatus
  // reports it as a fatal error, which ends in the exception.
  PGresult* exec(const std::string& sql)
  {
    PGresult* r = PQexec(conn, sql.c_str());
    const auto s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
      // Copied into a string because the message buffer belongs to the connection.
      const std::string erro = PQerrorMessage(conn);
      PQclear(r);
      throw std::runtime_error(erro);
    }
    return r;
  }
  // For statements whose result nobody reads; it is released at once.
  void run(const std::string& sql) { PQclear(exec(sql)); }

  std::string quoted(const char* texto)
  {
    // The escaped text already includes its surrounding quotes, so callers add none. It is
    // allocated by libpq, hence the copy and PQfreemem.
    char* q = PQescapeLiteral(conn, texto, std::strlen(texto));
    std::string s(q);
    PQfreemem(q);
    return s;
  }

  PGconn* conn = nullptr;
};

std::string numero(double v)
{
  char buf[64];
  // Fifteen significant digits hide binary rounding noise and drop trailing zeros: 1012 / 100.0 is
  // written with two decimals, not six.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// The timed statements run on pq, while c only resets and checks. Each row's transaction ends in
// COMMIT or ROLLBACK before the next reset; an open one would hold locks that make the TRUNCATE on
// c wait.
void BM_Backlog_Piso(benchmark::State& state)
{
  Libpq pq("bench_backlog");
  plat::PgConnection c = conectar("bench_backlog");
  for (auto _ : state) {
    state.PauseTiming();
    reiniciaBacklog(c);
    state.ResumeTiming();

    // PQexec fetches the entire list into memory before the loop starts, so the updates below
    // don't affect which rows are visited.
    PGresult* lista = pq.exec(" select *  from movipag_pista  WHERE mvx_bl_processada =  false   "
                              "AND mvx_ts_evento >= CURRENT_DATE -1");
    const int colKey = PQfnumber(lista, "mvx_cd_movipag_pista");
    const int colRef = PQfnumber(lista, "mvx_ds_referencia");
    for (int row = 0; row < PQntuples(lista); ++row) {
      const std::string key = PQgetvalue(lista, row, colKey);
      // "bk-123" + 3 leaves "123", the index into g_dados. The values come from there, so the
      // floor spends no time on parsing the JSON.
      const Dados& d = g_dados[std::atoi(PQgetvalue(lista, row, colRef) + 3)];
      pq.run("BEGIN");
      // Locks the row until COMMIT and checks the flag again, since the list was read earlier. A
      // row that is processed by now or locked elsewhere gives no result and is skipped.
      PGresult* linha = pq.exec("select * from movipag_pista where mvx_cd_movipag_pista = " + key +
                                " and mvx_bl_processada = false for update skip locked");
      if (PQntuples(linha) == 0) {
        PQclear(linha);
        pq.run("ROLLBACK");
        continue;
      }
      // Uses the service's own query text, so a change to the match reaches both sides of the
      // comparison.
      PGresult* match =
        pq.exec(TMovipagPistaDao::SqlConsultarAbastecimento(d.bico, d.encerrante, d.total));
      const std::string controle = PQntuples(match) > 0 ? PQgetvalue(match, 0, 0) : "0";
      PQclear(match);
      const struct
      {
        const char* prazo;
        const char* tipo;
        int centavos;
      } metodos[] = { { "001", "MOVIPAG DINHEIRO", d.centavosDinheiro },
                      { "011", "MOVIPAG PIX", d.centavosPix } };
      for (const auto& m : metodos) {
        // The key is fetched in a round trip of its own, not inside the INSERT, because the floor
        // must make as many trips per row as the service.
        PGresult* chave =
          pq.exec("select nextval('abastecimento_pre_pago_abp_cd_abastecimento_pre_pago_seq' )");
        const std::string id = PQgetvalue(chave, 0, 0);
        PQclear(chave);
        pq.run("INSERT INTO abastecimento_pre_pago ( abp_cd_abastecimento_pre_pago,"
               "abp_cd_abastecimento,abp_ds_tipo_pagamento,abp_ds_autorizacao,abp_ds_nsu,"
               "abp_vl_pagamento,abp_ds_prazo,abp_bl_desconto,abp_cd_integracao,abp_ds_placa,"
               "abp_cd_km,abp_ds_cpf_cnpj ) VALUES ( " +
               id + "," + controle + ",'" + m.tipo + "','" + d.referencia + "','" + d.referencia +
               "'," + numero(m.centavos / 100.0) + ",'" + m.prazo +
               "',false,27,'ABC-1D23',45210,'52998224725' ) ");
      }
      const int colDados = PQfnumber(linha, "mvx_js_dados");
      const int colEvento = PQfnumber(linha, "mvx_ts_evento");
      // Writes the unchanged JSON back as well, so its transfer counts in the floor. The cut at 19
      // characters keeps date and time to the second, as in "2026-04-05 12:00:00", which relies on
      // the ISO DateStyle set in Libpq.
      pq.run("UPDATE movipag_pista SET  mvx_ds_referencia = '" + d.referencia +
             "',mvx_js_dados = " + pq.quoted(PQgetvalue(linha, 0, colDados)) +
             ",mvx_ts_evento = '" + std::string(PQgetvalue(linha, 0, colEvento)).substr(0, 19) +
             "',mvx_bl_processada = true WHERE mvx_cd_movipag_pista = " + key);
      // Released only after the UPDATE, whose text is built from pointers into this result.
      PQclear(linha);
      pq.run("COMMIT");
    }
    PQclear(lista);
  }
  confereBacklog(state, c);
  state.SetItemsProcessed(state.iterations() * kBacklog);
}

// --- History ----------------------------------------------------------------------

void preparaHistorico()
{
  criaBanco("bench_vazio");
  criaBanco("bench_historico");
  plat::PgConnection c = conectar("bench_historico");
  // XREFX is a placeholder that the server replaces row by row. Row 541 gets the reference
  // "hist-541" in both column and JSON, and an event time 1 day and 541 seconds back.
  const std::string modelo = testsupport::TransacaoBuilder()
                               .venda("XREFX")
                               .item("2", 456789.12, 5000)
                               .metodo(0, "Dinheiro", 2000)
                               .metodo(30001, "Desconto", 3000)
                               .documento("52998224725")
                               .placa("abc1d23")
                               .odometro(45210)
                               .texto();
  // Processed transactions of the last year and a half, a few of them recent.
  c.execCommand("INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados, mvx_ts_evento, "
                "mvx_bl_processada) SELECT 'hist-' || g, replace(" +
                c.quoteLiteral(modelo) +
                ", 'XREFX', 'hist-' || g), now() - (g % 540) * interval "
                "'1 day' - (g % 86400) * interval '1 second', true FROM generate_series(1, " +
                std::to_string(kHistorico) + ") g");
  c.exec("VACUUM ANALYZE");
}

struct Passo
{
  // The connection is opened in the initialiser list because reading the company needs it; the
  // step comes last, once everything it is given exists.
  explicit Passo(const std::string& banco)
    : conexao(conectar(banco))
  {
    empresa = empresaDe(conexao);
    TransacaoStepAmbiente a;
    a.urlIntegracao = fake.baseUrl();
    a.usuario = fake.credentials().username;
    a.senha = fake.credentials().password;
    // The step receives the address of a member, so a Passo must stay where it was built. Members
    // are destroyed in reverse order, so the step goes before clock, server and connection.
    a.relogio = &relogio;
    passo = std::make_unique<TransacaoStep>(conexao, *empresa, std::move(a));
  }

  testsupport::ManualClock relogio;
  testsupport::FakeIntegracaoServer fake;
  plat::PgConnection conexao;
  std::unique_ptr<TEmpresa> empresa;
  std::unique_ptr<TransacaoStep> passo;
};

void BM_Passo(benchmark::State& state)
{
  const bool historico = state.range(0) != 0;
  Passo p(historico ? "bench_historico" : "bench_vazio");
  p.passo->Executa(); // the login, once
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Queued while the timer is paused, so that only the step itself is measured.
    p.fake.enqueue(kCnpj,
                   testsupport::TransacaoBuilder()
                     .venda("passo-" + std::to_string(n++))
                     .item("2", 456789.12, 5000)
                     .metodo(0, "Dinheiro", 2000)
                     .metodo(30001, "Desconto", 3000)
                     .texto());
    state.ResumeTiming();
    p.passo->Executa();
  }
  // Looks at the server's queue after the loop: anything still pending means that some step didn't
  // finish its work, and the run is discarded.
  if (p.fake.pending(kCnpj) != 0) {
    state.SkipWithError("a transaction was not marked read");
  }
  state.SetLabel(historico ? "1 000 000 processed rows" : "empty table");
}

// Real time is used because much of the work happens in the PostgreSQL processes, which this
// program's CPU time doesn't include. Iterations, MinTime and UseRealTime become part of the run's
// name, so main's look-up strings must change with them.
BENCHMARK(BM_Backlog_Servico)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Backlog_Piso)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Passo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();

// Keeps the rate and the time of every run, to print the ratios at the end.
class Reporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const auto& run : runs) {
      // Aggregates such as mean or median and failed runs are left out; main then finds no entry
      // and prints no ratio.
      if (run.run_type != Run::RT_Iteration || run.error_occurred) {
        continue;
      }
      // Time per iteration in the unit the benchmark was registered with. main prints BM_Passo's
      // value as "us", which holds only while it is registered with kMicrosecond.
      tempos[run.benchmark_name()] = run.GetAdjustedRealTime();
      const auto it = run.counters.find("items_per_second");
      // Only benchmarks that call SetItemsProcessed have this counter. BM_Passo doesn't, so it is
      // compared by time.
      if (it != run.counters.end()) {
        taxas[run.benchmark_name()] = it->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> taxas;
  std::map<std::string, double> tempos;
};

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);

  // A writable array, because mkdtemp replaces the X characters in place.
  char raiz[] = "/tmp/brantix-bench-root.XXXXXX";
  if (!::mkdtemp(raiz)) {
    return 1;
  }
  ::setenv("BRANTIX_ROOT", raiz, 1);
  // As the service runs: the queued logger, the process's decimal comma.
  LogRapidoAtivo = true;
  IniciaLogRapido();

  int codigo = 0;
  try {
    // Has to exist before the first conectar or Libpq, as both take the port from it.
    g_cluster = std::make_unique<testsupport::BenchCluster>();
    std::printf("PostgreSQL on 127.0.0.1:%d; preparing the databases...\n", g_cluster->port());
    std::fflush(stdout);
    preparaBacklog();
    preparaHistorico();

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // An entry is missing when --benchmark_filter left the benchmark out; the comparison is then
    // skipped.
    const auto servico = reporter.taxas.find("BM_Backlog_Servico/iterations:3/real_time");
    const auto piso = reporter.taxas.find("BM_Backlog_Piso/iterations:3/real_time");
    if (servico != reporter.taxas.end() && piso != reporter.taxas.end()) {
      // Rates are the inverse of times, so the time ratio is floor rate / service rate: 1000/s
      // against 800/s gives 1.25.
      std::printf("\nbacklog of %d: service %.0f transactions/s, bare libpq %.0f transactions/s, "
                  "service time / floor time %.2f (goal <= 1.5)\n",
                  kBacklog,
                  servico->second,
                  piso->second,
                  piso->second / servico->second);
    }
    const auto vazio = reporter.tempos.find("BM_Passo/0/min_time:3.000/real_time");
    const auto cheio = reporter.tempos.find("BM_Passo/1/min_time:3.000/real_time");
    if (vazio != reporter.tempos.end() && cheio != reporter.tempos.end()) {
      std::printf("one step: empty table %.0f us, %d processed rows %.0f us, ratio %.2f (goal <= "
                  "1.2)\n",
                  vazio->second,
                  kHistorico,
                  cheio->second,
                  cheio->second / vazio->second);
    }
    // Runs after RunSpecifiedBenchmarks has returned, when the benchmarks' own connections are
    // closed and the drops can succeed.
    for (const char* banco : { "bench_backlog", "bench_vazio", "bench_historico" }) {
      removeBanco(banco);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "MovipagPista_bench: %s\n", e.what());
    codigo = 1;
  }
  // The logger is ended before the folder named in BRANTIX_ROOT is deleted. These steps follow the
  // catch, so they also run after a failure.
  FinalizaLogRapido();
  g_cluster.reset();
  std::filesystem::remove_all(raiz);
  benchmark::Shutdown();
  return codigo;
}
