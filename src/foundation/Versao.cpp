/*
 * Splits each version text into its dot-separated numbers and compares the two lists from the
 * left, where the first difference decides.
 */
#include "foundation/Versao.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::optional<std::vector<unsigned long>> numerosDaVersao(std::string_view texto)
{
  const std::string_view versao = plat::trimView(texto);
  std::vector<unsigned long> numeros;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t ponto = versao.find('.', inicio);
    const std::string_view parte =
      versao.substr(inicio, ponto == std::string_view::npos ? std::string_view::npos : ponto - inicio);
    // Nine digits at most keep stoul in range even for a 32-bit unsigned long. An empty part
    // stands for empty text, "1..2" or a trailing dot.
    if (parte.empty() || parte.size() > 9 ||
        parte.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    numeros.push_back(std::stoul(std::string(parte)));
    if (ponto == std::string_view::npos) {
      return numeros;
    }
    inicio = ponto + 1;
  }
}

} // namespace

std::optional<int> CompararVersoes(std::string_view a, std::string_view b)
{
  const auto x = numerosDaVersao(a);
  const auto y = numerosDaVersao(b);
  if (!x || !y) {
    return std::nullopt;
  }
  const std::size_t n = std::max(x->size(), y->size());
  for (std::size_t i = 0; i < n; ++i) {
    // For "27" against "27.0.1" the absent places read as 0, so the third place decides and the
    // result is -1.
    const unsigned long p = i < x->size() ? (*x)[i] : 0;
    const unsigned long q = i < y->size() ? (*y)[i] : 0;
    if (p != q) {
      return p < q ? -1 : 1;
    }
  }
  return 0;
}
