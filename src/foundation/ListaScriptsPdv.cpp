#include "foundation/ListaScriptsPdv.h"

namespace {

constexpr std::string_view kScripts[] = {
  "ALTER TABLE produtos   ADD COLUMN pro_ds_cod_abrasf VARCHAR(5)",
};

} // namespace

std::span<const std::string_view> ListaScriptsPdv()
{
  return kScripts;
}
