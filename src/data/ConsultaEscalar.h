#pragma once

// Reading the one value of a scalar look-up: the value of a column in the
// first row of a result, the zero of its type (0, "", false) when there is no
// row or the value is NULL. A value that does not fit the type asked for
// raises plat::EConvertError naming the column; a column the result lacks
// raises plat::EDatabaseError "Field 'x' not found".

#include "platform/PgResult.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace data {

std::string PrimeiroTexto(const plat::PgResult& r, int coluna = 0);
std::string PrimeiroTexto(const plat::PgResult& r, std::string_view coluna);

std::int32_t PrimeiroInteiro(const plat::PgResult& r, int coluna = 0);
std::int32_t PrimeiroInteiro(const plat::PgResult& r, std::string_view coluna);

double PrimeiroNumero(const plat::PgResult& r, int coluna = 0);
double PrimeiroNumero(const plat::PgResult& r, std::string_view coluna);

bool PrimeiroBooleano(const plat::PgResult& r, int coluna = 0);
bool PrimeiroBooleano(const plat::PgResult& r, std::string_view coluna);

} // namespace data
