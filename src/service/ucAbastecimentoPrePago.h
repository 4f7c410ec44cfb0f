#pragma once

// A prepaid-fuelling payment of the station's table abastecimento_pre_pago:
// one payment method applied to one fuelling. This service writes the rows of
// integration code 27; the station's point of sale reads them.

#include "data/ucEntity.h"

#define TABASTECIMENTOPREPAGO_PROPERTIES(P, PS)                                                    \
  P(Integer, abp_cd_abastecimento_pre_pago, FieldName("abp_cd_abastecimento_pre_pago"))            \
  P(Integer, abp_cd_abastecimento, FieldName("abp_cd_abastecimento"))                              \
  P(String, abp_ds_tipo_pagamento, FieldName("abp_ds_tipo_pagamento"))                             \
  P(String, abp_ds_autorizacao, FieldName("abp_ds_autorizacao"))                                   \
  P(String, abp_ds_nsu, FieldName("abp_ds_nsu"))                                                   \
  P(Double, abp_vl_pagamento, FieldName("abp_vl_pagamento"))                                       \
  P(String, abp_ds_prazo, FieldName("abp_ds_prazo"))                                               \
  P(Boolean, abp_bl_desconto, FieldName("abp_bl_desconto"))                                        \
  P(Integer, abp_cd_integracao, FieldName("abp_cd_integracao"))                                    \
  P(String, abp_ds_placa, FieldName("abp_ds_placa"))                                               \
  P(Integer, abp_cd_km, FieldName("abp_cd_km"))                                                    \
  P(String, abp_ds_cpf_cnpj, FieldName("abp_ds_cpf_cnpj"))

/// One row of abastecimento_pre_pago; the key comes from the table's sequence.
class TAbastecimentoPrePago : public TGenericEntity
{
  ENTITY_DECLARE(
    TAbastecimentoPrePago,
    TABASTECIMENTOPREPAGO_PROPERTIES,
    TableName("abastecimento_pre_pago"),
    KeyField("abp_cd_abastecimento_pre_pago"),
    GeneratedQry("select nextval('abastecimento_pre_pago_abp_cd_abastecimento_pre_pago_seq' )"))
};
