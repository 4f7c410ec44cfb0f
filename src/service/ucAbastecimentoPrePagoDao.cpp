/*
 * Writes prepaid payments to abastecimento_pre_pago and reads them back by authorization, by a
 * list of fuellings or by one fuelling. An insert first fits the entity's texts to the database's
 * character set and to the column widths, which are read from the catalog once and kept in the
 * object. SQL given to executaNativa names the table itself, while the list queries given to
 * readList name the entity class. Methods that take a list of fuellings paste it into the SQL as
 * it came, so they run ValidarListaAbastecimentos on it first.
 */
#include "service/ucAbastecimentoPrePagoDao.h"

#include "foundation/ucGlobal.h"
#include "platform/Exception.h"
#include "platform/TextEncoding.h"
#include "service/EntidadesServico.h"
#include "service/SqlTextoVazio.h"

#include <utility>
#include <variant>

namespace {

// Both joins are left joins, so a payment without a matching CLUB_PETRO_TRANSACAO row still comes
// back with its own values. A match on total, automation id and date that has a voucher turns the
// payment type into 'FideliCash' and the integration code into 25. The computed columns stand
// ahead of abastecimento_pre_pago.*, which brings the same names again. The text ends at "= "
// because the fuelling's id is appended to it.
const char* const kSqlBuscaAbastecimentoPrePago =
  "select   coalesce( CLUB_PETRO_TRANSACAO.clp_Ds_Voucher, abp_ds_nsu ) as abp_ds_nsu,   coal"
  "esce( CLUB_PETRO_TRANSACAO.clp_Vl_Desconto, abp_vl_pagamento ) as abp_vl_pagamento,   case"
  " when CLUB_PETRO_TRANSACAO.clp_Ds_Voucher is not null then 'FideliCash'   else abp_ds_tipo"
  "_pagamento end as abp_ds_tipo_pagamento,   case when CLUB_PETRO_TRANSACAO.clp_Ds_Voucher i"
  "s not null then 25 else abp_cd_integracao end as abp_cd_integracao,  abastecimento_pre_pag"
  "o.*  from abastecimento_pre_pago    left join TAbastecimento on abp_Cd_Abastecimento = TAb"
  "astecimento.abt_cd_abastecimento   left join CLUB_PETRO_TRANSACAO on CLUB_PETRO_TRANSACAO."
  "clp_Vl_Total = TAbastecimento.abt_vl_abastecimento and                                    "
  " CLUB_PETRO_TRANSACAO.clp_Cd_Id_Automacao = TAbastecimento.abt_Cd_Reg_Automacao and CLUB_P"
  "ETRO_TRANSACAO.clp_Dt_Abastecimento = TAbastecimento.abt_Dt_Abastecimento where abastecime"
  "nto_pre_pago.abp_cd_abastecimento = ";

} // namespace

TAbastecimentoPrePagoDao::TAbastecimentoPrePagoDao(plat::PgConnection& pConexao,
                                                   bool pValorZeroComoNull)
  : TGenericDAO<TAbastecimentoPrePago>(pConexao, pValorZeroComoNull)
{
  RegistrarEntidadesServico();
}

// Obj itself is changed, so after the call the caller sees the texts as they were sent to the
// table. The result is true when the insert reports at least one row.
bool TAbastecimentoPrePagoDao::incluir(TAbastecimentoPrePago& Obj,
                                       bool pValorZeroComoNull,
                                       std::string_view psListaCamposDesconsiderar)
{
  // A text the server would refuse (a character the station's database
  // cannot hold, NUL included, or more characters than the column takes)
  // would fail the row on every later try: each such character is written as
  // "?" and the text is cut to its column. The stored transaction text keeps
  // the value whole. The ids are the caller's to give in a form the database
  // holds: altered, two payments could meet in one.
  const plat::DatabaseCharset charset = plat::databaseCharset(conexao.serverEncoding());
  for (const data::PropertyInfo& prop : TAbastecimentoPrePago::ClassInfo().Properties) {
    if (!prop.Writable || prop.Name == "abp_ds_autorizacao" || prop.Name == "abp_ds_nsu") {
      continue;
    }
    const data::PropertyValue valor = prop.Get(Obj);
    const auto* texto = std::get_if<std::string>(&valor);
    if (!texto) {
      continue;
    }
    // Characters are replaced before the length is measured, so the cut applies to the text that
    // is really sent. Width counts characters, not bytes: with a width of 7, "ABC1D234" becomes
    // "ABC1D23".
    std::string cabe = plat::toDatabaseText(*texto, charset);
    if (const auto largura = larguraColuna(prop.Name);
        largura && plat::utf8Length(cabe) > *largura) {
      cabe = plat::utf8Prefix(cabe, *largura);
    }
    if (cabe != *texto) {
      prop.Set(Obj, std::move(cabe));
    }
  }
  // Zero is treated as null if either this call or the DAO's own setting asks for it; passing
  // false does not switch the DAO's setting off.
  const auto stmt = SqlInsertTextoVazio(
    TAbastecimentoPrePago::ClassInfo(),
    Obj,
    pValorZeroComoNull || ValorZeradoComoNull(),
    psListaCamposDesconsiderar,
    [this] { return GetKeyGenerateValue(); },
    "abp_ds_autorizacao");
  GravaLog("SQL-INSERT: " + stmt.Log);
  return conexao.execCommand(stmt.Sql) > 0;
}

// PostgreSQL keeps the declared length of varchar and char plus 4 in atttypmod, so varchar(20)
// holds 24 and yields 20. Columns of another type or without a declared length are not in the map
// and give nullopt, which means no cut.
std::optional<std::size_t> TAbastecimentoPrePagoDao::larguraColuna(std::string_view coluna)
{
  if (!m_larguras) {
    // Read once: the widths are the station's, and the schema scripts that
    // change them run before the first payment is booked.
    const plat::PgResult r = executaNativa(
      "select attname, atttypmod - 4 from pg_attribute where attrelid = "
      "to_regclass('abastecimento_pre_pago') and attnum > 0 and not attisdropped and atttypid "
      "in ('varchar'::regtype, 'bpchar'::regtype) and atttypmod > 4");
    // Set only after the query has succeeded, so a read that throws is tried again on the next
    // call, while an empty result still counts as read.
    m_larguras.emplace();
    for (int i = 0; i < r.rowCount(); ++i) {
      m_larguras->emplace(r.asText(i, 0), static_cast<std::size_t>(r.asInt32(i, 1)));
    }
  }
  const auto it = m_larguras->find(coluna);
  return it == m_larguras->end() ? std::nullopt : std::optional<std::size_t>(it->second);
}

// Finds a payment by the authorization exactly as given, which works because incluir leaves that
// field unaltered.
std::vector<std::unique_ptr<TAbastecimentoPrePago>> TAbastecimentoPrePagoDao::BuscaPorAutorizacao(
  std::string_view pAutorizacao,
  int pCodigoIntegracao)
{
  return readList("select * from TAbastecimentoPrePago where "
                  "TAbastecimentoPrePago.abp_ds_autorizacao =" +
                    data::QuotedSql(pAutorizacao) +
                    " and TAbastecimentoPrePago.abp_cd_integracao = " +
                    data::QuotedSql(std::to_string(pCodigoIntegracao)),
                  true);
}

// "S" keeps only discounts and "N" only the other payments; any other value, lower case included,
// applies no filter.
std::vector<std::unique_ptr<TAbastecimentoPrePago>>
TAbastecimentoPrePagoDao::consultarPorAbastecimentos(std::string_view pLista,
                                                     std::string_view psDesconto)
{
  ValidarListaAbastecimentos(pLista);
  std::string sql =
    "select abp_cd_abastecimento_pre_pago, abp_cd_abastecimento, abp_ds_tipo_pagamento, "
    "abp_ds_autorizacao, abp_ds_nsu, abp_vl_pagamento, abp_ds_prazo, abp_bl_desconto, "
    "abp_cd_integracao, abp_ds_placa, abp_cd_km, abp_ds_cpf_cnpj from TAbastecimentoPrePago  "
    "where TAbastecimentoPrePago.abp_cd_abastecimento in (" +
    std::string(pLista) + ")";
  if (psDesconto == "S") {
    sql += " and abp_Bl_Desconto = true ";
  } else if (psDesconto == "N") {
    sql += " and abp_Bl_Desconto = false ";
  }
  return readList(sql, true);
}

bool TAbastecimentoPrePagoDao::usaAbastecimentoPrePago()
{
  const plat::PgResult r = executaNativa(
    "select exists (select 1 from abastecimento_pre_pago ) as usa_abastecimento_pre_pago");
  return r.rowCount() > 0 && r.asBool(0, "usa_abastecimento_pre_pago");
}

// Here false means no filter, unlike in BuscaAbastecimentoPrePago: with a payment of 80 and a
// discount of 20, false gives 100 and true gives 20.
double TAbastecimentoPrePagoDao::totalAbastecimentoPrePago(std::string_view pLista, bool pbDesconto)
{
  ValidarListaAbastecimentos(pLista);
  std::string sql = "select sum(abp_vl_pagamento) as abp_vl_pagamento from abastecimento_pre_pago "
                    " where abastecimento_pre_pago.abp_cd_abastecimento in (" +
                    std::string(pLista) + ")";
  if (pbDesconto) {
    sql += " and abp_Bl_Desconto = true ";
  }
  const plat::PgResult r = executaNativa(sql);
  return r.rowCount() > 0 ? r.asDouble(0, "abp_vl_pagamento") : 0.0;
}

// The flag always filters, so a row whose abp_Bl_Desconto is null matches neither value.
std::string TAbastecimentoPrePagoDao::SqlBuscaAbastecimentoPrePago(int pCdAbastecimento,
                                                                   bool pbDesconto)
{
  return kSqlBuscaAbastecimentoPrePago + std::to_string(pCdAbastecimento) +
         (pbDesconto ? " and abp_Bl_Desconto = true " : " and abp_Bl_Desconto = false ");
}

std::unique_ptr<TAbastecimentoPrePago> TAbastecimentoPrePagoDao::BuscaAbastecimentoPrePago(
  int pCdAbastecimento,
  bool pbDesconto)
{
  const std::string sql = SqlBuscaAbastecimentoPrePago(pCdAbastecimento, pbDesconto);
  GravaLog(sql);
  return ReadObject(sql, true);
}

// Accepts whole numbers separated by commas, with spaces around them, such as "12, -3". An empty
// list, "1,,2" and "1," all throw, since each leaves an empty item.
void TAbastecimentoPrePagoDao::ValidarListaAbastecimentos(std::string_view pLista)
{
  std::size_t inicio = 0;
  while (true) {
    const std::size_t virgula = pLista.find(',', inicio);
    const std::string item = plat::trim(pLista.substr(
      inicio, virgula == std::string_view::npos ? std::string_view::npos : virgula - inicio));
    // Index of the first digit. A lone "-" keeps 0 and then fails the digit test. The limit of ten
    // counts digits, not the value.
    const std::size_t i = item.size() > 1 && item[0] == '-' ? 1 : 0;
    const bool numero = i < item.size() && item.size() - i <= 10 &&
                        item.find_first_not_of("0123456789", i) == std::string::npos;
    if (!numero) {
      throw plat::EConvertError("Lista de abastecimentos inválida: '" +
                                std::string(pLista.substr(0, 100)) + "'");
    }
    if (virgula == std::string_view::npos) {
      return;
    }
    inicio = virgula + 1;
  }
}
