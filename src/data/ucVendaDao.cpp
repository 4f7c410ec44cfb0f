/*
 * Builds the SQL that reads, lists and marks sales and fuel supplies, and runs it. Most of the
 * work is split in two: a method whose name starts with Sql only puts the statement together, and
 * a second one passes that text to a runner such as ReadObject, readList, executaNativa or
 * executaUpdateInsert. The partner methods depend on an order of calls: a listing picks rows by a
 * flag column, and the matching update changes that flag afterwards; until it does, the same rows
 * keep coming back. Statements that name TVenda go to ReadObject, readList or executaUpdateInsert,
 * while those for executaNativa name database tables such as pedido.
 */
#include "data/ucVendaDao.h"

#include "data/ConsultaEscalar.h"
#include "data/ValueConversion.h"
#include "data/ucTipo.h"
#include "foundation/ucGlobal.h"

#include <string>

using data::QuotedSql;

namespace {

// A 32-bit integer can yield nothing but digits and a leading minus sign, so its text goes into a
// statement without quotes, unlike text values, which are quoted or bound as parameters.
std::string inteiro(std::int32_t n)
{
  return std::to_string(n);
}

// The flag column of a partner and the flag its cancelled sales wait with.
std::string colunaParceiro(TParceiroVenda parceiro)
{
  // The switch has no default branch, so a compiler that checks enum switches can point out a new
  // partner that has no column here yet.
  switch (parceiro) {
    case TParceiroVenda::Marka:
      return "ven_fl_integracao_marka";
    case TParceiroVenda::MercaFacil:
      return "ven_fl_integracao_mercafacil";
    case TParceiroVenda::NoveNove:
      return "ven_fl_integracao_novenove";
  }
  // Reached when parceiro holds a value outside the listed enumerators, for example a number cast
  // to the enum. Throwing here stops a statement with a missing column name from being built.
  throw plat::Exception("Parceiro de venda desconhecido");
}

// The value comes back with its SQL quotes and is pasted in as it is. For Marka a cancelled sale
// waits while its flag is still 'N'; for the other partners it waits with 'S', so a cancelled sale
// whose flag is still 'N' is not listed for them.
std::string flagCanceladaParceiro(TParceiroVenda parceiro)
{
  return parceiro == TParceiroVenda::Marka ? "'N'" : "'S'";
}

// The joins and conditions that the promissory-note test and data share,
// after their select part.
std::string promissoria(std::string_view pedido)
{
  // The leading blanks matter, because both callers end their own text with "from PEDIDO". The
  // inner joins give one row for each pair of item and payment form, so an order with two items
  // and one matching form gives two equal rows, and an order without items gives none. TPPRAZO is
  // trimmed before the comparison so that padded values still match, and a NULL NOMEFORMA fails
  // the TROCO test and drops its row.
  return "       inner join FORMASPAGRECEBIDA on (FORMASPAGRECEBIDA.PEDIDO = PEDIDO.CODI)  "
         "     inner join itemped on (itemped.pedido = pedido.codi)       inner join PRAZOS on "
         "(PRAZOS.codpra =  FORMASPAGRECEBIDA.codpra)  where (PEDIDO.CODI = " +
         QuotedSql(pedido) + ")  " + "   and (FORMASPAGRECEBIDA.VALOR > 0) " +
         "   and (FORMASPAGRECEBIDA.NOMEFORMA <> 'TROCO')  " +
         "   and (ltrim(rtrim(PRAZOS.TPPRAZO)) in ( 'NOTAS' ) ) ";
}

// The status, series, operator, date, coupon and customer conditions that the
// service-invoice and fiscal-coupon listings share (the status conditions
// proper to each stay with it).
std::string filtrosListagem(std::string_view psNota,
                            std::string_view psCliente,
                            std::string_view psSerie,
                            std::string_view psOperador,
                            plat::TDateTime pdtDataIni,
                            plat::TDateTime pdtDataFim,
                            std::string_view ilike)
{
  // Each condition starts with AND, so the caller's text must already contain a WHERE. An empty
  // text or a zero date adds no condition, and with every filter unset the result is an empty
  // string.
  std::string sql;
  if (!psSerie.empty()) {
    sql += " AND PEDIDO.PDV = " + QuotedSql(psSerie);
  }
  if (!psOperador.empty()) {
    sql += " AND PEDIDO.VENDEDOR = " + QuotedSql(psOperador);
  }
  // A date counts as given when its value is above zero, which leaves that end of the period open
  // for a zero TDateTime. Both limits are inclusive, so the same day in both arguments selects
  // that one day.
  if (pdtDataIni.value > 0) {
    sql += " AND PEDIDO.DTFISCAL >= " + QuotedSql(data::DateToStr(pdtDataIni.value)) + " ";
  }
  if (pdtDataFim.value > 0) {
    sql += " AND PEDIDO.DTFISCAL <= " + QuotedSql(data::DateToStr(pdtDataFim.value)) + " ";
  }
  // The text is turned into a number and back before the search, which drops leading zeros:
  // "000123" becomes 123 and the pattern '%123%', which also finds coupon 41235. A text that is
  // not a number falls back to 0 and searches for '%0%'.
  if (!psNota.empty()) {
    sql += " AND PEDIDO.CUPOM like " +
           QuotedSql("%" + std::to_string(data::StrToIntDef(psNota, 0)) + "%");
  }
  // ilike brings both the column and the operator, with AND in front and a blank at its end, since
  // only the quoted pattern is added here. The name may match at any position.
  if (!psCliente.empty()) {
    sql += std::string(ilike) + QuotedSql("%" + std::string(psCliente) + "%");
  }
  return sql;
}

} // namespace

// --- Readers of one sale ----------------------------------------------------

std::string TVendaDao::SqlGetVendaPorReferencia(std::string_view psReferencia)
{
  // The reference is a text key and is quoted, while the readers below that take an integer key
  // put the bare number into the statement.
  return "select * from TVenda where TVenda.ven_ds_referencia =" + QuotedSql(psReferencia);
}

std::string TVendaDao::SqlReadNotaSaida(std::int32_t pNotaSaida)
{
  return " select * from TVenda where TVenda.ven_cd_nota_saida = " + inteiro(pNotaSaida);
}

std::string TVendaDao::SqlReadPedidoDelivery(std::int32_t pPedidoDelivery)
{
  return " select * from TVenda where TVenda.ven_cd_delivery_venda = " + inteiro(pPedidoDelivery);
}

std::string TVendaDao::SqlReadVenCdVenda(std::int32_t pVenCdVenda)
{
  return "select *   from pedido  where ven_cd_venda = " + inteiro(pVenCdVenda);
}

std::string TVendaDao::SqlGetDadosNotaPromissoria(std::string_view psPedido)
{
  // The column list must end in "from PEDIDO", since the shared part goes on with the joins.
  // SqlTemPromissoria uses that same part, so the test and the data cannot disagree on which
  // orders qualify.
  return "SELECT PEDIDO.CLIE,        PEDIDO.PLACA,        PEDIDO.ven_tx_observacao,        "
         "PEDIDO.dtem,         PEDIDO.turno,        PEDIDO.cupom,        PEDIDO.valortotal,    "
         "    PEDIDO.desconto,        PEDIDO.ordemabastecimento,        PEDIDO.KM  from PEDIDO" +
         promissoria(psPedido);
}

// As with the other readers of one sale, the caller owns the object that the returned pointer
// holds.
std::unique_ptr<TVenda> TVendaDao::getVendaPorReferencia(std::string_view psReferencia)
{
  return ReadObject(SqlGetVendaPorReferencia(psReferencia), true);
}

std::unique_ptr<TVenda> TVendaDao::readNotaSaida(std::int32_t pNotaSaida)
{
  return ReadObject(SqlReadNotaSaida(pNotaSaida), true);
}

std::unique_ptr<TVenda> TVendaDao::readPedidoDelivery(std::int32_t pPedidoDelivery)
{
  return ReadObject(SqlReadPedidoDelivery(pPedidoDelivery), true);
}

std::unique_ptr<TVenda> TVendaDao::readVenCdVenda(std::int32_t pVenCdVenda)
{
  return ReadObject(SqlReadVenCdVenda(pVenCdVenda), true);
}

std::unique_ptr<TVenda> TVendaDao::getDadosNotaPromissoria(std::string_view psPedido)
{
  return ReadObject(SqlGetDadosNotaPromissoria(psPedido), true);
}

// --- Lists of pending sales ---------------------------------------------------

std::string TVendaDao::SqlGetVendaPendentePremmia()
{
  // A sale needs a fidelity identification and must also be at least 30 minutes old, unless its
  // reference is '-1', which skips the wait. A sale made at 10:00 is therefore picked from 10:30
  // on, or at once with '-1'. Only the newest match comes back, so a caller gets one sale for each
  // call.
  return "select * from pedido where ven_bl_integracao_premmia = false   and "
         "(coalesce(ven_ds_identificacao_fidelidade,'') <> ''   and (ven_ts_venda <= "
         "(current_timestamp - interval '30 minutes') or (ven_ds_referencia_premmia = '-1'))) "
         "order by ven_ts_venda desc limit 1";
}

std::string TVendaDao::SqlGetVendaPendenteOnFacil()
{
  // Here the identification and the age are alternatives: a sale with an identification is picked
  // at once, and one without it after 30 minutes. The outer parentheses keep the "or" from
  // bypassing the integration flag. With no "order by", which of several waiting sales comes back
  // is up to the database.
  return "select * from pedido where ven_bl_integracao_onfacil = false   and "
         "(coalesce(ven_ds_identificacao_fidelidade,'') <> '' or ven_ts_venda <= "
         "(current_timestamp - interval '30 minutes')) limit 1";
}

std::string TVendaDao::SqlGetVendaPendenteAutorizadaCibus()
{
  // The first piece is made a std::string because two string literals cannot be joined with +. The
  // same construction appears wherever a statement here goes on with a quoted literal.
  return std::string("select *   from TVenda  where TVenda.ven_fl_cancelada is null    and "
                     "TVenda.ven_fl_pedido_finalizado =") +
         "'S'" + "   and TVenda.ven_bl_acumulo_enviado_cibus = false " +
         "   and TVenda.ven_bl_acumulo_cashback_cibus = true ";
}

std::string TVendaDao::SqlGetVendaPendenteCanceladaCibus()
{
  return std::string("select *   from TVenda  where TVenda.ven_fl_cancelada = ") + "'X'" +
         "   and TVenda.ven_fl_pedido_finalizado =" + "'S'" +
         "   and TVenda.ven_bl_enviado_cancelamento_cibus = false " +
         "   and pedido.ven_ds_voucher_cibus <> ''";
}

std::string TVendaDao::SqlGetVendaPendenteAutorizada(TParceiroVenda parceiro,
                                                     std::string_view pPdvDsReferencia)
{
  // The column is kept because it is used twice, in the condition and in the sort. Both 'N' and
  // 'E' count as pending, and sorting by the flag puts 'E' ahead of 'N'; within one flag the
  // newest sale comes first.
  const std::string c = colunaParceiro(parceiro);
  // A sale of model 65 also needs an nfce row with status 'A', so it stays out of the list until
  // that row is there. A NULL model makes the <> test unknown, and such a sale too gets in only
  // through the EXISTS. The parentheses around the "or" keep the other conditions in force for
  // both cases.
  return "select *   from TVenda  where TVenda." + c + " in (" + "'N'" + "," + "'E'" + ")" +
         "   and TVenda.ven_fl_cancelada is null " +
         "   and TVenda.ven_fl_pedido_finalizado =" + "'S'" +
         "   and TVenda.ven_ds_pdv = " + QuotedSql(pPdvDsReferencia) +
         "  and ( TVenda.ven_ds_modelo <> '65' or " +
         "  EXISTS ( select 1 from nfce n where n.nfc_cd_pedido = TVenda.ven_ds_referencia and "
         "nfc_fl_status = 'A' ) )" +
         " order by TVenda." + c + ", ven_ts_venda desc ";
}

std::string TVendaDao::SqlGetVendaPendenteCancelada(TParceiroVenda parceiro,
                                                    std::string_view pPdvDsReferencia)
{
  // The partner's flag is joined with ven_fl_cancelada = 'X', while the authorised listing asks
  // for that column to be NULL. This keeps the two lists apart even for Marka, where 'N' appears
  // in both. No nfce row is asked for here.
  return "select *   from TVenda  where TVenda." + colunaParceiro(parceiro) + " = " +
         flagCanceladaParceiro(parceiro) + "   and TVenda.ven_fl_cancelada = " + "'X'" +
         "   and TVenda.ven_fl_pedido_finalizado =" + "'S'" +
         "   and TVenda.ven_ds_pdv = " + QuotedSql(pPdvDsReferencia);
}

std::string TVendaDao::SqlGetVendaPendenteAutorizadaPontoCash(std::string_view pPdvDsReferencia)
{
  // Besides the rule for model 65, sales of model '2D' are left out altogether. The flag test is
  // "= false", which a NULL flag does not pass, so a row whose flag was never filled would not be
  // listed.
  return "select *   from pedido ped  where ped.ven_cd_id_pontocash is not null   and ped.situ "
         "is null   and ped.ven_fl_pedido_finalizado = 'S'   and ped.ven_bl_enviado_pontocash = "
         "false   and ped.pdv = " +
         QuotedSql(pPdvDsReferencia) + "   and (ped.ven_ds_modelo <> '65' " +
         "   or exists( select 1 from nfce nfc" + " where nfc.nfc_cd_pedido = ped.codi" +
         "  and nfc.nfc_fl_status = 'A'))" + "  and ped.ven_ds_modelo <> '2D'" +
         "  order by ped.ven_ts_venda desc ";
}

std::string TVendaDao::SqlGetVendaPendenteCanceladaPontoCash(std::string_view pPdvDsReferencia)
{
  // The sending of a cancellation has a flag of its own, ven_bl_enviado_cancelado_pontocash,
  // separate from the one in the authorised listing. Whether the sale itself was sent before is
  // not part of the condition.
  return std::string("select *   from TVenda  where TVenda.ven_cd_id_PontoCash is not null   "
                     "and TVenda.ven_fl_cancelada = ") +
         "'X'" + "   and TVenda.ven_fl_pedido_finalizado =" + "'S'" +
         "   and TVenda.ven_ds_pdv = " + QuotedSql(pPdvDsReferencia) +
         "   and TVenda.ven_bl_enviado_cancelado_pontocash = false";
}

std::string TVendaDao::SqlGetVendaPendenteAutorizadaSinapseapis(std::string_view pPdvDsReferencia)
{
  // A sale of model 65 gets in with an approved row in either nfce or sat, where the other partner
  // listings look at nfce alone. The filter already fixes ven_bl_sinapseapis to false, so the
  // effective order is newest first.
  return std::string("select *   from TVenda  where TVenda.ven_bl_sinapseapis = false   and "
                     "TVenda.ven_fl_cancelada is null    and TVenda.ven_fl_pedido_finalizado =") +
         "'S'" + "   and TVenda.ven_ds_pdv = " + QuotedSql(pPdvDsReferencia) +
         "  and ( TVenda.ven_ds_modelo <> '65' or " +
         "  EXISTS ( select 1 from nfce n where n.nfc_cd_pedido = TVenda.ven_ds_referencia and "
         "nfc_fl_status = 'A' ) or " +
         "  EXISTS ( select 1 from sat s where s.sat_ds_pedido = TVenda.ven_ds_referencia and "
         "sat_fl_status = 'A' ) )" +
         " order by TVenda.ven_bl_sinapseapis, ven_ts_venda desc ";
}

std::string TVendaDao::SqlGetVendaPendenteCanceladaSinapseapis(std::string_view pPdvDsReferencia)
{
  // This listing and the authorised one test the same flag for false. A sale that was already
  // marked true therefore shows up here after its cancellation only once the flag is set back to
  // false.
  return std::string("select *   from TVenda  where TVenda.ven_bl_sinapseapis = false   and "
                     "TVenda.ven_fl_cancelada = ") +
         "'X'" + "   and TVenda.ven_fl_pedido_finalizado =" + "'S'" +
         "   and TVenda.ven_ds_pdv = " + QuotedSql(pPdvDsReferencia);
}

std::string TVendaDao::SqlConsultaVendaPendenteKMV()
{
  // The status code is compared as text, so the range works as meant for codes of three digits,
  // '500' to '599'. The blank test also removes a NULL ven_ds_cpf_kmv, because trim of NULL is
  // NULL. The date limit keeps today and the three days before it: on the 10th, sales from the 7th
  // on.
  return "select *   from TVenda  where trim ( TVenda.ven_ds_cpf_kmv ) <> ''    and "
         "TVenda.ven_ds_statuscode_kmv between '500' and '599'    and "
         "TVenda.ven_ds_nsu_origem_kmv is null    and TVenda.ven_dt_fiscal  >= current_date  -3 ";
}

TVendaDao::ListaVendas TVendaDao::getVendaPendentePremmia()
{
  return readList(SqlGetVendaPendentePremmia(), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteOnFacil()
{
  return readList(SqlGetVendaPendenteOnFacil(), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteAutorizadaCibus()
{
  return readList(SqlGetVendaPendenteAutorizadaCibus(), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteCanceladaCibus()
{
  return readList(SqlGetVendaPendenteCanceladaCibus(), true);
}

// The three partners that share a flag-column layout differ only in the enumerator passed on,
// which selects the column; the terminal reference goes through unchanged. A new partner of this
// kind needs an enumerator, its column and a pair of methods like these.
TVendaDao::ListaVendas TVendaDao::getVendaPendenteAutorizadaMarka(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteAutorizada(TParceiroVenda::Marka, pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteAutorizadaMercaFacil(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteAutorizada(TParceiroVenda::MercaFacil, pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteAutorizadaNoveNove(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteAutorizada(TParceiroVenda::NoveNove, pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteCanceladaMarka(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteCancelada(TParceiroVenda::Marka, pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteCanceladaMercaFacil(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteCancelada(TParceiroVenda::MercaFacil, pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteCanceladaNoveNove(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteCancelada(TParceiroVenda::NoveNove, pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteAutorizadaPontoCash(std::string_view pPdv)
{
  // This is the one readList call here with false as its second argument. Check what readList does
  // with it before bringing the call into line with the others.
  return readList(SqlGetVendaPendenteAutorizadaPontoCash(pPdv), false);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteCanceladaPontoCash(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteCanceladaPontoCash(pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteAutorizadaSinapseapis(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteAutorizadaSinapseapis(pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::getVendaPendenteCanceladaSinapseapis(std::string_view pPdv)
{
  return readList(SqlGetVendaPendenteCanceladaSinapseapis(pPdv), true);
}

TVendaDao::ListaVendas TVendaDao::consultaVendaPendenteKMV()
{
  return readList(SqlConsultaVendaPendenteKMV(), true);
}

// --- Extracts for partners ------------------------------------------------------

std::string TVendaDao::SqlGetVendaCanceladasClubPetroGestaoMeta()
{
  // Only sales that the partner already received are asked for, since a cancellation makes sense
  // there only for a known sale. tax_code is the uuid that
  // atualizaStatusIntegracaoCanceladaClubPetro takes; that update removes the sale from the next
  // batch of up to 100.
  return " select     ven.ven_ds_uuid as tax_code from     pedido ven where "
         "ven.ven_bl_integracao_clubpetro = true   and ven.ven_bl_cancelada_clubpetro = false   "
         "and ven.situ is not null   order by ven.ven_ts_venda desc limit 100 ";
}

std::string TVendaDao::SqlGetVendaPendenteAgrisal()
{
  // The inner join to sat holds a sale back until it has a row with its XML there, while the left
  // join keeps sales without an address row and gives NULL for custumer_fiscal. The quoted aliases
  // are the names by which a reader finds the columns, so a renamed alias must be changed there as
  // well.
  return " select     ven.codi as idVenda,     sat.sat_tx_xml as file,     "
         "sat.sat_cd_numero_serie as nserieSat,     sat.sat_cd_numero as nCfe,     "
         "sat.sat_dt_recibo as dEmi,     ven.valortotal as total,     "
         "ven.ven_ds_identificacao_fidelidade  as customer,     ped.pee_ds_cnpj_cpf as "
         "custumer_fiscal from     pedido ven     inner join sat sat on sat.sat_ds_pedido = "
         "ven.codi     left join pedido_endereco ped on ped.pee_ds_pedido = ven.codi where "
         "ven.ven_bl_integracao_agrisal = false   order by ven.ven_ts_venda desc limit 100 ";
}

std::string TVendaDao::SqlGetVendaPendenteFarol()
{
  // The coupon key is made of the first five digits of the company's cnpj, the terminal code and
  // the coupon number. With cnpj 12.345.678/0001-90, terminal 002 and coupon 4711 it is
  // 12345_002_4711. The non-digits must go before the cut, or the dot would take one of the five
  // places. empresa has no join condition, so a sale appears once for each row of that table. A
  // vendedor that is not a number makes the cast, and with it the query, fail.
  return " select     ven.codi as idVenda,     ven.ven_ds_identificacao_fidelidade as "
         "clientCpf,     SUBSTRING(regexp_replace(unn.cnpj,'\\D','','g'),1,5)||'_'||p.codpdv||'_'"
         "||ven.cupom as cupom,      cast(ven.vendedor as integer) as sellerCod from     pedido "
         "ven,     empresa unn,     pdv p    where ven.ven_bl_integracao_farol = false   and "
         "ven.ven_cd_pdv_gerou_venda = p.idq   and "
         "regexp_replace(coalesce(ven.ven_ds_identificacao_fidelidade,''),'\\D','','g') <> ''    "
         "and ven.situ is null   order by ven.ven_ts_venda desc limit 100 ";
}

std::string TVendaDao::SqlGetVendaPendenteClubPetroFidelidade(bool abastecimentos)
{
  // pdv is joined twice: pdv_venda is the terminal that created the sale and gives the code,
  // pdv_caixa is the one named in ven.pdv and gives the store code. The seller is shown by card
  // and, without one, by matr. Since funcionarios is matched with a plain condition, a sale whose
  // seller is not found there drops out.
  std::string sql =
    " select     'venda' as operacao,     "
    "regexp_replace(pdv_caixa.pdv_ds_loja_club_petro,'\\D','','g') as cod_loja,     "
    "cast(ven.ven_ts_venda as date) as data,     cast(ven.ven_ts_venda as time) as hora,     "
    "pdv_venda.codpdv as pdv,     ven.ven_ds_uuid as id_venda,     "
    "ven_ds_identificacao_fidelidade as cartao,     coalesce(fun.cartaoidentfid,fun.matr) as "
    "vendedor from     pedido ven,     empresa unn,     pdv pdv_venda,        pdv pdv_caixa,     "
    "funcionarios fun where ven.ven_bl_integracao_fidelidade_clubpetro = false   and "
    "ven.ven_cd_pdv_gerou_venda = pdv_venda.idq   and ven.pdv = pdv_caixa.codpdv   and fun.matr "
    "= ven.vendedor    and ven.situ is null ";
  // Without fuel supplies, a sale must have at least one item with no idabast. A mixed sale is
  // still listed, and its fuel items are then left out by
  // SqlGetItensVendaGestaoClubPetroFidelidade, provided that it gets the same value of
  // abastecimentos.
  if (!abastecimentos) {
    sql += "  and exists ( select 1 from itemped i where i.pedido = ven.codi and i.idabast is "
           "null) ";
  }
  return sql + "  order by ven.ven_ts_venda desc " + "limit 100 ";
}

std::string TVendaDao::SqlGetVendaPendenteClubPetroGestaoMeta()
{
  // The provider text is a fixed name joined in SQL to a fixed version literal, so it is the same
  // on each row. tax_code carries the sale's uuid, the key for both
  // SqlGetItensVendaGestaoMetaClubPetro and the status update.
  return std::string(" select     regexp_replace(unn.cnpj,'\\D','','g') as store_number,     "
                     "'Zelvaro'||") +
         QuotedSql("26.04.5.1") + " as provider_info, " + "    pdv_venda.codpdv as pdv, " +
         "    ven.ven_ds_uuid as tax_code, " + "    ven.ven_ts_venda as sale_date,  " +
         "    ven_ds_identificacao_fidelidade as customer_number, " +
         "    pdv_caixa.tipo as tipo_pdv " + "from " + "    pedido ven, " + "    empresa unn, " +
         "    pdv pdv_venda,    " + "    pdv pdv_caixa " +
         "where ven.ven_bl_integracao_clubpetro = false " +
         "  and ven.ven_cd_pdv_gerou_venda = pdv_venda.idq " + "  and ven.pdv = pdv_caixa.codpdv " +
         "  and ven.situ is null " + "  order by ven.ven_ts_venda desc " + "limit 100 ";
}

std::string TVendaDao::SqlGetAbastecimentoPendenteSemParar()
{
  // Only supplies of the last 15 minutes qualify, so one that is not handled in that time is no
  // longer offered. There is no row limit; the time window bounds the result. The litres are cut
  // to two places and not rounded, so 10.239 gives 10.23. The sensor falls back to the pump's own
  // reference when it is NULL.
  return " select a.controle,         u.unn_cd_codigo_sem_parar as codigosemparar,         "
         "a.data||'T'||a.hora as datahora,         a.encerrante_automacao as encerrante,        "
         " a.bomba as bomba,         coalesce(b.bic_ds_sensor_idf,b.bom_ds_referencia) as "
         "bom_ds_referencia,         p.codigo_anp,         a.total,         a.pu,         "
         "trunc(a.litros,2) as litros,         bic_ds_ip_sem_parar  from     abastecimentos a     "
         "inner join bombas b on b.codbom = a.bomba     inner join produtos p on p.codpro = "
         "a.codpro,     empresa u where a.abt_cd_status_sem_parar = 1   and a.imprimiu is null   "
         "and b.bic_bl_sem_parar   and a.abt_ts_abastecimento >= (current_timestamp - interval "
         "'15 minutes')   and bic_ds_ip_sem_parar is not null";
}

std::string TVendaDao::SqlGetAbastecimentoPendenteXodo()
{
  // Date and time are added into one timestamp and written in ISO form, with the T in double
  // quotes so that to_char copies it as plain text. The offset -03:00 is a constant, whatever time
  // zone the server uses. All unsent supplies come back, with no limit and no fixed order;
  // controle is the key for atualizaStatusIntegracaoXodoApp.
  return " select     regexp_replace(unn.cnpj, '\\D', '', 'g') as cnpj,     abt.controle as "
         "controle,     abt.regcbc as id_erp,     abt.total as total,     abt.litros as volume,  "
         "   abt.pu as preco_unitario,     abt.abt_ds_tempo as temp_abast,     "
         "to_char(abt.data + abt.hora, 'YYYY-MM-DD\"T\"HH24:MI:SS') || '-03:00' as data_hora,    "
         " abt.ei as encerrante_inicial,     abt.encerrante as encerrante_final,     abt.codcb as "
         "cod_bico,     abt.codpro as cod_produto,     abt.abt_ds_cartao_1 as "
         "identfid_frentista,     abt.abt_ds_cartao_preco as identfid_preco from     "
         "abastecimentos abt,     empresa unn where abt.abt_bl_integracao_xodoapp = false ";
}

std::string TVendaDao::SqlGetItensVendaGestaoClubPetroFidelidade(std::string_view vVen_ds_uuid,
                                                                 bool abastecimentos)
{
  // Products and groups are inner joins, so an item whose product or group is not found is missing
  // from the result. The uuid is the id_venda that the sale listing for this partner returns.
  std::string sql =
    "select      pro.pro_ds_referencia as codigoproduto,      pro.nompro as produto,      "
    "gru.grupo as grupoproduto,     vei.valitem as valor,      vei.quant as quantidade,      "
    "vei.idabast as idAbastecimento from      pedido ped      inner join itemped vei on "
    "vei.pedido = ped.codi      inner join produtos pro on pro.codpro = vei.codpec      inner "
    "join grupos gru on gru.codi = pro.codgru where      ped.ven_ds_uuid = " +
    QuotedSql(vVen_ds_uuid);
  // idabast links an item to a fuel supply, and NULL there marks an item of another kind.
  if (!abastecimentos) {
    sql += "   and  vei.idabast is  null";
  }
  return sql;
}

std::string TVendaDao::SqlGetItensVendaGestaoMetaClubPetro(std::string_view vVen_ds_uuid)
{
  // The attendant is taken from the item and not from the sale, with an outer join so that an item
  // without a known attendant still appears, with NULL in both attendant columns. Fuel items are
  // not filtered out but marked by isAbastecimento.
  return "select      fun.cartaoidentfid as attendant_rfid,      fun.matr as attendant_code,     "
         " pro.pro_ds_referencia as cod,      pro.nompro as name_product,      vei.valitem as "
         "total_price,      vei.valunit as unit_price,      vei.quant as quant,      vei.idabast "
         "is not null as isAbastecimento  from      pedido ped      inner join itemped vei on "
         "vei.pedido = ped.codi      inner join produtos pro on pro.codpro = vei.codpec      left "
         "outer join funcionarios fun on fun.matr = vei.vei_ds_funcionario  where      "
         "ped.ven_ds_uuid = " +
         QuotedSql(vVen_ds_uuid);
}

std::string TVendaDao::SqlGetItensVendaFarol(std::string_view vVenda)
{
  // The double cast drops leading zeros from the product code: '000123' becomes 123 and then
  // '123'. A code that is not numeric makes the query fail. The uuid is stored on the item itself,
  // so no join to pedido is needed.
  return " select     cast(cast(vei.codpec as integer) as varchar) as prodCode,     vei.valitem "
         "as price,     vei.quant as quantity from     itemped vei where vei.ven_ds_uuid = " +
         QuotedSql(vVenda);
}

// As in the other extracts, the raw result is handed back, and its columns carry the aliases of
// the select list. Nothing is marked as sent here; the caller does that with the matching update.
plat::PgResult TVendaDao::getVendaCanceladasClubPetroGestaoMeta()
{
  return executaNativa(SqlGetVendaCanceladasClubPetroGestaoMeta());
}

plat::PgResult TVendaDao::getVendaPendenteAgrisal()
{
  return executaNativa(SqlGetVendaPendenteAgrisal());
}

plat::PgResult TVendaDao::getVendaPendenteFarol()
{
  return executaNativa(SqlGetVendaPendenteFarol());
}

plat::PgResult TVendaDao::getVendaPendenteClubPetroFidelidade(bool abastecimentos)
{
  return executaNativa(SqlGetVendaPendenteClubPetroFidelidade(abastecimentos));
}

plat::PgResult TVendaDao::getVendaPendenteClubPetroGestaoMeta()
{
  return executaNativa(SqlGetVendaPendenteClubPetroGestaoMeta());
}

plat::PgResult TVendaDao::getAbastecimentoPendenteSemParar()
{
  return executaNativa(SqlGetAbastecimentoPendenteSemParar());
}

plat::PgResult TVendaDao::getAbastecimentoPendenteXodo()
{
  return executaNativa(SqlGetAbastecimentoPendenteXodo());
}

plat::PgResult TVendaDao::getItensVendaGestaoClubPetroFidelidade(std::string_view vVen_ds_uuid,
                                                                 bool abastecimentos)
{
  return executaNativa(SqlGetItensVendaGestaoClubPetroFidelidade(vVen_ds_uuid, abastecimentos));
}

plat::PgResult TVendaDao::getItensVendaGestaoMetaClubPetro(std::string_view vVen_ds_uuid)
{
  return executaNativa(SqlGetItensVendaGestaoMetaClubPetro(vVen_ds_uuid));
}

plat::PgResult TVendaDao::getItensVendaFarol(std::string_view vVenda)
{
  return executaNativa(SqlGetItensVendaFarol(vVenda));
}

// --- Status updates ---------------------------------------------------------------

std::string TVendaDao::SqlAtualizaStatusIntegracaoAgrisal(std::string_view pVenda)
{
  return " UPDATE TVenda SET ven_bl_integracao_agrisal = true  WHERE TVenda.ven_ds_referencia = " +
         QuotedSql(pVenda);
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoFarol(std::string_view pVenda)
{
  return " UPDATE TVenda SET ven_bl_integracao_farol = true  WHERE TVenda.ven_ds_referencia = " +
         QuotedSql(pVenda);
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoClubPetro(std::string_view ven_ds_uuid)
{
  // Marks the sale as sent and leaves ven_ds_global_id_club_petro as it was. Use the overload with
  // two arguments when the partner returned an identifier that has to be kept.
  return " UPDATE TVenda SET ven_bl_integracao_clubpetro = true  WHERE ven_ds_uuid = " +
         QuotedSql(ven_ds_uuid);
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoClubPetro(
  std::string_view ven_ds_uuid,
  std::string_view ven_ds_sale_id_club_petro)
{
  // Flag and identifier are written in one statement, so a sale cannot end up marked as sent
  // without the identifier that came with it.
  return " UPDATE TVenda SET ven_bl_integracao_clubpetro = true,                    "
         "ven_ds_global_id_club_petro = " +
         QuotedSql(ven_ds_sale_id_club_petro) + " WHERE ven_ds_uuid = " + QuotedSql(ven_ds_uuid);
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoCanceladaClubPetro(std::string_view ven_ds_uuid)
{
  // Sets a second flag and leaves ven_bl_integracao_clubpetro true. The listing of cancelled sales
  // asks for exactly this pair, first true and second false, so this update takes the sale out of
  // it.
  return " UPDATE TVenda SET ven_bl_cancelada_clubpetro = true  WHERE ven_ds_uuid = " +
         QuotedSql(ven_ds_uuid);
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoClubPetroFidelidade(std::string_view ven_ds_uuid,
                                                                      std::string_view retorno)
{
  // The answer is stored along with the flag. Setting the flag ends the sale's time in the pending
  // listing whatever the answer says, so call this only when no new attempt is wanted.
  return " UPDATE TVenda SET  ven_bl_integracao_fidelidade_clubpetro = true,  "
         "ven_tx_integracao_fidelidade_clubpetro = " +
         QuotedSql(retorno) + " WHERE ven_ds_uuid = " + QuotedSql(ven_ds_uuid);
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoMarka(const TVenda& pVenda)
{
  // The flag written is the one the object holds, so the caller must set it before the call. With
  // 'N' or 'E' an authorised sale stays in the pending listing; any other value takes it out.
  return " UPDATE TVenda SET TVenda.ven_fl_integracao_marka = " +
         QuotedSql(pVenda.ven_fl_integracao_marka()) +
         " WHERE TVenda.ven_ds_referencia = " + QuotedSql(pVenda.ven_ds_referencia());
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoMercaFacil(const TVenda& pVenda)
{
  // A stored 'S' does two things: it takes an authorised sale out of its listing, and it makes the
  // sale eligible for the cancelled listing once it is cancelled. After the cancellation has been
  // handled, another value is needed to take it out of that one too.
  return " UPDATE TVenda SET TVenda.ven_fl_integracao_mercafacil = " +
         QuotedSql(pVenda.ven_fl_integracao_mercafacil()) +
         " WHERE TVenda.ven_ds_referencia = " + QuotedSql(pVenda.ven_ds_referencia());
}

// Writes the state held by the object in either direction, so it can also put a sale back to
// pending. The boolean goes in as an SQL keyword and takes no quotes.
std::string TVendaDao::SqlAtualizaStatusIntegracaoSinapseapis(const TVenda& pVenda)
{
  return std::string(" UPDATE TVenda SET TVenda.ven_bl_sinapseapis = ") +
         (pVenda.ven_bl_sinapseapis() ? "true" : "false") +
         " WHERE TVenda.ven_ds_referencia = " + QuotedSql(pVenda.ven_ds_referencia());
}

std::string TVendaDao::SqlAtualizaStatusIntegracaoXodoApp(std::int32_t id_abast)
{
  return " UPDATE abastecimentos SET abt_bl_integracao_xodoapp = true  WHERE controle = " +
         inteiro(id_abast);
}

// The argument is the code of the mobile sale, and the subselect turns it into the key of pedido,
// cast to varchar to match CODI. With no such mobile sale the subselect is NULL and no row
// changes; if it found more than one row, the database would raise an error.
std::string TVendaDao::SqlSetCpfCnpjVendaFidelidade(std::string_view pCpfCnpj,
                                                    std::string_view pCodVenda)
{
  return " UPDATE pedido SET ven_ds_identificacao_fidelidade = " + QuotedSql(pCpfCnpj) +
         " WHERE CODI = (SELECT vmo_cd_venda_referencia::varchar FROM venda_mobile " +
         " WHERE vmo_cd_venda_mobile = " + QuotedSql(pCodVenda) + " )";
}

// A column name cannot be bound as a parameter, so it is checked and written into the text, while
// the two values stay placeholders. Their names must stay the same as the keys that
// AlteraCampoEnviadoIntegracaoFidelidade passes.
std::string TVendaDao::SqlAlteraCampoEnviadoIntegracaoFidelidade(std::string_view pColuna)
{
  // The column becomes part of the statement: only a plain column name may.
  return "update pedido set " + data::ChecaIdentificador(pColuna, "Nome de coluna") +
         " = :STATUS_COLUNA where codi = :CODIGO_VENDA";
}

void TVendaDao::atualizaStatusIntegracaoAgrisal(std::string_view pVenda)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoAgrisal(pVenda));
}

void TVendaDao::atualizaStatusIntegracaoFarol(std::string_view pVenda)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoFarol(pVenda));
}

void TVendaDao::atualizaStatusIntegracaoClubPetro(std::string_view ven_ds_uuid)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoClubPetro(ven_ds_uuid));
}

void TVendaDao::atualizaStatusIntegracaoClubPetro(std::string_view ven_ds_uuid,
                                                  std::string_view ven_ds_sale_id_club_petro)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoClubPetro(ven_ds_uuid, ven_ds_sale_id_club_petro));
}

void TVendaDao::atualizaStatusIntegracaoCanceladaClubPetro(std::string_view ven_ds_uuid)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoCanceladaClubPetro(ven_ds_uuid));
}

void TVendaDao::atualizaStatusIntegracaoClubPetroFidelidade(std::string_view ven_ds_uuid,
                                                            std::string_view retorno)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoClubPetroFidelidade(ven_ds_uuid, retorno));
}

void TVendaDao::atualizaStatusIntegracaoMarka(const TVenda& pVenda)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoMarka(pVenda));
}

void TVendaDao::atualizaStatusIntegracaoMercaFacil(const TVenda& pVenda)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoMercaFacil(pVenda));
}

void TVendaDao::atualizaStatusIntegracaoSinapseapis(const TVenda& pVenda)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoSinapseapis(pVenda));
}

void TVendaDao::atualizaStatusIntegracaoXodoApp(std::int32_t id_abast)
{
  executaUpdateInsert(SqlAtualizaStatusIntegracaoXodoApp(id_abast));
}

// The returned text is always empty, so it tells nothing about whether a row was changed.
std::string TVendaDao::setCpfCnpjVendaFidelidade(std::string_view pCpfCnpj,
                                                 std::string_view pCodVenda)
{
  executaUpdateInsert(SqlSetCpfCnpjVendaFidelidade(pCpfCnpj, pCodVenda));
  return {};
}

void TVendaDao::atualizaStatusIntegracaoPremmia(const TVenda& /*pVenda*/) {}

void TVendaDao::AlteraCampoEnviadoIntegracaoFidelidade(std::string_view pColuna,
                                                       bool pStatus,
                                                       std::string_view pCodigoVenda)
{
  // The boolean is bound as the text true or false, which PostgreSQL accepts for a boolean column.
  // An invalid column name is dealt with while the text is being built, before anything is sent to
  // the database.
  executaComParametros(SqlAlteraCampoEnviadoIntegracaoFidelidade(pColuna),
                       { { "STATUS_COLUNA", pStatus ? "true" : "false" },
                         { "CODIGO_VENDA", std::string(pCodigoVenda) } });
}

// --- Scalar look-ups ------------------------------------------------------------------

std::string TVendaDao::SqlGetProximoReferencia()
{
  // Each call uses up a number of the sequence, even if the surrounding transaction is rolled
  // back. Gaps between references are therefore normal, and the call must not be used just to look
  // at the next value.
  return "select nextval('pedido_codi_seq') ";
}

// Finds the latest uncancelled sale of the plate. Given a reference, it looks only at sales made
// before that one; the comparison is strict, so the sale itself does not count. Without a
// reference the newest sale of the plate is used. A NULL KM is read as 0.
std::string TVendaDao::SqlGetKmAnteriorVeiculo(std::string_view placa,
                                               std::string_view pVenDsReferencia)
{
  std::string sql =
    "SELECT COALESCE(PEDIDO.KM,0) FROM PEDIDO WHERE PEDIDO.PLACA    =   " + QuotedSql(placa) +
    "  AND PEDIDO.SITU IS NULL ";
  if (!pVenDsReferencia.empty()) {
    sql += "AND ven_ts_venda < (SELECT P.ven_ts_venda  " + std::string("FROM PEDIDO P  ") +
           "WHERE P.codi=  " + QuotedSql(pVenDsReferencia) + "  ) ";
  }
  return sql + "order by ven_ts_venda desc " + " limit 1 ";
}

// Differs from SqlGetKmAnteriorVeiculo in that the time limit is always there. If the reference
// matches no sale, the subselect is NULL, the comparison is never true and no row comes back.
std::string TVendaDao::SqlGetKmAnterior(std::string_view placa, std::string_view pVenDsReferencia)
{
  return "SELECT COALESCE(PEDIDO.KM,0) FROM PEDIDO WHERE PEDIDO.PLACA    =   " + QuotedSql(placa) +
         "AND SITU IS NULL " + "AND ven_ts_venda < (SELECT P.ven_ts_venda  " + "FROM PEDIDO P  " +
         "WHERE P.codi=  " + QuotedSql(pVenDsReferencia) + "  ) " + "order by ven_ts_venda desc " +
         " limit 1 ";
}

// pAgora is passed in so that the text depends on the arguments alone. The plate is left as the
// placeholder :PLACA for the caller to bind.
std::string TVendaDao::SqlGetSomaLitrosPlacaUltimosDiasParametrizados(
  std::int32_t pQuantidadeDeDias,
  plat::TDateTime pAgora)
{
  // Days as a float: no number of days wraps the arithmetic.
  const double desde = pAgora.value - static_cast<double>(pQuantidadeDeDias);
  // TDateTime counts in days, so the limit is a plain subtraction: 46000.5 less 30 days is
  // 45970.5, the same hour 30 days earlier. The join to abastecimentos leaves just the items that
  // come from a fuel supply. The test for NULL in situ is needed because NULL <> 'X' is not true
  // and would drop the uncancelled sales.
  return " select sum(iped.quant) as quantidade from pedido ped  inner join itemped iped on "
         "iped.pedido  = ped.codi  inner join abastecimentos abt on abt.controle = iped.idabast  "
         "where ped.placa = :PLACA and ped.dtfiscal >=" +
         QuotedSql(data::FormatDiaMesAno(desde)) + " and (ped.situ <>'X' or ped.situ is null) ";
}

std::string TVendaDao::SqlTemItemComCST(std::string_view pVenda, std::string_view psCst)
{
  // The count always gives exactly one row, so the answer is false and not an empty result when no
  // item has this CST or the sale does not exist.
  return "SELECT count(*) > 0  from PEDIDO       inner join itemped on (itemped.pedido = "
         "pedido.codi)  where PEDIDO.CODI = " +
         QuotedSql(pVenda) + "   and cstsai = " + QuotedSql(psCst) + " ";
}

std::string TVendaDao::SqlTemPromissoria(std::string_view pVenDsReferencia)
{
  // The joins may repeat rows, which does no harm here because the only question is whether the
  // count is above zero.
  return "SELECT count(*) > 0  from PEDIDO" + promissoria(pVenDsReferencia);
}

std::string TVendaDao::SqlGetConsultarVendaPendenteSat()
{
  // Looks for a sale of model 59 that has no sat row at all, whatever its status. The 30 minutes
  // leave time for that row to be written, so a sale still being processed is not reported. One
  // key is enough, and with no sort any of the matches may come back.
  return std::string(" select ") + " ped.codi " + " from " + " pedido ped " + " where " +
         " ped.ven_ds_modelo = '59' " + " and ped.situ is null " + " and ped.integracaoweb = 'N' " +
         " and ped.ven_ts_venda <= (current_timestamp - interval '30 minutes') " +
         " and not exists( select  1 from  sat s where  s.sat_ds_pedido = ped.codi  ) " +
         " limit 1 ";
}

// The coupon is cast to a number before the maximum is taken, because as text '9' would rank above
// '10'. With 120 as the highest number the result is 121. A model with no sales gives 2, since the
// fallback of 1 is raised as well. A coupon with other characters than digits makes the cast fail.
std::string TVendaDao::SqlNumeroCupomPorModelo(std::string_view pModelo)
{
  return "SELECT\tCOALESCE(max(cast(pedido.cupom as integer)),1) + 1 AS CUPOM FROM PEDIDO where "
         "ven_ds_modelo = " +
         QuotedSql(pModelo);
}

std::string TVendaDao::getProximoReferencia()
{
  return data::PrimeiroTexto(executaSql(SqlGetProximoReferencia(), false));
}

std::int32_t TVendaDao::GetKmAnteriorVeiculo(std::string_view placa,
                                             std::string_view pVenDsReferencia)
{
  // Without a plate there is no vehicle to look up; the query would otherwise compare with an
  // empty plate. The 0 returned cannot be told apart from a previous sale whose KM is 0 or NULL.
  if (placa.empty()) {
    return 0;
  }
  return data::PrimeiroInteiro(executaSql(SqlGetKmAnteriorVeiculo(placa, pVenDsReferencia), false));
}

std::int32_t TVendaDao::GetKmAnterior(std::string_view placa, std::string_view pVenDsReferencia)
{
  if (placa.empty()) {
    return 0;
  }
  return data::PrimeiroInteiro(executaSql(SqlGetKmAnterior(placa, pVenDsReferencia), false));
}

// The clock is read once here, on the application's machine, and not on the database server, so
// the start of the period follows the local setting of plat::toDateTime.
double TVendaDao::getSomaLitrosPlacaUltimosDiasParametrizados(std::string_view pPlaca,
                                                              std::int32_t pQuantidadeDeDias)
{
  const plat::TDateTime agora{ plat::toDateTime(std::chrono::system_clock::now()) };
  const plat::PgResult r =
    executaComParametros(SqlGetSomaLitrosPlacaUltimosDiasParametrizados(pQuantidadeDeDias, agora),
                         { { "PLACA", std::string(pPlaca) } });
  // The column is found by the alias given in the statement, so both names must change together. A
  // sum over no rows gives one row with NULL and not an empty result, so that is the case the
  // reader meets for a plate with no supplies.
  return data::PrimeiroNumero(r, "quantidade");
}

bool TVendaDao::temItemComCST(std::string_view pVenda, std::string_view psCst)
{
  return data::PrimeiroBooleano(executaSql(SqlTemItemComCST(pVenda, psCst), false));
}

bool TVendaDao::temPromissoria(std::string_view pVenDsReferencia)
{
  return data::PrimeiroBooleano(executaSql(SqlTemPromissoria(pVenDsReferencia), false));
}

std::string TVendaDao::getConsultarVendaPendenteSat()
{
  return data::PrimeiroTexto(executaSql(SqlGetConsultarVendaPendenteSat(), false));
}

std::string TVendaDao::NumeroCupomPorModelo(std::string_view pModelo)
{
  return data::PrimeiroTexto(executaSql(SqlNumeroCupomPorModelo(pModelo), false));
}

// --- Listings -----------------------------------------------------------------------------

const std::vector<std::string>& TVendaDao::FlagsTipoCartao()
{
  // Built on the first call and kept until the program ends, so the reference returned stays
  // valid. The same list feeds both the CASE and the derived table of the payment terms, which
  // keeps the descriptions in step with the rows.
  static const std::vector<std::string> flags{ "T", "C", "D", "V", "L", "P" };
  return flags;
}

// Lists the active payment terms of a customer. The join to TIPOS tests only the kind of term and
// no column of TIPOS, so a card or TEF term is repeated once for each row of that table, while any
// other term gives one row with NULLs from it. For those the coalesce supplies 'T' and the CASE an
// empty description.
std::string TVendaDao::SqlRetornaPagamentoPrazosCliente(std::string_view codigo)
{
  using Conv = TConvertEnum<TTipoCartao>;
  // A carriage return is plain white space to the SQL parser; it separates pieces of the text that
  // have no blank between them.
  const std::string cr = "\r";
  std::string sql =
    "SELECT CLIENTES_PRAZO.CODPRA as pra_ds_referencia, PRAZOS.NOMPRA as pra_ds_prazo, "
    "PRAZOS.TPPRAZO as pra_fl_tipo, " +
    cr + "cast(coalesce(TIPOS.TIPO_PRAZO, 'T') as varchar(1)) as pra_ds_tipo_cartao," + cr +
    "cast(case TIPOS.TIPO_PRAZO " + Conv::CaseWhen(FlagsTipoCartao()) +
    " else '' end as varchar(30)) as pra_ds_descricao_tipo_cartao, " + cr +
    "cast(0.00 as NUMERIC(18,9)) as FatorDesconto, " +
    "cast(1.00 as NUMERIC(18,9)) as FatorAplicado, ";
  // These amounts have no source in the tables. They start at zero so that the result already has
  // the columns, and the cast gives them a fixed numeric type with four decimal places, where a
  // bare 0.00 would not fix it.
  for (const char* nome : { "TotalPagar",
                            "TotalVenda",
                            "SaldoPagar",
                            "ValorAplicado",
                            "TotalPago",
                            "TotalPagoAplicado",
                            "DescontoSobreSaldo",
                            "AcrescimoSobreSaldo" }) {
    sql += std::string("cast(0.00 as NUMERIC(18,4)) as ") + nome + ", ";
  }
  // The customer's default term comes first through PADRAO DESC, then the terms by code, and
  // TP_ORDEM sorts the repeated rows of a card term. Term '004' is always left out. The accented
  // literal must reach the server in the encoding of the connection, or card terms would find no
  // match.
  sql += std::string("cast(") + "'N'" + " as varchar(1)) as PossuiPrecoDiferenciado " +
         "FROM CLIENTES_PRAZO " + "INNER JOIN PRAZOS ON (CLIENTES_PRAZO.CODPRA = PRAZOS.CODPRA) " +
         cr + "LEFT JOIN (" +
         Conv::SqlTabela("TIPO_PRAZO", "TP_ORDEM", "TP_DESCRICAO", FlagsTipoCartao()) +
         ") as TIPOS " + cr +
         "     ON ((RTRIM(LTRIM(PRAZOS.TPPRAZO)) = 'CARTÃO') or (RTRIM(LTRIM(PRAZOS.TPPRAZO)) = "
         "'TEF')) " +
         cr + "WHERE CLIENTES_PRAZO.CLIENTE = " + QuotedSql(codigo) + "  AND PRAZOS.ATIVO = 'S' " +
         "  AND PRAZOS.CODPRA <> '004' " +
         "ORDER BY CLIENTES_PRAZO.PADRAO DESC,CLIENTES_PRAZO.CODPRA, TP_ORDEM";
  return sql;
}

std::string TVendaDao::SqlConsultaRPS(std::string_view pStatus,
                                      std::string_view psNota,
                                      std::string_view psCliente,
                                      std::string_view psSerie,
                                      std::string_view psOperador,
                                      plat::TDateTime pdtDataIni,
                                      plat::TDateTime pdtDataFim)
{
  // The customer is an inner join, so a sale without a known customer is not listed. The closing
  // of the till is found by day, terminal and shift together; with no such row the sale remains
  // and CAIXA_FECHADO is NULL.
  std::string sql =
    "SELECT PEDIDO.DTFISCAL,        PEDIDO.SITU,        PEDIDO.CODI,        PEDIDO.CUPOM,        "
    "CLIENTES.CLI_NOME_A,        PEDIDO.VALORTOTAL,        PEDIDO.placa,        "
    "FECHACAIXA.fechado as CAIXA_FECHADO,        PEDIDO.ven_cd_venda FROM PEDIDO INNER JOIN "
    "CLIENTES ON CLIENTES.CLI_COD_A = PEDIDO.CLIE LEFT  JOIN FECHACAIXA ON PEDIDO.dtem = "
    "FECHACAIXA.dtmov AND PEDIDO.pdv = FECHACAIXA.codpdv AND PEDIDO.TURNO = FECHACAIXA.TURNO "
    "WHERE PEDIDO.VEN_DS_MODELO = 'SE' ";
  // Any status other than "A" or "C", an empty one included, adds no condition, and both active
  // and cancelled sales are listed.
  if (pStatus == "A") {
    sql += " AND PEDIDO.SITU IS NULL ";
  } else if (pStatus == "C") {
    sql += " AND PEDIDO.SITU = 'X' ";
  }
  sql += filtrosListagem(psNota,
                         psCliente,
                         psSerie,
                         psOperador,
                         pdtDataIni,
                         pdtDataFim,
                         " AND CLIENTES.CLI_NOME_A ILIKE ");
  return sql + " ORDER BY VEN_TS_VENDA ";
}

std::string TVendaDao::SqlConsultaSAT(std::string_view pStatus,
                                      std::string_view psNota,
                                      std::string_view psCliente,
                                      std::string_view psSerie,
                                      std::string_view psOperador,
                                      plat::TDateTime pdtDataIni,
                                      plat::TDateTime pdtDataFim)
{
  // sat is an outer join because status "N" looks for sales that may have no sat row at all; an
  // inner join would hide them.
  std::string sql =
    "SELECT PEDIDO.DTFISCAL,        PEDIDO.SITU,        PEDIDO.CODI,        PEDIDO.CUPOM,        "
    "CLIENTES.CLI_NOME_A,        PEDIDO.VALORTOTAL,        PEDIDO.placa,        "
    "FECHACAIXA.fechado as CAIXA_FECHADO,        sat_cd_numero,        sat_fl_status,        "
    "CLIENTES.IDQ as CLI_CD_CLIENTE,        PEDIDO.ven_cd_pdv_gerou_venda,        "
    "PEDIDO.ven_ts_venda,        PEDIDO.ven_cd_venda,        "
    "CLIENTES.cli_fl_cliente_identificado,        SAT.sat_fl_nexorial,        SAT.SAT_CD_SAT, "
    "       SAT.sat_cd_sat_equipamento FROM PEDIDO INNER JOIN CLIENTES ON CLIENTES.CLI_COD_A = "
    "PEDIDO.CLIE LEFT  JOIN SAT ON SAT.sat_ds_pedido = PEDIDO.CODI LEFT  JOIN FUNCIONARIOS ON "
    "PEDIDO.VENDEDOR = FUNCIONARIOS.MATR LEFT  JOIN FECHACAIXA ON PEDIDO.dtem = "
    "FECHACAIXA.dtmov AND PEDIDO.pdv = FECHACAIXA.codpdv AND PEDIDO.TURNO = FECHACAIXA.TURNO "
    "WHERE PEDIDO.VEN_DS_MODELO = '59' ";
  if (pStatus == "A") {
    sql += " AND PEDIDO.SITU IS NULL ";
  } else if (pStatus == "C") {
    sql += " AND PEDIDO.SITU = 'X' ";
  }
  // The coalesce treats a missing sat row like a number of 0. Status "N" asks for active sales
  // without a number; every other status, an empty one too, asks for a number above 0. So "A"
  // gives active sales with a number, and an active sale without one appears only under "N".
  if (pStatus == "N") {
    sql += " AND (PEDIDO.SITU IS NULL) and (VEN_CD_VENDA IS NULL) and COALESCE(sat_cd_numero, 0) "
           "= 0  ";
  } else {
    sql += " AND COALESCE(sat_cd_numero, 0) > 0  ";
  }
  sql += filtrosListagem(psNota,
                         psCliente,
                         psSerie,
                         psOperador,
                         pdtDataIni,
                         pdtDataFim,
                         " AND CLIENTES.CLI_NOME_A ilike ");
  return sql + " ORDER BY VEN_TS_VENDA ";
}

std::string TVendaDao::RetornaPagamentoPrazosCliente(std::string_view codigo)
{
  // The text is kept in a variable so that the log shows exactly the statement that is run.
  const std::string sql = SqlRetornaPagamentoPrazosCliente(codigo);
  GravaLog(sql);
  return ConsultarSql(sql, false, true);
}

std::unique_ptr<plat::ClientDataSet> TVendaDao::ConsultaRPS(std::string_view pStatus,
                                                            std::string_view psNota,
                                                            std::string_view psCliente,
                                                            std::string_view psSerie,
                                                            std::string_view psOperador,
                                                            plat::TDateTime pdtDataIni,
                                                            plat::TDateTime pdtDataFim)
{
  const std::string sql =
    SqlConsultaRPS(pStatus, psNota, psCliente, psSerie, psOperador, pdtDataIni, pdtDataFim);
  // Written before the query runs, so the statement is on record even if running it fails.
  SalvaArquivoDebug({}, "ConsultaRPS", sql);
  return CriaCdsSql(sql);
}

std::unique_ptr<plat::ClientDataSet> TVendaDao::ConsultaSAT(std::string_view pStatus,
                                                            std::string_view psNota,
                                                            std::string_view psCliente,
                                                            std::string_view psSerie,
                                                            std::string_view psOperador,
                                                            plat::TDateTime pdtDataIni,
                                                            plat::TDateTime pdtDataFim)
{
  const std::string sql =
    SqlConsultaSAT(pStatus, psNota, psCliente, psSerie, psOperador, pdtDataIni, pdtDataFim);
  SalvaArquivoDebug({}, "ConsultaSAT", sql);
  // The new data set belongs to the caller and goes away with the returned pointer.
  return CriaCdsSql(sql);
}

std::optional<plat::PgResult> TVendaDao::ConsultaNFENaoProcessadas()
{
  return std::nullopt;
}
