#pragma once

// What the tests of the legacy migration lists read: the kind of change of an entry,
// the declarations beside the entries in the list sources, and the history of the
// lists' objects (tests/fixtures/legacy/catalogo.txt).

#include <map>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace legado {

/// The kind of change an entry makes, read from its text.
enum class Tipo
{
  Coluna,
  Tabela,
  TipoColuna,
  Atualizacao,
  Restricao,
  RestricaoDrop,
  Indice,
  IndiceDrop,
  Visao,
  VisaoDrop,
  Comentario,
  Sequencia,
  SequenciaAltera,
  SequenciaDrop,
  Gatilho,
  GatilhoDrop,
  Funcao,
  FuncaoDrop,
  Agregado,
  Nulidade,
  Padrao,
  Apaga,
  TabelaDrop,
  ColunaDrop,
  Realinha,
  Select,
  Renomeia,
  Esquema,
  Extensao,
  Gerador,
  Dominio,
  Describe,
  TabelaDoSistemaAntigo,
  Desativada,
  Incompleta,
  Outro,
};

const char* nome(Tipo tipo);

/// The kind of `entrada`; Outro for a text that is no statement.
Tipo tipoDe(std::string_view entrada);

/// True for a text in the dialect of the engine the station database ran on before.
bool dialetoAntigo(std::string_view entrada);

/// Table (lower case) and columns (as written) an addition adds.
struct Adicao
{
  std::string tabela;
  std::vector<std::string> colunas;
};
std::optional<Adicao> adicaoDe(std::string_view entrada);

/// Lower case.
std::string minusculas(std::string_view texto);

/// One entry line of a list source: "/* position */ "text", // fails SQLSTATE: why".
struct Linha
{
  int posicao = -1;
  std::string texto;
  /// "" when the entry is declared to succeed; "-": no statement; "type": a type change
  /// the lists' guard refuses (RecusaMudancaTipo); neither is sent.
  std::string sqlstate;
  std::string motivo;
};

/// The entry lines of a list source under src/foundation, in order.
std::vector<Linha> linhasDoFonte(const std::string& arquivo);

/// tests/fixtures/legacy/catalogo.txt: "<list>.<kind> [table]" -> names in order.
std::map<std::string, std::vector<std::string>> catalogo();

/// Entries per kind.
using Contagem = std::map<Tipo, int>;
Contagem contar(std::span<const std::string_view> lista);

/// Expects exactly the kinds and counts given, which add up to `total`.
void confereContagem(const Contagem& real, const Contagem& esperada, std::size_t total);

std::vector<std::string> minusculas(const std::vector<std::string>& nomes);

/// Distinct columns per table (lower case) in the order of their first addition, and the
/// number of columns added in all (repeats included).
struct Colunas
{
  std::map<std::string, std::vector<std::string>> porTabela;
  int adicionadas = 0;
  int distintas = 0;
};
Colunas colunas(std::span<const std::string_view> lista);

/// Expects the columns of the history of `lista` ("servicos" or "pdv"), table by table
/// and in their order.
void confereColunas(const Colunas& real, const std::string& lista);

/// The first group of `padrao` in each entry that matches it, lower case, in list order.
std::vector<std::string> nomes(std::span<const std::string_view> lista, const std::regex& padrao);

} // namespace legado
