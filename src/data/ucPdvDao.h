#pragma once

// The data-access object of the point-of-sale terminals, with six queries.

#include "data/ucGenericDao.h"
#include "data/ucPdv.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPdvDao : public TGenericDAO<TPdv>
{
public:
  /// `pConexao` is not owned and must outlive the object.
  TPdvDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TPdv>(pConexao, pValorZeroComoNull)
  {}

  /// Key, name and reference of the mobile terminals, by reference.
  plat::PgResult ConsultaPDVMobile();
  /// Every terminal, by reference.
  std::vector<std::unique_ptr<TPdv>> Consultar();
  /// The terminal's account, 0 when there is no such terminal.
  std::int32_t getConta(std::string_view pPdvDsReferencia);
  /// The key of the terminal whose card-terminal number (configuration key
  /// TEF_NUMERO_TERMINAL) is `pNumeroTerminal`, 0 when none.
  std::int32_t getPdvCdPdvPorNumeroTerminal(std::string_view pNumeroTerminal);
  /// The terminal of that reference (empty when none).
  std::unique_ptr<TPdv> ReadReferencia(std::string_view pPdvDsReferencia);
  /// Whether the terminal has a fuel-distributor code.
  bool BrVibraAtivo(std::string_view CodigoReferencia);

  static std::string SqlConsultaPDVMobile();
  static std::string SqlConsultar();
  static std::string SqlGetConta(std::string_view pPdvDsReferencia);
  static std::string SqlGetPdvCdPdvPorNumeroTerminal(std::string_view pNumeroTerminal);
  static std::string SqlReadReferencia(std::string_view pPdvDsReferencia);
  static std::string SqlBrVibraAtivo(std::string_view CodigoReferencia);
};
