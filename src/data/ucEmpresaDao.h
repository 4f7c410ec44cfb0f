#pragma once

#include "data/Variant.h"
#include "data/ucEmpresa.h"
#include "data/ucGenericDao.h"

#include <string>
#include <string_view>

/// The data-access object of the company record, with its four queries. Read
/// with any value gives the first row of `empresa` (the table has no key).
class TEmpresaDao : public TGenericDAO<TEmpresa>
{
public:
  /// `pConexao` is not owned and must outlive the object.
  TEmpresaDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TEmpresa>(pConexao, pValorZeroComoNull)
  {}

  /// The rows of the station number: one column `unn_cd_unidade_negocio`.
  plat::PgResult ConsultarDadosEmpresa();

  /// The company number as stored (with its mask); "" for an empty table.
  std::string getCnpjEmpresa();

  /// The value of column `psCampo` of the first row; null for an empty table
  /// or a null value. `psCampo` must be a plain column name (letters, digits,
  /// "_"); anything else throws plat::EConvertError before a query runs.
  data::Variant getCampoEmpresa(std::string_view psCampo);

  /// "T" when the station's image in `ipp_js_component` is Texaco, "I" for
  /// another image, "" when there is none.
  std::string BandeiraConecta();
};
