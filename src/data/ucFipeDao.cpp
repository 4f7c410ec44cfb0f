/*
 * Finds a vehicle by its plate, which enters the statement as a quoted SQL literal.
 */
#include "data/ucFipeDao.h"

std::string TFipeDao::SqlConsultarPorPlaca(std::string_view Placa)
{
  return " SELECT * FROM TFipe WHERE fip_ds_placa = " + data::QuotedSql(Placa);
}

std::unique_ptr<TFipe> TFipeDao::consultarPorPlaca(std::string_view Placa)
{
  return ReadObject(SqlConsultarPorPlaca(Placa), true);
}
