/*
 * Builds and checks the pieces of SQL text that go into statements. Literals, identifiers,
 * comparison operators and LIKE patterns each have a function that quotes, escapes or refuses its
 * input. ChecaTrechoSql and ParametrosNomeados scan whole SQL texts and share fimDaCitacao, which
 * lets them step over a quoted piece in one jump. ParametrosNomeados numbers the named parameters,
 * and ValoresNaOrdem then arranges the values to fit those numbers.
 */
#include "data/SqlTexto.h"

#include "data/ucAtribEntity.h"

#include <algorithm>

namespace data {

namespace {

bool isLetter(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view s)
{
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

// A character that continues an identifier; a quote right after one is no
// E'' text and a "$" after one is no dollar quote.
bool continuaIdentificador(char c)
{
  return isLetter(c) || isDigit(c) || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// The tag's length ("$$": 2, "$x$": 3) when a dollar quote opens at `i`; 0
// when the "$" there opens none ($1 is a parameter, a$b an identifier).
std::size_t marcaDolar(std::string_view sql, std::size_t i)
{
  if (i > 0 && continuaIdentificador(sql[i - 1])) {
    return 0;
  }
  std::size_t j = i + 1;
  if (j < sql.size() && (isLetter(sql[j]) || static_cast<unsigned char>(sql[j]) >= 0x80)) {
    // The explicit "$" test is needed because continuaIdentificador accepts "$" and would run past
    // the end of the tag.
    while (j < sql.size() && sql[j] != '$' && continuaIdentificador(sql[j])) {
      ++j;
    }
  }
  return j < sql.size() && sql[j] == '$' ? j - i + 1 : 0;
}

// One below npos, so that "no quote opens here" stays distinct from "the quote never closes",
// which is npos.
constexpr std::size_t kSemCitacao = std::string_view::npos - 1;

// Where the quoted piece that opens at `i` ends (its last character), read as
// the server reads it under standard_conforming_strings: '...' and "..." with
// doubled quotes, E'...' in which a backslash also escapes the next
// character, and $tag$...$tag$. npos when it never closes; kSemCitacao when
// `i` opens no quoted piece.
std::size_t fimDaCitacao(std::string_view sql, std::size_t i)
{
  const char aspa = sql[i];
  if (aspa == '$') {
    const std::size_t tamanho = marcaDolar(sql, i);
    if (tamanho == 0) {
      return kSemCitacao;
    }
    const std::size_t fecha = sql.find(sql.substr(i, tamanho), i + tamanho);
    return fecha == std::string_view::npos ? fecha : fecha + tamanho - 1;
  }
  if (aspa != '\'' && aspa != '"') {
    return kSemCitacao;
  }
  // The E counts only as a word of its own: in E'a\'b' the second quote is escaped, while in
  // nome'a\' the e ends a longer word and the backslash is an ordinary character.
  const bool escapes = aspa == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                       (i < 2 || !continuaIdentificador(sql[i - 2]));
  for (std::size_t j = i + 1; j < sql.size(); ++j) {
    if (escapes && sql[j] == '\\') {
      ++j;
    } else if (sql[j] == aspa) {
      if (j + 1 < sql.size() && sql[j + 1] == aspa) {
        ++j;
        continue;
      }
      return j;
    }
  }
  return std::string_view::npos;
}

} // namespace

std::string QuotedSql(std::string_view text)
{
  if (text.find('\0') != std::string_view::npos) {
    throw EInvalidSqlValue("Texto com caractere NUL não pode ser gravado no banco");
  }
  // d'água becomes 'd''água'. Backslashes stay as they are, which is right only while the server
  // runs with standard_conforming_strings on.
  std::string out = "'";
  out.reserve(text.size() + 2);
  for (char c : text) {
    out += c;
    if (c == '\'') {
      out += '\'';
    }
  }
  out += '\'';
  return out;
}

bool IsPlainIdentifier(std::string_view name)
{
  // Only length and characters are checked, so a reserved word such as "select" passes.
  if (name.empty() || name.size() > 63 || !isLetter(name.front())) {
    return false;
  }
  for (char c : name) {
    if (!isLetter(c) && !isDigit(c)) {
      return false;
    }
  }
  return true;
}

std::string ChecaIdentificador(std::string_view name, std::string_view oQue)
{
  if (!IsPlainIdentifier(name)) {
    throw plat::EConvertError(std::string(oQue) + " inválido: '" + std::string(name) + "'");
  }
  return std::string(name);
}

std::string ChecaComparador(std::string_view comparador)
{
  // " >= " comes back as ">=", and words such as LIKE are refused.
  const std::string_view c = trimBlanks(comparador);
  for (const char* valido : { "=", "<>", "!=", "<", "<=", ">", ">=" }) {
    if (c == valido) {
      return std::string(c);
    }
  }
  throw plat::EConvertError("Operador de comparação inválido: '" + std::string(comparador) + "'");
}

std::string LikeLiteral(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // "50%" becomes "50\%". Single quotes pass unchanged, so the result still needs QuotedSql
    // before it enters a statement as a literal.
    if (c == '%' || c == '_' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out;
}

std::string ChecaTrechoSql(std::string_view sql, std::string_view oQue)
{
  // Throws on each call, so the scan below does not continue past a refusal and npos never reaches
  // i.
  const auto recusa = [&](const char* motivo) {
    throw plat::EConvertError(std::string(oQue) + " recusado (" + motivo +
                              "): " + std::string(sql));
  };
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    // Quoted pieces are jumped over, so "a = ';'" passes where "a = 1; b" is refused.
    if (const std::size_t fim = fimDaCitacao(sql, i); fim != kSemCitacao) {
      if (fim == std::string_view::npos) {
        recusa("aspas sem fechamento");
      }
      i = fim;
    } else if (c == ';') {
      recusa("\";\" fora de um texto");
    } else if ((c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') ||
               (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*')) {
      recusa("comentário");
    }
  }
  return std::string(sql);
}

SqlParametrizado ParametrosNomeados(std::string_view sql)
{
  SqlParametrizado out;
  out.Sql.reserve(sql.size());
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (const std::size_t fim = fimDaCitacao(sql, i); fim != kSemCitacao) {
      // An unclosed piece is copied through to the end, without replacing anything in it.
      const std::size_t ate = fim == std::string_view::npos ? sql.size() - 1 : fim;
      out.Sql.append(sql.substr(i, ate - i + 1));
      i = ate;
      continue;
    }
    // Both colons are taken at once; otherwise the second one in "x::text" would start a parameter
    // named TEXT.
    if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
      out.Sql += "::";
      ++i;
      continue;
    }
    if (c == ':' && i + 1 < sql.size() && isLetter(sql[i + 1])) {
      std::size_t fim = i + 1;
      while (fim < sql.size() && (isLetter(sql[fim]) || isDigit(sql[fim]))) {
        ++fim;
      }
      // Names are folded to upper case so that a repeat shares its number: "a = :id or b = :ID or
      // c = :nome" gives $1, $1 and $2, with Nomes holding ID and NOME.
      const std::string nome = UpperAscii(sql.substr(i + 1, fim - i - 1));
      std::size_t numero = 0;
      while (numero < out.Nomes.size() && out.Nomes[numero] != nome) {
        ++numero;
      }
      if (numero == out.Nomes.size()) {
        out.Nomes.push_back(nome);
      }
      out.Sql += "$" + std::to_string(numero + 1);
      i = fim - 1;
      continue;
    }
    out.Sql += c;
  }
  return out;
}

plat::PgParams ValoresNaOrdem(const SqlParametrizado& sql, const ValoresParametros& valores)
{
  plat::PgParams params;
  params.reserve(sql.Nomes.size());
  for (const std::string& nome : sql.Nomes) {
    // The first entry whose name matches wins; entries the SQL does not name are ignored, and a
    // name without an entry throws.
    const auto it = std::find_if(
      valores.begin(), valores.end(), [&](const auto& v) { return UpperAscii(v.first) == nome; });
    if (it == valores.end()) {
      throw plat::Exception("Parâmetro sem valor: " + nome);
    }
    params.push_back(it->second);
  }
  return params;
}

} // namespace data
