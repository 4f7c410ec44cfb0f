/*
 * Declares the address record as data rather than code: one macro lists each property with its
 * type, its name and, where it has one, its column, and the class passes that list to the entity
 * macro along with the table and key. The class body holds nothing else, so a property is added or
 * removed in the list. A property name and its column name are separate texts, and changing one
 * does not change the other.
 */
#pragma once

// The delivery or invoicing address of a sale: one row of `pedido_endereco`,
// keyed by the sale's key (`codi`), which the caller sets before an insert.

#include "data/ucEntity.h"

// Property list in declaration order; the last two have no column.
#define TVENDAENDERECO_PROPERTIES(P, PS)                                                           \
  P(String, pee_ds_pedido, FieldName("pee_ds_pedido"))                                             \
  P(String, pee_ds_cep, FieldName("pee_ds_cep"))                                                   \
  P(String, pee_ds_bairro, FieldName("pee_ds_bairro"))                                             \
  P(Integer, pee_cd_cidade, FieldName("pee_cd_cidade"))                                            \
  P(String, pee_ds_cidade, FieldName("pee_ds_cidade"))                                             \
  P(String, pee_ds_uf, FieldName("pee_ds_uf"))                                                     \
  P(String, pee_ds_endereco, FieldName("pee_ds_endereco"))                                         \
  P(String, pee_ds_numero, FieldName("pee_ds_numero"))                                             \
  P(String, pee_ds_complemento, FieldName("pee_ds_complemento"))                                   \
  P(String, pee_ds_cnpj_cpf, FieldName("pee_ds_cnpj_cpf"))                                         \
  P(String, pee_ds_cliente_nome, FieldName("pee_ds_cliente_nome"))                                 \
  P(String, pee_ds_inscricao_estadual, FieldName("pee_ds_inscricao_estadual"))                     \
  P(String, pee_ds_tipo_logradouro, FieldName("pee_ds_tipo_logradouro"))                           \
  P(String, pee_fl_cadastrar_cliente, FieldName("pee_fl_cadastrar_cliente"))                       \
  P(String, pee_ds_telefone, FieldName("pee_ds_telefone"))                                         \
  P(String, pee_ds_celular, FieldName("pee_ds_celular"))                                           \
  P(String, pee_ds_email, FieldName("pee_ds_email"))                                               \
  P(String, pee_ds_contato, FieldName("pee_ds_contato"))                                           \
  P(Integer, pee_cd_grupo_cliente, FieldName("pee_cd_grupo_cliente"))                              \
  P(String, pee_ds_razaosocial)                                                                    \
  P(String, pee_ds_tipologradouro)

/// A sale's address (table `pedido_endereco`, key `pee_ds_pedido`).
class TVendaEndereco : public TGenericEntity
{
  // The list goes in by its bare name, without arguments, so it can be expanded with other macros
  // in place of P and PS; its entries use only P. The key text repeats the column of the first
  // entry, so renaming that column means changing both. Similar names need care:
  // pee_ds_tipo_logradouro has a column, while pee_ds_tipologradouro is a separate property
  // without one.
  ENTITY_DECLARE(TVendaEndereco,
                 TVENDAENDERECO_PROPERTIES,
                 TableName("pedido_endereco"),
                 KeyField("pee_ds_pedido"))
};
