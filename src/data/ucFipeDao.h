#pragma once

#include "data/ucFipe.h"
#include "data/ucGenericDao.h"

#include <memory>
#include <string>
#include <string_view>

/// The data-access object of the vehicle table, with its look-up by plate.
class TFipeDao : public TGenericDAO<TFipe>
{
public:
  /// `pConexao` is not owned and must outlive the object.
  TFipeDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TFipe>(pConexao, pValorZeroComoNull)
  {}

  /// The vehicle of that plate; a vehicle with empty fields when none.
  std::unique_ptr<TFipe> consultarPorPlaca(std::string_view Placa);

  static std::string SqlConsultarPorPlaca(std::string_view Placa);
};
