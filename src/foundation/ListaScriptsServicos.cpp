#include "foundation/ListaScriptsServicos.h"

namespace {

constexpr std::string_view kScripts[] = {
  "ALTER TABLE EMPRESA ADD IDSCRIPTSERVICOS INTEGER ",
};

} // namespace

std::span<const std::string_view> ListaScriptsServicos()
{
  return kScripts;
}
