#pragma once

// One sub-term row of a payment term: one row of `subprazo`.

#include "data/ucEntity.h"

#define TSUBPRAZO_PROPERTIES(P, PS)                                                                \
  P(Integer, subpr_cd_id, FieldName("SEQUEN"))                                                     \
  P(String, subpr_ds_prazo_referencia, FieldName("CODPRA"))                                        \
  P(String, subpr_ds_vendas_de, FieldName("VENDASDE"))                                             \
  P(String, subpr_ds_vendas_Ate, FieldName("VENDASATE"))                                           \
  P(String, subpr_ds_vence, FieldName("VENCE"))                                                    \
  P(Integer, subpr_cd_fator, FieldName("FATOR"))                                                   \
  P(Integer, prp_cd_venc_estendido_dia, FieldName("prp_cd_venc_estendido_dia"))

/// A sub-term (table `subprazo`). The key is the term code and the sequence
/// together (CODPRA, then SEQUEN): the term code alone is shared by all the
/// sub-terms of a term, so an update or delete by it would touch them all.
class TSubPrazo : public TGenericEntity
{
  ENTITY_DECLARE(TSubPrazo,
                 TSUBPRAZO_PROPERTIES,
                 TableName("SUBPRAZO"),
                 KeyField("CODPRA"),
                 KeyField("SEQUEN"))
};
