/*
 * Reads back the stored cash-register key, and each read also writes three log lines.
 */
#include "data/ucToken.h"

#include "foundation/ucGlobal.h"

#include <string>

std::int32_t TToken::TOK_CD_IDQ_CAIXA() const
{
  GravaLog("GetTOK_CD_IDQ_CAIXA_173");
  GravaLog("Result:" + std::to_string(FTOK_CD_IDQ_CAIXA));
  GravaLog("GetTOK_CD_IDQ_CAIXA_181");
  return FTOK_CD_IDQ_CAIXA;
}
