#pragma once

// Builds the configuration of one point-of-sale terminal from the station's
// key-value table `configpista`.

#include "data/ucConfigPistaPDV.h"
#include "data/ucGenericDao.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TConfigPistaPDVDao : public TGenericDAO<TConfigPistaPDV>
{
public:
  /// `pConexao` is not owned and must outlive the object.
  TConfigPistaPDVDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TConfigPistaPDV>(pConexao, pValorZeroComoNull)
  {}

  /// The configuration of the terminal whose key `idq` is `pValue`: the packet
  /// of its rows (SqlRead, prepared once per session with the key as its
  /// parameter) loaded by TConfigPistaPDV::create; a terminal
  /// without rows gives the bare object (no defaults, no keys). A value that a
  /// key cannot take raises the loader's error, and no object is returned.
  std::unique_ptr<TConfigPistaPDV> Read(std::int32_t pValue);
  /// The configuration of the terminal whose reference `codpdv` is `pValue`;
  /// an unknown reference gives the bare object.
  std::unique_ptr<TConfigPistaPDV> readReferencia(std::string_view pValue);

  /// The reference of the first terminal, by reference, whose
  /// TEMPO_ABASTECIMENTO_AUTOMATICO is not "0" (automatic fuelling close
  /// switched on); "" when none.
  std::string BuscaCodigoPdvBaixaAutomatica();

  /// The 32 configuration groups a terminal's configuration is read from, in
  /// order.
  static const std::vector<std::string>& GruposConfiguracao();

  /// One statement giving one row with one text column: the JSON object
  /// {"CAM":[keys in upper case],"DAD":[values]} of the terminal whose key
  /// `idq` is `pValue`, over the rows of the 32 groups. A row's value is
  /// valor_configuracao unless it is null or blank, else valor_padrao; rows
  /// without a key or without any value are left out, and the keys are
  /// aggregated in key order (a key given twice: by group, then value, so the
  /// same value wins on every read). Without rows: {"CAM":null,"DAD":null}.
  static std::string SqlRead(std::int32_t pValue);
  static std::string SqlBuscaCodigoPdvBaixaAutomatica();

private:
  /// SqlRead with `idq` standing for the terminal's key ("7", or "$1").
  static std::string sqlRead(std::string_view idq);
};
