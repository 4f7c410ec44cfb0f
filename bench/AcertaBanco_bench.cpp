// UtilsDB::AcertaBanco, the schema update the configurator runs when its window opens, on a
// real PostgreSQL, measured side by side with its floor in the same run: a bare libpq loop
// that sends the same statements with the same round trips and keeps nothing but the
// values it needs.
//
//  - EmDia: an up-to-date station (the station template with its counters at 297 and 1998,
//    the script registry complete and the tables the sequence checks read). No list entry
//    is sent: the counters, the take-over count, the registry and the four sequence checks
//    are read. Goal: within 2x of the floor's time.
//  - Legado: the first run over the legacy base of tests/fixtures/legacy: every entry of
//    the services list (297) and of the PDV list (1998) with the counter written after
//    each, the time zone, the versioned runner's 242 scripts with their registry and
//    history rows, the sequence checks. Each iteration starts from a fresh copy of the
//    base, made outside the timing. Goal: within 2x.
//
// The database: see testsupport::BenchCluster (BRANTIX_BENCH_PGPORT, or a throwaway
// cluster). The program makes its own databases bench_acerta_* and drops them again.
//
//   build/dev/bench/AcertaBanco_bench
//
// At the end the ratios are printed.

#include "foundation/ListaScriptsPdv.h"
#include "foundation/ListaScriptsServicos.h"
#include "foundation/ListaScriptsSistema.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucSistemaScriptBusiness.h"
#include "foundation/ucUtilsDB.h"
#include "platform/PgConnection.h"
#include "support/BenchCluster.h"
#include "support/PgTestDatabase.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::unique_ptr<testsupport::BenchCluster> g_cluster;
std::unique_ptr<testsupport::PgTestDatabase> g_emDia;
std::unique_ptr<testsupport::PgTestDatabase> g_modeloLegado;

const char* const kLegado = "bench_acerta_legado";

void removeBanco(const std::string& nome)
{
  plat::PgConnection admin = g_emDia->connect("AcertaBanco_bench");
  admin.execCommand("DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)");
}

/// A fresh copy of the legacy base under `kLegado`.
void copiaLegado()
{
  removeBanco(kLegado);
  plat::PgConnection admin = g_emDia->connect("AcertaBanco_bench");
  admin.execCommand(std::string("CREATE DATABASE ") + kLegado + " TEMPLATE " +
                    admin.quoteIdentifier(g_modeloLegado->name()));
}

plat::PgConnection conectarLegado()
{
  plat::PgConnectOptions o;
  o.host = "127.0.0.1";
  o.port = std::to_string(g_cluster->port());
  o.dbname = kLegado;
  o.applicationName = "AcertaBanco_bench";
  return plat::PgConnection::connect(o);
}

void preparaBancos()
{
  // Up to date: the station template (whose catalogue may hold the sales already), the
  // tables the sequence checks read, the registry made once by the versioned runner over
  // the current list.
  g_emDia = std::make_unique<testsupport::PgTestDatabase>("bench_acerta_emdia");
  g_emDia->exec(
    "CREATE TABLE IF NOT EXISTS pedido (codi varchar(8) PRIMARY KEY); "
    "CREATE SEQUENCE IF NOT EXISTS pedido_codi_seq; "
    "INSERT INTO pedido SELECT lpad(g::text, 8, '0') FROM generate_series(1, 1000) g; "
    "SELECT setval('pedido_codi_seq', 5000); "
    "CREATE TABLE venda_motorista (vmo_cd_venda_motorista serial PRIMARY KEY); "
    "CREATE TABLE sat_equipamento (sae_cd_sat_equipamento serial PRIMARY KEY); "
    "CREATE TABLE descontinuidade_encerrante (id_descontinuidade serial PRIMARY KEY); "
    "CREATE SCHEMA movimento; CREATE TABLE movimento.prevenda (pve_cd_venda integer PRIMARY "
    "KEY, pve_dt_venda date, pve_fl_situacao char(1)); CREATE TABLE movimento.prevenda_item "
    "(pvi_cd_venda integer, pvi_fl_situacao char(1))");
  {
    plat::PgConnection c = g_emDia->connect("AcertaBanco_bench");
    TSistemaScriptBusiness::AtualizaEstruturaBanco(c);
  }
  // The legacy base, copied for each iteration.
  g_modeloLegado = std::make_unique<testsupport::PgTestDatabase>("bench_acerta_legado_modelo");
  g_modeloLegado->execFile(BRANTIX_LEGACY_FIXTURE);
}

// --- The floor: a bare libpq session -----------------------------------------------

class Piso
{
public:
  explicit Piso(const std::string& banco)
  {
    const std::string porta = std::to_string(g_cluster->port());
    const char* keys[] = {
      "host", "port", "dbname", "user", "options", "client_encoding", nullptr
    };
    const char* values[] = { "127.0.0.1",
                             porta.c_str(),
                             banco.c_str(),
                             "postgres",
                             "-c DateStyle=ISO,DMY -c standard_conforming_strings=on",
                             "UTF8",
                             nullptr };
    m_conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
      throw std::runtime_error(PQerrorMessage(m_conn));
    }
    // As the program's sessions: the server's notices are not printed.
    PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
  }
  ~Piso() { PQfinish(m_conn); }
  Piso(const Piso&) = delete;
  Piso& operator=(const Piso&) = delete;

  /// Runs a text; the first value of its first row ("" for none or a failure).
  std::string exec(const std::string& sql)
  {
    PGresult* r = PQexec(m_conn, sql.c_str());
    std::string v;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0) {
      v = PQgetvalue(r, 0, 0);
    }
    PQclear(r);
    return v;
  }

  void execParams(const char* sql, const std::vector<std::string>& valores)
  {
    std::vector<const char*> p;
    for (const auto& v : valores) {
      p.push_back(v.c_str());
    }
    PQclear(PQexecParams(
      m_conn, sql, static_cast<int>(p.size()), nullptr, p.data(), nullptr, nullptr, 0));
  }

  bool colunaExiste(const std::string& tabela, const std::string& coluna)
  {
    const std::string sql =
      "SELECT count(*) FROM information_schema.columns WHERE lower(table_name) = '" + tabela +
      "' and lower(column_name) = '" + coluna + "'";
    return exec(sql) != "0";
  }

  bool tabelaExiste(const std::string& tabela)
  {
    return !exec("SELECT table_name FROM information_schema.tables WHERE table_name = '" + tabela +
                 "'")
              .empty();
  }

  void realinha(const std::string& verifica, const std::string& ajusta)
  {
    if (exec(verifica) == "t") {
      exec(ajusta);
    }
  }

private:
  PGconn* m_conn = nullptr;
};

const char* const kRealinhamentos[][2] = {
  { "SELECT MAX(cast(CODI as integer)) > nextval('pedido_codi_seq') FROM PEDIDO",
    "SELECT setval('public.pedido_codi_seq', (SELECT MAX(cast(CODI as integer)) FROM "
    "PEDIDO),true)" },
  { "SELECT MAX(vmo_cd_venda_motorista) > nextval('venda_motorista_vmo_cd_venda_motorista_seq') "
    "FROM venda_motorista",
    "SELECT setval('public.venda_motorista_vmo_cd_venda_motorista_seq', (SELECT "
    "MAX(vmo_cd_venda_motorista) FROM venda_motorista),true)" },
  { "SELECT MAX(sae_cd_sat_equipamento) > nextval('sat_equipamento_sae_cd_sat_equipamento_seq') "
    "FROM sat_equipamento",
    "SELECT setval('public.sat_equipamento_sae_cd_sat_equipamento_seq', (SELECT "
    "MAX(sae_cd_sat_equipamento) FROM sat_equipamento),true)" },
};

/// One legacy list as AcertaBanco applies it from `contador`.
void pisoLista(Piso& p,
               const std::vector<std::string>& lista,
               int contador,
               const std::string& grava)
{
  for (std::size_t i = static_cast<std::size_t>(contador); i < lista.size(); ++i) {
    if (!ScriptVazio(lista[i])) {
      p.exec(lista[i]);
    }
    p.exec(grava + std::to_string(i + 1));
  }
  if (static_cast<std::size_t>(contador) != lista.size()) {
    p.exec(grava + std::to_string(lista.size()));
  }
}

void piso(Piso& p, const std::string& banco)
{
  // Services: counter, origin column, take-over count, entries, time zone, discontinuity.
  const int servicos =
    std::atoi(p.exec("select coalesce(IDSCRIPTSERVICOS,0) from empresa ").c_str());
  p.colunaExiste("sistema_script", "scr_bl_origem_pdv");
  const bool assumido = std::atoi(p.exec("select count(*) from sistema_script where "
                                         "scr_bl_origem_pdv ")
                                    .c_str()) != 0;
  if (!assumido) {
    pisoLista(p,
              { ListaScriptsServicos().begin(), ListaScriptsServicos().end() },
              servicos,
              "UPDATE EMPRESA SET IDSCRIPTSERVICOS =");
    p.exec("ALTER DATABASE \"" + banco + "\" SET TIMEZONE TO  '" + GetFusoHorarioGMT() + "'");
  }
  p.realinha("select max(id_descontinuidade) > "
             "nextval('public.descontinuidade_encerrante_id_descontinuidade_seq') FROM "
             "descontinuidade_encerrante",
             "SELECT setval('public.descontinuidade_encerrante_id_descontinuidade_seq', (select "
             "max(id_descontinuidade) from descontinuidade_encerrante),true)");

  // PDV: counter, origin column, take-over count, entries.
  const int pdv =
    std::abs(std::atoi(p.exec("select coalesce(IDSCRIPTPDV,0) from empresa ").c_str()));
  p.colunaExiste("sistema_script", "scr_bl_origem_pdv");
  p.exec("select count(*) from sistema_script where scr_bl_origem_pdv ");
  if (!assumido) {
    std::vector<std::string> lista(ListaScriptsPdv().begin(), ListaScriptsPdv().end());
    lista.insert(lista.end(), ListaScriptsSistema().begin(), ListaScriptsSistema().end());
    pisoLista(p, lista, pdv, "UPDATE EMPRESA SET IDSCRIPTPDV = ");
  }

  // The versioned runner: its registry, the next id, each script with its two rows.
  if (!p.tabelaExiste("sistema_script")) {
    p.exec("CREATE TABLE public.sistema_script (scr_cd_registro SERIAL PRIMARY KEY, scr_cd_id "
           "INTEGER NOT NULL, scr_ts_cadastro TIMESTAMP DEFAULT now(), scr_ts_execucao TIMESTAMP, "
           "scr_ts_falha TIMESTAMP, scr_ds_app VARCHAR(50), scr_ds_versao VARCHAR(50), "
           "scr_ds_script TEXT, scr_ds_falha TEXT, scr_ds_md5 VARCHAR(50), scr_cd_execucoes "
           "INTEGER, scr_ts_atualizacao TIMESTAMP)");
  }
  if (!p.tabelaExiste("sistema_script_historico")) {
    p.exec("CREATE TABLE public.sistema_script_historico (sch_cd_registro SERIAL PRIMARY KEY, "
           "sch_cd_id INTEGER NOT NULL, sch_ts_cadastro TIMESTAMP DEFAULT now(), sch_ds_app "
           "VARCHAR(50), sch_ds_versao VARCHAR(50), sch_ds_script TEXT, sch_ds_falha TEXT)");
  }
  if (!p.colunaExiste("sistema_script", "scr_bl_origem_pdv")) {
    p.exec("ALTER TABLE public.sistema_script ADD scr_bl_origem_pdv boolean");
    p.exec("update public.sistema_script set scr_bl_origem_pdv = true where not(scr_ds_app ilike "
           "'%ZelvaroPay%') ");
  }
  const std::string ultimo =
    p.exec("select scr_cd_id, scr_ds_script from sistema_script order by scr_cd_id desc");
  const auto sistema = ListaScriptsSistema();
  for (std::size_t id = ultimo.empty() ? 0 : std::stoul(ultimo) + 1; id < sistema.size(); ++id) {
    p.exec(std::string(sistema[id]));
    const std::string n = std::to_string(id);
    p.execParams("insert into sistema_script (scr_cd_id, scr_ds_script, scr_ds_app, "
                 "scr_ds_versao, scr_bl_origem_pdv, scr_cd_execucoes, scr_ts_execucao) values "
                 "($1, $2, $3, $4, true, 1, now())",
                 { n, std::string(sistema[id]), "ZelvaroMovipagIntegracao", "26.04.5.1" });
    p.execParams("insert into sistema_script_historico (sch_cd_id, sch_ds_script, sch_ds_falha, "
                 "sch_ds_app, sch_ds_versao) values ($1, $2, $3, $4, $5)",
                 { n, std::string(sistema[id]), "", "ZelvaroMovipagIntegracao", "26.04.5.1" });
  }

  // The sequence checks and the pre-sale days.
  for (const auto& [verifica, ajusta] : kRealinhamentos) {
    p.realinha(verifica, ajusta);
  }
  p.exec("SELECT unn_cd_pre_venda_dias_aberta FROM public.empresa");
}

// --- The measurements --------------------------------------------------------------

void BM_EmDia_AcertaBanco(benchmark::State& state)
{
  plat::PgConnection c = g_emDia->connect("AcertaBanco_bench");
  for (auto _ : state) {
    const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(c);
    if (r.servicos.executadas + r.pdv.executadas != 0 || !r.Completo()) {
      state.SkipWithError(("not up to date: " + r.Resumo()).c_str());
      break;
    }
  }
}
BENCHMARK(BM_EmDia_AcertaBanco)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EmDia_Piso(benchmark::State& state)
{
  Piso p(g_emDia->name());
  for (auto _ : state) {
    piso(p, g_emDia->name());
  }
}
BENCHMARK(BM_EmDia_Piso)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Legado_AcertaBanco(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    copiaLegado();
    {
      plat::PgConnection c = conectarLegado();
      state.ResumeTiming();
      const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(c);
      state.PauseTiming();
      if (r.servicos.executadas != 297 || r.pdv.executadas != 1998 || !r.Completo()) {
        state.SkipWithError(("incomplete: " + r.Resumo()).c_str());
      }
    }
    removeBanco(kLegado);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Legado_AcertaBanco)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Legado_Piso(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    copiaLegado();
    {
      Piso p(kLegado);
      state.ResumeTiming();
      piso(p, kLegado);
      state.PauseTiming();
    }
    removeBanco(kLegado);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Legado_Piso)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Keeps each benchmark's mean time per run, for the ratios.
class Reporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const auto& run : runs) {
      tempos[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> tempos;
};

void razao(const Reporter& r,
           const std::string& nome,
           const char* o,
           const char* p,
           const char* meta)
{
  const auto a = std::find_if(
    r.tempos.begin(), r.tempos.end(), [&](const auto& t) { return t.first.rfind(o, 0) == 0; });
  const auto b = std::find_if(
    r.tempos.begin(), r.tempos.end(), [&](const auto& t) { return t.first.rfind(p, 0) == 0; });
  if (a != r.tempos.end() && b != r.tempos.end()) {
    std::printf("%s: AcertaBanco %.2f ms, bare libpq %.2f ms, ratio %.2f (goal <= %s)\n",
                nome.c_str(),
                a->second,
                b->second,
                a->second / b->second,
                meta);
  }
}

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);

  char raiz[] = "/tmp/brantix-bench-root.XXXXXX";
  if (!::mkdtemp(raiz)) {
    return 1;
  }
  ::setenv("BRANTIX_ROOT", raiz, 1);
  // As the configurator runs it: the queued logger.
  LogRapidoAtivo = true;
  IniciaLogRapido();

  int codigo = 0;
  try {
    g_cluster = std::make_unique<testsupport::BenchCluster>();
    std::printf("PostgreSQL on 127.0.0.1:%d; preparing the databases...\n", g_cluster->port());
    std::fflush(stdout);
    preparaBancos();

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    razao(reporter, "up-to-date station", "BM_EmDia_AcertaBanco", "BM_EmDia_Piso", "2");
    razao(
      reporter, "first run over the legacy base", "BM_Legado_AcertaBanco", "BM_Legado_Piso", "2");
    removeBanco(kLegado);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "AcertaBanco_bench: %s\n", e.what());
    codigo = 1;
  }
  FinalizaLogRapido();
  g_emDia.reset();
  g_modeloLegado.reset();
  g_cluster.reset();
  std::filesystem::remove_all(raiz);
  benchmark::Shutdown();
  return codigo;
}
