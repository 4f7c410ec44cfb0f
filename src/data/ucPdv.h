/*
 * Ties the properties of a terminal object to columns of the `pdv` table, so that generic code can
 * read and write it without code of its own. Each list entry gives a property's type, its name
 * and, through FieldName, its column; ENTITY_DECLARE takes the whole list together with the table,
 * key and reference names. Many names differ between the two sides: pdv_cd_pdv is column IDQ and
 * pdv_ds_referencia is CODPDV. SQL written against TPdv uses the property names, while SQL written
 * against pdv uses the column names.
 */
#pragma once

// A point-of-sale terminal of the station: one row of `pdv`.

#include "data/ucEntity.h"

// Property list in declaration order. Secret marks the client secret, the
// tokens and the session code, whose values never reach a log line.
#define TPDV_PROPERTIES(P, PS)                                                                     \
  P(Integer, pdv_cd_pdv, FieldName("IDQ"))                                                         \
  P(String, pdv_ds_pdv, FieldName("PDV"))                                                          \
  P(String, pdv_ds_referencia, FieldName("CODPDV"))                                                \
  P(String, pdv_ds_md5, FieldName("PDV_DS_MD5"))                                                   \
  P(String, pdv_fl_tipo, FieldName("TIPO"))                                                        \
  P(String, pdv_fl_pista, FieldName("PISTA"))                                                      \
  P(String, pdv_fl_ativo, FieldName("OPERANDO"))                                                   \
  P(String, pdv_fl_situacao, FieldName("SITU"))                                                    \
  P(Integer, pdv_cd_estoque, FieldName("pdv_cd_estoque"))                                          \
  P(Integer, pdv_cd_sat_equipamento, FieldName("pdv_cd_sat_equipamento"))                          \
  P(Integer, pdv_cd_centro_custo, FieldName("pdv_cd_centro_custo"))                                \
  P(Integer, pdv_cd_componente_ipiranga, FieldName("pdv_cd_componente_ipiranga"))                  \
  P(String, pdv_ds_client_id, FieldName("pdv_ds_client_id"))                                       \
  P(String, pdv_ds_client_secret, FieldName("pdv_ds_client_secret"), Secret())                     \
  P(String, pdv_ds_token_ipp, FieldName("pdv_ds_token_ipp"), Secret())                             \
  P(TDateTime, pdv_ts_token_ipp, FieldName("pdv_ts_token_ipp"))                                    \
  P(String, pdv_ds_qrcode_base_64, FieldName("pdv_ds_qrcode_base_64"))                             \
  P(String, pdv_ds_qrcode, FieldName("pdv_ds_qrcode"))                                             \
  P(String, pdv_ds_session_code, FieldName("pdv_ds_session_code"), Secret())                       \
  P(TDate, pdv_dt_validade_session_code, FieldName("pdv_dt_validade_session_code"))                \
  P(Integer, pdv_cd_ppi, FieldName("pdv_cd_ppi"))                                                  \
  P(Integer, pdv_cd_conta, FieldName("pdv_cd_conta"))                                              \
  P(String, pdv_ds_token_sanvitron, FieldName("pdv_ds_token_sanvitron"), Secret())                 \
  P(TDateTime, pdv_ts_token_sanvitron, FieldName("pdv_ts_token_sanvitron"))                        \
  P(String, pdv_cd_br_vibra, FieldName("pdv_ds_br_vibra"))

/// A terminal (table `pdv`, key `idq`, reference `codpdv`). Its fuel
/// distributor code `pdv_cd_br_vibra` lives in the column pdv_ds_br_vibra.
class TPdv : public TGenericEntity
{
  // KeyField and ReferenceField take column names, not property names: IDQ belongs to pdv_cd_pdv
  // and CODPDV to pdv_ds_referencia. The table and key given here are the defaults when a caller
  // names none, so SqlReadDados with two empty names selects from PDV and compares IDQ with the
  // value. A change to either name therefore changes the generated statements.
  ENTITY_DECLARE(TPdv, TPDV_PROPERTIES, TableName("PDV"), KeyField("IDQ"), ReferenceField("CODPDV"))
};
