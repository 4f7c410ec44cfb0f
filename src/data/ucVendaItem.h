#pragma once

// A sale item: one row of `itemped`, as far as the product queries read it.

#include "data/ucEntity.h"

#define TVENDAITEM_PROPERTIES(P, PS)                                                               \
  P(Integer, vei_cd_venda_item, FieldName("idq"))                                                  \
  P(String, ven_ds_referencia, FieldName("pedido"))                                                \
  P(String, pro_ds_referencia, FieldName("codpec"))                                                \
  P(Double, vei_vl_quantidade, FieldName("quant"))

/// A sale item (table `itemped`, key `idq` from its sequence): the sale's key,
/// the product's reference and the quantity sold.
class TVendaItem : public TGenericEntity
{
  ENTITY_DECLARE(TVendaItem,
                 TVENDAITEM_PROPERTIES,
                 TableName("itemped"),
                 KeyField("idq"),
                 GeneratedQry("select nextval('itemped_idq_seq')"))
};
