// The legacy migration as the configurator runs it, over a station database that went
// through none of it (tests/fixtures/legacy): afterwards the service reads the company
// and books a payment there, and a second run changes nothing.

#include "EstacaoServico.h"
#include "ServicoTestSupport.h"
#include "data/ucEmpresaDao.h"
#include "foundation/ucUtilsDB.h"
#include "platform/JsonPath.h"
#include "service/TransacaoStep.h"
#include "service/ucMovipagPistaBusiness.h"
#include "support/PgRows.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>

using testsupport::Rows;

namespace {

/// Everything a run could change: each table's rows (as one digest), each sequence's
/// position, the columns, the database's settings.
struct Estado
{
  // Keyed by the quoted schema.table name, so tables of the same name in two schemas stay apart.
  std::map<std::string, std::string> tabelas;
  // Holds last_value with is_called, since the number alone is ambiguous: (1, false) hands out 1
  // next, while (1, true) hands out 2 with a step of one.
  std::map<std::string, std::pair<long long, bool>> sequencias;
  std::string colunas;
  std::string configuracao;
  // The id of the transaction that wrote the company row's current version. An UPDATE that stores
  // the same values leaves the digest in tabelas alike but still changes this.
  std::string xminEmpresa;
};

// Takes the snapshot through the catalogs, so a table or sequence that a run adds or drops shows
// up as a different set of keys. It only reads: the sequences are selected from, not advanced, so
// two calls in a row compare equal.
Estado estado(plat::PgConnection& c)
{
  Estado e;
  for (const auto& t : testsupport::rows(
         c,
         "SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) FROM pg_class c JOIN "
         "pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind = 'r' AND n.nspname IN "
         "('public', 'movimento', 'legado')")) {
    // Sorting the rows by their own text keeps the digest independent of the order in which they
    // are stored. An empty table aggregates to NULL, which coalesce turns into the digest of an
    // empty string.
    e.tabelas[t[0]] = testsupport::scalar(
      c, "SELECT md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), '')) FROM " + t[0] + " t");
  }
  for (const auto& s :
       testsupport::rows(c, "SELECT schemaname || '.' || sequencename FROM pg_sequences")) {
    // Read from the sequence itself because the pg_sequences view has no is_called and shows NULL
    // as the last value until the first draw.
    const auto r = testsupport::rows(c, "SELECT last_value, is_called FROM " + s[0]);
    e.sequencias[s[0]] = { std::stoll(r[0][0]), r[0][1] == "t" };
  }
  // A column without a default needs the coalesce: one NULL would turn its whole concatenated text
  // into NULL, string_agg would skip it, and a change to that column would go unseen.
  e.colunas = testsupport::scalar(
    c,
    "SELECT md5(string_agg(c, ',' ORDER BY c)) FROM (SELECT table_schema || table_name || "
    "column_name || data_type || coalesce(column_default, '') || is_nullable AS c FROM "
    "information_schema.columns) t");
  e.configuracao = testsupport::scalar(
    c,
    "SELECT coalesce(array_to_string(setconfig, ','), '') FROM pg_db_role_setting WHERE "
    "setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())");
  e.xminEmpresa = testsupport::scalar(c, "SELECT xmin FROM empresa");
  return e;
}

class AcertaBancoLegado : public testing::Test
{
protected:
  // The order matters: the legacy dump must be loaded before the session under test connects and
  // the migration looks at the tables.
  void SetUp() override
  {
    servicotest::processoDeServicoNovo();
    db = std::make_unique<testsupport::PgTestDatabase>("acerta_legado");
    db->execFile(std::string(BRANTIX_TEST_FIXTURES_DIR) + "/legacy/estacao_legada.sql");
    conn = servicotest::conectar(*db, "ZelvaroMovipagIntegracao");
  }

  std::string sql(const std::string& consulta) { return testsupport::scalar(conn, consulta); }

  servicotest::Log log;
  std::unique_ptr<testsupport::PgTestDatabase> db;
  // Declared after db, so it is destroyed first and its session ends before the test database
  // object goes.
  plat::PgConnection conn;
};

TEST_F(AcertaBancoLegado, BringsTheLegacyBaseUpToDateForTheService)
{
  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn);

  EXPECT_TRUE(r.Completo()) << r.Resumo();
  EXPECT_EQ(r.servicos.fim, FimListaLegada::Completa);
  EXPECT_EQ(r.servicos.executadas, 297);
  EXPECT_EQ(r.pdv.fim, FimListaLegada::Completa);
  EXPECT_EQ(r.pdv.executadas, 1998);
  EXPECT_TRUE(r.erros.empty());
  // Failed entries do not stop a list from completing: the eleven refusals checked further down
  // are logged although Completo() holds. Each failure must have one log line, whichever list it
  // came from.
  EXPECT_EQ(log.comecandoCom("Script nao executado: ").size(),
            r.servicos.falhas.size() + r.pdv.falhas.size());
  // The company row keeps one counter per list, equal to the number of entries just run. The
  // second run below relies on them.
  EXPECT_EQ(sql("SELECT idscriptservicos || '/' || idscriptpdv FROM empresa"), "297/1998");
  EXPECT_EQ(sql("SELECT count(*) FROM sistema_script WHERE scr_bl_origem_pdv"), "242");
  // Compared as the whole joined list, so a second setting left on the database would fail here
  // too.
  EXPECT_EQ(sql("SELECT array_to_string(setconfig, ',') FROM pg_db_role_setting WHERE "
                "setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())"),
            "TimeZone=" + GetFusoHorarioGMT());
  EXPECT_TRUE(log.tem("UtilsDB.AcertaBanco - " + RemoveAcentos(r.Resumo())));

  // The columns the station's entities hold without a length or wider get those types,
  // and no type change that would narrow a column was sent: the old engine's, and
  // targets narrower than the columns the lists made before them.
  EXPECT_EQ(testsupport::rows(conn,
                              "SELECT attrelid::regclass || '.' || attname, "
                              "format_type(atttypid, atttypmod) FROM pg_attribute WHERE "
                              "(attrelid, attname) IN (('pedido'::regclass, 'turno'), "
                              "('funcionarios'::regclass, 'cartaoidentfid'), "
                              "('configpista'::regclass, 'valor_configuracao'), "
                              "('grupos'::regclass, 'grupo')) ORDER BY 1"),
            (Rows{ { "configpista.valor_configuracao", "text" },
                   { "funcionarios.cartaoidentfid", "character varying" },
                   { "grupos.grupo", "character varying(60)" },
                   { "pedido.turno", "character varying" } }));
  // A multiset, because the same statement may stand at more than one position and each refusal
  // has to be counted.
  std::multiset<std::string> recusadas;
  for (const auto& l : log.comecandoCom("Script nao executado: ")) {
    const auto fim = l.find(" ### VALIDACAO: Mudanca de tipo recusada: ");
    if (fim != std::string::npos) {
      // Cuts the statement out from between the prefix and the marker. The prefix has 22
      // characters, so with a statement of 5 the marker is found at 27 and substr(22, 5) gives the
      // statement alone.
      recusadas.insert(l.substr(std::string("Script nao executado: ").size(),
                                fim - std::string("Script nao executado: ").size()));
    }
  }
  std::multiset<std::string> esperadas;
  // Zero-based positions in the lists. An entry inserted ahead of one of them shifts it, and these
  // numbers must follow.
  for (const int i : { 248, 252 }) {
    esperadas.emplace(ListaScriptsServicos()[i]);
  }
  for (const int i : { 260, 324, 357, 372, 379, 387 }) {
    esperadas.emplace(ListaScriptsPdv()[i]);
  }
  for (const int i : { 191, 192, 240 }) {
    esperadas.emplace(ListaScriptsSistema()[i]);
  }
  EXPECT_EQ(recusadas, esperadas);

  // The service reads its company from the migrated table...
  TEmpresaDao empresas(conn, false);
  const auto empresa = empresas.Read(data::Variant());
  EXPECT_EQ(empresa->unn_ds_cnpj(), "47.382.516/0001-01");
  EXPECT_EQ(empresa->unn_ds_razao_social(), "AUTO POSTO SERRA AZUL LTDA");
  EXPECT_EQ(empresa->unn_ds_versao_pdv(), "");
  EXPECT_TRUE(log.comecandoCom("ERRO->").empty()) << log.texto();

  // ...and books a payment for a fuelling of the migrated pumps.
  TMovipagPistaDao::CriarEstrutura(conn);
  // Nozzle, amount and totalizer are the ones transacaoBico2 carries: 5000 cents at 456789.12.
  const std::string fuelling =
    std::to_string(servicotest::abastecimento(*db, "002", "50.00", "456789.120"));
  TMovipagPistaBusiness regras(conn);
  // Stores the transaction first; the step below then picks it up from the table and marks it
  // processed.
  regras.IncluirMovipagPista(plat::parseJson(servicoteste::transacaoBico2("legado-1")));
  TransacaoStep passo(conn, *empresa, TransacaoStepAmbiente{});
  passo.ProcessarTransacoes();
  // One sale with two payment methods gives two rows on the same fuelling, 30.00 in cash and 20.00
  // by Pix, which add up to its 50.00.
  EXPECT_EQ(
    testsupport::rows(conn,
                      "SELECT abp_cd_abastecimento, abp_vl_pagamento, abp_cd_integracao FROM "
                      "abastecimento_pre_pago ORDER BY abp_cd_abastecimento_pre_pago"),
    (Rows{ { fuelling, "30.00", "27" }, { fuelling, "20.00", "27" } }));
  EXPECT_EQ(sql("SELECT mvx_bl_processada FROM movipag_pista"), "t");

  // A second run: no entry, no counter written, nothing changed but the one value each
  // sequence check draws.
  const Estado antes = estado(conn);
  // The first run's log has to go, or its refused entries would be found by the check below that
  // no line starts with "Script".
  std::filesystem::remove_all(log.raiz().file("LOG"));
  const ResultadoAcertaBanco segunda = UtilsDB::AcertaBanco(conn);
  const Estado depois = estado(conn);
  EXPECT_EQ(segunda.servicos.fim, FimListaLegada::Assumida);
  EXPECT_EQ(segunda.pdv.fim, FimListaLegada::Assumida);
  EXPECT_EQ(segunda.servicos.executadas + segunda.pdv.executadas, 0);
  EXPECT_TRUE(segunda.Completo()) << segunda.Resumo();
  EXPECT_TRUE(log.comecandoCom("Script").empty()) << log.texto();
  EXPECT_EQ(depois.tabelas, antes.tabelas);
  EXPECT_EQ(depois.colunas, antes.colunas);
  EXPECT_EQ(depois.configuracao, antes.configuracao);
  EXPECT_EQ(depois.xminEmpresa, antes.xminEmpresa) << "the company row was not written";
  // The sequences from which the migration draws a value on every run. Any other must keep its
  // position exactly.
  const std::set<std::string> verificadas = {
    "public.descontinuidade_encerrante_id_descontinuidade_seq",
    "public.pedido_codi_seq",
    "public.venda_motorista_vmo_cd_venda_motorista_seq",
    "public.sat_equipamento_sae_cd_sat_equipamento_seq"
  };
  // With equal sizes and every earlier name found below, no sequence can have been added or
  // dropped.
  ASSERT_EQ(depois.sequencias.size(), antes.sequencias.size());
  for (const auto& [nome, valor] : antes.sequencias) {
    auto esperado = valor;
    if (verificadas.count(nome)) {
      // One draw moves (41, true) to (42, true), but (1, false) only to (1, true), because the
      // first draw hands out the stored value itself.
      esperado = valor.second ? std::pair{ valor.first + 1, true } : std::pair{ valor.first, true };
    }
    EXPECT_EQ(depois.sequencias.at(nome), esperado) << nome;
  }
}

} // namespace
