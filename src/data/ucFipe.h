#pragma once

// Vehicle data kept per licence plate: one row of `fipe`.

#include "data/ucEntity.h"

#define TFIPE_PROPERTIES(P, PS)                                                                    \
  P(Integer, fip_cd_fipe, FieldName("fip_cd_fipe"))                                                \
  P(String, fip_ds_placa, FieldName("fip_ds_placa"))                                               \
  P(String, fip_js_dados, FieldName("fip_js_dados"))                                               \
  P(String, fip_ds_combustivel, FieldName("fip_ds_combustivel"))                                   \
  P(String, fip_ds_modelo, FieldName("fip_ds_modelo"))

/// A vehicle (table `fipe`, key `fip_cd_fipe` from its sequence); the vehicle
/// data is JSON text.
class TFipe : public TGenericEntity
{
  ENTITY_DECLARE(TFipe,
                 TFIPE_PROPERTIES,
                 TableName("FIPE"),
                 KeyField("fip_cd_fipe"),
                 GeneratedQry("select nextval('fipe_fip_cd_fipe_seq' ) "))
};
