#pragma once

// The generic statements write an empty text as null. A few NOT NULL text
// columns of the payment tables use the empty text for "no id" (the reference
// of a transaction whose sale id came empty, the authorization of a payment
// whose id came empty); their statements write '' there instead, so that such
// a transaction is stored rather than refused by the column.

#include "data/ucGenericDao.h"

#include <string_view>

/// data::SqlInsert, except that property `propriedade`, when its text is
/// empty, is written '' (its column then stands first in the lists).
data::SqlStatement SqlInsertTextoVazio(const data::EntityClass& cls,
                                       TGenericEntity& obj,
                                       bool zeroAsNull,
                                       std::string_view listaDesconsiderar,
                                       const data::KeyGenerator& gerarChave,
                                       std::string_view propriedade);

/// data::SqlUpdate, except that property `propriedade`, when its text is
/// empty, is set to '' (first in the SET list).
data::SqlStatement SqlUpdateTextoVazio(const data::EntityClass& cls,
                                       const TGenericEntity& obj,
                                       bool zeroAsNull,
                                       std::string_view propriedade);
