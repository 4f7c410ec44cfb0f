/*
 * Describes two entities as property lists that ENTITY_DECLARE turns into classes with mapping
 * metadata, reachable through ClassInfo(). The columns and sequences named here must agree with
 * the tables that criaTabelasDeTeste creates. registrarEntidadesDeTeste hands both descriptions to
 * the registry and then registers the program's own entities, so tests that look classes up there
 * must call it first.
 */
#pragma once

// Entities declared the way the program declares its own, for the data tests:
// the payment transaction of the worked statements and one entity with every
// declared type and attribute. The translator examples use the program's own
// sale, product and terminal configuration.

#include "data/EntidadesDados.h"
#include "data/EntityRegistry.h"
#include "data/ucConfigPistaPDV.h"
#include "data/ucEntity.h"
#include "data/ucProduto.h"
#include "data/ucVenda.h"
#include "data/ucVendaItem.h"

// Each entry gives the declared type, the property name and its attributes. FieldName ties the
// property to a column.
#define TMOVIPAGPISTA_PROPERTIES(P, PS)                                                            \
  P(Integer, mvx_cd_movipag_pista, FieldName("mvx_cd_movipag_pista"))                              \
  P(String, mvx_ds_referencia, FieldName("mvx_ds_referencia"))                                     \
  P(String, mvx_js_dados, FieldName("mvx_js_dados"))                                               \
  P(TDateTime, mvx_ts_evento, FieldName("mvx_ts_evento"))                                          \
  P(Boolean, mvx_bl_processada, FieldName("mvx_bl_processada"))

class TMovipagPista : public TGenericEntity
{
  // The sequence name is the one PostgreSQL derives for a SERIAL column, table_column_seq.
  // Renaming the table or its key column therefore means changing this query too.
  ENTITY_DECLARE(TMovipagPista,
                 TMOVIPAGPISTA_PROPERTIES,
                 TableName("MOVIPAG_PISTA"),
                 KeyField("mvx_cd_movipag_pista"),
                 GeneratedQry("select nextval('movipag_pista_mvx_cd_movipag_pista_seq' )"))
};

// Every declared type, the attribute order rules, a secret, a composite key
// and a setter of its own (which counts its calls).
#define TTESTETIPOS_PROPERTIES(P, PS)                                                              \
  P(Integer, tst_cd_codigo, FieldName("tst_cd_codigo"), ReferenceField("x"))                       \
  P(Integer, tst_cd_parte, FieldName("tst_cd_parte"))                                              \
  P(Integer, tst_cd_fk_antes, ForeingKey(), FieldName("tst_cd_fk_antes"))                          \
  P(Integer, tst_cd_fk_depois, FieldName("tst_cd_fk_depois"), ForeingKey())                        \
  P(Int64, tst_cd_grande, FieldName("tst_cd_grande"))                                              \
  PS(String, tst_ds_nome, FieldName("tst_ds_nome"))                                                \
  P(String, tst_ds_senha, FieldName("tst_ds_senha"), Secret())                                     \
  P(String, tst_ds_fixo, ReadOnly(), FieldName("tst_ds_fixo"))                                     \
  P(Double, tst_vl_truncado, Truncar(2), FieldName("tst_vl_truncado"))                             \
  P(Double, tst_vl_livre, FieldName("tst_vl_livre"))                                               \
  P(Currency, tst_vl_moeda, FieldName("tst_vl_moeda"))                                             \
  P(Extended, tst_vl_estendido, FieldName("tst_vl_estendido"))                                     \
  P(Boolean, tst_bl_ativo, FieldName("tst_bl_ativo"))                                              \
  P(TDate, tst_dt_dia, FieldName("tst_dt_dia"))                                                    \
  P(TTime, tst_tm_hora, FieldName("tst_tm_hora"))                                                  \
  P(TDateTime, tst_ts_evento, FieldName("tst_ts_evento"))                                          \
  P(Bytes, tst_bt_dados, FieldName("tst_bt_dados"))                                                \
  P(String, tst_ds_livre)

// tst_ds_livre has no FieldName and the table has no such column, so it stands for a property that
// is not mapped. The two foreign keys differ in whether ForeingKey comes before or after
// FieldName.
class TTesteTipos : public TGenericEntity
{
  // The two KeyField entries mirror the table's composite primary key. The second is in capitals
  // while its FieldName is in small letters, so they match only where case is folded. The query
  // draws a number for tst_cd_codigo alone; tst_cd_parte has no default in the table and needs a
  // value before an insert.
  ENTITY_DECLARE(TTesteTipos,
                 TTESTETIPOS_PROPERTIES,
                 TableName("TESTE_TIPOS"),
                 KeyField("tst_cd_codigo"),
                 KeyField("TST_CD_PARTE"),
                 GeneratedQry("select nextval('teste_tipos_tst_cd_codigo_seq')"))

public:
  // Starts at 0 in a new object and rises with each call of set_tst_ds_nome, even when the text
  // stays the same.
  int setterCalls = 0;
};

// The PS entry in the list leaves this setter's body to be written by hand. It has to be inline
// because the header can be included in several translation units.
inline void TTesteTipos::set_tst_ds_nome(const std::string& v_)
{
  Ftst_ds_nome = v_;
  ++setterCalls;
}

/// Registers the test entities once.
inline void registrarEntidadesDeTeste()
{
  // The list holds addresses because an initializer list cannot hold references.
  for (const data::EntityClass* c : { &TMovipagPista::ClassInfo(), &TTesteTipos::ClassInfo() }) {
    data::EntityRegistry::Register(*c);
  }
  RegistrarEntidadesDados();
}
