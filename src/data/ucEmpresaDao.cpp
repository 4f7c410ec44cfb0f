/*
 * Reads company data with unfiltered queries run through the inherited DAO helpers. One method
 * hands back the whole result; the others take their value from row 0 and check for an empty
 * result first.
 */
#include "data/ucEmpresaDao.h"

#include "platform/Exception.h"

namespace {

// Tests the row count before reading row 0, so an empty result gives an empty string.
std::string firstText(const plat::PgResult& r, std::string_view column)
{
  if (r.rowCount() == 0) {
    return {};
  }
  return r.asText(0, column);
}

} // namespace

plat::PgResult TEmpresaDao::ConsultarDadosEmpresa()
{
  return executaSql(
    "SELECT TEmpresa.unn_cd_unidade_negocio as unn_cd_unidade_negocio FROM TEmpresa ", false);
}

std::string TEmpresaDao::getCnpjEmpresa()
{
  const plat::PgResult r = executaSql("select cnpj from empresa", false);
  return r.rowCount() > 0 && r.columnCount() > 0 ? r.asText(0, 0) : std::string();
}

data::Variant TEmpresaDao::getCampoEmpresa(std::string_view psCampo)
{
  // The name becomes part of the statement: only a plain column name may.
  const plat::PgResult r =
    executaNativa("select " + data::ChecaIdentificador(psCampo, "Nome de campo") + " from empresa");
  const int column = r.columnIndex(psCampo);
  if (r.rowCount() == 0) {
    return {};
  }
  return data::FieldValue(r, 0, column, false).value_or(data::Variant(r.asText(0, column)));
}

std::string TEmpresaDao::BandeiraConecta()
{
  // The CASE has no ELSE: when imagemPosto is absent, both comparisons are null and so is the
  // result.
  const plat::PgResult r = executaSql(
    "select case when (e.ipp_js_component::jsonb)->0->>'imagemPosto' = 'Texaco' then 'T'   "
    "when (e.ipp_js_component::jsonb)->0->>'imagemPosto' <> 'Texaco' then 'I' end as "
    "bandeira_conecta from empresa e",
    false);
  return firstText(r, "bandeira_conecta");
}
