/*
 * Looks up terminals with fixed queries, each built by a static Sql function and run by the method
 * of the matching name through the helpers of the generic data-access object. Two ways of naming
 * are mixed: queries on TPdv use property names, and queries on pdv use the real columns. The text
 * and the helper that runs it must be changed together. Caller values enter the SQL through
 * QuotedSql.
 */
#include "data/ucPdvDao.h"

#include "data/ConsultaEscalar.h"

using data::QuotedSql;

// The aliases keep the property names as result columns, so the key arrives as pdv_cd_pdv and not
// as idq.
std::string TPdvDao::SqlConsultaPDVMobile()
{
  return "select TPdv.pdv_cd_pdv as pdv_cd_pdv,        TPdv.pdv_ds_pdv as pdv_ds_pdv,        "
         "TPdv.pdv_ds_referencia as pdv_ds_referencia FROM TPdv  WHERE TPdv.pdv_fl_tipo = " +
         QuotedSql("M") + " ORDER BY TPdv.pdv_ds_referencia ";
}

std::string TPdvDao::SqlConsultar()
{
  return "select *   from TPdv  ORDER BY TPdv.pdv_ds_referencia ";
}

std::string TPdvDao::SqlGetConta(std::string_view pPdvDsReferencia)
{
  return " SELECT pdv.pdv_cd_conta  FROM pdv  WHERE pdv.codpdv =  " + QuotedSql(pPdvDsReferencia);
}

// The two tables are joined on codpdv, so a terminal without a TEF_NUMERO_TERMINAL row in
// configpista is not found.
std::string TPdvDao::SqlGetPdvCdPdvPorNumeroTerminal(std::string_view pNumeroTerminal)
{
  return " select pdv.idq  from pdv,       configpista  where pdv.codpdv = configpista.codpdv and "
         "       configpista.chave_configuracao = 'TEF_NUMERO_TERMINAL' and        "
         "configpista.valor_configuracao = " +
         QuotedSql(pNumeroTerminal);
}

std::string TPdvDao::SqlReadReferencia(std::string_view pPdvDsReferencia)
{
  return " SELECT *  FROM TPdv  WHERE TPdv.pdv_ds_referencia =  " + QuotedSql(pPdvDsReferencia);
}

// The test is made in the database and looks only for null, so an empty text in the column still
// counts as active. The alias Ativo is the name BrVibraAtivo reads the answer by.
std::string TPdvDao::SqlBrVibraAtivo(std::string_view CodigoReferencia)
{
  return "select pdv_ds_br_vibra is not null as Ativo from pdv where pdv.codpdv  = " +
         QuotedSql(CodigoReferencia);
}

plat::PgResult TPdvDao::ConsultaPDVMobile()
{
  return executaSql(SqlConsultaPDVMobile(), false);
}

std::vector<std::unique_ptr<TPdv>> TPdvDao::Consultar()
{
  return readList(SqlConsultar(), true);
}

std::int32_t TPdvDao::getConta(std::string_view pPdvDsReferencia)
{
  return data::PrimeiroInteiro(executaNativa(SqlGetConta(pPdvDsReferencia)));
}

std::int32_t TPdvDao::getPdvCdPdvPorNumeroTerminal(std::string_view pNumeroTerminal)
{
  return data::PrimeiroInteiro(executaNativa(SqlGetPdvCdPdvPorNumeroTerminal(pNumeroTerminal)));
}

std::unique_ptr<TPdv> TPdvDao::ReadReferencia(std::string_view pPdvDsReferencia)
{
  return ReadObject(SqlReadReferencia(pPdvDsReferencia), true);
}

bool TPdvDao::BrVibraAtivo(std::string_view CodigoReferencia)
{
  return data::PrimeiroBooleano(executaSql(SqlBrVibraAtivo(CodigoReferencia), false), "Ativo");
}
