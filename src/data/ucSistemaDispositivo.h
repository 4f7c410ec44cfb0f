#pragma once

// A program's record per machine in the station database (table
// sistema_dispositivo): which program, on which machine (MAC address), in which
// version, against which database, and the device code the maker's web service
// gave it.

#include "data/ucEntity.h"

// Property list in declaration order. sid_cd_rede and sid_cd_unidade_negocio
// have no column.
#define TSISTEMADISPOSITIVO_PROPERTIES(P, PS)                                                      \
  P(Integer, sid_cd_codigo, FieldName("sid_cd_codigo"))                                            \
  P(Integer, sid_cd_sistema_dispositivo, FieldName("sid_cd_sistema_dispositivo"))                  \
  P(Integer, sid_cd_rede)                                                                          \
  P(Integer, sid_cd_unidade_negocio)                                                               \
  P(String, sid_ds_sistema, FieldName("sid_ds_sistema"))                                           \
  P(String, sid_ds_dispositivo_mac, FieldName("sid_ds_dispositivo_mac"))                           \
  P(String, sid_ds_dispositivo_nome, FieldName("sid_ds_dispositivo_nome"))                         \
  P(String, sid_ds_versao, FieldName("sid_ds_versao"))                                             \
  P(TDateTime, sid_ts_cadastro, FieldName("sid_ts_cadastro"))                                      \
  P(TDateTime, sid_ts_interacao, FieldName("sid_ts_interacao"))                                    \
  P(String, sid_ds_bd, FieldName("sid_ds_bd"))                                                     \
  P(String, sid_ds_ip_dispositivo, FieldName("sid_ds_ip_dispositivo"))                             \
  P(String, sid_ds_ip_bd, FieldName("sid_ds_ip_bd"))                                               \
  P(String, sid_ds_ip_real, FieldName("sid_ds_ip_real"))                                           \
  P(Boolean, sid_bl_integracao, FieldName("sid_bl_integracao"))

/// One row of sistema_dispositivo, keyed by sid_cd_codigo (the table's primary
/// key is program and MAC address; the code comes from its sequence).
class TSistemaDispositivo : public TGenericEntity
{
  ENTITY_DECLARE(TSistemaDispositivo,
                 TSISTEMADISPOSITIVO_PROPERTIES,
                 TableName("sistema_dispositivo"),
                 KeyField("sid_cd_codigo"),
                 GeneratedQry("select coalesce(max(sid_cd_codigo),0)+1 from sistema_dispositivo"))
};
