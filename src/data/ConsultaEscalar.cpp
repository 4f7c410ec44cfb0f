/*
 * Reads a cell of the first row in two steps: the overloads taking a name resolve it to an index
 * and hand over to those taking an index, which convert only after temValor has found a value.
 */
#include "data/ConsultaEscalar.h"

namespace data {

namespace {

// The first row holds a value in that column.
bool temValor(const plat::PgResult& r, int coluna)
{
  // Tested before the row count: on a result without rows the && below never reaches isNull, and a
  // wrong index would pass as an empty look-up.
  if (coluna >= r.columnCount()) {
    r.columnName(coluna); // raises for a column the result lacks
  }
  return r.rowCount() > 0 && !r.isNull(0, coluna);
}

} // namespace

std::string PrimeiroTexto(const plat::PgResult& r, int coluna)
{
  return temValor(r, coluna) ? r.asText(0, coluna) : std::string();
}

std::string PrimeiroTexto(const plat::PgResult& r, std::string_view coluna)
{
  return PrimeiroTexto(r, r.columnIndex(coluna));
}

std::int32_t PrimeiroInteiro(const plat::PgResult& r, int coluna)
{
  return temValor(r, coluna) ? r.asInt32(0, coluna) : 0;
}

std::int32_t PrimeiroInteiro(const plat::PgResult& r, std::string_view coluna)
{
  return PrimeiroInteiro(r, r.columnIndex(coluna));
}

double PrimeiroNumero(const plat::PgResult& r, int coluna)
{
  return temValor(r, coluna) ? r.asDouble(0, coluna) : 0.0;
}

double PrimeiroNumero(const plat::PgResult& r, std::string_view coluna)
{
  return PrimeiroNumero(r, r.columnIndex(coluna));
}

bool PrimeiroBooleano(const plat::PgResult& r, int coluna)
{
  // The caller cannot tell a stored false from NULL or no row.
  return temValor(r, coluna) && r.asBool(0, coluna);
}

bool PrimeiroBooleano(const plat::PgResult& r, std::string_view coluna)
{
  return PrimeiroBooleano(r, r.columnIndex(coluna));
}

} // namespace data
