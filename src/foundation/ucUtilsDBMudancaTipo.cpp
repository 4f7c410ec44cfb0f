// The guard of the legacy lists' type changes: an entry may change a column's
// type only to one that holds every value the column can hold now. The lists
// were written from a schema history that names the columns it retyped but
// seldom the types they had, so a target can be narrower than what a station
// database holds; PostgreSQL refuses only the values that do not fit today,
// and a column narrowed while its values fit would refuse longer ones later.

#include "foundation/ucUtilsDB.h"
#include "platform/AsciiCase.h"
#include "platform/PgResult.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>

namespace {

constexpr const char* kRecusa = "Mudança de tipo recusada: ";

/// The column's type as the server writes it; no row for a column or table
/// that does not exist (the search path resolves the table as the entry would).
constexpr const char* kLeTipoAtual =
  "SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a WHERE a.attrelid = "
  "to_regclass($1) AND a.attname = $2 AND a.attnum > 0 AND NOT a.attisdropped";

enum class Familia
{
  Texto,        // character varying, character (blank-padded), text
  Inteiro,      // smallint, integer, bigint
  Numerico,     // numeric
  Flutuante,    // real, double precision
  Booleano,     // boolean
  Data,         // date
  Binario,      // bytea
  DataHora,     // timestamp without time zone
  DataHoraFuso, // timestamp with time zone
  Hora,         // time without time zone
  HoraFuso,     // time with time zone
};

constexpr int kSemLimite = -1;

/// A type reduced to what decides which values it holds.
struct Tipo
{
  Familia familia = Familia::Texto;
  /// Texto: blank-padded (character); the trailing blanks are no part of a value.
  bool completado = false;
  /// Texto: length, kSemLimite for text and the unbounded forms. Inteiro and
  /// Flutuante: bytes. Numerico: precision, kSemLimite without one. The
  /// date-time families: fractional digits of the seconds.
  int tamanho = kSemLimite;
  /// Numerico: scale (negative or above the precision as PostgreSQL allows).
  int escala = 0;

  bool operator==(const Tipo&) const = default;
};

bool ehIdentificador(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

/// True when `palavra` (lower case) stands in `texto` as a word of its own.
bool temPalavra(std::string_view texto, std::string_view palavra)
{
  const std::string minusculo = plat::toLowerAscii(texto);
  for (std::size_t p = minusculo.find(palavra); p != std::string::npos;
       p = minusculo.find(palavra, p + 1)) {
    const std::size_t fim = p + palavra.size();
    if ((p == 0 || !ehIdentificador(minusculo[p - 1])) &&
        (fim == minusculo.size() || !ehIdentificador(minusculo[fim]))) {
      return true;
    }
  }
  return false;
}

/// Lower case, one blank between words, none beside parentheses and commas.
std::string normaliza(std::string_view nome)
{
  std::string out;
  bool espaco = false;
  for (const char c : plat::toLowerAscii(nome)) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      espaco = !out.empty();
      continue;
    }
    if (espaco && c != '(' && c != ')' && c != ',' && out.back() != '(' && out.back() != ',') {
      out += ' ';
    }
    espaco = false;
    out += c;
  }
  return out;
}

std::optional<int> numero(const std::ssub_match& m, int semValor)
{
  if (!m.matched) {
    return semValor;
  }
  const std::string texto = m.str();
  if (texto.size() > 7) {
    return std::nullopt;
  }
  return std::stoi(texto);
}

/// The type a name stands for; nothing for a name this guard does not know
/// (arrays, domains, other types, clauses after the type).
std::optional<Tipo> tipoDe(std::string_view nome)
{
  static const std::regex variavel(R"(^(?:character varying|char varying|varchar)(?:\((\d+)\))?$)");
  static const std::regex completado(R"(^(character|char|bpchar)(?:\((\d+)\))?$)");
  static const std::regex numerico(R"(^(?:numeric|decimal)(?:\((\d+)(?:,(-?\d+))?\))?$)");
  static const std::regex flutuante(R"(^float(?:\((\d+)\))?$)");
  static const std::regex dataHora(
    R"(^(timestamp|timestamptz|time|timetz)(?:\((\d)\))?( without time zone| with time zone)?$)");
  static const std::map<std::string, Tipo, std::less<>> simples = {
    { "text", { Familia::Texto, false, kSemLimite, 0 } },
    { "smallint", { Familia::Inteiro, false, 2, 0 } },
    { "int2", { Familia::Inteiro, false, 2, 0 } },
    { "integer", { Familia::Inteiro, false, 4, 0 } },
    { "int", { Familia::Inteiro, false, 4, 0 } },
    { "int4", { Familia::Inteiro, false, 4, 0 } },
    { "bigint", { Familia::Inteiro, false, 8, 0 } },
    { "int8", { Familia::Inteiro, false, 8, 0 } },
    { "real", { Familia::Flutuante, false, 4, 0 } },
    { "float4", { Familia::Flutuante, false, 4, 0 } },
    { "double precision", { Familia::Flutuante, false, 8, 0 } },
    { "float8", { Familia::Flutuante, false, 8, 0 } },
    { "boolean", { Familia::Booleano, false, 0, 0 } },
    { "bool", { Familia::Booleano, false, 0, 0 } },
    { "date", { Familia::Data, false, 0, 0 } },
    { "bytea", { Familia::Binario, false, 0, 0 } },
  };

  const std::string n = normaliza(nome);
  if (const auto it = simples.find(n); it != simples.end()) {
    return it->second;
  }
  std::smatch m;
  if (std::regex_match(n, m, variavel)) {
    const auto comprimento = numero(m[1], kSemLimite);
    return comprimento ? std::optional(Tipo{ Familia::Texto, false, *comprimento, 0 })
                       : std::nullopt;
  }
  if (std::regex_match(n, m, completado)) {
    // character alone is character(1); bpchar alone has no length.
    const auto comprimento = numero(m[2], m[1] == "bpchar" ? kSemLimite : 1);
    return comprimento ? std::optional(Tipo{ Familia::Texto, true, *comprimento, 0 })
                       : std::nullopt;
  }
  if (std::regex_match(n, m, numerico)) {
    const auto precisao = numero(m[1], kSemLimite);
    const auto escala = numero(m[2], 0);
    if (!precisao || !escala) {
      return std::nullopt;
    }
    return Tipo{ Familia::Numerico, false, *precisao, *precisao == kSemLimite ? 0 : *escala };
  }
  if (std::regex_match(n, m, flutuante)) {
    // float(1) to float(24) is real; float(25) to float(53) and float alone double.
    const auto bits = numero(m[1], 53);
    if (!bits || *bits < 1 || *bits > 53) {
      return std::nullopt;
    }
    return Tipo{ Familia::Flutuante, false, *bits <= 24 ? 4 : 8, 0 };
  }
  if (std::regex_match(n, m, dataHora)) {
    const std::string base = m[1].str();
    const bool abreviado = base.back() == 'z';
    if (abreviado && m[3].matched) {
      return std::nullopt;
    }
    const bool fuso = abreviado || m[3].str() == " with time zone";
    const bool hora = base.rfind("timestamp", 0) != 0;
    const auto digitos = numero(m[2], 6);
    if (!digitos) {
      return std::nullopt;
    }
    const Familia familia = hora ? (fuso ? Familia::HoraFuso : Familia::Hora)
                                 : (fuso ? Familia::DataHoraFuso : Familia::DataHora);
    return Tipo{ familia, false, std::min(*digitos, 6), 0 };
  }
  return std::nullopt;
}

/// Decimal digits of the largest integer of `bytes` bytes.
int digitosInteiro(int bytes)
{
  return bytes == 2 ? 5 : bytes == 4 ? 10 : 19;
}

bool alarga(const Tipo& atual, const Tipo& novo)
{
  if (atual == novo) {
    return true;
  }
  switch (atual.familia) {
    case Familia::Texto:
      if (novo.familia != Familia::Texto) {
        return false;
      }
      if (novo.completado) {
        // Padding with blanks makes a text whose trailing blanks mattered
        // equal to one without them: only blank-padded text goes there.
        return atual.completado && atual.tamanho != kSemLimite &&
               (novo.tamanho == kSemLimite || novo.tamanho >= atual.tamanho);
      }
      return novo.tamanho == kSemLimite ||
             (atual.tamanho != kSemLimite && novo.tamanho >= atual.tamanho);
    case Familia::Inteiro:
      if (novo.familia == Familia::Inteiro) {
        return novo.tamanho >= atual.tamanho;
      }
      return novo.familia == Familia::Numerico &&
             (novo.tamanho == kSemLimite ||
              (novo.escala >= 0 && novo.tamanho - novo.escala >= digitosInteiro(atual.tamanho)));
    case Familia::Numerico:
      // NaN fits any numeric and no integer, so numeric goes only to numeric.
      if (novo.familia != Familia::Numerico) {
        return false;
      }
      if (novo.tamanho == kSemLimite) {
        return true;
      }
      return atual.tamanho != kSemLimite && novo.escala >= atual.escala &&
             novo.tamanho - novo.escala >= atual.tamanho - atual.escala;
    case Familia::Flutuante:
      return novo.familia == Familia::Flutuante && novo.tamanho >= atual.tamanho;
    case Familia::DataHora:
    case Familia::DataHoraFuso:
    case Familia::Hora:
    case Familia::HoraFuso:
      // A date or a zone would be read anew: only more fractional digits widen.
      return novo.familia == atual.familia && novo.tamanho >= atual.tamanho;
    case Familia::Booleano:
    case Familia::Data:
    case Familia::Binario:
      return false;
  }
  return false;
}

} // namespace

std::optional<MudancaTipoColuna> MudancaTipoDe(std::string_view psEntrada)
{
  if (!temPalavra(psEntrada, "type") || !temPalavra(psEntrada, "alter")) {
    return std::nullopt;
  }
  static const std::regex forma(
    R"(^\s*ALTER\s+TABLE\s+(?:ONLY\s+)?([A-Za-z_][\w$]*(?:\.[A-Za-z_][\w$]*)?))"
    R"(\s+ALTER\s+(?:COLUMN\s+)?([A-Za-z_][\w$]*)\s+(?:SET\s+DATA\s+)?TYPE\s+((?:[^;,(]|\([^;)]*\))*?)\s*;?\s*$)",
    std::regex::icase);
  const std::string texto(psEntrada);
  std::smatch m;
  if (!std::regex_match(texto, m, forma)) {
    return MudancaTipoColuna{};
  }
  return MudancaTipoColuna{ m[1].str(), plat::toLowerAscii(m[2].str()), m[3].str() };
}

bool TipoAlarga(std::string_view psAtual, std::string_view psNovo)
{
  const auto atual = tipoDe(psAtual);
  const auto novo = tipoDe(psNovo);
  return atual && novo && alarga(*atual, *novo);
}

std::string RecusaMudancaTipo(plat::PgConnection& pConexao, std::string_view psEntrada)
{
  const auto mudanca = MudancaTipoDe(psEntrada);
  if (!mudanca) {
    return {};
  }
  if (mudanca->tabela.empty()) {
    return std::string(kRecusa) + "forma não reconhecida";
  }
  if (!tipoDe(mudanca->tipoNovo)) {
    return std::string(kRecusa) + "tipo " + mudanca->tipoNovo + " não reconhecido";
  }
  const plat::PgResult r = pConexao.exec(kLeTipoAtual, { mudanca->tabela, mudanca->coluna });
  if (r.rowCount() == 0) {
    return {};
  }
  const std::string atual = r.asText(0, 0);
  if (TipoAlarga(atual, mudanca->tipoNovo)) {
    return {};
  }
  return std::string(kRecusa) + mudanca->tabela + "." + mudanca->coluna + " é " + atual + " e " +
         mudanca->tipoNovo + " não comporta todos os seus valores";
}
