#pragma once

#include "data/ucGenericDao.h"
#include "data/ucSistemaDispositivo.h"

/// The generic data-access object of the device records, with nothing added.
class TSistemaDispositivoDao : public TGenericDAO<TSistemaDispositivo>
{
public:
  /// `pConexao` is not owned and must outlive the object.
  TSistemaDispositivoDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TSistemaDispositivo>(pConexao, pValorZeroComoNull)
  {}
};
