#include "service/TransacaoBanco.h"

#include "foundation/ucUtilsDB.h"
#include "platform/EDatabaseError.h"
#include "platform/JsonPath.h"

#include <algorithm>
#include <cstdint>
#include <string>

TransacaoBanco::TransacaoBanco(plat::PgConnection& conexao,
                               std::chrono::milliseconds esperaBloqueio)
  : m_conexao(conexao)
{
  // In the round trip of the BEGIN itself: a transaction costs no more for its
  // limit. (lock_timeout 0 would mean no limit at all.)
  const auto ms = std::max<std::int64_t>(esperaBloqueio.count(), 1);
  try {
    m_conexao.exec("BEGIN; SET LOCAL lock_timeout = " + std::to_string(ms));
  } catch (...) {
    rollback(); // a BEGIN that went through must not stay open
    throw;
  }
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

bool ConflitoDoMomento(const std::exception& erro, const plat::PgConnection& conexao)
{
  const auto* banco = dynamic_cast<const plat::EDatabaseError*>(&erro);
  if (!banco || SessaoPerdida(erro, conexao)) {
    return false;
  }
  const std::string& estado = banco->sqlState();
  return estado == "55P03" || estado == "40P01" || estado == "40001";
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
