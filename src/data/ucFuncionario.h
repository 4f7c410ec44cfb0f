#pragma once

// An employee of the station (attendant, cashier, waiter): one row of
// `funcionarios`.

#include "data/ucEntity.h"

// Property list in declaration order. fun_ds_foto refers to a blob field
// object: statements leave it out while it is unset and refuse it when set,
// and reading an employee never fills it. The password is Secret.
#define TFUNCIONARIO_PROPERTIES(P, PS)                                                             \
  P(Integer, fun_cd_funcionario, FieldName("IDQ"))                                                 \
  P(String, fun_ds_funcionario, FieldName("NOME"))                                                 \
  P(String, fup_ds_identfid, FieldName("CARTAOIDENTFID"))                                          \
  P(String, fup_ds_registro_cartao_identifid, FieldName("CODIGO_EXTERNO"))                         \
  P(String, fun_fl_inativo, FieldName("INATIVO"))                                                  \
  P(String, fun_ds_referencia, FieldName("MATR"))                                                  \
  P(String, fun_ds_senha, FieldName("SENHA"), Secret())                                            \
  P(String, fun_ds_cpf, FieldName("CPF"))                                                          \
  P(String, fun_ds_rotinaspdv, FieldName("ROTINASPDV"))                                            \
  P(String, fun_ds_ref_cofre, FieldName("fun_ds_ref_cofre"))                                       \
  P(String, fun_fl_expira_senha, FieldName("FUN_FL_EXPIRA_SENHA"))                                 \
  P(TDate, fun_dt_expira_senha, FieldName("FUN_DT_EXPIRA_SENHA"))                                  \
  P(Integer, fun_cd_dias_expira_senha, FieldName("FUN_CD_DIAS_EXPIRA_SENHA"))                      \
  P(Double, fun_vl_desconto_maximo, FieldName("FUN_VL_DESCONTO_MAXIMO"))                           \
  P(String, fun_ds_md5_cartao_idf, FieldName("fun_ds_md5_cartao_idf"))                             \
  P(String, fun_ds_md5, FieldName("fun_ds_md5"))                                                   \
  P(TTime, fun_tm_inicio_turno, FieldName("fun_tm_inicio_turno"))                                  \
  P(TTime, fun_tm_final_turno, FieldName("fun_tm_final_turno"))                                    \
  P(Double, fun_vl_desconto_cargo, FieldName("FUN_VL_DESCONTO_CARGO"))                             \
  P(String, fun_fl_limite_vale, FieldName("fun_fl_limite_vale"))                                   \
  P(BlobField, fun_ds_foto, FieldName("foto"))                                                     \
  P(Double, fun_vl_limite_reais_disponivel, FieldName("fun_vl_limite_reais_disponivel"))           \
  P(String, fun_fl_integracaoweb, FieldName("fun_ds_integracaoweb"))

/// An employee (table `funcionarios`, key `idq`, reference `matr`, the
/// registration number).
class TFuncionario : public TGenericEntity
{
  ENTITY_DECLARE(TFuncionario,
                 TFUNCIONARIO_PROPERTIES,
                 TableName("FUNCIONARIOS"),
                 KeyField("IDQ"),
                 ReferenceField("MATR"))
};
