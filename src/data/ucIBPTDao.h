#pragma once

#include "data/ucGenericDao.h"
#include "data/ucIBPT.h"

/// The generic data-access object of the tax table, with nothing added.
class TIBPTDao : public TGenericDAO<TIBPT>
{
public:
  /// `pConexao` is not owned and must outlive the object.
  TIBPTDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TIBPT>(pConexao, pValorZeroComoNull)
  {}
};
