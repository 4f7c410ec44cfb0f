#pragma once

#include "data/ucGenericDao.h"
#include "data/ucVendaEndereco.h"

/// The generic data-access object of the sale addresses, with nothing added.
class TVendaEnderecoDao : public TGenericDAO<TVendaEndereco>
{
public:
  /// `pConexao` is not owned and must outlive the object.
  TVendaEnderecoDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TVendaEndereco>(pConexao, pValorZeroComoNull)
  {}
};
