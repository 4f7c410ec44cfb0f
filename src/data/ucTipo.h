#pragma once

// Enumerations of the station's sales, with the names TConvertEnum writes.

#include "data/ucEnumConverts.h"

#include <array>
#include <string_view>

/// The card types of a payment term, in declaration order (ordinals 0 to 5).
enum class TTipoCartao
{
  TODOS,
  CREDITO,
  DEBITO,
  VALE,
  CARTEIRA_DIGITAL,
  PIX,
};

template<>
struct TEnumNomes<TTipoCartao>
{
  static constexpr std::array<std::string_view, 6> Nomes{ "TODOS", "CREDITO",          "DEBITO",
                                                          "VALE",  "CARTEIRA_DIGITAL", "PIX" };
};
