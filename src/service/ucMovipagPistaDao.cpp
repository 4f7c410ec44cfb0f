/*
 * Stores and finds MOVIPAG_PISTA rows, matches sale items with open fuellings of the station and
 * creates the table, columns and indexes this needs. Storing a transaction depends on an order of
 * calls: bloquearReferencia first, then existeTransacao or transacoesSemReferencia, then
 * bloquearParaReentrega for a row that was found, and only then incluir or alterar. The locks last
 * until the database transaction ends, so the caller must keep one open across the whole sequence.
 */
#include "service/ucMovipagPistaDao.h"

#include "data/ValueConversion.h"
#include "foundation/ucGlobal.h"
#include "platform/TextEncoding.h"
#include "service/EntidadesServico.h"
#include "service/SqlTextoVazio.h"

namespace {

// The number as the process renders it, with "." as decimal mark: shortest
// form, up to 15 significant digits, no thousands separator.
std::string numero(double valor)
{
  // Fifteen digits drop the binary noise of a division: an itemAmount of 5990, divided by 100 in
  // the caller, is written as 59.9, so the equality tests in the SQL see the plain decimal.
  return data::FloatToStrGeneral(valor, '.');
}

// First column of the first row as an integer, 0 without a row or for null.
int primeiroInteiro(const plat::PgResult& r)
{
  return r.rowCount() > 0 && r.columnCount() > 0 ? r.asInt32(0, 0) : 0;
}

// Advisory locks of this service take this first key ("MVXP"), so they never
// meet those of other programs on the same database.
constexpr int kClasseBloqueio = 0x4D565850;

// The hour correction touches only createdAt; the 24-hour window (1440 minutes) compares the
// uncorrected column. The inner joins leave out a fuelling whose nozzle or product is not
// registered. PostgreSQL folds the unquoted aliases, so transactionId comes back as the column
// transactionid.
const char* const kSqlPendentes =
  "select     a.abt_ds_uuid as transactionId,     case       when current_setting('TIMEZONE')"
  " = 'GMT 4' then a.abt_ts_abastecimento + interval '1 hour'       when current_setting('TIM"
  "EZONE') = 'GMT 5' then a.abt_ts_abastecimento + interval '2 hour'       else a.abt_ts_abas"
  "tecimento     end as createdAt,      bic.bom_ds_referencia as supplyPumpId,     bic.codbom"
  "  as supplySpoutId,     a.total as totalValueOfTransaction,     pro.codigo_anp as productI"
  "d,     coalesce(bic.bic_ds_sensor_idf,'01') as supplyPumpSideId,     a.litros as volume,  "
  "   a.pu as pricePerLiter,     a.abt_ds_cartao_1 as employee,     a.encerrante_automacao as"
  " finalTotalizer  from     abastecimentos a     inner join bombas bic on bic.codbom = a.bom"
  "ba     inner join produtos pro on pro.codpro = a.codpro     left outer join funcionarios f"
  "un on fun.matr = a.idfrentista  where a.abt_ds_referencia_movipag is null    and a.abt_ts_"
  "abastecimento >= (current_timestamp - interval '1440 minutes')    and a.imprimiu is null  ";

} // namespace

TMovipagPistaDao::TMovipagPistaDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
  : TGenericDAO<TMovipagPista>(pConexao, pValorZeroComoNull)
{
  RegistrarEntidadesServico();
}

bool TMovipagPistaDao::incluir(TMovipagPista& Obj,
                               bool pValorZeroComoNull,
                               std::string_view psListaCamposDesconsiderar)
{
  // Naming mvx_ds_referencia has its empty text written as '': the column is NOT NULL, and
  // transacoesSemReferencia finds such rows by comparing with ''. Zeros become null when either
  // the argument or the setting given to the constructor asks for it.
  const auto stmt = SqlInsertTextoVazio(
    TMovipagPista::ClassInfo(),
    Obj,
    pValorZeroComoNull || ValorZeradoComoNull(),
    psListaCamposDesconsiderar,
    [this] { return GetKeyGenerateValue(); },
    "mvx_ds_referencia");
  GravaLog("SQL-INSERT: " + stmt.Log);
  return conexao.execCommand(stmt.Sql) > 0;
}

bool TMovipagPistaDao::alterar(TMovipagPista& Obj, bool pValorZeroComoNull)
{
  // The reference needs the same treatment as in incluir, or a sale without an id could not be
  // updated. The result is false when the statement changed no row.
  const auto stmt = SqlUpdateTextoVazio(TMovipagPista::ClassInfo(),
                                        Obj,
                                        pValorZeroComoNull || ValorZeradoComoNull(),
                                        "mvx_ds_referencia");
  GravaLog("SQL-UPDATE: " + stmt.Log);
  return conexao.execCommand(stmt.Sql) > 0;
}

// Builds the search for an unclosed fuelling by nozzle, exact total and totalizer reading. The
// nozzle is compared as text, so it must come already padded, as "007".
std::string TMovipagPistaDao::SqlConsultarAbastecimento(std::string_view pBico,
                                                        double pEncerrante,
                                                        double pTotal)
{
  std::string sql = "select     a.controle from     abastecimentos a  inner join bombas b on "
                    "b.codbom = a.bomba where     a.bomba = " +
                    data::QuotedSql(plat::trim(pBico)) + "    and a.imprimiu is null" +
                    "    and a.total = " + numero(pTotal);
  // A reading above one million is taken as complete and must equal the stored one. A smaller one
  // may lack its millions: 1234.5 matches a stored 3001234.5, since trunc(3.0012345) * 1000000 =
  // 3000000 is subtracted first, and it also matches when the pump's multiplicador is 3. Exactly
  // 1000000 takes the second branch and still matches a stored 1000000, whose quotient is not
  // above 1.
  if (pEncerrante > 1000000) {
    sql += " and a.encerrante_automacao = " + numero(pEncerrante);
  } else {
    // trunc, not a cast to integer: a cast rounds, and a reading of 1999999.6
    // would lose two millions instead of one.
    sql += " and (a.encerrante_automacao - (trunc(case when a.encerrante_automacao / 1000000 > 1 "
           "then a.encerrante_automacao / 1000000 else 0 end)* 1000000)  = " +
           numero(pEncerrante) +
           "      or a.encerrante_automacao = (b.multiplicador * 1000000 ) + " +
           numero(pEncerrante) + "  )";
  }
  return sql;
}

int TMovipagPistaDao::consultarAbastecimento(std::string_view pBico,
                                             double pEncerrante,
                                             double pTotal)
{
  // A nozzle the database cannot hold is in none of its fuellings; sent, it
  // would only make the server refuse the statement.
  const plat::DatabaseCharset charset = plat::databaseCharset(conexao.serverEncoding());
  if (plat::toDatabaseText(pBico, charset) != pBico) {
    return 0;
  }
  return primeiroInteiro(executaSql(SqlConsultarAbastecimento(pBico, pEncerrante, pTotal), true));
}

int TMovipagPistaDao::existeTransacao(std::string_view transactionId)
{
  // The answer holds only while the caller has the lock of bloquearReferencia; without it, two
  // sessions could both read 0 and both insert the sale.
  return primeiroInteiro(
    executaSql(" select mvx_cd_movipag_pista  from MOVIPAG_PISTA  WHERE mvx_ds_referencia =  " +
                 data::QuotedSql(transactionId),
               false));
}

std::vector<std::unique_ptr<TMovipagPista>> TMovipagPistaDao::transacoesSemReferencia()
{
  return readList("select * from movipag_pista where mvx_ds_referencia = '' order by "
                  "mvx_cd_movipag_pista",
                  false);
}

bool TMovipagPistaDao::abastecimentoAberto(int controle)
{
  // Shared-locked: the till cannot close it before the caller's transaction ends.
  return executaNativa("select controle from abastecimentos where controle = " +
                       std::to_string(controle) + " and imprimiu is null for share")
           .rowCount() > 0;
}

std::vector<std::unique_ptr<TMovipagPista>> TMovipagPistaDao::transcaoesNaoProcessadas()
{
  // The window opens at midnight of the previous day, so it spans 24 to 48 hours: at 15:00 on the
  // 10th it starts at 00:00 on the 9th. An unprocessed row older than that is no longer listed
  // unless a re-delivery renews its time. Nothing is locked here; bloquearNaoProcessada checks the
  // flag again.
  return readList(" select *  from movipag_pista  WHERE mvx_bl_processada =  false   AND "
                  "mvx_ts_evento >= CURRENT_DATE -1",
                  true);
}

plat::PgResult TMovipagPistaDao::consultarAbastecimentosPendentes()
{
  return executaSql(kSqlPendentes, false);
}

bool TMovipagPistaDao::ExistsTabelaMovipagPista()
{
  const plat::PgResult r =
    executaSql("select exists (  select 1  from information_schema.tables  where table_schema = "
               "'public'  and table_name = 'movipag_pista'  ) as tabela_existe; ",
               false);
  return r.rowCount() > 0 && r.asBool(0, 0);
}

bool TMovipagPistaDao::TemMovipagPista(plat::PgConnection& Conexao)
{
  TMovipagPistaDao dao(Conexao, false);
  return dao.ExistsTabelaMovipagPista();
}

std::unique_ptr<TMovipagPista> TMovipagPistaDao::bloquearNaoProcessada(int key)
{
  // With skip locked, a row that another session holds counts as not found, so two workers neither
  // wait for each other nor take the same row.
  auto row =
    ReadObject("select * from movipag_pista where mvx_cd_movipag_pista = " + std::to_string(key) +
                 " and mvx_bl_processada = false for update skip locked",
               false);
  // Comparing keys tells whether a row was really read. The test against 0 keeps a request for key
  // 0 from accepting an object whose key was left at zero.
  return row->mvx_cd_movipag_pista() == key && key != 0 ? std::move(row) : nullptr;
}

std::unique_ptr<TMovipagPista> TMovipagPistaDao::bloquearParaReentrega(int key)
{
  // Unlike bloquearNaoProcessada, this waits for the current holder and accepts processed rows
  // too, because a re-delivery must see the outcome of the earlier processing before deciding what
  // to replace.
  auto row =
    ReadObject("select * from movipag_pista where mvx_cd_movipag_pista = " + std::to_string(key) +
                 " for update",
               false);
  return row->mvx_cd_movipag_pista() == key && key != 0 ? std::move(row) : nullptr;
}

void TMovipagPistaDao::bloquearReferencia(std::string_view transactionId)
{
  // A first delivery has no row to lock, so the lock is taken on a hash of the text. Two texts
  // with the same hash merely wait for each other. PostgreSQL releases it at commit or rollback.
  executaNativa("select pg_advisory_xact_lock(" + std::to_string(kClasseBloqueio) + ", hashtext(" +
                data::QuotedSql(transactionId) + "))");
}

const std::vector<std::string>& TMovipagPistaDao::ScriptsEstrutura()
{
  // The table comes before its indexes. SERIAL also creates the sequence from which TMovipagPista
  // draws its key, and varchar(100) agrees with kLarguraIds in the business class. The partial
  // index serves transcaoesNaoProcessadas only while that query keeps the same mvx_bl_processada =
  // false condition.
  static const std::vector<std::string> scripts{
    "CREATE TABLE public.MOVIPAG_PISTA (   mvx_cd_movipag_pista SERIAL,    mvx_ds_referencia "
    "varchar(100) not null,    mvx_ts_evento TIMESTAMP WITHOUT TIME ZONE DEFAULT now() NOT NULL,   "
    "mvx_bl_processada boolean default false not null,   mvx_js_dados text not null  ) WITHOUT "
    "OIDS; ",
    " ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_bl_desconto BOOLEAN DEFAULT FALSE NOT "
    "NULL ",
    " ALTER TABLE public.abastecimentos ADD abt_ds_referencia_movipag varchar(36); ",
    // The table has no key constraint: without these every look-up by key or
    // reference, and the list of unprocessed rows, reads the whole history.
    "CREATE INDEX IF NOT EXISTS movipag_pista_mvx_cd_movipag_pista_idx ON public.movipag_pista "
    "(mvx_cd_movipag_pista)",
    "CREATE INDEX IF NOT EXISTS movipag_pista_mvx_ds_referencia_idx ON public.movipag_pista "
    "(mvx_ds_referencia)",
    "CREATE INDEX IF NOT EXISTS movipag_pista_nao_processada_idx ON public.movipag_pista "
    "(mvx_ts_evento) WHERE mvx_bl_processada = false",
  };
  return scripts;
}

void TMovipagPistaDao::CriarEstrutura(plat::PgConnection& conexao)
{
  for (const std::string& sql : ScriptsEstrutura()) {
    // Each script has its own try, so one that fails does not hold back the next. Call this
    // outside an open transaction: PostgreSQL would reject every statement after the first
    // failure.
    try {
      conexao.execCommand(sql);
    } catch (const std::exception&) {
      // Expected on every start but the first ("already exists").
    }
  }
}
