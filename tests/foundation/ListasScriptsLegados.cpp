/*
 * Sorts the statements of the script lists by kind and draws names out of them, so that tests can
 * compare a list with a catalogue kept as a text fixture. tipoDe is the base: contar tallies its
 * answers, and adicaoDe relies on it before it takes a column addition apart, which colunas then
 * gathers per table. The two confere functions report differences as GoogleTest failures and
 * return nothing. Names are compared in lower case, so both sides have to pass through minusculas.
 * A separate reader takes entries straight from the C++ source, where notes on expected failures
 * stand beside them.
 */
#include "ListasScriptsLegados.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace legado {

namespace {

std::string lerArquivo(const std::string& caminho)
{
  std::ifstream in(caminho);
  // Throws, so that a wrong path is not mistaken for an empty catalogue or list.
  if (!in) {
    throw std::runtime_error("cannot read " + caminho);
  }
  std::ostringstream texto;
  texto << in.rdbuf();
  return texto.str();
}

/// Runs of blanks as one, as the kind patterns expect them ("ALTER TABLE produtos   ADD").
std::string espacosSimples(std::string_view texto)
{
  std::string out;
  for (const char c : texto) {
    // A blank is dropped only if the last character kept is a blank too; testing empty() first
    // keeps back() off an empty string. A run at the start shrinks to one blank and does not
    // vanish. Tabs stay as they are.
    if (c != ' ' || out.empty() || out.back() != ' ') {
      out += c;
    }
  }
  return out;
}

} // namespace

std::string minusculas(std::string_view texto)
{
  std::string out(texto);
  // Works byte by byte through unsigned char, since tolower is undefined for the negative values a
  // plain char may hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  return out;
}

// Words for failure messages; the last return covers values outside the enumeration.
const char* nome(Tipo tipo)
{
  switch (tipo) {
    case Tipo::Coluna:
      return "column additions";
    case Tipo::Tabela:
      return "tables created";
    case Tipo::TipoColuna:
      return "type changes";
    case Tipo::Atualizacao:
      return "data updates";
    case Tipo::Restricao:
      return "constraints added";
    case Tipo::RestricaoDrop:
      return "constraints dropped";
    case Tipo::Indice:
      return "indexes";
    case Tipo::IndiceDrop:
      return "indexes dropped";
    case Tipo::Visao:
      return "views created";
    case Tipo::VisaoDrop:
      return "views dropped";
    case Tipo::Comentario:
      return "column comments";
    case Tipo::Sequencia:
      return "sequences";
    case Tipo::SequenciaAltera:
      return "sequences altered";
    case Tipo::SequenciaDrop:
      return "sequences dropped";
    case Tipo::Gatilho:
      return "triggers";
    case Tipo::GatilhoDrop:
      return "triggers dropped";
    case Tipo::Funcao:
      return "functions";
    case Tipo::FuncaoDrop:
      return "functions dropped";
    case Tipo::Agregado:
      return "aggregates";
    case Tipo::Nulidade:
      return "nullability changes";
    case Tipo::Padrao:
      return "default changes";
    case Tipo::Apaga:
      return "deletions";
    case Tipo::TabelaDrop:
      return "tables dropped";
    case Tipo::ColunaDrop:
      return "columns dropped";
    case Tipo::Realinha:
      return "sequence realignments";
    case Tipo::Select:
      return "single SELECT entries";
    case Tipo::Renomeia:
      return "columns renamed";
    case Tipo::Esquema:
      return "schemas";
    case Tipo::Extensao:
      return "extensions";
    case Tipo::Gerador:
      return "generators";
    case Tipo::Dominio:
      return "domains";
    case Tipo::Describe:
      return "DESCRIBE entries";
    case Tipo::TabelaDoSistemaAntigo:
      return "updates of the old engine's system table";
    case Tipo::Desativada:
      return "disabled entries";
    case Tipo::Incompleta:
      return "entries that can never succeed";
    case Tipo::Outro:
      return "no statement";
  }
  return "?";
}

// The first matching pattern decides, so narrow ones must stand before broad ones. "ALTER TABLE t
// ADD PRIMARY KEY (a)" would also match the column pattern, with PRIMARY taken as the column, and
// is caught as Restricao first. In the same way UPDATE RDB$ precedes UPDATE, and SELECT setval(
// precedes SELECT.
Tipo tipoDe(std::string_view entrada)
{
  // Compiled once, on the first call, because lists of hundreds of entries pass through here.
  static const std::vector<std::pair<std::regex, Tipo>> padroes = [] {
    const auto i = std::regex::ECMAScript | std::regex::icase;
    return std::vector<std::pair<std::regex, Tipo>>{
      { std::regex(R"(^remove influenciando limite de campos tabela )", i), Tipo::Desativada },
      { std::regex(
          R"(^ALTER TABLE \S+ ADD (CONSTRAINT \S+ )?(PRIMARY KEY|FOREIGN KEY|UNIQUE|CHECK))", i),
        Tipo::Restricao },
      { std::regex(R"(^ALTER TABLE \S+ ADD (COLUMN )?\S+ )", i), Tipo::Coluna },
      { std::regex(R"(^ALTER TABLE \S+ DROP CONSTRAINT )", i), Tipo::RestricaoDrop },
      { std::regex(R"(^ALTER TABLE \S+ ALTER (COLUMN )?\S+ TYPE )", i), Tipo::TipoColuna },
      { std::regex(R"(^ALTER TABLE \S+ ALTER COLUMN \S+ (SET|DROP) NOT NULL$)", i),
        Tipo::Nulidade },
      { std::regex(R"(^ALTER TABLE \S+ ALTER COLUMN \S+ SET DEFAULT )", i), Tipo::Padrao },
      { std::regex(R"(^ALTER TABLE \S+ ALTER COLUMN \S+ SET$)", i), Tipo::Incompleta },
      { std::regex(R"(^ALTER TABLE \S+ (RENAME COLUMN \S+|ALTER COLUMN \S+) TO )", i),
        Tipo::Renomeia },
      { std::regex(R"(^CREATE TABLE \S+ \()", i), Tipo::Tabela },
      { std::regex(R"(^CREATE (UNIQUE )?INDEX )", i), Tipo::Indice },
      { std::regex(R"(^DROP INDEX )", i), Tipo::IndiceDrop },
      { std::regex(R"(^CREATE VIEW )", i), Tipo::Visao },
      { std::regex(R"(^DROP VIEW )", i), Tipo::VisaoDrop },
      { std::regex(R"(^COMMENT ON COLUMN )", i), Tipo::Comentario },
      { std::regex(R"(^CREATE SEQUENCE )", i), Tipo::Sequencia },
      { std::regex(R"(^ALTER SEQUENCE )", i), Tipo::SequenciaAltera },
      { std::regex(R"(^DROP SEQUENCE )", i), Tipo::SequenciaDrop },
      { std::regex(R"(^CREATE (OR ALTER )?TRIGGER )", i), Tipo::Gatilho },
      { std::regex(R"(^DROP TRIGGER )", i), Tipo::GatilhoDrop },
      { std::regex(R"(^CREATE OR REPLACE FUNCTION )", i), Tipo::Funcao },
      { std::regex(R"(^DROP FUNCTION )", i), Tipo::FuncaoDrop },
      { std::regex(R"(^CREATE AGGREGATE )", i), Tipo::Agregado },
      { std::regex(R"(^UPDATE RDB\$)", i), Tipo::TabelaDoSistemaAntigo },
      { std::regex(R"(^UPDATE )", i), Tipo::Atualizacao },
      { std::regex(R"(^DELETE FROM )", i), Tipo::Apaga },
      { std::regex(R"(^DO \$\$ .* DROP TABLE \w+; END \$\$$)", i), Tipo::TabelaDrop },
      { std::regex(R"(^DO \$\$ .* DROP COLUMN \w+; END IF; END \$\$$)", i), Tipo::ColunaDrop },
      { std::regex(R"(^SELECT setval\()", i), Tipo::Realinha },
      { std::regex(R"(^SELECT )", i), Tipo::Select },
      { std::regex(R"(^CREATE SCHEMA )", i), Tipo::Esquema },
      { std::regex(R"(^CREATE EXTENSION )", i), Tipo::Extensao },
      { std::regex(R"(^CREATE GENERATOR )", i), Tipo::Gerador },
      { std::regex(R"(^CREATE DOMAIN )", i), Tipo::Dominio },
      { std::regex(R"(^DESCRIBE )", i), Tipo::Describe },
    };
  }();
  // The patterns expect single blanks, so runs are reduced first. They are also anchored: an entry
  // with a leading blank matches none and ends as Outro.
  const std::string texto = espacosSimples(entrada);
  for (const auto& [padrao, tipo] : padroes) {
    if (std::regex_search(texto, padrao)) {
      return tipo;
    }
  }
  return Tipo::Outro;
}

// Searches the entry as it stands, without reducing blanks, and respects case, so the marks are
// found in capitals only.
bool dialetoAntigo(std::string_view entrada)
{
  // The two literals join into one pattern, and the bar at the end of the first separates its last
  // alternative from those of the second. The word boundaries keep names such as SIM_NAO from
  // matching inside a longer word.
  static const std::regex marcas(
    R"(CREATE GENERATOR|CREATE DOMAIN|ACTIVE (BEFORE|AFTER)|CHARACTER SET|SUB_TYPE|RDB\$|^DESCRIBE |)"
    R"(\b(CHAR_3|VARCHAR_60|SIM_NAO|\w+_DOMAIN)\b|ALTER COLUMN \S+ TO |USING INDEX \w+$)");
  return std::regex_search(std::string(entrada), marcas);
}

// Gives the table in lower case and the columns as written; callers lower the columns where they
// compare them. "ALTER TABLE T ADD A INTEGER, ADD COLUMN B INTEGER " gives table t with A and B.
std::optional<Adicao> adicaoDe(std::string_view entrada)
{
  if (tipoDe(entrada) != Tipo::Coluna) {
    return std::nullopt;
  }
  // The word COLUMN is optional and is group 2, so the name is in group 3. Further columns of the
  // same statement are found only where COLUMN is written out.
  static const std::regex primeira(R"(^ALTER TABLE (\S+) ADD (COLUMN )?(\S+) )", std::regex::icase);
  static const std::regex outras(R"(, ADD COLUMN (\S+) )", std::regex::icase);
  const std::string texto = espacosSimples(entrada);
  std::smatch m;
  // The result needs no test: tipoDe accepted the same reduced text with a pattern of the same
  // form.
  std::regex_search(texto, m, primeira);
  Adicao a{ minusculas(m[1].str()), { m[3].str() } };
  // The iterator refers to both the text and the expression, so neither may be a temporary.
  for (auto it = std::sregex_iterator(texto.begin(), texto.end(), outras);
       it != std::sregex_iterator();
       ++it) {
    a.colunas.push_back((*it)[1].str());
  }
  return a;
}

// Reads the numbered entries of a list from its source. An entry numbered 12 whose note says
// "fails 42601: reason" gives posicao 12, sqlstate 42601 and motivo "reason".
std::vector<Linha> linhasDoFonte(const std::string& arquivo)
{
  static const std::regex linha(
    R"re(^  /\* *(\d+) \*/ "((?:[^"\\]|\\.)*)",(?: // fails ([0-9A-Z]{5}|-|type): (.*))?$)re");
  std::istringstream in(lerArquivo(std::string(BRANTIX_SOURCE_DIR) + "/foundation/" + arquivo));
  std::vector<Linha> out;
  std::string texto;
  while (std::getline(in, texto)) {
    std::smatch m;
    // The whole line must have the expected form; others, such as includes or an entry split over
    // several lines, are passed over silently.
    if (!std::regex_match(texto, m, linha)) {
      continue;
    }
    Linha l;
    l.posicao = std::stoi(m[1].str());
    const std::string literal = m[2].str();
    for (std::size_t i = 0; i < literal.size(); ++i) {
      if (literal[i] == '\\' && i + 1 < literal.size()) {
        ++i;
      }
      l.texto += literal[i];
    }
    // Without a note the groups did not take part in the match, and both fields become empty
    // strings.
    l.sqlstate = m[3].str();
    l.motivo = m[4].str();
    out.push_back(std::move(l));
  }
  return out;
}

// Each line holds a key, a colon with a blank, and names separated by blanks; empty lines and
// those starting with # are skipped.
std::map<std::string, std::vector<std::string>> catalogo()
{
  std::istringstream in(
    lerArquivo(std::string(BRANTIX_TEST_FIXTURES_DIR) + "/legacy/catalogo.txt"));
  std::map<std::string, std::vector<std::string>> out;
  std::string linha;
  while (std::getline(in, linha)) {
    if (linha.empty() || linha[0] == '#') {
      continue;
    }
    // The first colon and blank divide key and names, so the key itself may contain blanks, as
    // "servicos.colunas " before a table name does. Each line that is kept must have this divider.
    const auto doisPontos = linha.find(": ");
    std::istringstream nomes(linha.substr(doisPontos + 2));
    // Indexing creates the list if needed, so a key that appears twice collects the names of both
    // lines, and one without names still exists.
    auto& lista = out[linha.substr(0, doisPontos)];
    for (std::string n; nomes >> n;) {
      lista.push_back(n);
    }
  }
  return out;
}

Contagem contar(std::span<const std::string_view> lista)
{
  Contagem c;
  for (const auto entrada : lista) {
    ++c[tipoDe(entrada)];
  }
  return c;
}

// Compares in both directions: expected kinds must have their exact count, with an absent kind
// read as 0, and kinds that nobody expected fail by name. The sum then has to match the size of
// the list, which exposes an expected table that does not cover it.
void confereContagem(const Contagem& real, const Contagem& esperada, std::size_t total)
{
  int soma = 0;
  for (const auto& [tipo, n] : esperada) {
    EXPECT_EQ(real.count(tipo) ? real.at(tipo) : 0, n) << nome(tipo);
    soma += n;
  }
  for (const auto& [tipo, n] : real) {
    EXPECT_TRUE(esperada.count(tipo)) << nome(tipo) << ": " << n;
  }
  EXPECT_EQ(static_cast<std::size_t>(soma), total);
}

std::vector<std::string> minusculas(const std::vector<std::string>& nomes)
{
  std::vector<std::string> out;
  for (const auto& n : nomes) {
    out.push_back(minusculas(n));
  }
  return out;
}

// Counts each addition, but records a column under its table only the first time. EMPRESA with X
// followed by empresa with x gives 2 in adicionadas, 1 in distintas, and one name in porTabela.
Colunas colunas(std::span<const std::string_view> lista)
{
  Colunas out;
  std::set<std::pair<std::string, std::string>> vistas;
  for (const auto entrada : lista) {
    const auto a = adicaoDe(entrada);
    if (!a) {
      continue;
    }
    for (const auto& c : a->colunas) {
      ++out.adicionadas;
      if (vistas.emplace(a->tabela, minusculas(c)).second) {
        out.porTabela[a->tabela].push_back(minusculas(c));
        ++out.distintas;
      }
    }
  }
  return out;
}

void confereColunas(const Colunas& real, const std::string& lista)
{
  const auto cat = catalogo();
  std::map<std::string, std::vector<std::string>> esperado;
  int distintas = 0;
  for (const auto& [chave, nomes] : cat) {
    // The blank at the end belongs to the prefix, so what follows it in the key is the bare table
    // name.
    const std::string prefixo = lista + ".colunas ";
    if (chave.rfind(prefixo, 0) == 0) {
      esperado[minusculas(chave.substr(prefixo.size()))] = minusculas(nomes);
      distintas += static_cast<int>(nomes.size());
    }
  }
  EXPECT_EQ(real.distintas, distintas);
  // The loop below walks the expected tables only; comparing the number of tables reveals one that
  // the list changes and the catalogue lacks.
  EXPECT_EQ(real.porTabela.size(), esperado.size());
  for (const auto& [tabela, nomes] : esperado) {
    // Vectors are compared, so the order counts as well as the names. A table missing from the
    // list is compared as an empty vector, because at() would throw.
    EXPECT_EQ(real.porTabela.count(tabela) ? real.porTabela.at(tabela) : std::vector<std::string>{},
              nomes)
      << "columns of " << tabela << ", in the order of their first addition";
  }
}

// The pattern must have a first group, which supplies the name. Results stay in list order with
// repeats kept, and blanks are not reduced here, so patterns have to fit the raw text.
std::vector<std::string> nomes(std::span<const std::string_view> lista, const std::regex& padrao)
{
  std::vector<std::string> out;
  for (const auto entrada : lista) {
    std::smatch m;
    // A named copy, as the match points into it while the group is read.
    const std::string texto(entrada);
    if (std::regex_search(texto, m, padrao)) {
      out.push_back(minusculas(m[1].str()));
    }
  }
  return out;
}

} // namespace legado
