// Fuzzes the JSON client dataset's packet loader: any text must load or end in
// the loader's message or a conversion error, never in a crash, a leak or
// undefined behaviour, and the dataset must stay browsable (no edit state,
// controls and change log restored) whatever happened.
#include "json_client/JsonClientDataSet.h"
#include "platform/Exception.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what)
{
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  TJsonClientDataSet cds("fuzz");
  cds.FieldDefs().Add("ID", plat::FieldType::Integer);
  cds.FieldDefs().Add("NOME", plat::FieldType::String, 20);
  cds.FieldDefs().Add("VALOR", plat::FieldType::Float);
  cds.FieldDefs().Add("MOEDA", plat::FieldType::Currency);
  cds.FieldDefs().Add("DATA", plat::FieldType::Date);
  cds.FieldDefs().Add("QUANDO", plat::FieldType::DateTime);
  cds.FieldDefs().Add("ATIVO", plat::FieldType::Boolean);
  cds.FieldDefs().Add("OBS", plat::FieldType::WideMemo);
  cds.FieldDefs().Add("GRANDE", plat::FieldType::LargeInt);
  TJsonClientDataSet detalhe("detalhe");
  detalhe.FieldDefs().Add("ITEM", plat::FieldType::Integer);
  TJsonDataSource fonte(&detalhe);
  cds.DetailSource = &fonte;
  try {
    cds.LoadFromJson(text, false);
  } catch (const plat::Exception&) {
  }
  const auto editando = [](const plat::ClientDataSet& d) {
    return d.State() == plat::DataSetState::Edit || d.State() == plat::DataSetState::Insert;
  };
  if (editando(cds) || editando(detalhe)) {
    fail("left in edit state");
  }
  if (cds.ControlsDisabled() || !cds.LogChanges()) {
    fail("controls or change log not restored");
  }
  try {
    (void)cds.getJSON(true);
    (void)cds.GetRetorno();
    (void)cds.getCAMDAD({}, false, "");
  } catch (const plat::Exception&) {
  }
  return 0;
}
