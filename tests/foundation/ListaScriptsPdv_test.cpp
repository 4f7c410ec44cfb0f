// The PDV list as text: its size, its exact entries and placeholders, its kinds, the
// objects of its history; and, for both legacy lists, the drops that could lose data and
// what the sources declare beside each entry.

#include "ListasScriptsLegados.h"
#include "foundation/ListaScriptsPdv.h"
#include "foundation/ListaScriptsServicos.h"
#include "foundation/ListaScriptsSistema.h"
#include "foundation/ucUtilsDB.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace legado;

namespace {

// Treats the migration lists as plain text and runs none of their SQL. The first two tests pin the
// PDV list by position, by kind of entry and by the objects it creates or changes, the last
// against a catalogue of expected names. The others walk several lists with the same checks:
// guarded drops, recognised type changes and agreement with the source files. An entry's index is
// part of its identity, so inserting or removing one in the middle shifts the fixed positions here
// and the numbers inside the guarded drops.
TEST(ListaScriptsPdv, SizeAndExactEntries)
{
  const auto lista = ListaScriptsPdv();
  // Stops here on a wrong size, since fixed indexes up to 1755 are read below.
  ASSERT_EQ(lista.size(), 1756u);
  // The second part starts at the DROP VIEW entry checked below at the same index.
  EXPECT_EQ(kInicioSegundaPartePdv, 473u);
  EXPECT_EQ(lista[0], "ALTER TABLE produtos   ADD COLUMN pro_ds_cod_abrasf VARCHAR(5)");
  EXPECT_EQ(lista[26], "UPDATE FUNCIONARIOS SET INATIVO = 'N' WHERE INATIVO IS NULL");
  EXPECT_EQ(lista[47], "UPDATE ADMINISTRADORA SET ATIVO = 'S' WHERE ATIVO IS NULL");
  EXPECT_EQ(lista[473], "DROP VIEW view_estoque_disponivel;");
  EXPECT_EQ(lista[1755], "ALTER TABLE pedido ADD COLUMN ven_ds_chave_pontuax   varchar(250) ");
  // Finds the twin entry in the services list by its text, so that list may shift without touching
  // this check. Subtracting the iterators needs repeated calls to return views of the same
  // storage. The statement ends at SET with no value, hence its kind.
  EXPECT_EQ(lista[984],
            ListaScriptsServicos()[static_cast<std::size_t>(
              std::find(ListaScriptsServicos().begin(),
                        ListaScriptsServicos().end(),
                        std::string_view("ALTER TABLE sangria_caixa ALTER COLUMN "
                                         "integracaoweb SET")) -
              ListaScriptsServicos().begin())]);
  EXPECT_EQ(legado::tipoDe(lista[984]), Tipo::Incompleta);

  // Placeholders by position: entries that hold no statement but still take up an index.
  std::map<std::size_t, std::string_view> vazias = { { 573, "----" },
                                                     { 574, "----" },
                                                     { 862, "removeprecoespecial " },
                                                     { 863, "removeprecoespecial2 " },
                                                     { 868, "asdfzxcv" },
                                                     { 912, " " },
                                                     { 1414, " " },
                                                     { 1415, " " } };
  // Positions 1050 to 1068 hold the texts 1 to 19; n = 1 gives 1049 + 1 = 1050.
  for (int n = 1; n <= 19; ++n) {
    // The map keeps string views, so the strings must outlive the loop pass. The vector is static
    // and sized up front, so its elements do not move; slot 0 stays unused.
    static std::vector<std::string> numeros(20);
    numeros[static_cast<std::size_t>(n)] = std::to_string(n);
    vazias[1049 + static_cast<std::size_t>(n)] = numeros[static_cast<std::size_t>(n)];
  }
  // Eight listed by hand plus nineteen numbers.
  ASSERT_EQ(vazias.size(), 27u);
  // Checks both directions: a placeholder must be of kind Outro, and an entry elsewhere must not
  // be.
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (const auto v = vazias.find(i); v != vazias.end()) {
      EXPECT_EQ(lista[i], v->second) << i;
      EXPECT_EQ(legado::tipoDe(lista[i]), Tipo::Outro) << i;
    } else {
      EXPECT_NE(legado::tipoDe(lista[i]), Tipo::Outro) << i << ": " << lista[i];
    }
  }
  // Leading words keep this entry and the next from being statements. Both still contain DROP
  // COLUMN, so the drop test below passes over them only if they are classed as Desativada.
  EXPECT_EQ(lista[1701],
            "remove influenciando limite de campos tabela ALTER TABLE pedido DROP "
            "COLUMN ven_vl_desconto_final");
  EXPECT_EQ(lista[1702],
            "remove influenciando limite de campos tabela ALTER TABLE pedido DROP "
            "COLUMN ven_vl_acrescimo_final");
  EXPECT_EQ(lista[1474],
            "UPDATE pdv SET pdv_ds_session_code = NULL, pdv_ds_client_id = NULL, "
            "pdv_ds_client_secret = NULL, pdv_ts_token_ipp = NULL, "
            "pdv_dt_validade_session_code = NULL WHERE pdv_dt_validade_session_code "
            "<= '2023-08-15'");
}

TEST(ListaScriptsPdv, KindsAndObjectsOfItsHistory)
{
  const auto lista = ListaScriptsPdv();
  auto real = contar(lista);
  real.erase(Tipo::Outro); // the placeholders, checked by position
  // The kinds must add up to 1756 - 27 = 1729 entries.
  confereContagem(real,
                  {
                    { Tipo::Coluna, 1088 },
                    { Tipo::Tabela, 147 },
                    { Tipo::TipoColuna, 91 },
                    { Tipo::Atualizacao, 74 },
                    { Tipo::Restricao, 62 },
                    { Tipo::RestricaoDrop, 14 },
                    { Tipo::Indice, 51 },
                    { Tipo::Visao, 33 },
                    { Tipo::VisaoDrop, 23 },
                    { Tipo::Comentario, 24 },
                    { Tipo::Sequencia, 16 },
                    { Tipo::Gatilho, 27 },
                    { Tipo::Funcao, 6 },
                    { Tipo::Nulidade, 12 },
                    { Tipo::Padrao, 8 },
                    { Tipo::Apaga, 8 },
                    { Tipo::TabelaDrop, 7 },
                    { Tipo::Realinha, 6 },
                    { Tipo::ColunaDrop, 4 },
                    { Tipo::Esquema, 1 },
                    { Tipo::Gerador, 14 },
                    { Tipo::Dominio, 2 },
                    { Tipo::TabelaDoSistemaAntigo, 1 },
                    { Tipo::Describe, 1 },
                    { Tipo::Renomeia, 1 },
                    { Tipo::SequenciaAltera, 1 },
                    { Tipo::SequenciaDrop, 1 },
                    { Tipo::IndiceDrop, 1 },
                    { Tipo::GatilhoDrop, 1 },
                    { Tipo::FuncaoDrop, 1 },
                    { Tipo::Desativada, 2 },
                    { Tipo::Incompleta, 1 },
                  },
                  lista.size() - 27);

  // The old engine's entries: where they stand and what they are.
  Contagem antigos;
  // Entries in the old dialect must lie between 10 and 427, well before the second part at 473.
  // They number 89 and are also included in the counts above: 24 of the 27 triggers, for instance,
  // are old.
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (legado::dialetoAntigo(lista[i])) {
      EXPECT_GE(i, 10u) << lista[i];
      EXPECT_LE(i, 427u) << lista[i];
      ++antigos[legado::tipoDe(lista[i])];
    }
  }
  confereContagem(antigos,
                  { { Tipo::Gerador, 14 },
                    { Tipo::Gatilho, 24 },
                    { Tipo::Dominio, 2 },
                    { Tipo::TabelaDoSistemaAntigo, 1 },
                    { Tipo::Describe, 1 },
                    { Tipo::Tabela, 9 },
                    { Tipo::Coluna, 29 },
                    { Tipo::TipoColuna, 6 },
                    { Tipo::Renomeia, 1 },
                    { Tipo::Restricao, 2 } },
                  89);

  const Colunas c = colunas(lista);
  // 1102 additions for 928 distinct columns means 174 additions name a column already added
  // elsewhere in the list.
  EXPECT_EQ(c.adicionadas, 1102);
  EXPECT_EQ(c.distintas, 928);
  confereColunas(c, "pdv");

  const auto cat = legado::catalogo();
  std::vector<std::string> tabelas;
  // A catalogue name may end in an asterisk and a count: abc*2 stands for two creations of abc,
  // and a name without one counts once.
  for (const auto& t : cat.at("pdv.tabelas")) {
    const auto estrela = t.find('*');
    const int vezes = estrela == std::string::npos ? 1 : std::stoi(t.substr(estrela + 1));
    for (int i = 0; i < vezes; ++i) {
      tabelas.push_back(legado::minusculas(t.substr(0, estrela)));
    }
  }
  // Compares sequences, so the order of creation matters as well as the repeats.
  EXPECT_EQ(nomes(lista, std::regex(R"(^CREATE TABLE (\S+) \()")), tabelas);

  std::vector<std::string> indices;
  // The catalogue writes an index as name@table; both halves are lowercased so that case does not
  // matter.
  for (const auto& i : cat.at("pdv.indices")) {
    indices.push_back(legado::minusculas(i.substr(0, i.find('@'))) + "@" +
                      legado::minusculas(i.substr(i.find('@') + 1)));
  }
  std::vector<std::string> feitos;
  for (const auto entrada : lista) {
    std::smatch m;
    const std::string texto(entrada);
    if (std::regex_search(texto, m, std::regex(R"(^CREATE (?:UNIQUE )?INDEX (\S+) ON (\S+) )"))) {
      feitos.push_back(legado::minusculas(m[1].str()) + "@" + legado::minusculas(m[2].str()));
    }
  }
  // Multisets ignore the order but still count an index created twice.
  EXPECT_EQ(std::multiset<std::string>(feitos.begin(), feitos.end()),
            std::multiset<std::string>(indices.begin(), indices.end()));

  std::set<std::string> tipos;
  for (const auto& [chave, colunasDaTabela] : cat) {
    // The key is the ten-character prefix followed by the table name, and its values are the
    // columns of that table whose type changes.
    if (chave.rfind("pdv.tipos ", 0) == 0) {
      for (const auto& col : colunasDaTabela) {
        tipos.insert(legado::minusculas(chave.substr(10)) + "." + legado::minusculas(col));
      }
    }
  }
  std::set<std::string> mudados;
  for (const auto entrada : lista) {
    std::smatch m;
    const std::string texto(entrada);
    // Accepts ALTER COLUMN x TYPE as well as the shorter ALTER x TYPE. The match points into the
    // string, which is why the entry is copied to a named variable first.
    if (std::regex_search(
          texto,
          m,
          std::regex(R"(^ALTER TABLE (\S+) ALTER (?:COLUMN )?(\S+) TYPE )", std::regex::icase))) {
      mudados.insert(legado::minusculas(m[1].str()) + "." + legado::minusculas(m[2].str()));
    }
  }
  // Sets keep one element per table and column, however often its type changes: 84 columns against
  // 91 type-change entries.
  EXPECT_EQ(mudados, tipos);
  EXPECT_EQ(tipos.size(), 84u);

  const auto comentados = nomes(lista, std::regex(R"(^COMMENT ON COLUMN (\S+) IS )"));
  // Commented columns are compared as a set, while the sequences below must also agree in order
  // and repeats.
  EXPECT_EQ(std::set<std::string>(comentados.begin(), comentados.end()), [&] {
    const auto v = minusculas(cat.at("pdv.comentarios"));
    return std::set<std::string>(v.begin(), v.end());
  }());
  const auto sequencias = nomes(lista, std::regex(R"(^CREATE SEQUENCE (\S+))"));
  EXPECT_EQ(sequencias, minusculas(cat.at("pdv.sequencias")));
}

// ---------------------------------------------------------------------------

TEST(ListasScriptsLegados, NoCascadeAndEveryDropKeepsData)
{
  // The only accepted shape of a table drop. An ordinary table with rows is renamed and moved to
  // the schema legado, and RETURN ends the block before the DROP. At entry 500, table x would
  // become legado.x_legado_500. The back-references force the same table name and number
  // throughout.
  static const std::regex dropTabela(
    R"(^DO \$\$ BEGIN IF to_regclass\('(\w+)'\) IS NOT NULL AND \(SELECT relkind FROM pg_class )"
    R"(WHERE oid = to_regclass\('\1'\)\) = 'r' THEN IF EXISTS \(SELECT 1 FROM \1\) THEN )"
    R"(CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE \1 RENAME TO \1_legado_(\d+); )"
    R"(ALTER TABLE \1_legado_\2 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE \1; END \$\$$)");
  // A column holding at least one non-null value is renamed instead of dropped. It also loses NOT
  // NULL, since inserts that no longer name it would otherwise fail.
  static const std::regex dropColuna(
    R"(^DO \$\$ BEGIN IF EXISTS \(SELECT 1 FROM (\w+) WHERE (\w+) IS NOT NULL\) THEN )"
    R"(ALTER TABLE \1 RENAME COLUMN \2 TO \2_legado_(\d+); ALTER TABLE \1 ALTER COLUMN \2_legado_\3 )"
    R"(DROP NOT NULL; ELSE ALTER TABLE \1 DROP COLUMN \2; END IF; END \$\$$)");
  // Searched anywhere in the text, so a drop inside a DO block is found too. Drops of views,
  // indexes or sequences do not match.
  static const std::regex drop(R"(\bDROP\s+(TABLE|COLUMN)\b)", std::regex::icase);
  static const std::regex cascade(R"(\bCASCADE\b)", std::regex::icase);

  int guardados = 0;
  for (const auto& [nome, lista] :
       { std::pair{ "servicos", ListaScriptsServicos() }, std::pair{ "pdv", ListaScriptsPdv() } }) {
    for (std::size_t i = 0; i < lista.size(); ++i) {
      const std::string texto(lista[i]);
      EXPECT_FALSE(std::regex_search(texto, cascade)) << nome << " " << i;
      if (!std::regex_search(texto, drop) || legado::tipoDe(texto) == Tipo::Desativada) {
        continue;
      }
      std::smatch m;
      // The whole entry must match, so extra text around the guard fails. The column form is tried
      // only when the table form fails, which leaves the groups of the successful match in m: the
      // position is group 2 for a table and group 3 for a column.
      const bool tabela = std::regex_match(texto, m, dropTabela);
      const bool coluna = !tabela && std::regex_match(texto, m, dropColuna);
      ASSERT_TRUE(tabela || coluna) << "unguarded drop: " << nome << " " << i << ": " << texto;
      // The moved object's name carries the entry's own position.
      EXPECT_EQ(m[tabela ? 2 : 3].str(), std::to_string(i)) << nome << " " << i;
      ++guardados;
    }
  }
  // Also the sum of the TabelaDrop and ColunaDrop counts of the PDV list, 7 + 4.
  EXPECT_EQ(guardados, 11) << "seven tables and four columns";
}

TEST(ListasScriptsLegados, TheTypeGuardReadsEveryTypeChange)
{
  int lidas = 0;
  for (const auto& [nome, lista] : { std::pair{ "servicos", ListaScriptsServicos() },
                                     std::pair{ "pdv", ListaScriptsPdv() },
                                     std::pair{ "sistema", ListaScriptsSistema() } }) {
    for (std::size_t i = 0; i < lista.size(); ++i) {
      const auto mudanca = MudancaTipoDe(lista[i]);
      // Parser and classifier must agree both ways: a type change that is not parsed fails, and so
      // does another kind of entry parsed as one.
      ASSERT_EQ(mudanca.has_value(), legado::tipoDe(lista[i]) == Tipo::TipoColuna)
        << nome << " " << i << ": " << lista[i];
      if (!mudanca) {
        continue;
      }
      EXPECT_FALSE(mudanca->tabela.empty()) << nome << " " << i;
      // A type the guard knows is one that widens to itself; the old engine's are none.
      EXPECT_EQ(TipoAlarga(mudanca->tipoNovo, mudanca->tipoNovo), !legado::dialetoAntigo(lista[i]))
        << nome << " " << i << ": " << lista[i];
      ++lidas;
    }
  }
  // 91 is the PDV count of type changes pinned above; the other 16 come from the other two lists.
  EXPECT_EQ(lidas, 11 + 91 + 5);
}

// Compares the entries parsed from each source file with the compiled list. The position declared
// beside an entry must equal its index, so moving an entry without renumbering it fails here.
TEST(ListasScriptsLegados, SourcesDeclareEachEntryWhereItStands)
{
  for (const auto& [arquivo, lista] :
       { std::pair{ "ListaScriptsServicos.cpp", ListaScriptsServicos() },
         std::pair{ "ListaScriptsPdv.cpp", ListaScriptsPdv() } }) {
    const auto linhas = legado::linhasDoFonte(arquivo);
    // Equal sizes are required first, because the loop uses one index for both.
    ASSERT_EQ(linhas.size(), lista.size()) << arquivo;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      EXPECT_EQ(linhas[i].posicao, static_cast<int>(i)) << arquivo;
      EXPECT_EQ(linhas[i].texto, lista[i]) << arquivo << " " << i;
      // An entry that declares an SQLSTATE must also give its reason.
      if (!linhas[i].sqlstate.empty()) {
        EXPECT_FALSE(linhas[i].motivo.empty()) << arquivo << " " << i;
      }
    }
  }
}

} // namespace
