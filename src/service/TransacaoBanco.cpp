#include "service/TransacaoBanco.h"

#include "foundation/ucUtilsDB.h"
#include "platform/EDatabaseError.h"
#include "platform/JsonPath.h"

TransacaoBanco::TransacaoBanco(plat::PgConnection& conexao)
  : m_conexao(conexao)
{
  UtilsDB::beginTransacao(m_conexao);
}

TransacaoBanco::~TransacaoBanco()
{
  rollback();
}

void TransacaoBanco::commit()
{
  m_aberta = false;
  UtilsDB::commit(m_conexao);
}

void TransacaoBanco::rollback()
{
  if (!m_aberta) {
    return;
  }
  m_aberta = false;
  try {
    UtilsDB::RollBack(m_conexao);
  } catch (...) {
    // The caller is already handling the error that brought us here.
  }
}

bool SessaoPerdida(const std::exception& erro, const plat::PgConnection& conexao)
{
  const auto* banco = dynamic_cast<const plat::EDatabaseError*>(&erro);
  return (banco && banco->isConnectionFailure()) || !conexao.isConnected() ||
         conexao.inTransaction();
}

bool ErroDoConteudo(const std::exception& erro, const plat::PgConnection& conexao)
{
  if (dynamic_cast<const plat::EJsonError*>(&erro) ||
      dynamic_cast<const plat::EConvertError*>(&erro)) {
    return true;
  }
  const auto* banco = dynamic_cast<const plat::EDatabaseError*>(&erro);
  // P0001: what a station's trigger raises to refuse a row.
  return banco && !SessaoPerdida(erro, conexao) &&
         (banco->sqlState().starts_with("22") || banco->sqlState().starts_with("23") ||
          banco->sqlState() == "P0001");
}
