#pragma once

// Texts made from the values of an enumeration: its names, the branches of an
// SQL CASE, an SQL row set with one SELECT per value, a menu, and single names
// and values. An enumeration takes part by specialising TEnumNomes with the
// names of its values in declaration order (see ucTipo.h).

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The declared names of the values of enumeration T, in declaration order:
/// a specialisation holds `static constexpr std::array<std::string_view, N> Nomes`.
template<typename T>
struct TEnumNomes;

namespace data::enumconv {

using Nomes = std::span<const std::string_view>;

void PopulateList(Nomes nomes, std::vector<std::string>* AList);
std::string CaseWhen(Nomes nomes, const std::vector<std::string>& StrFlags);
std::string SqlTabela(Nomes nomes,
                      std::string_view NomeCampoFlagTexto,
                      std::string_view NomeCampoFlagCodigo,
                      std::string_view NomeCampoDescricao,
                      const std::vector<std::string>& StrFlags);
int StrConvert(Nomes nomes, std::string_view AStr);
std::string ConvertStr(Nomes nomes, int ordinal);
std::string ConvertMenuStr(Nomes nomes,
                           const std::vector<int>& NaoExibirOpcao,
                           std::string_view SeparadorColuna,
                           std::string_view SeparadorLinha);

} // namespace data::enumconv

/// The converter of enumeration T (class methods only). Each value has a flag:
/// element n of `StrFlags` for the value of ordinal n when the list has more
/// than n elements, otherwise the decimal text of n. Failures raise
/// plat::EConvertError.
template<typename T>
class TConvertEnum
{
public:
  TConvertEnum() = delete;

  /// Appends the names of all values, in order, to `AList` (not cleared
  /// first). A null list raises "O Parâmetro passado não corresponde a um
  /// Tipo ENUM".
  static void PopulateList(std::vector<std::string>* AList)
  {
    data::enumconv::PopulateList(nomes(), AList);
  }

  /// The WHEN branches of a CASE mapping each flag to its name, joined by CR
  /// LF: " when '<flag>' then '<NAME>'" (the flag's inner quotes doubled).
  static std::string CaseWhen(const std::vector<std::string>& StrFlags)
  {
    return data::enumconv::CaseWhen(nomes(), StrFlags);
  }

  /// One " SELECT '<flag>' as <texto> , <ordinal> as <codigo> , '<NAME>' as
  /// <descricao>" per value, joined by " UNION ALL ". The three column names
  /// must be plain identifiers (plat::EConvertError otherwise).
  static std::string SqlTabela(std::string_view NomeCampoFlagTexto,
                               std::string_view NomeCampoFlagCodigo,
                               std::string_view NomeCampoDescricao,
                               const std::vector<std::string>& StrFlags)
  {
    return data::enumconv::SqlTabela(
      nomes(), NomeCampoFlagTexto, NomeCampoFlagCodigo, NomeCampoDescricao, StrFlags);
  }

  /// The value whose name equals `AStr` without regard to case.
  static T StrConvert(std::string_view AStr)
  {
    return static_cast<T>(data::enumconv::StrConvert(nomes(), AStr));
  }

  /// The declared name of the value.
  static std::string ConvertStr(T eEnum)
  {
    return data::enumconv::ConvertStr(nomes(), static_cast<int>(eEnum));
  }

  /// "<position><SeparadorColuna><NAME>" per value not named in
  /// `NaoExibirOpcao`, joined by `SeparadorLinha`; positions count every
  /// value from 0, shown or not.
  static std::string ConvertMenuStr(const std::vector<T>& NaoExibirOpcao,
                                    std::string_view SeparadorColuna,
                                    std::string_view SeparadorLinha)
  {
    std::vector<int> ordinais;
    ordinais.reserve(NaoExibirOpcao.size());
    for (const T v : NaoExibirOpcao) {
      ordinais.push_back(static_cast<int>(v));
    }
    return data::enumconv::ConvertMenuStr(nomes(), ordinais, SeparadorColuna, SeparadorLinha);
  }

private:
  static data::enumconv::Nomes nomes() { return TEnumNomes<T>::Nomes; }
};
