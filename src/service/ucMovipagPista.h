#pragma once

// A payment transaction polled from the integration web service, as the
// service keeps it in its own table MOVIPAG_PISTA: the sale's transaction id,
// the whole reply as compact JSON text, the time of its first storage or last
// re-delivery, and whether it has been turned into payment rows.

#include "data/ucEntity.h"

#define TMOVIPAGPISTA_PROPERTIES(P, PS)                                                            \
  P(Integer, mvx_cd_movipag_pista, FieldName("mvx_cd_movipag_pista"))                              \
  P(String, mvx_ds_referencia, FieldName("mvx_ds_referencia"))                                     \
  P(String, mvx_js_dados, FieldName("mvx_js_dados"))                                               \
  P(TDateTime, mvx_ts_evento, FieldName("mvx_ts_evento"))                                          \
  P(Boolean, mvx_bl_processada, FieldName("mvx_bl_processada"))

/// One row of MOVIPAG_PISTA; the key comes from the table's sequence.
class TMovipagPista : public TGenericEntity
{
  ENTITY_DECLARE(TMovipagPista,
                 TMOVIPAGPISTA_PROPERTIES,
                 TableName("MOVIPAG_PISTA"),
                 KeyField("mvx_cd_movipag_pista"),
                 GeneratedQry("select nextval('movipag_pista_mvx_cd_movipag_pista_seq' )"))
};
