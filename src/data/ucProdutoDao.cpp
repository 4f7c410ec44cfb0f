/*
 * Reads, searches and lists products, answers single-value questions about them, and changes their
 * stock and price. The Sql functions only build statement text; the methods beside them run it and
 * turn the result into products, a scalar, a list or dataset text. Values enter the SQL quoted, as
 * checked numbers or as bound parameters, while operators and filter fragments from the caller
 * pass a check first. A stock change runs in two phases: a recursive plan that opens kits into
 * their inputs with reads only, then the updates. A refusal by the customer or vehicle product
 * lists also leaves its cause in the shared Bloqueou.
 */
#include "data/ucProdutoDao.h"

#include "data/ConsultaEscalar.h"
#include "data/ValueConversion.h"
#include "data/ucUtilsXE.h"
#include "foundation/ucGlobal.h"
#include "platform/ClientDataSet.h"
#include "platform/DeploymentSettings.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

using data::QuotedSql;

// Tells which list caused the latest refusal in ProdutosLiberadoParaOCliente. It is written only
// when that method returns false and is not reset on success, so read it right after a false
// result. Being atomic, it can be written from several threads without a data race, but it is one
// value for the whole process and a later refusal replaces an earlier one.
std::atomic<TBloqueou> Bloqueou{ TBloqueou::tBloqueioCliente };

namespace {

// Integers go into statements as bare digits without quoting, which is enough because the type
// admits nothing but a sign and digits.
std::string inteiro(std::int32_t n)
{
  return std::to_string(n);
}

// A number in SQL: "." as its decimal mark. `oQue` names it in the error
// raised for a value that is no number.
std::string numeroSql(double q, std::string_view oQue)
{
  // An infinity or NaN would be written as a word, which the server would take for a name or a
  // syntax error. Raising here names the quantity or price at fault before the statement is sent.
  if (!std::isfinite(q)) {
    throw data::EInvalidSqlValue("Valor não numérico para " + std::string(oQue) + ": " +
                                 data::FloatToStrGeneral(q));
  }
  // The mark is fixed as a point whatever the process's format settings say: with a comma, 1.5
  // would become 1,5 and SQL would read two items.
  return data::FloatToStrGeneral(q, '.');
}

std::string quantidadeSql(double q)
{
  return numeroSql(q, "a quantidade do estoque");
}

// A number as the log shows it: the process's decimal separator.
std::string numeroLog(double v)
{
  // For people only: this text may hold a decimal comma, so it must not end up in a statement.
  // Statements use numeroSql.
  return data::FloatToStrGeneral(v, plat::formatSettings().decimalSeparator());
}

// The stock columns that the touch-screen list and the stock listing share.
std::string colunasEstoque(std::string_view estoqueTotal)
{
  // The text relies on its surroundings: the caller must join the balance of the chosen stock
  // under the alias s, as juntaSaldo does, and group by its other columns because of the sums.
  // estoque_total comes from the caller and spans all stocks, while estoque_pdv covers the joined
  // one. With a standard level of 20 and a balance of 5, quantidade_repor is 15; with a balance
  // above the standard it is negative. A product without a balance row gets 0 in these three sums.
  return "array_to_string(array( select cbarra from produto_cbarra where codproduto = "
         "TProduto.pro_ds_referencia ), ' / ') as lista_codigo_de_barras, " +
         std::string(estoqueTotal) +
         " as estoque_total, cast(coalesce(sum(s.sle_vl_estoque), 0) as numeric(18,4)) as "
         "estoque_pdv, cast(coalesce(sum(s.sle_vl_padrao), 0) as numeric(18,4)) as "
         "estoque_padrao, cast(coalesce(sum(s.sle_vl_padrao - s.sle_vl_estoque), 0) as "
         "numeric(18,4)) as quantidade_repor";
}

std::string juntaSaldo(std::string_view cdEstoque)
{
  // The stock code is tested in the join condition and not in WHERE, so a product without a
  // balance in that stock stays in the result with null balance columns. The join names the table
  // produtos although the callers select from TProduto, so it depends on TProduto reaching the
  // server as that table.
  return " left join saldo_estoque s on s.sle_cd_produto = produtos.idq and s.sle_cd_estoque = " +
         QuotedSql(cdEstoque);
}

// The select list and the common conditions of the touch-screen search and of
// the best sellers.
std::string condicoesBusca(std::string_view pBuscaTexto)
{
  // Only the search text is raised to upper case; the short description is compared as stored. An
  // empty search text gives the pattern '%%', which matches any description that is not null, so
  // it works as no text filter at all. The text starts with WHERE, so joins must come before it
  // and further conditions follow with AND.
  return " WHERE TProduto.pro_fl_tipo = 'PRODUTO' AND TProduto.pun_vl_preco_venda > 0 AND "
         "TProduto.pun_fl_ativo = 'S' AND TProduto.pro_ds_resumido LIKE upper(" +
         QuotedSql("%" + std::string(pBuscaTexto) + "%") + ")";
}

} // namespace

// --- Products ------------------------------------------------------------------

std::string TProdutoDao::SqlReadReferencia(std::string_view pProDsReferencia)
{
  return " SELECT *  FROM TProduto  WHERE TProduto.pro_ds_referencia =  " +
         QuotedSql(pProDsReferencia);
}

std::string TProdutoDao::SqlReadIDQ(std::int32_t piIDQ)
{
  // The key goes in as a number, and since idq is the key field of the entity the result holds one
  // product at most.
  return " SELECT *  FROM TProduto  WHERE TProduto.pro_cd_produto =  " + inteiro(piIDQ);
}

std::string TProdutoDao::SqlReadListaPorTipo(std::string_view pTipo)
{
  // Inactive products are left out here, unlike in the reads by reference, key or external code,
  // which return a product whatever its active flag says.
  return "SELECT * FROM TProduto  WHERE TProduto.pro_fl_tipo =" + QuotedSql(pTipo) +
         "  AND TProduto.pun_fl_ativo = " + QuotedSql("S");
}

std::string TProdutoDao::SqlReadPorCodigoExterno(std::string_view pCodigoExterno)
{
  // Names the table directly instead of the entity. That works because this property and its
  // column share one name.
  return " SELECT *  FROM Produtos  WHERE Produtos.pro_ds_codigo_externo =  " +
         QuotedSql(pCodigoExterno);
}

std::string TProdutoDao::SqlReadPorCodigoPremmiaBarras(std::string_view pCodigoPremmia,
                                                       std::string_view Barras)
{
  // Collects the alternatives joined by "or". At least one argument must be non-empty, since
  // otherwise the parentheses of the final statement would enclose nothing;
  // readPorCodigoPremmiaBarras keeps that rule.
  std::string teste;
  if (!pCodigoPremmia.empty()) {
    teste = "pro.codigo_premmia = " + QuotedSql(pCodigoPremmia);
  }
  if (!Barras.empty()) {
    // The stored codes are also compared after padding with zeros to 14 characters, because a
    // scanner or partner may send the longer form. A stored 7890000000017 does not contain
    // 07890000000017, but padded to 14 it equals it and is found. The pattern has a wildcard on
    // both sides, so a part of a barcode matches as well.
    const std::string padrao = QuotedSql("%" + std::string(Barras) + "%");
    teste += std::string(teste.empty() ? "" : " or ") + "pcb.cbarra LIKE " + padrao +
             " or lpad(pcb.cbarra, 14, '0') LIKE " + padrao +
             " or lpad(pro.brp_ds_ean_br, 14, '0') LIKE " + padrao;
  }
  // The barcode join is a left join, so a product with no barcode row can still be found by its
  // partner code or by its own brp_ds_ean_br. The parentheses keep the "or" alternatives together
  // as one condition. Several barcodes or products may match, and limit 1 hands ReadObject a
  // single row.
  return "select pro.* from Produtos pro left join produto_cbarra pcb on pcb.codproduto = "
         "pro.codpro where true and (" +
         teste + ") limit 1";
}

std::string TProdutoDao::SqlConsultarProdutosInforlub()
{
  // The aliases codbar and nompro are column names from the product's property list, so the rows
  // can be read as products: the barcode lands in pro_ds_codigo_barra. Only these four columns are
  // selected, so the other properties of the products say nothing. The inner join yields one row
  // per barcode, which means a product with two barcodes appears twice and one with none is
  // absent.
  return " SELECT PRODUTO_CBARRA.CBARRA AS codbar,    substr(UPPER(PRODUTOS.NOMPRO),1,50) as "
         "nompro,    PRODUTOS.UNI,    PRODUTOS.VALVENDA  FROM PRODUTOS,    PRODUTO_CBARRA,    "
         "GRUPOS  WHERE PRODUTOS.ATIVO = 'S'    AND PRODUTO_CBARRA.CODPRODUTO = PRODUTOS.CODPRO   "
         " AND PRODUTOS.CODGRU = GRUPOS.CODI    AND GRUPOS.pgr_fl_inforlub = 'S'  ORDER BY nompro ";
}

std::unique_ptr<TProduto> TProdutoDao::ReadReferencia(std::string_view pProDsReferencia)
{
  return ReadObject(SqlReadReferencia(pProDsReferencia), true);
}

std::unique_ptr<TProduto> TProdutoDao::ReadIDQ(std::int32_t piIDQ)
{
  return ReadObject(SqlReadIDQ(piIDQ), true);
}

TProdutoDao::ListaProdutos TProdutoDao::ReadListaPorTipo(std::string_view pTipo)
{
  return readList(SqlReadListaPorTipo(pTipo), true);
}

std::unique_ptr<TProduto> TProdutoDao::readPorCodigoExterno(std::string_view pCodigoExterno)
{
  return ReadObject(SqlReadPorCodigoExterno(pCodigoExterno), true);
}

std::unique_ptr<TProduto> TProdutoDao::readPorCodigoPremmiaBarras(std::string_view pCodigoPremmia,
                                                                  std::string_view Barras)
{
  if (pCodigoPremmia.empty() && Barras.empty()) {
    // Returns a new, unfilled product and not a null pointer, and skips the query, whose condition
    // would have been empty.
    return CreateInstance(); // nothing to look for
  }
  return ReadObject(SqlReadPorCodigoPremmiaBarras(pCodigoPremmia, Barras), true);
}

TProdutoDao::ListaProdutos TProdutoDao::ConsultarProdutosInforlub()
{
  return readList(SqlConsultarProdutosInforlub(), true);
}

// --- Open results ----------------------------------------------------------------

std::string TProdutoDao::SqlConsultarProdutos(std::string_view pBuscaTexto,
                                              std::string_view pBarCode,
                                              std::string_view cdEstoque,
                                              std::string_view pCentroCusto)
{
  // DISTINCT is needed because the joins below can repeat a product, for instance when two of its
  // barcodes match the search. The barcode itself is not selected, so the repeated rows are
  // identical and fold into one. Adding a column that differs between the joined rows would bring
  // the duplicates back. desconto is derived here: 'N' for a null or zero percentage, 'S'
  // otherwise.
  std::string sql =
    "SELECT DISTINCT TProduto.pro_cd_produto as pro_cd_produto, TProduto.pro_ds_resumido as "
    "pro_ds_produto, TProduto.pun_vl_preco_venda as pun_vl_preco_venda, s.sle_vl_estoque as "
    "pun_vl_quantidade, TProduto.pun_fl_vende_estoque_negativo as pun_fl_vende_estoque_negativo, "
    "TProduto.pro_ds_referencia as pro_ds_referencia, TProduto.pro_vl_preco_minimo as "
    "pro_vl_preco_minimo, case when coalesce( TProduto.pds_vl_pr_desconto , 0) = 0 then 'N' else "
    "'S' end as desconto, TProduto.pds_vl_pr_desconto as perdesconto FROM TProduto" +
    juntaSaldo(cdEstoque);
  // Joined only when a barcode is searched, which spares the extra rows in the plain listing. It
  // is written as a left join, but the LIKE on pcb.cbarra added further down rejects null, so
  // products without a matching barcode drop out.
  if (!pBarCode.empty()) {
    sql += " left join produto_cbarra pcb on pcb.codproduto = produtos.codpro";
  }
  sql += " inner join centrocusto AS cc on cc.codcc LIKE " +
         QuotedSql("%" + std::string(pCentroCusto) + "%") +
         " inner join centro_custo_produto AS ccp on ccp.ccp_cd_centro_custo = cc.idq" +
         condicoesBusca(pBuscaTexto);
  // With nothing to search for, the list is the opening screen and shows just the products that
  // have a touch-screen position. Once a text or a barcode is given, products without a position
  // can be found too.
  if (pBuscaTexto.empty() && pBarCode.empty()) {
    sql += " AND produtos.posicaotouch > 0";
  }
  if (!pBarCode.empty()) {
    sql += " AND pcb.cbarra LIKE " + QuotedSql("%" + std::string(pBarCode) + "%");
  }
  // Sorting by the reference is possible together with DISTINCT because that column is in the
  // select list; PostgreSQL refuses a sort expression that is not.
  return sql + " ORDER BY TProduto.pro_ds_referencia ";
}

std::string TProdutoDao::SqlConsultarProdutosVendidos(std::string_view pBuscaTexto,
                                                      std::string_view pBarCode,
                                                      std::string_view cdEstoque,
                                                      std::string_view pCentroCusto)
{
  // The cost centre and the barcode are conditions (EXISTS), not joins: a
  // product in two matching cost centres or with two matching barcodes would
  // otherwise count each sale item twice.
  std::string sql =
    "SELECT TProduto.pro_cd_produto as pro_cd_produto, TProduto.pro_ds_resumido as "
    "pro_ds_produto, TProduto.pun_vl_preco_venda as pun_vl_preco_venda, s.sle_vl_estoque as "
    "pun_vl_quantidade, TProduto.pun_fl_vende_estoque_negativo as pun_fl_vende_estoque_negativo, "
    "TProduto.pro_ds_referencia as pro_ds_referencia, TProduto.pro_vl_preco_minimo as "
    "pro_vl_preco_minimo, TProduto.pro_fl_desconto as pro_fl_desconto, "
    "TProduto.pds_vl_pr_desconto as perdesconto, sum( TVendaItem.vei_vl_quantidade ) as "
    "Quantidade FROM TVendaItem inner join TVenda on TVenda.ven_ds_referencia = "
    "TVendaItem.ven_ds_referencia inner join TProduto on TProduto.pro_ds_referencia = "
    "TVendaItem.pro_ds_referencia" +
    juntaSaldo(cdEstoque) + condicoesBusca(pBuscaTexto) +
    " AND EXISTS ( select 1 from centrocusto AS cc inner join centro_custo_produto AS ccp on "
    "ccp.ccp_cd_centro_custo = cc.idq where cc.codcc LIKE " +
    QuotedSql("%" + std::string(pCentroCusto) + "%") +
    " and ccp.pro_ds_referencia = TProduto.pro_ds_referencia )";
  // The condition refers to the outer product through produtos.codpro, so it stays a yes or no per
  // product and leaves the sum of quantities untouched.
  if (!pBarCode.empty()) {
    sql += " AND EXISTS ( select 1 from produto_cbarra pcb where pcb.codproduto = "
           "produtos.codpro and pcb.cbarra LIKE " +
           QuotedSql("%" + std::string(pBarCode) + "%") + " )";
  }
  // Any selected column outside the sum has to be repeated in GROUP BY, the joined balance
  // included; a column added to the select list must be added here as well. Sorting by the summed
  // quantity before LIMIT is what makes the 20 rows the best sellers and not an arbitrary 20.
  return sql +
         " GROUP BY TProduto.pro_cd_produto, TProduto.pro_ds_resumido, "
         "TProduto.pun_vl_preco_venda, s.sle_vl_estoque, TProduto.pun_fl_vende_estoque_negativo, "
         "TProduto.pro_ds_referencia, TProduto.pro_vl_preco_minimo, TProduto.pro_fl_desconto, "
         "TProduto.pds_vl_pr_desconto ORDER BY Quantidade DESC LIMIT 20 ";
}

std::string TProdutoDao::SqlConsultarProdutos()
{
  // Inactive products are included, with ativo as a column for the caller to judge. The inner join
  // leaves out a product whose group code has no row in grupos.
  return "select                                           p.idq as codigo,                     "
         "        p.nompro as nome,                            p.ativo as ativo,                "
         "            p.valvenda as preco,                         p.qtdeat as estoque,          "
         "               g.grupo as grupo,                            p.vendeestoquenegativo as "
         "vende_estoque_negativo from                                             produtos p     "
         "                              inner join grupos g on g.codi = p.codgru where tpprod = "
         "'PRODUTO' ";
}

std::string TProdutoDao::SqlConsultarProdutosBuscaPreco()
{
  // The price comes out twice: as text for display and as a number in PRECO_BUSCA_PRECO. TO_CHAR
  // pads on the left, so 5.9 becomes 5.90 with leading blanks, REPLACE turns the point into a
  // comma and TRIM leaves 5,90. The mask has five places before the point, which limits the text
  // to prices below 100000. ORDER BY 1 sorts by barcode, and a product with several barcodes has a
  // row for each.
  return " SELECT PCB.CBARRA AS CODBAR,         SUBSTR(UPPER(PRO.NOMPRO),1,50) AS NOME,         "
         "TRIM(REPLACE(TO_CHAR(PRO.VALVENDA, '99990.99'), '.', ',')) AS PRECO,         "
         "PRO.VALVENDA as PRECO_BUSCA_PRECO,         PRO.CODPRO as cd_produto  FROM PRODUTOS PRO "
         "     INNER JOIN PRODUTO_CBARRA PCB ON PCB.CODPRODUTO = PRO.CODPRO        INNER JOIN "
         "GRUPOS ON PRO.CODGRU = GRUPOS.CODI   WHERE PRO.ATIVO = 'S'     AND PRO.VALVENDA > 0  "
         "ORDER BY 1";
}

std::string TProdutoDao::SqlConsultarProdutosTarvexPrecosModificados()
{
  // A setting in empresa selects which of three prices counts: 'A' valvenda, 'B' the price table,
  // 'C' pun_vl_preco_venda_c; another letter gives null. The left join keeps fuels that have no
  // row in preco_tarvex yet. For those the recorded price counts as 0, so a fuel priced at 5.99 is
  // listed as changed, with a null ppf_cd_produto telling the caller that no row exists. The
  // coalesce on both sides matters, because a comparison with null would never be true and would
  // hide such fuels.
  return "select     pro.idq, case unn.UNN_FL_PRECO_TARVEX when 'A' then pro.valvenda when 'B' "
         "then pro.pun_vl_tabela_preco when 'C' then pro.pun_vl_preco_venda_c end     as valor,  "
         "   pro.codigo_anp,     ppf.ppf_cd_produto from      produtos pro      inner join "
         "empresa unn on 1=1       left outer join preco_tarvex ppf on ppf.ppf_cd_produto = "
         "pro.idq   where     pro.tpprod = 'COMBUSTIVEL'     and coalesce(ppf.ppf_vl_preco, 0) "
         "<> coalesce(case unn.UNN_FL_PRECO_TARVEX when 'A' then pro.valvenda when 'B' then "
         "pro.pun_vl_tabela_preco when 'C' then pro.pun_vl_preco_venda_c end , 0) ";
}

plat::PgResult TProdutoDao::ConsultarProdutos(std::string_view pBuscaTexto,
                                              std::string_view pBarCode,
                                              std::string_view cdEstoque,
                                              const TConfigPistaPDV& vConfPistaPDV)
{
  // The cost centre comes from the till's configuration, not from the caller's search, and is
  // matched as a part of the code.
  return executaSql(
    SqlConsultarProdutos(pBuscaTexto, pBarCode, cdEstoque, vConfPistaPDV.CENTRO_CUSTO()), false);
}

plat::PgResult TProdutoDao::ConsultarProdutos()
{
  return executaSql(SqlConsultarProdutos(), false);
}

plat::PgResult TProdutoDao::ConsultarProdutosBuscaPreco()
{
  return executaSql(SqlConsultarProdutosBuscaPreco(), false);
}

plat::PgResult TProdutoDao::ConsultarProdutosVendidos(std::string_view pBuscaTexto,
                                                      std::string_view pBarCode,
                                                      std::string_view cdEstoque,
                                                      const TConfigPistaPDV& vConfPistaPDV)
{
  return executaSql(
    SqlConsultarProdutosVendidos(pBuscaTexto, pBarCode, cdEstoque, vConfPistaPDV.CENTRO_CUSTO()),
    false);
}

plat::PgResult TProdutoDao::consultarProdutosTarvexPrecosModificados()
{
  return executaSql(SqlConsultarProdutosTarvexPrecosModificados(), false);
}

// --- Scalar look-ups ---------------------------------------------------------------

std::string TProdutoDao::SqlCodigoBarraReferencia(std::string_view pProDsReferencia)
{
  return "select cbarra from produto_cbarra where codproduto = " + QuotedSql(pProDsReferencia);
}

std::string TProdutoDao::SqlDescricaoANP(std::string_view psAnp)
{
  return "select anp_ds_produto from anp where anp_ds_codigo_anp = " + QuotedSql(psAnp);
}

std::string TProdutoDao::SqlReadCodigoBarrasNfce(std::string_view psCodigoProduto)
{
  // The coalesce surrounds the whole subquery, so a product without barcodes still yields one row,
  // with the same 'SEM GTIN' that TProduto::getCodigoBarras uses. Descending order on a boolean
  // puts true before false, so the barcode marked as principal wins; cbarra breaks ties and makes
  // the choice repeatable.
  return "select coalesce((  select c.cbarra   from produto_cbarra c   where c.codproduto = " +
         QuotedSql(psCodigoProduto) + "  order by c.pcb_bl_principal desc, c.cbarra " +
         "  limit 1" + "), 'SEM GTIN') as codigo_barras";
}

std::string TProdutoDao::SqlExisteCodigoBarras(std::string_view psCodigoProduto,
                                               std::string_view psCodigoBarras)
{
  // Both codes are compared exactly, without the zero padding used in the search by partner code,
  // so 0789 and 789 count as different barcodes. EXISTS returns a row either way, which gives the
  // caller a plain false when nothing matches.
  return "select exists (  select 1   from produto_cbarra c   where c.codproduto = " +
         QuotedSql(psCodigoProduto) + "    and c.cbarra     = " + QuotedSql(psCodigoBarras) +
         ") as existe";
}

std::string TProdutoDao::SqlCodigoDeBarras(std::string_view psCodigoProduto)
{
  // Gathers the barcodes into one text, for example 111 / 222. A product with no barcodes gives an
  // empty array, so the result is still one row.
  return "select array_to_string(array( select cbarra from produto_cbarra where codproduto = " +
         QuotedSql(psCodigoProduto) + " ), " + QuotedSql(" / ") + ") lista_codigo_de_barras";
}

std::string TProdutoDao::SqlLerProdutoPeloCodigoDeBarras(std::string_view psCodigoBarra)
{
  return "select codproduto from produto_cbarra where cbarra = " + QuotedSql(psCodigoBarra) +
         " limit 1";
}

std::string TProdutoDao::SqlQuantidadeDisponivelEmEstoque(std::int32_t piIdqProduto,
                                                          std::int32_t piCdEstoque,
                                                          std::string_view psComparador)
{
  // Only the listed operators pass; the caller's text, blanks included, then
  // stands in the statement as given.
  data::ChecaComparador(psComparador);
  const std::string estoque = inteiro(piCdEstoque);
  // Stock 0 stands for all stocks. With "=" and stock 3 the join condition reads (sle_cd_estoque =
  // 3) or (3 = 0), and only the first half can hold; with stock 0 the second half is (0 = 0) and
  // lets any balance in. The balances that pass are added up, and the final condition counts only
  // stocks marked for sale at the till.
  return "select\tsum(coalesce(s.sle_vl_estoque, QTDEAT)) as Estoque from produtos p left join "
         "saldo_estoque s on (s.sle_cd_produto = p.idq and ((s.sle_cd_estoque " +
         std::string(psComparador) + " " + estoque + ") or (" + estoque + " = 0) )) " +
         "left join estoque  e on (e.est_cd_estoque = s.sle_cd_estoque) " +
         "where p.idq = " + inteiro(piIdqProduto) + " and e.est_bl_venda_pdv = true";
}

std::string TProdutoDao::SqlLiberadoResgateKVM(std::string_view psProduto)
{
  // The count always yields one row, so an unknown product gives false and not an empty result.
  // BETWEEN includes both the first and the last day, and a product with a null date is not
  // released, since the comparison is then not true.
  return "select     count(*) > 0 as liberado from     produtos pro where pro.ipp_cd_qtd_km > 0 "
         "  and current_date between pro.ipp_dt_ini and pro.ipp_dt_fim   and pro.codpro =" +
         QuotedSql(psProduto);
}

std::string TProdutoDao::SqlConsultarPrecoTarvex(std::int32_t pProCdProduto)
{
  // Uses the same A, B, C choice as the list of changed prices. The two must stay alike, or a
  // product would be compared by one price and sent with another.
  return "select case unn.UNN_FL_PRECO_TARVEX when 'A' then pro.valvenda when 'B' then "
         "pro.pun_vl_tabela_preco when 'C' then pro.pun_vl_preco_venda_c end  from produtos pro, "
         "      empresa unn  where pro.idq = " +
         inteiro(pProCdProduto);
}

std::string TProdutoDao::SqlVerificaDisponibilidadeDescontoCashBackGrupo(
  std::string_view pReferencia)
{
  // The permission belongs to the group, not to the product: the reference only leads to the group
  // row. A product whose group code matches no group gives no row.
  return " select gru.pgr_bl_resgatar_cash_back from produtos pro  inner join grupos gru ON "
         "PRO.codgru  = gru.codi where pro.codpro = " +
         QuotedSql(pReferencia);
}

std::string TProdutoDao::SqlVerificaDisponibilidadeCashBackGrupo(std::string_view pReferencia)
{
  return " select gru.pgr_bl_cash_back from produtos pro  inner join grupos gru ON PRO.codgru  = "
         "gru.codi where pro.codpro = " +
         QuotedSql(pReferencia);
}

std::string TProdutoDao::SqlGetCodigoBarraToCodigoProduto()
{
  // The barcode is a named parameter whose name must equal the one in
  // GetCodigoBarraToCodigoProduto; changing one without the other leaves it unbound.
  return "select c.codproduto from produto_cbarra c where c.cbarra = :BARRA";
}

std::string TProdutoDao::SqlRetornaQuantidadeComplementosGratuitos(
  std::string_view pReferenciaProduto)
{
  return "select pro_cd_quant_compl_sem_cobr   from produtos    where produtos.codpro = " +
         QuotedSql(pReferenciaProduto);
}

std::string TProdutoDao::SqlCodigoBarraReferenciaPrincipal(std::string_view pProDsReferencia,
                                                           bool pbSomentePrincipal)
{
  // The caller reads the first row, so the order decides the answer. With pbSomentePrincipal false
  // the principal barcode comes first and another one serves as a fallback; with true, a product
  // without a principal barcode gives no row even if it has others.
  std::string sql =
    "select cbarra from produto_cbarra where codproduto = " + QuotedSql(pProDsReferencia);
  if (pbSomentePrincipal) {
    sql += " and pcb_bl_principal ";
  }
  return sql + " order by pcb_bl_principal desc ";
}

std::string TProdutoDao::SqlConsultarCodigoGrupo()
{
  return "select                                           g.idq as codigo_grupo                 "
         "   from  produtos p                                 inner join grupos g on g.codi = "
         "p.codgru where p.idq = :PRODUTO ";
}

std::string TProdutoDao::SqlVinculoFuncionarioCodigoGrupo()
{
  // The employee is found by matr, but the permission hangs on the job: f.func links to the groups
  // allowed for that position. Inactive employees never match. EXISTS turns several matching rows
  // into one boolean.
  return "select exists (                                                                        "
         "select 1                                                                             "
         "from funcionarios f                                                                    "
         "inner join funcionario_cargo_grupo fcg on fcg.fcg_cd_funcionario_cargo = f.func    "
         "where f.inativo = 'N'                                                                "
         "and f.matr = :FUNCIONARIO                                                            "
         "and fcg.fcg_cd_produto_grupo = :GRUPO_PRODUTO ) as vinculado                     ";
}

std::string TProdutoDao::CodigoBarraReferencia(std::string_view pProDsReferencia)
{
  return data::PrimeiroTexto(executaSql(SqlCodigoBarraReferencia(pProDsReferencia), false));
}

std::string TProdutoDao::DescricaoANP(std::string_view psAnp)
{
  return data::PrimeiroTexto(executaSql(SqlDescricaoANP(psAnp), false));
}

std::string TProdutoDao::readCodigoBarrasNfce(std::string_view psCodigoProduto)
{
  return data::PrimeiroTexto(executaSql(SqlReadCodigoBarrasNfce(psCodigoProduto), false));
}

bool TProdutoDao::existeCodigoBarras(std::string_view psCodigoProduto,
                                     std::string_view psCodigoBarras)
{
  return data::PrimeiroBooleano(
    executaSql(SqlExisteCodigoBarras(psCodigoProduto, psCodigoBarras), false));
}

std::string TProdutoDao::CodigoDeBarras(std::string_view psCodigoProduto)
{
  return data::PrimeiroTexto(executaSql(SqlCodigoDeBarras(psCodigoProduto), false));
}

std::string TProdutoDao::LerProdutoPeloCodigoDeBarras(std::string_view psCodigoBarra)
{
  return data::PrimeiroTexto(executaSql(SqlLerProdutoPeloCodigoDeBarras(psCodigoBarra), false));
}

double TProdutoDao::QuantidadeDisponivelEmEstoque(std::int32_t piIdqProduto,
                                                  std::int32_t piCdEstoque,
                                                  bool ConfigPDVBloqueiaEstoqueNegativo,
                                                  std::string_view psComparador)
{
  // The comparator is checked before any statement runs.
  const std::string sql = SqlQuantidadeDisponivelEmEstoque(piIdqProduto, piCdEstoque, psComparador);
  // The product is read first because its own rules decide whether the stock query is needed at
  // all.
  const auto produto = Read(std::int64_t{ piIdqProduto });
  // The balance matters as soon as either the till's configuration or the product itself forbids
  // negative stock; only when both allow it is the check skipped. A kit skips it in any case,
  // because a sale is deducted from the inputs and not from the kit.
  if ((!ConfigPDVBloqueiaEstoqueNegativo && !produto->BloqueiaEstoqueNegativo()) ||
      produto->pro_fl_tipo() == "KIT") {
    // Not a real balance: a number large enough to let ordinary quantities pass. Callers should
    // compare against it and not display it or add it up.
    return 9999999;
  }
  return data::PrimeiroNumero(executaSql(sql, false), "Estoque");
}

bool TProdutoDao::LiberadoResgateKVM(std::string_view psProduto)
{
  return data::PrimeiroBooleano(executaSql(SqlLiberadoResgateKVM(psProduto), false), "liberado");
}

double TProdutoDao::consultarPrecoTarvex(std::int32_t pProCdProduto)
{
  return data::PrimeiroNumero(executaSql(SqlConsultarPrecoTarvex(pProCdProduto), false));
}

bool TProdutoDao::VerificaDisponibilidadeDescontoCashBackGrupo(std::string_view pReferencia)
{
  return data::PrimeiroBooleano(
    executaSql(SqlVerificaDisponibilidadeDescontoCashBackGrupo(pReferencia), false),
    "pgr_bl_resgatar_cash_back");
}

bool TProdutoDao::VerificaDisponibilidadeCashBackGrupo(std::string_view pReferencia)
{
  return data::PrimeiroBooleano(
    executaSql(SqlVerificaDisponibilidadeCashBackGrupo(pReferencia), false), "pgr_bl_cash_back");
}

std::string TProdutoDao::GetCodigoBarraToCodigoProduto(std::string_view CodigoBarra)
{
  // Bound as a parameter, so the barcode never becomes part of the statement text.
  return data::PrimeiroTexto(executaComParametros(SqlGetCodigoBarraToCodigoProduto(),
                                                  { { "BARRA", std::string(CodigoBarra) } }));
}

std::int32_t TProdutoDao::RetornaQuantidadeComplementosGratuitos(std::string_view pReferencia)
{
  return data::PrimeiroInteiro(
    executaSql(SqlRetornaQuantidadeComplementosGratuitos(pReferencia), false),
    "pro_cd_quant_compl_sem_cobr");
}

std::string TProdutoDao::CodigoBarraReferenciaPrincipal(std::string_view pProDsReferencia,
                                                        bool pbSomentePrincipal)
{
  return data::PrimeiroTexto(
    executaSql(SqlCodigoBarraReferenciaPrincipal(pProDsReferencia, pbSomentePrincipal), false));
}

std::int32_t TProdutoDao::ConsultarCodigoGrupo(std::int32_t Produto)
{
  return data::PrimeiroInteiro(
    executaComParametros(SqlConsultarCodigoGrupo(), { { "PRODUTO", inteiro(Produto) } }),
    "codigo_grupo");
}

bool TProdutoDao::VinculoFuncionarioCodigoGrupo(std::string_view Funcionario,
                                                std::int32_t CodigoGrupo)
{
  return data::PrimeiroBooleano(executaComParametros(SqlVinculoFuncionarioCodigoGrupo(),
                                                     { { "FUNCIONARIO", std::string(Funcionario) },
                                                       { "GRUPO_PRODUTO", inteiro(CodigoGrupo) } }),
                                "vinculado");
}

// --- Rules over lists ----------------------------------------------------------------

std::string TProdutoDao::SqlProdutosVeiculo(std::string_view psCliente,
                                            std::int32_t pClvCdClienteVeiculo)
{
  // The alias CODPRO is what the search in ProdutosLiberadoParaOCliente looks for; the customer's
  // list returns the same column name, so one lambda serves both results.
  return "select cvp_ds_produto_referencia as CODPRO from cliente_veiculo_produto cvp where "
         "cvp.cvp_ds_cliente_referencia = " +
         QuotedSql(psCliente) +
         " and cvp.cvp_cd_cliente_veiculo = " + inteiro(pClvCdClienteVeiculo);
}

std::string TProdutoDao::SqlProdutosCliente(std::string_view psCliente)
{
  return "SELECT CLIENTES_PRODUTOS.CODPRO FROM CLIENTES_PRODUTOS WHERE CLIENTES_PRODUTOS.CLIENTE "
         "= " +
         QuotedSql(psCliente);
}

std::string TProdutoDao::SqlConsultarVinculoInsumo(std::string_view ReferenciaProduto)
{
  // An input is 'fixo' when the composition row names a product, and 'variavel' when it comes from
  // the JSON array in itens_variavel. The lateral join unfolds that array into one row per
  // element, and "on true" with a left join keeps rows whose array is empty or null. p2 is the
  // fixed input, found by reference, and p3 the variable one, found by the id inside the JSON.
  // Sorting by tipoInsumo puts the fixed inputs first.
  return "select    p.codpro as cod_kit,    p.brp_ds_posicao_livre as posicaoLivre,    case when "
         "pi2.codpro_insumo is not null then 'fixo'      when insumo ->> 'PRK_CD_PRODUTO_INSUMO' "
         "is "
         "not null then 'variavel' end as tipoInsumo,    case when pi2.codpro_insumo is not null "
         "then p2.nompro      else insumo ->> 'PRO_DS_PRODUTO' end as nomeInsumo,    case when "
         "pi2.codpro_insumo is not null then pi2.codpro_insumo      else insumo ->> "
         "'PRK_DS_PRODUTO_INSUMO_REFERENCIA' end as codigoInsumo,    p2.brp_ds_ean_br as "
         "vinculoInsumoFixo,    p3.brp_ds_ean_br as vinculoInsumoVariavel from produtos p    left "
         "join produtos_insumos pi2 on pi2.codpro_composto = p.codpro    left join lateral "
         "json_array_elements(pi2.itens_variavel::json) as insumo on true    left join produtos p2 "
         "on p2.codpro = pi2.codpro_insumo    left join produtos p3 on p3.idq = (insumo ->> "
         "'PRK_CD_PRODUTO_INSUMO')::integer where p.tpprod = 'KIT'    and p.codpro = " +
         QuotedSql(ReferenciaProduto) + "order by tipoInsumo";
}

bool TProdutoDao::ProdutosLiberadoParaOCliente(std::string_view psCliente,
                                               std::string_view psProduto,
                                               std::int32_t pClvCdClienteVeiculo)
{
  // Compares the reference as exact text, so 01 and 1 are different products. The column is looked
  // up once, outside the loop.
  const auto contem = [&](const plat::PgResult& r) {
    const int coluna = r.columnIndex("CODPRO");
    for (int i = 0; i < r.rowCount(); ++i) {
      if (r.asText(i, coluna) == psProduto) {
        return true;
      }
    }
    return false;
  };
  // A vehicle with a list of its own overrides the customer's list and does not add to it. If the
  // vehicle allows product 10 and the customer product 20, a sale of 20 to that vehicle is refused
  // with tBloqueioVeiculo. A code of 0 or less means no vehicle was given.
  if (pClvCdClienteVeiculo > 0) {
    const plat::PgResult veiculo =
      executaNativa(SqlProdutosVeiculo(psCliente, pClvCdClienteVeiculo));
    // An empty vehicle list is no restriction: the decision then falls to the customer's list
    // below.
    if (veiculo.rowCount() > 0) {
      const bool liberado = contem(veiculo);
      if (!liberado) {
        Bloqueou = TBloqueou::tBloqueioVeiculo;
      }
      return liberado;
    }
  }
  const plat::PgResult cliente = executaNativa(SqlProdutosCliente(psCliente));
  // A customer without a list may buy anything. Removing the last product from a list therefore
  // opens it and does not close it.
  if (cliente.rowCount() == 0) {
    return true;
  }
  const bool liberado = contem(cliente);
  if (!liberado) {
    Bloqueou = TBloqueou::tBloqueioCliente;
  }
  return liberado;
}

std::vector<TVinculoInsumo> TProdutoDao::ConsultarVinculoInsumo(std::string_view ReferenciaProduto)
{
  const plat::PgResult r = executaNativa(SqlConsultarVinculoInsumo(ReferenciaProduto));
  // The column positions are resolved before the loop, so they need not be looked up by name for
  // each row.
  const int tipo = r.columnIndex("tipoInsumo");
  const int fixo = r.columnIndex("vinculoInsumoFixo");
  const int variavel = r.columnIndex("vinculoInsumoVariavel");
  const int posicao = r.columnIndex("posicaoLivre");
  const int nome = r.columnIndex("nomeInsumo");
  const int codigo = r.columnIndex("codigoInsumo");
  std::vector<TVinculoInsumo> insumos;
  insumos.reserve(static_cast<std::size_t>(r.rowCount()));
  for (int i = 0; i < r.rowCount(); ++i) {
    // Filled by position: the order here is type, name, fixed link, variable link, free position,
    // code, and it must follow the field order of TVinculoInsumo. The fields written here come
    // from text, so two swapped lines would still compile.
    insumos.push_back({ r.asText(i, tipo),
                        r.asText(i, nome),
                        r.asText(i, fixo),
                        r.asText(i, variavel),
                        r.asText(i, posicao),
                        r.asText(i, codigo) });
  }
  return insumos;
}

// --- Changes -------------------------------------------------------------------------------

struct TProdutoDao::Baixa
{
  // One planned deduction. The reference finds the row in produtos, while cdProduto finds the
  // balance in saldo_estoque, so both are needed.
  std::string referencia;
  std::int32_t cdProduto;
  // In units of this product, already multiplied through the kits above it: 2 kits with 3 of an
  // input each give 6.
  double quantidade;
};

std::string TProdutoDao::SqlInsumosDoKit(std::string_view psReferencia)
{
  // The join supplies the input's id, which the balance update needs. It also leaves out
  // composition rows without a product in CODPRO_INSUMO, such as those of variable inputs.
  return "SELECT PRODUTOS_INSUMOS.CODPRO_INSUMO, PRODUTOS_INSUMOS.QUANTIDADE, PRODUTOS.IDQ FROM "
         "PRODUTOS_INSUMOS INNER JOIN PRODUTOS ON PRODUTOS_INSUMOS.CODPRO_INSUMO = "
         "PRODUTOS.CODPRO WHERE PRODUTOS_INSUMOS.CODPRO_COMPOSTO = " +
         QuotedSql(psReferencia);
}

std::string TProdutoDao::SqlBaixaEstoqueProduto(std::string_view psReferencia, double pdQuantidade)
{
  // The subtraction happens in the database on the current value, so two tills selling at once do
  // not overwrite each other's result. A negative quantity puts stock back, and the blank after
  // the minus is then essential: it gives "- -2", whereas "--2" would start an SQL comment.
  return "UPDATE TProduto  SET TProduto.pun_vl_quantidade = TProduto.pun_vl_quantidade - " +
         quantidadeSql(pdQuantidade) +
         " WHERE TProduto.pro_ds_referencia = " + QuotedSql(psReferencia);
}

std::string TProdutoDao::SqlSaldoEstoque(std::int32_t piCdProduto, std::int32_t piCdEstoque)
{
  return "Select * from saldo_estoque  where sle_cd_produto = " + inteiro(piCdProduto) +
         "   and sle_cd_estoque = " + inteiro(piCdEstoque);
}

std::string TProdutoDao::SqlBaixaSaldoEstoque(std::int32_t piCdProduto,
                                              std::int32_t piCdEstoque,
                                              double pdQuantidade)
{
  // Subtracts in place for the same reason as the product's own quantity, and needs the same blank
  // after the minus sign. If the pair of product and stock has no row, it changes nothing.
  return " update saldo_estoque  set sle_vl_estoque = sle_vl_estoque - " +
         quantidadeSql(pdQuantidade) + " where sle_cd_produto = " + inteiro(piCdProduto) +
         "   and sle_cd_estoque = " + inteiro(piCdEstoque);
}

std::string TProdutoDao::SqlAtualizarPrecoProduto()
{
  return "update produtos set valvenda = :VALOR where codpro = :PRODUTO";
}

void TProdutoDao::planejaBaixa(std::string_view psReferenciaProduto,
                               std::int32_t piCdProduto,
                               std::int32_t piCdEstoque,
                               double pdQuantidade,
                               bool pbEstoqueVariavel,
                               std::vector<std::string>& kitsAbertos,
                               std::vector<Baixa>& baixas)
{
  GravaLog("Atualização saldo estoque -> Produto: " + std::string(psReferenciaProduto) +
           " - piCdProduto: " + inteiro(piCdProduto) + " - piCdEstoque: " + inteiro(piCdEstoque) +
           " - pdQuantidade: " + numeroLog(pdQuantidade));
  // A reference or a positive id is required. With neither there is nothing to look up, and going
  // on would record a deduction for no product.
  if (psReferenciaProduto.empty() && piCdProduto <= 0) {
    throw plat::Exception("Atualização de estoque sem produto: sem referência e sem código");
  }
  std::unique_ptr<TProduto> produto;
  std::string referencia(psReferenciaProduto);
  // The reference takes precedence when both are given. A product found by id supplies its own
  // reference, which the cycle check and the update of produtos rely on.
  if (!referencia.empty()) {
    produto = ReadReferencia(referencia);
  } else {
    produto = ReadIDQ(piCdProduto);
    referencia = produto->pro_ds_referencia();
  }
  if (produto->pro_fl_tipo() == "KIT") {
    if (pbEstoqueVariavel) {
      return; // a kit of variable inputs changes no stock
    }
    // kitsAbertos is the path from the sold product down to this one, not a list of the kits seen
    // so far. If A contains B and B contains A, the second A is found on the path and refused;
    // without this the recursion would not end.
    if (std::find(kitsAbertos.begin(), kitsAbertos.end(), referencia) != kitsAbertos.end()) {
      throw plat::Exception("O kit " + referencia +
                            " contém a si mesmo entre os seus insumos: estoque não atualizado");
    }
    kitsAbertos.push_back(referencia);
    const plat::PgResult insumos = executaSql(SqlInsumosDoKit(referencia), false);
    const int codigo = insumos.columnIndex("CODPRO_INSUMO");
    const int quantidade = insumos.columnIndex("QUANTIDADE");
    const int idq = insumos.columnIndex("IDQ");
    for (int i = 0; i < insumos.rowCount(); ++i) {
      // Quantities multiply on the way down: selling 2 of a kit that holds 3 of another kit, which
      // holds 0.5 of a product, deducts 2 * 3 * 0.5 = 3. The variable-stock flag is passed as
      // false, so it affects only the product of the original call, and a kit nested below is
      // always opened.
      planejaBaixa(insumos.asText(i, codigo),
                   insumos.asInt32(i, idq),
                   piCdEstoque,
                   pdQuantidade * insumos.asDouble(i, quantidade),
                   false,
                   kitsAbertos,
                   baixas);
    }
    // Takes the kit off the path once its inputs are planned, so the same kit may appear again in
    // another branch: A may hold B and C that both contain D.
    kitsAbertos.pop_back();
    return;
  }
  // Only products that are not kits reach the plan. A given id is kept and the one read from the
  // product fills in when none came. A product reached through two kits gets two entries, and both
  // are deducted.
  baixas.push_back(
    { referencia, piCdProduto > 0 ? piCdProduto : produto->pro_cd_produto(), pdQuantidade });
}

void TProdutoDao::atualizaEstoque(std::string_view psReferenciaProduto,
                                  std::int32_t piCdProduto,
                                  std::int32_t piCdEstoque,
                                  double pdQuantidade,
                                  bool pbEstoqueVariavel)
{
  // The products to deduct are found first, with reads only, so that a kit
  // that contains itself or a missing product is refused before anything
  // changes.
  std::vector<std::string> kitsAbertos;
  // Filled by the plan and applied in the same order. It can stay empty, as for a kit of variable
  // inputs, and then nothing is updated.
  std::vector<Baixa> baixas;
  planejaBaixa(psReferenciaProduto,
               piCdProduto,
               piCdEstoque,
               pdQuantidade,
               pbEstoqueVariavel,
               kitsAbertos,
               baixas);
  for (const Baixa& b : baixas) {
    // The product's overall quantity is lowered first, whether or not the chosen stock keeps a
    // balance for it.
    executaInsertUpdate(SqlBaixaEstoqueProduto(b.referencia, b.quantidade));
    const plat::PgResult saldo = executaNativa(SqlSaldoEstoque(b.cdProduto, piCdEstoque));
    // A product without a balance row in this stock is skipped and no row is created for it, so in
    // that case only the quantity in produtos changes.
    if (saldo.rowCount() > 0) {
      // Read for the log alone. The update subtracts from whatever the row holds at that moment,
      // so the logged result can differ from the stored one if another sale comes between.
      const double anterior = saldo.asDouble(0, "sle_vl_estoque");
      GravaLog("Atualização saldo_estoque -> Produto: " + b.referencia + " - Saldo anterior: " +
               numeroLog(anterior) + " - Quantidade Vendida: " + numeroLog(b.quantidade) +
               " - Saldo calculado: " + numeroLog(anterior - b.quantidade));
      executaInsertUpdateSqlNativo(SqlBaixaSaldoEstoque(b.cdProduto, piCdEstoque, b.quantidade));
    }
  }
}

void TProdutoDao::atualizarPrecoProduto(double prValor, std::string_view CodigoProduto)
{
  // Both values are bound, the price as text with a decimal point. A price that is not a finite
  // number raises an error before the statement runs.
  executaComParametros(
    SqlAtualizarPrecoProduto(),
    { { "VALOR", numeroSql(prValor, "o preço do produto") },
      { "PRODUTO", std::string(CodigoProduto) } });
}

void TProdutoDao::CriarPastaImagens()
{
  // The order matters: create_directory makes one level only, so the outer folder has to exist
  // before Reduzida can be made inside it.
  for (const char* pasta : { "C:\\BRANTIX\\IMAGENS\\", "C:\\BRANTIX\\IMAGENS\\Reduzida/" }) {
    const std::string caminho = plat::brantixPath(pasta);
    std::error_code erro;
    std::filesystem::create_directory(caminho, erro);
    // The outcome is judged by whether the folder is there, not by the error of the creation. A
    // folder that already existed passes, and one that could not be made stops the loop with its
    // path in the message.
    if (!std::filesystem::is_directory(caminho, erro)) {
      throw plat::Exception("Pasta de imagens não pôde ser criada: " + caminho);
    }
  }
}

// --- Listings through the dataset members -------------------------------------------------

namespace {

// The value of a key of the parameter packet as text; "" when it is missing.
std::string parametro(const std::string& psParametro, const std::string& chave)
{
  return plat::VarToStr(UtilsXE::getCampoJson(psParametro, chave));
}

} // namespace

std::string TProdutoDao::ConsultarTabela(const std::string& psParametro)
{
  // Both keys come from the parameter packet, and a missing one arrives as empty text. An empty
  // filter adds no condition.
  return ConsultarSql(
    SqlConsultarTabela(parametro(psParametro, "FiltroSQL"), parametro(psParametro, "CdEstoque")),
    false,
    false);
}

std::string TProdutoDao::ConsultarListaProdutos(const std::string& psParametro)
{
  // A missing or non-numeric code becomes 0. The number is written unquoted into the statement, so
  // this conversion is also what keeps other text out of it.
  const std::int32_t abastecimento =
    data::StrToIntDef(parametro(psParametro, "CodigoAbastecimento"), 0);
  return ConsultarSql(SqlConsultarListaProdutos(parametro(psParametro, "CdEstoque"),
                                                parametro(psParametro, "CodigoGrupo"),
                                                parametro(psParametro, "CodigoProduto"),
                                                parametro(psParametro, "CodigoSubGrupo"),
                                                abastecimento),
                      false,
                      false);
}

std::string TProdutoDao::ConsultarListaGrupos(const std::string& /*psParametro*/)
{
  return ConsultarSql(SqlConsultarListaGrupos(), false, false);
}

std::string TProdutoDao::ConsultarListaSubGrupos(const std::string& psParametro)
{
  return ConsultarSql(SqlConsultarListaSubGrupos(psParametro), false, false);
}

std::string TProdutoDao::ConsultaDadosProduto(std::string_view psFiltro)
{
  return ConsultarSql(SqlConsultaDadosProduto(psFiltro), false, false);
}

void TProdutoDao::consultarPrecosTabelaPreco(plat::ClientDataSet& pCds)
{
  // The query result is already the dataset's XML form, so it replaces the content of pCds without
  // any conversion in between.
  pCds.setXMLData(ConsultarSql(SqlConsultarPrecosTabelaPreco(), false, false));
}

std::string TProdutoDao::EnderecoImagens()
{
  // The DEBUG parameter switches to the address in the local ini file, with a default for a
  // developer's machine; otherwise the deployment settings decide.
  if (ExisteParametro("DEBUG")) {
    return LerIpIni("URL_RETARGUARDA", "http://localhost:8080", false);
  }
  return plat::DeploymentSettings::load().urlImagens;
}

void TProdutoDao::ConsultaImagem()
{
  // The connection test is done here and passed on, so the other overload can be called with
  // either state without a network.
  ConsultaImagem(IsConectadoInternet());
}

void TProdutoDao::ConsultaImagem(bool conectado)
{
  // The lookup of the address and the folder creation both lie inside the try, so a standard
  // exception from either is logged and does not interrupt the caller.
  try {
    // Where the images would come from; which to fetch, and the fetch, are not
    // settled, so nothing is downloaded yet.
    [[maybe_unused]] const std::string endereco = EnderecoImagens();
    if (conectado) {
      CriarPastaImagens();
      plat::ClientDataSet imagens;
      imagens.FieldDefs().Add("img_ds_chave_pdv", plat::FieldType::String, 100);
      imagens.FieldDefs().Add("img_cd_imagem", plat::FieldType::Integer);
      imagens.FieldDefs().Add("img_cd_rede", plat::FieldType::Integer);
      imagens.CreateDataSet();
      imagens.Open();
    }
  } catch (const std::exception& e) {
    GravaLogErro("ConsultaImagem: " + std::string(plat::exceptionClassName(e)) + " - " + e.what());
  }
}

std::string TProdutoDao::SqlConsultarListaProdutos(std::string_view CdEstoque,
                                                   std::string_view CodigoGrupo,
                                                   std::string_view CodigoProduto,
                                                   std::string_view CodigoSubGrupo,
                                                   std::int32_t CodigoAbastecimento)
{
  const std::string abastecimento = inteiro(CodigoAbastecimento);
  // The fuelling code is used twice, as a column for the caller and as the join key to
  // abastecimentos. When that fuelling exists, its unit price pu replaces the product's price;
  // otherwise the product's price is rounded to two places, so 5.899 shows as 5.90. The total
  // stock is wrapped in coalesce and gives 0 for a product with no balances.
  std::string sql =
    "select produtos.imagemtouch as pro_cd_imagemtouch, grupos.imagemtouch as "
    "gru_cd_imagemtouch, produtos.posicaotouch as posicaotouch, " +
    abastecimento +
    " as CodigoAbastecimento, cast(coalesce((select sum(itemped.quant) from itemped where "
    "itemped.codpec = produtos.codpro), 0) as float) as Quantidade, TProduto.pro_ds_referencia "
    "as pro_ds_referencia, TProduto.pro_ds_produto as pro_ds_produto, TProduto.pro_cd_produto as "
    "pro_cd_produto, TProduto.pro_ds_unidade_medida_venda as pro_ds_unidade_medida_venda, "
    "TProduto.pro_cd_quant_compl_sem_cobr as pro_cd_quant_compl_sem_cobr, "
    "cast(coalesce(abastecimentos.pu, round( TProduto.pun_vl_preco_venda , 2)) as float) as "
    "pun_vl_preco_venda, " +
    colunasEstoque("cast(coalesce((select sum(t.sle_vl_estoque) from saldo_estoque t where "
                   "t.sle_cd_produto = produtos.idq), 0) as numeric(18,4))") +
    ", produtos.pro_cd_imagem as pro_cd_imagem from TProduto" + juntaSaldo(CdEstoque) +
    " left join grupos on produtos.codgru = grupos.codi left join abastecimentos on "
    "abastecimentos.controle = " +
    abastecimento + " where ";
  // Asking for one product lifts the filters on type, price, touch position and active flag, so a
  // product that the menu hides can still be fetched. The group and subgroup conditions below
  // apply in both cases.
  if (!CodigoProduto.empty()) {
    sql += "TProduto.pro_ds_referencia = " + QuotedSql(CodigoProduto);
  } else {
    sql += "TProduto.pro_fl_tipo in ('PRODUTO', 'KIT') and TProduto.pun_vl_preco_venda > 0 and "
           "produtos.posicaotouch > 0 and TProduto.pun_fl_ativo = 'S'";
  }
  if (!CodigoGrupo.empty()) {
    sql += " and TProduto.pro_ds_grupo = " + QuotedSql(CodigoGrupo);
  }
  if (!CodigoSubGrupo.empty()) {
    const std::string sub = QuotedSql(CodigoSubGrupo);
    // A product can belong to up to three subgroups, and a match in any of them is enough. The
    // parentheses are required: AND binds tighter than OR, so without them a match in the second
    // or third column would bypass the other conditions.
    sql += " and (produtos.pro_cd_produto_sub_grupo = " + sub +
           " or produtos.pro_cd_produto_sub_grupo_b = " + sub +
           " or produtos.pro_cd_produto_sub_grupo_c = " + sub + ")";
  }
  // The stock sums require grouping by the plain columns. The touch position leads the sort, and
  // the reference settles the order of products that share one.
  return sql + " group by TProduto.pro_ds_referencia, TProduto.pro_ds_produto, "
               "TProduto.pro_cd_produto, TProduto.pro_ds_unidade_medida_venda, abastecimentos.pu, "
               "TProduto.pun_vl_preco_venda, produtos.posicaotouch, produtos.imagemtouch, "
               "grupos.imagemtouch, produtos.pro_cd_imagem order by produtos.posicaotouch, "
               "TProduto.pro_ds_referencia ";
}

std::string TProdutoDao::SqlConsultarTabela(std::string_view FiltroSQL, std::string_view CdEstoque)
{
  // The total stock has no coalesce here, unlike in the touch-screen list, so a product with no
  // balance in any stock shows null in estoque_total while the other sums show 0.
  std::string sql =
    "select TProduto.pro_ds_referencia as pro_ds_referencia, TProduto.pro_ds_produto as "
    "pro_ds_produto, TProduto.pro_cd_produto as pro_cd_produto, "
    "TProduto.pro_ds_unidade_medida_venda as pro_ds_unidade_medida_venda, "
    "TProduto.pun_vl_preco_venda as pun_vl_preco_venda, TProduto.pro_fl_tipo as pro_fl_tipo, " +
    colunasEstoque("cast((select sum(t.sle_vl_estoque) from saldo_estoque t where "
                   "t.sle_cd_produto = produtos.idq) as numeric(18,4))") +
    ", TProduto.pun_ds_fabricante as pun_ds_fabricante from TProduto" + juntaSaldo(CdEstoque) +
    " where TProduto.pun_vl_preco_venda > 0 and TProduto.pun_fl_ativo = 'S'";
  // The filter is appended after "and", so it must be a bare condition with no WHERE or AND of its
  // own. It is SQL and cannot be quoted like a value, which is why ChecaTrechoSql examines it
  // first. A filter of blanks is treated as absent, because a dangling "and" would break the
  // statement.
  if (!data::Trim(FiltroSQL).empty()) {
    sql += " and " + data::ChecaTrechoSql(FiltroSQL, "FiltroSQL");
  }
  return sql +
         " group by TProduto.pro_ds_referencia, TProduto.pro_ds_produto, "
         "TProduto.pro_cd_produto, TProduto.pro_ds_unidade_medida_venda, "
         "TProduto.pun_vl_preco_venda, TProduto.pun_ds_fabricante, TProduto.pro_fl_tipo order by "
         "TProduto.pro_ds_referencia ";
}

std::string TProdutoDao::SqlConsultarListaGrupos()
{
  // Lists a group only if it has a product that the touch screen would show. The conditions repeat
  // those of SqlConsultarListaProdutos, so a change there belongs here too, or a group would open
  // onto an empty list. The constant 0 as parent gives groups the same column that the subgroup
  // list returns.
  return "select grupos.imagemtouch  as gru_cd_imagemtouch, grupos.codi         as "
         "gru_ds_referencia, grupos.grupo        as gru_ds_grupo, grupos.idq          as "
         "gru_cd_grupo, pgr_cd_imagem, 0 as psg_cd_produto_sub_grupo_pai from grupos where "
         "(select count(*) from produtos " +
         std::string("where codgru = grupos.codi and TProduto.pro_fl_tipo in (") +
         QuotedSql("PRODUTO") + "," + QuotedSql("KIT") + ")" +
         "  and TProduto.pun_vl_preco_venda > 0 " + "  and produtos.posicaotouch > 0 " +
         "  and TProduto.pun_fl_ativo =" + QuotedSql("S") + ") > 0 " +
         "order by grupos.imagemtouch, grupos.grupo";
}

std::string TProdutoDao::SqlConsultarListaSubGrupos(std::string_view psParametro)
{
  const std::string n = SomenteNumeros(psParametro);
  // A lower-case g in the parameter marks a group, and no g marks a subgroup. So g12 asks for the
  // top-level subgroups of group 12, those with parent 0, while 12 asks for the children of
  // subgroup 12. The number is placed unquoted, so the parameter must contain digits or the
  // condition is left without its right side.
  const std::string filtro =
    psParametro.find('g') != std::string_view::npos
      ? "psg.psg_cd_produto_sub_grupo_pai = 0 and psg.psg_cd_produto_grupo" + std::string(" = ") + n
      : "psg.psg_cd_produto_sub_grupo_pai" + std::string(" = ") + n;
  // The aliases match those of the group list, so one screen can show either level. A subgroup
  // appears only when a sellable product points to it directly through one of its three subgroup
  // columns; products that name just a child do not count.
  return "select   cast('' as char(10)) as gru_ds_referencia,   psg.psg_ds_produto_sub_grupo as "
         "gru_ds_grupo,   psg.psg_cd_produto_sub_grupo as gru_cd_grupo,   psg_cd_imagem as "
         "pgr_cd_imagem,   psg.psg_cd_produto_sub_grupo_pai as psg_cd_produto_sub_grupo_pai from "
         "produto_sub_grupo psg where " +
         filtro +
         " and exists (select 1 from produtos p where psg.psg_cd_produto_sub_grupo in "
         "(p.pro_cd_produto_sub_grupo, p.pro_cd_produto_sub_grupo_b, p.pro_cd_produto_sub_grupo_c) "
         "and p.tpprod in ('PRODUTO', 'KIT') and p.valvenda > 0 and p.posicaotouch > 0 and "
         "p.ativo = 'S') " +
         "order by psg.psg_ds_produto_sub_grupo";
}

std::string TProdutoDao::SqlConsultarPrecosTabelaPreco()
{
  // Limited to active products of group 001. The price table value and pun_vl_preco_venda_c are
  // each selected twice, and VALVENDA again as PRECO, so the dataset can hold an edited value
  // beside the one that was read. Every row starts with selecao as 'N'.
  return " SELECT cast('N' as varchar(1)) as selecao, CODPRO, NOMPRO, VALVENDA, VALVENDA AS "
         "PRECO,    pun_vl_tabela_preco  as app_vl_tabela_preco,    pun_vl_tabela_preco  as "
         "app_vl_tabela_preco_anterior,    pun_vl_preco_venda_c as app_vl_preco_venda_c,    "
         "pun_vl_preco_venda_c as app_vl_preco_venda_anterior_c    FROM PRODUTOS where         "
         "(CODGRU = '001') and         (ATIVO='S') ORDER BY 1 ";
}

std::string TProdutoDao::SqlConsultaDadosProduto(std::string_view psFiltro)
{
  // Here the fragment follows the table name directly, so a caller that wants a condition must
  // include WHERE itself, unlike the filter of SqlConsultarTabela.
  return " SELECT * FROM TProduto " + data::ChecaTrechoSql(psFiltro, "Filtro de produtos");
}
