// The legacy lists against a real station database: the legacy base of
// tests/fixtures/legacy goes through the services list, the PDV list and the current
// script list in order, each entry on its own as AcertaBanco runs them. One run is shared
// by the suite.

#include "ListasScriptsLegados.h"
#include "foundation/ListaScriptsPdv.h"
#include "foundation/ListaScriptsServicos.h"
#include "foundation/ListaScriptsSistema.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucSistemaScriptBusiness.h"
#include "foundation/ucUtilsDB.h"
#include "platform/CommandLine.h"
#include "platform/EDatabaseError.h"
#include "platform/PgConnection.h"
#include "support/LogMessages.h"
#include "support/PgRows.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

using testsupport::Rows;

namespace {

/// A pre-existing table as it stood before the run: its columns and types, and its rows
/// by key with every value as text.
struct TabelaAntes
{
  // In the table's own column order. The first entry doubles as the row key when kChaves does not
  // name the table, so a table without columns cannot be recorded.
  std::vector<std::pair<std::string, std::string>> colunas; // name, type
  // Columns whose values, joined in this order, identify a row. They are read again under the same
  // names after the run, so a key column must not be one that gets renamed.
  std::vector<std::string> chave;
  // The key is the text of the key columns joined by "|", a null counting as empty: chave X
  // without pdv gives "X|". Two rows with the same key would fall together here, the later one
  // overwriting the earlier, so the key has to tell them apart.
  std::map<std::string, std::map<std::string, std::string>> linhas; // key -> column -> value
};

/// The columns that tell the rows of a base table apart (the first one otherwise).
const std::map<std::string, std::vector<std::string>> kChaves = {
  { "configpista", { "chave", "pdv" } },    { "clientes_prazo", { "codcli", "codpra" } },
  { "itemped", { "pedido", "item" } },      { "fechacaixa", { "dtem", "pdv" } },
  { "operacoes", { "turno", "operacao" } },
};

/// Where a table or column went when a drop kept its data.
struct Destino
{
  // A bare name is found through the search path, as for nfce, which stays in its place and has
  // just a column renamed.
  std::string tabela;                        // schema-qualified
  // Holds nothing but the renamed columns; a name that is missing here is taken as unchanged.
  std::map<std::string, std::string> coluna; // old name -> new name
};

/// The text of a value for comparison: numbers without trailing zeros, so that a wider
/// scale compares equal.
std::string valorSql(const std::string& coluna, const std::string& tipo)
{
  // Quoted, so the name must be spelled exactly as the catalogue holds it.
  const std::string c = "\"" + coluna + "\"";
  // The prefix test takes both plain numeric and numeric(p,s). A 5.890 kept with three decimals
  // and a 5.8900 kept with four both become 5.89, while other types are compared by their plain
  // text.
  return tipo.rfind("numeric", 0) == 0 ? "trim_scale(" + c + ")::text" : c + "::text";
}

/// True when a column's type after the run holds whatever it held before: told apart
/// here on its own, as a reader of the catalogue would, not by the lists' guard.
bool naoEstreita(const std::string& antes, const std::string& depois)
{
  // Both patterns read the spelling of format_type, where group 1 is the type name and group 2 the
  // length; a type without a length does not match.
  static const std::regex comprimento(R"(^(character varying|character)\((\d+)\)$)");
  static const std::regex numerico(R"(^numeric\((\d+),(\d+)\)$)");
  // text takes a value of whatever length, so it is accepted from every earlier type.
  if (antes == depois || depois == "text") {
    return true;
  }
  std::smatch a, d;
  // A length may grow, and fixed length may become varying: character(5) to character varying(8)
  // passes. A change to character(n) from anything else does not, even a longer one, because that
  // type pads its values with blanks.
  if (std::regex_match(antes, a, comprimento)) {
    if (depois == "character varying") {
      return true;
    }
    return std::regex_match(depois, d, comprimento) && d[1] == "character varying" &&
           std::stoi(d[2]) >= std::stoi(a[2]);
  }
  // Both sides of the decimal point must keep their room. From numeric(10,2), numeric(11,3) passes
  // with 3 decimals and 8 whole digits; numeric(10,3) fails, because 10 - 3 leaves 7 whole digits
  // where there were 8.
  if (std::regex_match(antes, a, numerico)) {
    return std::regex_match(depois, d, numerico) && std::stoi(d[2]) >= std::stoi(a[2]) &&
           std::stoi(d[1]) - std::stoi(d[2]) >= std::stoi(a[1]) - std::stoi(a[2]);
  }
  // The last two widenings accepted. A pair named nowhere in this function counts as narrowing, so
  // a new kind of widening in the lists has to be added here before the tests accept it.
  return (antes == "integer" && depois == "bigint") ||
         (antes == "date" && depois == "timestamp without time zone");
}

// Runs the lists once and lets the tests look at the result. SetUpTestSuite loads the legacy base,
// records its tables in s_antes and then runs the entries, collecting the failures by position in
// s_falhasServicos and s_falhasPdv. The tests send nothing but queries, so they can run in
// whatever order; one that wrote to the database would disturb the others.
class ListasLegadasBanco : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // An exception is kept as text instead of leaving the function, so that SetUp can report the
    // cause in every test of the suite.
    try {
      s_db = std::make_unique<testsupport::PgTestDatabase>("legado");
      s_db->execFile(std::string(BRANTIX_TEST_FIXTURES_DIR) + "/legacy/estacao_legada.sql");
      s_conn = std::make_unique<plat::PgConnection>(s_db->connect("ListasLegadas_test"));
      // The snapshot has to come before the run: afterwards the old types and values can no longer
      // be read from the tables.
      fotografa();
      roda();
    } catch (const std::exception& e) {
      s_erro = e.what();
    }
  }

  static void TearDownTestSuite()
  {
    // The connection is given up before the database object it was opened from.
    s_conn.reset();
    s_db.reset();
  }

  // A fatal failure in SetUp makes GoogleTest skip the test body. That matters because s_conn may
  // still be null when the setup broke off early.
  void SetUp() override { ASSERT_EQ(s_erro, "") << "the lists could not be run"; }

  // These helpers dereference s_conn, so they can be used once the connection is open, which
  // fotografa and roda already rely on.
  static plat::PgConnection& conn() { return *s_conn; }
  static Rows rows(const std::string& sql) { return testsupport::rows(*s_conn, sql); }
  static std::string scalar(const std::string& sql) { return testsupport::scalar(*s_conn, sql); }

  /// Columns and types of a table ("schema.table" or a public table).
  static std::vector<std::pair<std::string, std::string>> colunasDe(const std::string& tabela)
  {
    std::vector<std::pair<std::string, std::string>> out;
    // format_type with atttypmod yields the full type, such as numeric(10,3), which naoEstreita
    // needs. attnum > 0 leaves out the system columns, and attisdropped the entries PostgreSQL
    // keeps for dropped ones. The cast to regclass raises an error when the table does not exist.
    for (const auto& r :
         rows("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute "
              "WHERE attrelid = '" +
              tabela + "'::regclass AND attnum > 0 AND NOT attisdropped ORDER BY attnum")) {
      out.emplace_back(r[0], r[1]);
    }
    return out;
  }

  // Records the ordinary tables of schema public, so views and other schemas are left out. The
  // catalogue is asked instead of a fixed list, so a table added to the fixture is covered without
  // a change here, provided its first column identifies its rows or kChaves names its key.
  static void fotografa()
  {
    for (const auto& r : rows("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                              "c.relnamespace WHERE n.nspname = 'public' AND c.relkind = 'r'")) {
      TabelaAntes t;
      t.colunas = colunasDe(r[0]);
      t.chave =
        kChaves.count(r[0]) ? kChaves.at(r[0]) : std::vector<std::string>{ t.colunas[0].first };
      // leLinhas returns an object with just the rows filled, hence the two assignments after it.
      // No renames are passed because nothing has been changed yet.
      s_antes[r[0]] = leLinhas(r[0], t.colunas, t.chave, {});
      s_antes[r[0]].colunas = t.colunas;
      s_antes[r[0]].chave = t.chave;
    }
  }

  // Reads a whole table with one SELECT: the key expression first, then a value for each entry of
  // `colunas`. A renamed column is read under its new name but stored under its old one, so that
  // the result can be compared with the snapshot name by name. The types passed must be those the
  // columns have at the time of the call.
  static TabelaAntes leLinhas(const std::string& tabela,
                              const std::vector<std::pair<std::string, std::string>>& colunas,
                              const std::vector<std::string>& chave,
                              const std::map<std::string, std::string>& renomeadas)
  {
    TabelaAntes t;
    std::string chaveSql;
    for (const auto& k : chave) {
      // The separator keeps the pair "a", "bc" apart from "ab", "c". Without coalesce a single
      // null column would make the whole key null, since || with a null gives null.
      chaveSql += (chaveSql.empty() ? "" : " || '|' || ") + ("coalesce(\"" + k + "\"::text, '')");
    }
    std::string select = "SELECT " + chaveSql;
    for (const auto& [nome, tipo] : colunas) {
      const std::string atual = renomeadas.count(nome) ? renomeadas.at(nome) : nome;
      // The marker keeps a null apart from an empty text, so a change from one to the other shows
      // up as a difference.
      select += ", coalesce(" + valorSql(atual, tipo) + ", '<null>')";
    }
    for (const auto& r : rows(select + " FROM " + tabela)) {
      auto& linha = t.linhas[r[0]];
      for (std::size_t i = 0; i < colunas.size(); ++i) {
        // Shifted by one because r[0] holds the key.
        linha[colunas[i].first] = r[i + 1];
      }
    }
    return t;
  }

  /// Rows that the data changes must carry over, put in just before them; the columns
  /// they fill exist only by then.
  static std::map<std::size_t, std::string> antesDasMudancas(const std::vector<std::string>& pdv)
  {
    // Finds an entry by how it begins, so that the seed rows follow it when entries are added
    // before it. The first match wins. When nothing matches, the exception ends up in s_erro and
    // fails the suite instead of leaving the rows out.
    const auto posicao = [&](const std::string& inicio) {
      for (std::size_t i = 0; i < pdv.size(); ++i) {
        if (pdv[i].rfind(inicio, 0) == 0) {
          return i;
        }
      }
      throw std::runtime_error("no entry starts with " + inicio);
    };
    // Keyed by position in the joined PDV and current list. Statements for the same position are
    // appended one after the other, each closed with a semicolon, and go out together.
    std::map<std::size_t, std::string> antes;
    const auto junta = [&](std::size_t p, const std::string& sql) { antes[p] += sql + "; "; };
    // Two orders without a seller, one for each way of finding it. Order 00000017 has till 77,
    // whose fechacaixa row carries matricula 00002, and ends with that seller; 00000018 has no
    // till but integracaoweb 'S' and ends with 00001.
    junta(
      posicao("UPDATE pedido SET vendedor"),
      "INSERT INTO fechacaixa (dtem, pdv, turno, fechado, matricula, cai_cd_caixa) VALUES "
      "('2024-03-02', '001', '1', 'N', '00002', 77); "
      "INSERT INTO pedido (codi, dtem, pdv, turno, vendedor, idecf, ven_cd_caixa, integracaoweb) "
      "VALUES ('00000017', '2024-03-02', '001', '1', NULL, 1, 77, 'N'), "
      "('00000018', '2024-03-02', '001', '1', NULL, 1, NULL, 'S')");
    // Row 1 alone gets the flag, so that DataChangesReachTheirRows can see ppe_cd_tipo_intervalo
    // become 1 there and stay null in row 2.
    junta(posicao("UPDATE descontos SET ppe_cd_tipo_intervalo"),
          "UPDATE descontos SET ppe_fl_usa_intervalo = 'S' WHERE controle = 1");
    // A voucher with a null type, which must come out as 'P' like the others.
    junta(posicao("UPDATE CREDITOSCLIENTE SET VAL_FL_TIPO"),
          "INSERT INTO creditoscliente (numero_vale, valor, val_fl_tipo) VALUES (8, 1.000, NULL)");
    // This position is a plain number, not looked up by text, so it must be moved along when
    // entries are added or removed before it. The two validity dates are one day apart on purpose:
    // the test expects the session data of till 001, dated 15 August, to be cleared and those of
    // 002, dated 16 August, to stay.
    junta(1474,
          "UPDATE pdv SET pdv_ds_session_code = 'sessao', pdv_ds_client_id = 'id', "
          "pdv_ds_client_secret = 'segredo', pdv_ts_token_ipp = '2023-08-01 10:00', "
          "pdv_dt_validade_session_code = CASE codpdv WHEN '001' THEN DATE '2023-08-15' "
          "ELSE DATE '2023-08-16' END");
    std::string atalhos = "INSERT INTO atalhos_pdv (atl_cd_atalho, atl_ds_classe, atl_ds_objeto, "
                          "atl_ds_atalho_padrao) VALUES ";
    const char* linhas[][3] = {
      { "dmVenda.actlstVenda", "actAtivaDesativaNfe", "F2" },
      { "dmVenda.actlstVenda", "actFuncoes_AlterarPDV", "F3" },
      { "dmVenda.actlstVenda", "actOutros_RecargaCelular", "F4" },
      { "form_input_pagamento.actTemplate", "actTemplateCancela", "Esc" },
      { "form_input_pagamento.actTemplate", "actTemplateConfirma", "Enter" },
      { "dmFuncoesPdv.actlstFuncoesPDV", "actFuncaoOutros_AlterarPDV", "F5" },
      { "dmVenda.actlstVenda", "actMenuPAF", "Ctrl+F" },
      { "dmVenda.actlstVenda", "actLancamento_SaqueTEF", "Ctrl+X" }, // another shortcut: stays
      { "dmVenda.actlstVenda", "actFechaVenda", "F10" },             // no target: stays
    };
    // Numbers the rows from 1 and puts a comma before each one but the first: (1, ..., 'F2'), (2,
    // ..., 'F3') and so on, nine rows in a single INSERT.
    for (std::size_t i = 0; i < std::size(linhas); ++i) {
      atalhos += std::string(i ? ", " : "") + "(" + std::to_string(i + 1) + ", '" + linhas[i][0] +
                 "', '" + linhas[i][1] + "', '" + linhas[i][2] + "')";
    }
    // Goes in before the first deletion on this table, so that all the changes to shortcuts from
    // there on meet these rows. Two of the nine are expected to be left at the end.
    junta(posicao("DELETE FROM atalhos_pdv"), atalhos);
    return antes;
  }

  /// An entry as AcertaBanco runs it; the failure's SQLSTATE ("-" for no statement,
  /// "type" for a type change refused).
  static std::optional<std::string> executa(const std::string& entrada)
  {
    // The checks come before the entry is sent, so a text without a statement or a refused type
    // change never reaches the server. An empty optional means that the entry succeeded.
    if (ScriptVazio(entrada)) {
      return "-";
    }
    if (!RecusaMudancaTipo(*s_conn, entrada).empty()) {
      return "type";
    }
    try {
      s_conn->execCommand(entrada);
      return std::nullopt;
    } catch (const plat::EDatabaseError& e) {
      // A lost connection is no result of the entry. Rethrown, it ends the run and lands in
      // s_erro; recorded, it would turn every later entry into a false failure.
      if (e.isConnectionFailure()) {
        throw;
      }
      return e.sqlState();
    }
  }

  // Runs the services list first, then the PDV list and the current list joined into one. Failures
  // are stored under the entry's index and successes leave no trace, so a position that is absent
  // from the maps means success.
  static void roda()
  {
    const auto servicos = ListaScriptsServicos();
    for (std::size_t i = 0; i < servicos.size(); ++i) {
      if (const auto f = executa(std::string(servicos[i]))) {
        s_falhasServicos[i] = *f;
      }
    }
    // Begin and end come from separate calls, so both calls must return views of the same entries.
    std::vector<std::string> pdv(ListaScriptsPdv().begin(), ListaScriptsPdv().end());
    // Entry k of the current list gets position kQuantidadeScriptsPdv + k, which the first test
    // relies on to split the failures again.
    pdv.insert(pdv.end(), ListaScriptsSistema().begin(), ListaScriptsSistema().end());
    const auto antes = antesDasMudancas(pdv);
    for (std::size_t i = 0; i < pdv.size(); ++i) {
      if (const auto it = antes.find(i); it != antes.end()) {
        // Seed rows go round executa: an exception from them stops the run and is not booked as
        // the failure of an entry.
        s_conn->exec(it->second);
      }
      if (const auto f = executa(pdv[i])) {
        s_falhasPdv[i] = *f;
      }
    }
  }

  static inline std::unique_ptr<testsupport::PgTestDatabase> s_db;
  static inline std::unique_ptr<plat::PgConnection> s_conn;
  // Empty as long as the setup succeeded; SetUp tests for exactly that.
  static inline std::string s_erro;
  // By the name the table had before the run, even if its rows were moved elsewhere since.
  static inline std::map<std::string, TabelaAntes> s_antes;
  static inline std::map<std::size_t, std::string> s_falhasServicos;
  // Holds the failures of the PDV list and of the current list, at positions of the joined list.
  static inline std::map<std::size_t, std::string> s_falhasPdv;
};

// The failures a list source declares, in the same form as those roda collects. Entries declared
// to succeed are left out, so the two maps can be compared directly.
std::map<std::size_t, std::string> declaradas(const std::string& arquivo)
{
  std::map<std::size_t, std::string> out;
  for (const auto& l : legado::linhasDoFonte(arquivo)) {
    if (!l.sqlstate.empty()) {
      out[static_cast<std::size_t>(l.posicao)] = l.sqlstate;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------

TEST_F(ListasLegadasBanco, TheListsFailExactlyWhereTheirSourcesSaySo)
{
  // Comparing whole maps works in both directions: a failure that is not declared, a declared one
  // that did not happen and a different SQLSTATE all fail the test.
  EXPECT_EQ(s_falhasServicos, declaradas("ListaScriptsServicos.cpp"));
  std::map<std::size_t, std::string> pdv;
  std::map<std::size_t, std::string> sistema;
  for (const auto& [posicao, sqlstate] : s_falhasPdv) {
    (posicao < kQuantidadeScriptsPdv ? pdv : sistema)[posicao] = sqlstate;
  }
  EXPECT_EQ(pdv, declaradas("ListaScriptsPdv.cpp"));
  // The current script list finds most of what it makes already made by the legacy
  // lists; apart from that it fails only where it fails by design.
  const std::set<std::string> jaFeito = { "42701", "42P07", "42P16", "42710" };
  // The four accepted codes are PostgreSQL's duplicate column, duplicate table, invalid table
  // definition (a second primary key, for example) and duplicate object. The loop visits recorded
  // failures alone, so an entry named below may also succeed.
  for (const auto& [posicao, sqlstate] : sistema) {
    // Back to the index within the current list. It cannot wrap below zero, because `sistema`
    // received just the positions from kQuantidadeScriptsPdv up.
    const std::size_t id = posicao - kQuantidadeScriptsPdv;
    // 42601 is a syntax error, and 42883 in the next branch an undefined function.
    if (id == 94 || id == 152) {
      EXPECT_EQ(sqlstate, "42601") << "disabled " << id;
    } else if (id == 200) {
      EXPECT_EQ(sqlstate, "42883") << id;
    } else if (id == 191 || id == 192 || id == 240) {
      // Narrowings the current list makes by design (two decimals, plates of eight):
      // the legacy list refuses them, the versioned runner applies them afterwards.
      EXPECT_EQ(sqlstate, "type") << id;
    } else {
      EXPECT_TRUE(jaFeito.count(sqlstate))
        << id << " " << sqlstate << ": " << ListaScriptsSistema()[id];
    }
  }
}

TEST_F(ListasLegadasBanco, EveryObjectOfTheHistoryIsThere)
{
  // Looks in all schemas, by name and by a comma-separated list of relkind letters. The name is
  // lowered because PostgreSQL folds unquoted names to lower case.
  const auto existe = [](const std::string& nome, const std::string& tipos) {
    return scalar("SELECT count(*) FROM pg_class WHERE relname = '" + legado::minusculas(nome) +
                  "' AND relkind = ANY (string_to_array('" + tipos + "', ',')::\"char\"[])") != "0";
  };
  const auto cat = legado::catalogo();
  for (const std::string lista : { "servicos", "pdv" }) {
    for (const auto& t : cat.at(lista + ".tabelas")) {
      // Cuts the name at a "*"; without one, find returns npos and the whole name is kept.
      const std::string nome = t.substr(0, t.find('*'));
      if (legado::minusculas(nome) == "configpaf") {
        continue; // dropped; its rows moved (DropsKeepTheirData)
      }
      // Drops a schema prefix. For a name without a dot, npos + 1 wraps to 0 and the full name is
      // used.
      EXPECT_TRUE(existe(nome.substr(nome.find('.') + 1), "r")) << lista << " table " << nome;
    }
  }
  std::set<std::pair<std::string, std::string>> colunas;
  // Tables of schema public appear without a prefix and others as "schema.table", to match the way
  // the catalogue file writes them. Columns of views are included as well.
  for (const auto& r : rows("SELECT CASE WHEN table_schema = 'public' THEN '' ELSE table_schema || "
                            "'.' END || table_name, column_name FROM information_schema.columns")) {
    colunas.emplace(r[0], r[1]);
  }
  for (const auto& [chave, nomes] : cat) {
    if (chave.find(".colunas ") == std::string::npos) {
      continue;
    }
    // The table name is what follows the first space of the key, as in "pdv.colunas nfce".
    const std::string tabela = legado::minusculas(chave.substr(chave.find(' ') + 1));
    for (const auto& c : nomes) {
      const std::string coluna = legado::minusculas(c);
      if (tabela == "preco_especial" ||
          (tabela == "nfce" && coluna == "nfc_ds_motivo_cancelamento")) {
        continue; // the table became a view; the column was dropped
      }
      EXPECT_TRUE(colunas.count({ tabela, coluna })) << chave << " " << c;
    }
  }
  for (const std::string lista : { "servicos", "pdv" }) {
    for (const auto& i : cat.at(lista + ".indices")) {
      EXPECT_TRUE(existe(i.substr(0, i.find('@')), "i")) << i;
    }
  }
  for (const auto& s : cat.at("pdv.sequencias")) {
    EXPECT_TRUE(existe(s, "S")) << s;
  }
  EXPECT_FALSE(existe("itemped_vei_cd_itemped_seq", "S"));
  for (const char* v : { "view_unidade_negocio",
                         "view_funcionario",
                         "view_produto",
                         "view_produto_tabela_preco",
                         "view_prazo",
                         "view_cliente",
                         "view_usuario",
                         "view_pdv",
                         "view_cliente_prazo",
                         "view_produto_tribut_icms",
                         "view_produto_tribut_pis_cofins",
                         "view_produto_unidade_negocio",
                         "view_cidade",
                         "view_estoque_disponivel",
                         "preco_especial",
                         "preco_especial_cortesia" }) {
    EXPECT_TRUE(existe(v, "v")) << v;
  }
  // All the constraint names in one text, joined by commas and lowered, so that a quoted name with
  // capitals is found too.
  const std::string restricoes =
    scalar("SELECT string_agg(lower(conname), ',' ORDER BY lower(conname)) FROM pg_constraint "
           "WHERE connamespace = 'public'::regnamespace");
  for (const char* k : { "vale_funcionario_fk_funcionario",
                         "vale_funcionario_fk_funcionario_gerador",
                         "fk_pedido_endereco_pedido",
                         "itemped_fk_funcionario",
                         "sat_fk_pdv",
                         "caixa_tanque_medida_fk_caixa",
                         "caixa_tanque_medida_fk_tanque",
                         "bombas_fk",
                         "abastecimentos_abt_cd_concentrador_fk",
                         "alteracao_preco_cartao_apc_cd_concentrador_fk",
                         "cliente_fk_plano_conta_gerencial",
                         "operacao_fk_cliente",
                         "operacao_fk_funcionario",
                         "operacao_fk_pdv",
                         "transferencia_bancaria_fk_banco",
                         "pk_ibpt",
                         "pk_clientes_prazo",
                         "pk_clientes_produtos",
                         "pk_logecf",
                         "pk_bombas_reducaoz",
                         "bombas_substituicao_pkey",
                         "pk_registros_paf",
                         "cep_pkey",
                         "pk_restaurante",
                         "restaurante_itens_pkey",
                         "pk_restaurante_itens_cancelados",
                         "pk_restaurante_transferencia",
                         "pk_descontinuidade_encerrante",
                         "produtos_insumos_pk",
                         "pk_pafecf_a2",
                         "pk_afericao",
                         "pk_nfce",
                         "pk_concentrador",
                         "pk_desconto_fidelidade",
                         "pk_descontos",
                         "pk_ecf_prazo",
                         "pk_pafecf_blocoxreducaoz",
                         "pk_pafecf_blocoxestoque",
                         "pk_dav",
                         "pk_itens_dav",
                         "pk_pafecf_e2",
                         "pk_pafecf_e3",
                         "transferencia_bancaria_pkey",
                         "biometria_dedo_tipo_registro_unique",
                         "pedido_codi_key",
                         "saldo_estoque_produto_estoque",
                         "prazos_idq_un",
                         "ordem_pagamento_valores_entrada_saida_validos",
                         "ordem_pagamento_valores_entrada_validos",
                         "ordem_pagamento_valores_saida_validos",
                         "produtos_idq_key",
                         "funcionarios_idq_key",
                         "abastecimento_pre_pago_fk",
                         "fipe_pkey",
                         "leitura_placa_pkey" }) {
    // The commas around both texts force a match on the whole name. Otherwise pk_restaurante would
    // count as present through pk_restaurante_transferencia.
    EXPECT_NE(("," + restricoes + ",").find(std::string(",") + k + ","), std::string::npos) << k;
  }
  for (const char* k : { "pedido_fk_ecf",
                         "sat_sat_cd_numero_key",
                         "produtos_insumos_fk_produtos_insumo",
                         "carta_fk_pedido",
                         "pk_restaurante_itens",
                         "pk_produtos_insumos" }) {
    // The commas matter here as well: pk_restaurante_itens must be gone, while
    // pk_restaurante_itens_cancelados, which begins the same way, stays.
    EXPECT_EQ(("," + restricoes + ",").find(std::string(",") + k + ","), std::string::npos)
      << k << " was dropped";
  }
  // The full list is compared, so a trigger too many fails like a missing one. tgisinternal leaves
  // out those PostgreSQL creates itself for foreign keys.
  EXPECT_EQ(scalar("SELECT string_agg(tgname, ',' ORDER BY tgname) FROM pg_trigger WHERE NOT "
                   "tgisinternal AND tgrelid = 'abastecimentos'::regclass"),
            "abastecimento_alteracao,abastecimento_frac_valid,abastecimento_imprimiu,"
            "abastecimento_pago,abastecimento_validacao,abastecimentos_tr1");
  EXPECT_EQ(scalar("SELECT count(*) FROM pg_trigger WHERE tgname = 'tri_pedido_bins'"), "1");
  // Overloads would show up as repeated names, so this also expects a single version of each
  // function.
  EXPECT_EQ(scalar("SELECT string_agg(proname, ',' ORDER BY proname) FROM pg_proc WHERE proname IN "
                   "('first', 'last', 'first_agg', 'last_agg') AND pronamespace = "
                   "'public'::regnamespace"),
            "first,first_agg,last,last_agg");
  EXPECT_EQ(scalar("SELECT extname FROM pg_extension WHERE extname = 'uuid-ossp'"), "uuid-ossp");
}

// Checks the end values of the rows the lists are meant to change, both those of the fixture and
// those antesDasMudancas put in. Values that must stay as they were belong to
// NoOtherValueChangesAndNoTypeNarrows.
TEST_F(ListasLegadasBanco, DataChangesReachTheirRows)
{
  EXPECT_EQ(rows("SELECT matr, inativo FROM funcionarios ORDER BY 1"),
            (Rows{ { "00001", "N" }, { "00002", "S" } }));
  EXPECT_EQ(rows("SELECT codadm, ativo, adm_ds_md5 FROM administradora ORDER BY 1"),
            (Rows{ { "001", "S", "aaaaaaaaaaaa" }, { "002", "S", "aaaaaaaaaaaa" } }));
  EXPECT_EQ(
    rows("SELECT numero_vale, val_fl_tipo, val_cd_sequencia FROM creditoscliente ORDER BY 1"),
    (Rows{ { "7", "P", "7" }, { "8", "P", "8" }, { "2147483647", "P", "2147483647" } }));
  // The sequence stands at the highest numero_vale, which in this data is the largest value an
  // integer can hold.
  EXPECT_EQ(scalar("SELECT last_value FROM vale_cliente"), "2147483647");
  EXPECT_EQ(rows("SELECT codpro, pro_vl_fator_premiacao, pro_vl_quant_min_premiacao, "
                 "pro_ds_referencia FROM produtos ORDER BY 1"),
            (Rows{ { "00001", "1.000", "1.000", "00001" },
                   { "00002", "1.000", "1.000", "00002" },
                   { "00003", "1.000", "1.000", "00003" } }));
  EXPECT_EQ(rows("SELECT turno, integracaoweb FROM operacoes ORDER BY 1"),
            (Rows{ { "1", "N" }, { "2", "S" } }));
  // The default applies to new rows; the 'S' of turno 2 above shows that setting it left existing
  // values alone.
  EXPECT_EQ(scalar("SELECT column_default FROM information_schema.columns WHERE table_name = "
                   "'operacoes' AND column_name = 'integracaoweb'"),
            "'N'::bpchar");
  EXPECT_EQ(scalar("SELECT nfc_cd_serie FROM nfce"), "1");
  EXPECT_EQ(rows("SELECT docu, matricula FROM cartes"), (Rows{ { "00000015", "00001" } }));
  EXPECT_EQ(rows("SELECT codi, vendedor FROM pedido ORDER BY 1"),
            (Rows{ { "00000015", "00001" },
                   { "00000016", "00002" },
                   { "00000017", "00002" },     // the till's attendant
                   { "00000018", "00001" } })); // an order of the web integration
  EXPECT_EQ(rows("SELECT controle, ppe_cd_tipo_intervalo FROM descontos ORDER BY 1"),
            (Rows{ { "1", "1" }, { "2", "<null>" } }));
  EXPECT_EQ(
    rows("SELECT codgru, pgr_bl_cash_back, pgr_bl_resgatar_cash_back FROM grupos ORDER BY 1"),
    (Rows{ { "001", "t", "f" }, { "002", "t", "t" } }));
  EXPECT_EQ(rows("SELECT sat_cd_sat, sat_cd_pdv FROM sat ORDER BY 1"),
            (Rows{ { "1", "11" }, { "2", "12" } }));
  EXPECT_EQ(rows("SELECT codigo, estado FROM cidades ORDER BY 1"),
            (Rows{ { "5208707", "GO" }, { "5300108", "DF" } }));
  EXPECT_EQ(rows("SELECT cli_cod_a, cli_bl_carta_frete_fin_venda FROM clientes ORDER BY 1"),
            (Rows{ { "000001", "f" }, { "000002", "f" }, { "000003", "t" } }));
  // Nulls are written as "<null>", or "-" for pdv, to keep them apart from empty texts. The value
  // of OUTRA_CHAVE is 1 + 99 = 100 characters long, so a column narrowed below 100 could not hold
  // it whole.
  EXPECT_EQ(rows("SELECT chave, coalesce(pdv, '-'), coalesce(valor_configuracao, '<null>'), "
                 "coalesce(valor_padrao, '<null>'), coalesce(pdc_fl_situacao_chave, '<null>'), "
                 "coalesce(integracaoweb, '<null>') FROM configpista WHERE chave IN "
                 "('PDV_FORMA_PAGTO_ALT_V', 'BLOQUEAR_ABAST_TEMPO', 'AUTO_LIBERA', 'OUTRA_CHAVE', "
                 "'BLOQ_AB_TEMPO') ORDER BY 1, 2"),
            (Rows{ { "AUTO_LIBERA", "-", "S", "N", "E", "N" },
                   { "BLOQUEAR_ABAST_TEMPO", "001", "15", "0", "<null>", "<null>" },
                   { "BLOQUEAR_ABAST_TEMPO", "002", "0", "0", "<null>", "<null>" },
                   { "BLOQ_AB_TEMPO", "001", "SIM", "NAO", "E", "N" },
                   { "BLOQ_AB_TEMPO", "002", "NAO", "NAO", "E", "N" },
                   { "OUTRA_CHAVE",
                     "-",
                     std::string(1, 'V') + std::string(99, 'v'),
                     "<null>",
                     "<null>",
                     "<null>" },
                   { "PDV_FORMA_PAGTO_ALT_V", "-", "<null>", "001", "A", "N" },
                   { "PDV_FORMA_PAGTO_ALT_V", "001", "011", "<null>", "A", "N" } }));
  EXPECT_EQ(
    scalar("SELECT descricao FROM configpista WHERE chave = 'PDV_FORMA_PAGTO_ALT_V' AND pdv "
           "IS NULL"),
    "Forma de pagamento padrao na alteracao de venda");
  EXPECT_EQ(rows("SELECT codpdv, coalesce(pdv_ds_session_code, '<null>'), "
                 "coalesce(pdv_ds_client_secret, '<null>'), "
                 "coalesce(pdv_dt_validade_session_code::text, '<null>') FROM pdv ORDER BY 1"),
            (Rows{ { "001", "<null>", "<null>", "<null>" },
                   { "002", "sessao", "segredo", "2023-08-16" } }));
  EXPECT_EQ(rows("SELECT atl_ds_objeto, atl_ds_atalho_padrao FROM atalhos_pdv ORDER BY 1"),
            (Rows{ { "actFechaVenda", "F10" }, { "actLancamento_SaqueTEF", "Ctrl+X" } }));
  // Realignments move sequences only forward, to the highest key.
  EXPECT_EQ(scalar("SELECT last_value FROM fechabomba_controle_seq"), "2");
  EXPECT_EQ(scalar("SELECT last_value FROM descontinuidade_encerrante_id_descontinuidade_seq"),
            "30");
}

// For each table of the snapshot, finds where its data is now, checks that no column type became
// narrower, then reads the rows again and compares them by key and old column name. Columns that a
// data change is about are listed in `mudam` and skipped; a new data change in the lists needs its
// column added there.
TEST_F(ListasLegadasBanco, NoOtherValueChangesAndNoTypeNarrows)
{
  // Values the data changes and drops above are about.
  const std::set<std::string> mudam = {
    "funcionarios.inativo",
    "grupos.pgr_bl_cash_back",
    "grupos.pgr_bl_resgatar_cash_back",
    "operacoes.integracaoweb",
    "cartes.matricula",
    "cidades.estado",
    "configpista.valor_padrao",
    "configpista.valor_configuracao",
    "configpista.descricao",
    "administradora.adm_ds_md5",
    "descontos.ppe_fl_usa_intervalo",
  };
  // The names of moved tables and renamed columns end in the position of the entry that dropped
  // them, so they are looked up by pattern instead of being written out.
  const std::map<std::string, Destino> movidas = {
    { "configpaf",
      { scalar("SELECT 'legado.' || relname FROM pg_class WHERE relname LIKE "
               "'configpaf_legado_%'"),
        {} } },
    { "preco_especial",
      { scalar("SELECT 'legado.' || relname FROM pg_class WHERE relname LIKE "
               "'preco_especial_legado_%'"),
        {} } },
    { "nfce",
      { "nfce",
        { { "nfc_ds_motivo",
            scalar("SELECT attname FROM pg_attribute WHERE attrelid = "
                   "'nfce'::regclass AND attname LIKE "
                   "'nfc_ds_motivo_legado_%'") } } } },
  };
  // Dropped without a copy. The loop checks that it is really gone and leaves it out of the second
  // reading.
  const std::set<std::string> colunasApagadas = { "nfce.nfc_cd_protocolo" };

  // Counts the comparisons made, because the loops below would also pass if the snapshot were
  // empty.
  int comparados = 0;
  for (const auto& [tabela, antes] : s_antes) {
    const Destino destino = movidas.count(tabela) ? movidas.at(tabela) : Destino{ tabela, {} };
    // Stops when the lookup in `movidas` came back without a table, before that text is used as a
    // table name.
    ASSERT_NE(destino.tabela, "<none>") << tabela;
    std::map<std::string, std::string> tiposDepois;
    for (const auto& [nome, tipo] : colunasDe(destino.tabela)) {
      tiposDepois[nome] = tipo;
    }
    std::vector<std::pair<std::string, std::string>> colunas;
    for (const auto& [nome, tipo] : antes.colunas) {
      if (colunasApagadas.count(tabela + "." + nome)) {
        EXPECT_FALSE(tiposDepois.count(nome)) << tabela << "." << nome;
        continue;
      }
      const std::string atual = destino.coluna.count(nome) ? destino.coluna.at(nome) : nome;
      ASSERT_TRUE(tiposDepois.count(atual)) << tabela << "." << nome;
      EXPECT_TRUE(naoEstreita(tipo, tiposDepois.at(atual)))
        << tabela << "." << nome << ": " << tipo << " became " << tiposDepois.at(atual);
      // The old name goes with the new type: leLinhas translates the name itself through
      // destino.coluna, while valorSql has to know the type the column has now.
      colunas.emplace_back(nome, tiposDepois.at(atual));
    }
    const TabelaAntes depois = leLinhas(destino.tabela, colunas, antes.chave, destino.coluna);
    // Starts from the old rows, so rows the lists added are of no concern, while one that
    // disappeared fails the test.
    for (const auto& [chave, valores] : antes.linhas) {
      ASSERT_TRUE(depois.linhas.count(chave)) << tabela << " row " << chave;
      for (const auto& [coluna, valor] : valores) {
        // The dropped columns have to be skipped as well, because `depois` holds no value for them
        // and at() would throw.
        if (mudam.count(tabela + "." + coluna) || colunasApagadas.count(tabela + "." + coluna)) {
          continue;
        }
        EXPECT_EQ(depois.linhas.at(chave).at(coluna), valor)
          << tabela << "." << coluna << " " << chave;
        ++comparados;
      }
    }
  }
  EXPECT_GT(comparados, 300);
}

TEST_F(ListasLegadasBanco, DropsKeepTheirData)
{
  const auto pdv = ListaScriptsPdv();
  // The index of the first PDV entry containing the text. It is the number in the name of the kept
  // table or column: an entry at index 12 with "DROP TABLE configpaf;" would leave
  // configpaf_legado_12.
  const auto posicaoDe = [&](const std::string& trecho) {
    for (std::size_t i = 0; i < pdv.size(); ++i) {
      if (pdv[i].find(trecho) != std::string_view::npos) {
        return std::to_string(i);
      }
    }
    return std::string("<none>");
  };
  const std::string configpaf = posicaoDe("DROP TABLE configpaf;");
  const std::string precoEspecial = posicaoDe("DROP TABLE preco_especial;"); // the first of six
  const std::string motivo = posicaoDe("DROP COLUMN nfc_ds_motivo;");

  // Tables with rows moved to schema legado, named after the entry that dropped them.
  EXPECT_EQ(
    rows("SELECT relname FROM pg_class WHERE relnamespace = 'legado'::regnamespace AND "
         "relkind = 'r' ORDER BY 1"),
    (Rows{ { "configpaf_legado_" + configpaf }, { "preco_especial_legado_" + precoEspecial } }));
  EXPECT_EQ(rows("SELECT id, chave, valor FROM legado.configpaf_legado_" + configpaf),
            (Rows{ { "1", "VERSAO_PAF", "01.06" } }));
  EXPECT_EQ(rows("SELECT codcli, codpro, preco FROM legado.preco_especial_legado_" + precoEspecial),
            (Rows{ { "000002", "00003", "5.890" } }));
  // The old name now belongs to a view, which could not be created while the table still held it.
  EXPECT_EQ(scalar("SELECT relkind FROM pg_class WHERE oid = 'preco_especial'::regclass"), "v");

  // A column with values renamed, without NOT NULL; empty columns dropped.
  EXPECT_EQ(rows("SELECT nfc_ds_motivo_legado_" + motivo + " FROM nfce"),
            (Rows{ { "Autorizado o uso da NF-e" } }));
  // If NOT NULL had stayed on the renamed column, an insert that does not fill it would be
  // refused.
  EXPECT_EQ(scalar("SELECT attnotnull FROM pg_attribute WHERE attrelid = 'nfce'::regclass AND "
                   "attname = 'nfc_ds_motivo_legado_" +
                   motivo + "'"),
            "f");
  EXPECT_EQ(scalar("SELECT count(*) FROM pg_attribute WHERE NOT attisdropped AND ((attrelid = "
                   "'nfce'::regclass AND attname IN ('nfc_cd_protocolo', 'nfc_ds_motivo', "
                   "'nfc_ds_motivo_cancelamento')) OR (attrelid = 'desconto_fidelidade'::regclass "
                   "AND attname = 'des_ds_prazo'))"),
            "0");
}

// ---------------------------------------------------------------------------
// The station database as the shared template holds it, its counters at 0, through
// AcertaBanco as the configurator runs it: both lists, then the versioned runner.

/// Every column of every table outside the server's own schemas, "schema.table.column",
/// with its type.
std::map<std::string, std::string> tiposDasColunas(plat::PgConnection& c)
{
  // Covers partitioned tables ('p') besides ordinary ones. The full type text is kept, since
  // naoEstreita compares lengths and decimals.
  std::map<std::string, std::string> out;
  for (const auto& r : testsupport::rows(
         c,
         "SELECT n.nspname || '.' || c.relname || '.' || a.attname, format_type(a.atttypid, "
         "a.atttypmod) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN "
         "pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') AND a.attnum > "
         "0 AND NOT a.attisdropped AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
         "AND n.nspname NOT LIKE 'pg_toast%'")) {
    out[r[0]] = r[1];
  }
  return out;
}

TEST(ListasLegadasEstacao, NarrowNoColumnOfTheStation)
{
  // Must live to the end of the test, because the log messages are read from this root after the
  // run.
  testsupport::ScopedRoot root;
  FinalizaLogRapido();
  LogRapidoAtivo = false;
  plat::setArguments({});
  // Another test in the same process may have set the global already, so it is initialised just
  // when it is still missing.
  if (!Aplicacao) {
    InicializaVariaveis();
  }
  testsupport::PgTestDatabase db("legado_estacao");
  plat::PgConnection conn = db.connect("ListasLegadas_test");
  conn.exec("UPDATE empresa SET idscriptservicos = 0, idscriptpdv = 0");
  // Taken after the counters are reset and before AcertaBanco, so the differences are those of the
  // run alone.
  const auto antes = tiposDasColunas(conn);

  const ResultadoAcertaBanco r = UtilsDB::AcertaBanco(conn);
  EXPECT_EQ(r.servicos.fim, FimListaLegada::Completa) << r.Resumo();
  EXPECT_EQ(r.pdv.fim, FimListaLegada::Completa) << r.Resumo();
  EXPECT_TRUE(r.scriptsSistemaExecutados);

  const auto depois = tiposDasColunas(conn);
  for (const auto& [coluna, tipo] : antes) {
    const auto it = depois.find(coluna);
    // No moves or renames are allowed for here: a column of the station must still be there under
    // its own name. Columns the run added are not looked at.
    ASSERT_NE(it, depois.end()) << coluna;
    EXPECT_TRUE(naoEstreita(tipo, it->second))
      << coluna << ": " << tipo << " became " << it->second;
  }
  // The columns whose entries the history left without a type keep the station's.
  for (const char* coluna : { "public.configpista.valor_configuracao",
                              "public.grupos.grupo",
                              "public.pedido.turno",
                              "public.funcionarios.cartaoidentfid" }) {
    EXPECT_EQ(depois.at(coluna), antes.at(coluna)) << coluna;
  }

  // What the guard refused here, each with its reason: columns the lists themselves
  // made wider than their later entries, an order number kept as text, and the old
  // engine's type changes.
  std::multiset<std::string> recusadas;
  int desconhecidos = 0;
  // Group 1 is the "table.column" of a refusal that names its column. The final $ requires the
  // message to end with the reason.
  static const std::regex recusa(R"(### VALIDACAO: Mudanca de tipo recusada: (\S+) e .+ nao )"
                                 R"(comporta todos os seus valores$)");
  for (const auto& l : testsupport::logMessagesStartingWith(root, "Script nao executado: ")) {
    std::smatch m;
    if (std::regex_search(l, m, recusa)) {
      // Lowered so that the comparison does not depend on how an entry spells its names.
      recusadas.insert(legado::minusculas(m[1].str()));
    } else if (l.find("Mudanca de tipo recusada: tipo ") != std::string::npos) {
      // Refusals that name a type and no column can merely be counted. Messages about entries not
      // run for other reasons match neither test and are passed over.
      ++desconhecidos;
    }
  }
  EXPECT_EQ(recusadas,
            (std::multiset<std::string>{ "produto_impressora.pmd_ds_produto",
                                         "leitura_placa.lpl_ds_placa",
                                         "leitura_placa.lpl_ds_placa",
                                         "pedido.ordemabastecimento",
                                         "itemped.vei_vl_cbs",
                                         "itemped.vei_vl_ibs" }));
  EXPECT_EQ(desconhecidos, 6);
}

} // namespace
