/*
 * Turns the list of an enumeration's names into SQL fragments, a menu and single conversions; a
 * value's ordinal is its index in that list. The template class in the header hands the names in
 * and casts between its type and int, so this code works on plain integers. The functions that
 * build a list or a longer text run inside a wrapper that gives their failures one common message.
 * The two single conversions stand outside it and throw messages of their own. No state is kept
 * between calls.
 */
#include "data/ucEnumConverts.h"

#include "data/SqlTexto.h"
#include "data/ucAtribEntity.h"
#include "platform/Exception.h"

#include <algorithm>

namespace data::enumconv {

namespace {

const char* const kNaoEnum = "O Parâmetro passado não corresponde a um Tipo ENUM";

// Runs a builder; whatever fails inside becomes the converter's own error.
template<typename F>
auto construindo(F&& f) -> decltype(f())
{
  try {
    return f();
  } catch (const std::exception&) {
    throw plat::EConvertError(kNaoEnum);
  }
}

// A short flag list is allowed: with flags {"A","B"}, ordinal 1 gives "B" and ordinal 2 gives "2".
std::string flag(const std::vector<std::string>& flags, std::size_t ordinal)
{
  return ordinal < flags.size() ? flags[ordinal] : std::to_string(ordinal);
}

bool vazioSemBrancos(const std::string& texto)
{
  // An empty text counts as blank too, because the search then finds nothing. Only the space
  // character is skipped, so a text holding just CR LF is not blank.
  return texto.find_first_not_of(' ') == std::string::npos;
}

// Appends one fragment: the first carries no separator; a later one (the text
// so far is not blank) begins with it.
void junta(std::string& texto, std::string_view separador, const std::string& fragmento)
{
  if (!vazioSemBrancos(texto)) {
    texto += separador;
  }
  texto += fragmento;
}

} // namespace

void PopulateList(Nomes nomes, std::vector<std::string>* AList)
{
  construindo([&] {
    if (!AList) {
      throw plat::EConvertError(kNaoEnum);
    }
    // Names go after whatever the list already holds, and those added before a failure stay in it.
    for (const std::string_view nome : nomes) {
      AList->emplace_back(nome);
    }
    return 0;
  });
}

std::string CaseWhen(Nomes nomes, const std::vector<std::string>& StrFlags)
{
  return construindo([&] {
    std::string texto;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
      // Names {"ABERTO","FECHADO"} with flags {"A"} give " when 'A' then 'ABERTO'", CR LF, " when
      // '1' then 'FECHADO'". No names give an empty text.
      junta(
        texto, "\r\n", " when " + QuotedSql(flag(StrFlags, i)) + " then " + QuotedSql(nomes[i]));
    }
    return texto;
  });
}

std::string SqlTabela(Nomes nomes,
                      std::string_view NomeCampoFlagTexto,
                      std::string_view NomeCampoFlagCodigo,
                      std::string_view NomeCampoDescricao,
                      const std::vector<std::string>& StrFlags)
{
  // The names become column aliases of the statement: plain identifiers only.
  const std::string texto = ChecaIdentificador(NomeCampoFlagTexto, "Nome de coluna");
  const std::string codigo = ChecaIdentificador(NomeCampoFlagCodigo, "Nome de coluna");
  const std::string descricao = ChecaIdentificador(NomeCampoDescricao, "Nome de coluna");
  // The three column names are checked before the wrapper starts, so an error about a bad
  // identifier reaches the caller with its own message.
  return construindo([&] {
    std::string sql;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
      junta(sql,
            " UNION ALL ",
            " SELECT " + QuotedSql(flag(StrFlags, i)) + " as " + texto + " , " + std::to_string(i) +
              " as " + codigo + " , " + QuotedSql(nomes[i]) + " as " + descricao);
    }
    return sql;
  });
}

int StrConvert(Nomes nomes, std::string_view AStr)
{
  const std::string procurado = UpperAscii(AStr);
  for (std::size_t i = 0; i < nomes.size(); ++i) {
    // The first match wins, and blanks around the searched text are not removed here.
    if (UpperAscii(nomes[i]) == procurado) {
      return static_cast<int>(i);
    }
  }
  throw plat::EConvertError("O Parâmetro \"" + std::string(AStr) +
                            "\" passado não \r\n corresponde a um Tipo Enumerado");
}

std::string ConvertStr(Nomes nomes, int ordinal)
{
  // With three names the valid ordinals are 0 to 2; both -1 and 3 throw.
  if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= nomes.size()) {
    throw plat::EConvertError(
      "O Parâmetro passado não corresponde a \r\num inteiro Ou a um Tipo Enumerado");
  }
  return std::string(nomes[static_cast<std::size_t>(ordinal)]);
}

std::string ConvertMenuStr(Nomes nomes,
                           const std::vector<int>& NaoExibirOpcao,
                           std::string_view SeparadorColuna,
                           std::string_view SeparadorLinha)
{
  return construindo([&] {
    // The names left out, each as ConvertStr gives it (an element that is no
    // value of the enumeration fails the menu).
    std::vector<std::string> ocultos;
    ocultos.reserve(NaoExibirOpcao.size());
    for (const int v : NaoExibirOpcao) {
      ocultos.push_back(ConvertStr(nomes, v));
    }
    std::string texto;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
      // The comparison is by name, and a hidden value still uses up its position: names A, B, C
      // with ordinal 1 hidden and the separators "-" and ";" give "0-A;2-C".
      if (std::find(ocultos.begin(), ocultos.end(), nomes[i]) != ocultos.end()) {
        continue;
      }
      junta(texto,
            SeparadorLinha,
            std::to_string(i) + std::string(SeparadorColuna) + std::string(nomes[i]));
    }
    return texto;
  });
}

} // namespace data::enumconv
