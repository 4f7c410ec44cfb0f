#include "service/TransacaoBanco.h"

#include "foundation/ucUtilsDB.h"

TransacaoBanco::TransacaoBanco(plat::PgConnection& conexao)
  : m_conexao(conexao)
{
  UtilsDB::beginTransacao(m_conexao);
}

TransacaoBanco::~TransacaoBanco()
{
  if (!m_aberta) {
    return;
  }
  try {
    UtilsDB::RollBack(m_conexao);
  } catch (...) {
    // The caller is already handling the error that brought us here.
  }
}

void TransacaoBanco::commit()
{
  m_aberta = false;
  UtilsDB::commit(m_conexao);
}
