#pragma once

// The tax rates of one product NCM code: one row of `ibpt`.

#include "data/ucEntity.h"

#define TIBPT_PROPERTIES(P, PS)                                                                    \
  P(String, ibpt_ds_ncm, FieldName("NCM"))                                                         \
  P(Double, ibpt_vl_pr_nacional, FieldName("ALIQNAC"))                                             \
  P(Double, ibpt_vl_pr_importacao, FieldName("ALIQIMP"))                                           \
  P(Double, ibpt_vl_pr_estadual, FieldName("ALIQESTADUAL"))                                        \
  P(Double, ibpt_vl_pr_municipal, FieldName("ALIQMUNICIPAL"))

/// National, import, state and municipal rates of an NCM code (table `ibpt`,
/// key `ncm`).
class TIBPT : public TGenericEntity
{
  ENTITY_DECLARE(TIBPT, TIBPT_PROPERTIES, TableName("ibpt"), KeyField("NCM"))
};
