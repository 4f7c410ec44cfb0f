#pragma once

// The token record of a point of sale: who operates which terminal, on which
// date and shift, with the cash-register keys. It has no table.

#include "data/ucEntity.h"

#include <cstdint>

#define TTOKEN_PROPERTIES(P, PS)                                                                   \
  P(String, OperadorCodigo)                                                                        \
  P(String, OperadorNome)                                                                          \
  P(String, OperadorCpf)                                                                           \
  P(String, PDV_Logado)                                                                            \
  P(String, PDV)                                                                                   \
  P(TDate, Data)                                                                                   \
  P(String, Turno)                                                                                 \
  P(Integer, TOK_CD_CAIXA)                                                                         \
  P(Integer, TOK_CD_CAIXA_FUNCIONARIO)                                                             \
  P(Integer, TOK_CD_FUNCIONARIO)                                                                   \
  P(Integer, TOK_CD_PDV)                                                                           \
  P(Integer, TOK_CD_PDV_Logado)                                                                    \
  P(Integer, TOK_CD_COMPONENTE_IPP)                                                                \
  P(Integer, TOK_CD_EQUIPAMENTO_SAT)                                                               \
  P(String, PDVNome)                                                                               \
  P(String, OperadorAutorizador)                                                                   \
  P(Boolean, isPdvEspelho)                                                                         \
  P(Boolean, isCliCodNovo)

/// A terminal's token (no table: it lives in memory and travels as JSON).
class TToken : public TGenericEntity
{
  ENTITY_DECLARE(TToken, TTOKEN_PROPERTIES)

public:
  /// The cash-register key stored by SetTOK_CD_IDQ_CAIXA, with the three log
  /// lines "GetTOK_CD_IDQ_CAIXA_173", "Result:<key>", "GetTOK_CD_IDQ_CAIXA_181".
  std::int32_t TOK_CD_IDQ_CAIXA() const;
  /// Stores the cash-register key.
  void SetTOK_CD_IDQ_CAIXA(std::int32_t Value) { FTOK_CD_IDQ_CAIXA = Value; }

private:
  std::int32_t FTOK_CD_IDQ_CAIXA = 0;
};
