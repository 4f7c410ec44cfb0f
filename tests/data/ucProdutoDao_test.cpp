// The product queries: texts with conditional pieces and caller values, and
// every query run on real rows: lists, barcodes, stock available and stock
// deduction through kits, customer and vehicle lists, partner prices.

#include "CatalogoTestSupport.h"
#include "data/ucProdutoDao.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Checks the product DAO at two levels: the static Sql functions by the text they build, and the
// instance methods by their effect on seeded rows. ProdutoDaoDb seeds the same catalogue before
// each of its tests, and the expected numbers are worked out from that seed, so changing a seeded
// row shifts results in several tests. Within a test, steps may build on the changes of earlier
// ones, as the stock deductions do. The last tests leave the database and cover image folders and
// the image address, which depend on the root folder and the program arguments. The helper here is
// a plain substring test.
bool contem(const std::string& texto, const std::string& parte)
{
  return texto.find(parte) != std::string::npos;
}

TEST(TProdutoDao, SearchTexts)
{
  // The four arguments are search text, barcode, stock place and cost centre. With the first two
  // empty, the list is limited to products that have a touch position.
  const std::string simples = TProdutoDao::SqlConsultarProdutos("", "", "1", "01");
  EXPECT_TRUE(contem(simples,
                     "FROM TProduto left join saldo_estoque s on s.sle_cd_produto = "
                     "produtos.idq and s.sle_cd_estoque = '1' inner join centrocusto AS "
                     "cc on cc.codcc LIKE '%01%' inner join centro_custo_produto AS ccp "
                     "on ccp.ccp_cd_centro_custo = cc.idq WHERE"))
    << simples;
  EXPECT_TRUE(contem(simples,
                     "TProduto.pro_ds_resumido LIKE upper('%%') AND "
                     "produtos.posicaotouch > 0 ORDER BY TProduto.pro_ds_referencia "));
  // Without a barcode the join to produto_cbarra stays out; an inner use of it would otherwise add
  // a row for each further barcode of a product.
  EXPECT_FALSE(contem(simples, "produto_cbarra"));

  const std::string busca = TProdutoDao::SqlConsultarProdutos("o'leo", "", "1", "01");
  // ORDER BY directly after the LIKE shows that a search text lifts the touch position limit.
  EXPECT_TRUE(contem(busca, "LIKE upper('%o''leo%') ORDER BY"));

  const std::string barra = TProdutoDao::SqlConsultarProdutos("", "78'9", "1'", "0'1");
  // An apostrophe is doubled in the stock place, the cost centre and the barcode alike: 1' becomes
  // '1'''.
  EXPECT_TRUE(contem(barra,
                     "s.sle_cd_estoque = '1''' left join produto_cbarra pcb on "
                     "pcb.codproduto = produtos.codpro inner join centrocusto AS cc on "
                     "cc.codcc LIKE '%0''1%'"));
  // The barcode adds both its join and its condition, and lifts the touch position limit as a
  // search text does.
  EXPECT_TRUE(contem(barra, "LIKE upper('%%') AND pcb.cbarra LIKE '%78''9%' ORDER BY"));
  EXPECT_FALSE(contem(barra, "posicaotouch"));

  const std::string vendidos = TProdutoDao::SqlConsultarProdutosVendidos("a", "7", "1", "01");
  EXPECT_TRUE(contem(vendidos,
                     "sum( TVendaItem.vei_vl_quantidade ) as Quantidade FROM TVendaItem "
                     "inner join TVenda on TVenda.ven_ds_referencia = "
                     "TVendaItem.ven_ds_referencia inner join TProduto on "));
  // The closing parentheses matter: cost centre and barcode are tested inside brackets instead of
  // being joined to the sale items, where two matching centres would double the summed quantity.
  EXPECT_TRUE(contem(vendidos, "and ccp.pro_ds_referencia = TProduto.pro_ds_referencia )"));
  EXPECT_TRUE(contem(vendidos, "pcb.cbarra LIKE '%7%' )"));
  EXPECT_TRUE(contem(vendidos, "ORDER BY Quantidade DESC LIMIT 20 "));
  EXPECT_FALSE(contem(vendidos, "posicaotouch"));
}

TEST(TProdutoDao, LookUpTexts)
{
  EXPECT_EQ(
    TProdutoDao::SqlReadListaPorTipo("KIT"),
    "SELECT * FROM TProduto  WHERE TProduto.pro_fl_tipo ='KIT'  AND TProduto.pun_fl_ativo = "
    "'S'");
  // An empty barcode must leave its conditions out altogether, because LIKE '%%' would match each
  // product that has a barcode.
  EXPECT_EQ(TProdutoDao::SqlReadPorCodigoPremmiaBarras("P'1", ""),
            "select pro.* from Produtos pro left join produto_cbarra pcb on pcb.codproduto = "
            "pro.codpro where true and (pro.codigo_premmia = 'P''1') limit 1");
  // The barcode is tried three ways: as stored, padded with zeros to 14 digits, and against the
  // product's own EAN padded likewise.
  EXPECT_EQ(TProdutoDao::SqlReadPorCodigoPremmiaBarras("", "789"),
            "select pro.* from Produtos pro left join produto_cbarra pcb on pcb.codproduto = "
            "pro.codpro where true and (pcb.cbarra LIKE '%789%' or lpad(pcb.cbarra, 14, '0') LIKE "
            "'%789%' or lpad(pro.brp_ds_ean_br, 14, '0') LIKE '%789%') limit 1");
  // With both values given the conditions are joined by "or", so a match on either one is enough.
  EXPECT_TRUE(contem(TProdutoDao::SqlReadPorCodigoPremmiaBarras("P1", "7"),
                     "(pro.codigo_premmia = 'P1' or pcb.cbarra LIKE '%7%' or"));
  // The flag adds a filter on the principal barcode; without it the principal one merely sorts
  // first.
  EXPECT_EQ(TProdutoDao::SqlCodigoBarraReferenciaPrincipal("00001", true),
            "select cbarra from produto_cbarra where codproduto = '00001' and pcb_bl_principal  "
            "order by pcb_bl_principal desc ");
  EXPECT_EQ(TProdutoDao::SqlCodigoBarraReferenciaPrincipal("00001", false),
            "select cbarra from produto_cbarra where codproduto = '00001' order by "
            "pcb_bl_principal desc ");
  // The "(2 = 0)" part is the place number compared with 0. For place 0 it is true for each
  // balance row, so the comparator no longer matters and the places are summed together.
  EXPECT_EQ(TProdutoDao::SqlQuantidadeDisponivelEmEstoque(5, 2, "<>"),
            "select\tsum(coalesce(s.sle_vl_estoque, QTDEAT)) as Estoque from produtos p left join "
            "saldo_estoque s on (s.sle_cd_produto = p.idq and ((s.sle_cd_estoque <> 2) or (2 = 0) "
            ")) left join estoque  e on (e.est_cd_estoque = s.sle_cd_estoque) where p.idq = 5 and "
            "e.est_bl_venda_pdv = true");
  // A valid comparator stands as the caller wrote it, its blanks included.
  for (const auto& [comparador, trecho] : { std::pair{ " <> ", "s.sle_cd_estoque  <>  0)" },
                                            std::pair{ "=", "s.sle_cd_estoque = 0)" },
                                            std::pair{ "\t>=", "s.sle_cd_estoque \t>= 0)" } }) {
    EXPECT_TRUE(contem(TProdutoDao::SqlQuantidadeDisponivelEmEstoque(5, 0, comparador), trecho))
      << comparador;
  }
  // The comparator goes into the statement unquoted, so it has to be a bare operator. Anything
  // else, the empty text included, raises before a statement exists.
  for (const char* ruim : { "= 1 or 1", ";", "like", "" }) {
    EXPECT_THROW(TProdutoDao::SqlQuantidadeDisponivelEmEstoque(5, 2, ruim), plat::EConvertError)
      << ruim;
  }
  // A leading small g means a product group: its top-level subgroups are listed, those with parent
  // 0. A bare number is a parent subgroup.
  EXPECT_TRUE(contem(TProdutoDao::SqlConsultarListaSubGrupos("g3"),
                     "where psg.psg_cd_produto_sub_grupo_pai = 0 and psg.psg_cd_produto_grupo = 3 "
                     "and exists"));
  EXPECT_TRUE(contem(TProdutoDao::SqlConsultarListaSubGrupos("12"),
                     "where psg.psg_cd_produto_sub_grupo_pai = 12 and exists"));
  // The prefix is case-sensitive: G12 is read as parent subgroup 12, not as group 12.
  EXPECT_TRUE(contem(TProdutoDao::SqlConsultarListaSubGrupos("G12"),
                     "where psg.psg_cd_produto_sub_grupo_pai = 12 and exists"));
}

TEST(TProdutoDao, CallerSqlStaysOneStatement)
{
  // The semicolon lies inside a quoted literal and therefore does not count as a statement
  // separator.
  EXPECT_EQ(TProdutoDao::SqlConsultaDadosProduto("where codpro = '0;1'"),
            " SELECT * FROM TProduto where codpro = '0;1'");
  const std::string tabela = TProdutoDao::SqlConsultarTabela(" produtos.codgru = '002' ", "1");
  EXPECT_TRUE(contem(tabela, "TProduto.pun_fl_ativo = 'S' and  produtos.codgru = '002'  group by"));
  // A filter of blanks counts as none. Adding "and" for it would leave the condition unfinished.
  EXPECT_FALSE(contem(TProdutoDao::SqlConsultarTabela("   ", "1"), " and  "));
  // An escape string or dollar quoting would hide the ";" from the check.
  for (const char* ruim : { "1=1; delete from produtos",
                            "1=1 -- x",
                            "x /* y */",
                            "nompro = 'a",
                            "codpro = E'\\'';delete from produtos;select $$'$$",
                            "codpro = $$'$$;delete from produtos;select $$'$$" }) {
    // Separators, comment marks and an unclosed quote are refused as well. Both functions that
    // take caller SQL are held to the same list.
    EXPECT_THROW(TProdutoDao::SqlConsultaDadosProduto(ruim), plat::EConvertError) << ruim;
    EXPECT_THROW(TProdutoDao::SqlConsultarTabela(ruim, "1"), plat::EConvertError) << ruim;
  }
  // A LIKE escape stays usable.
  EXPECT_EQ(TProdutoDao::SqlConsultaDadosProduto("where nompro like '%\\_%'"),
            " SELECT * FROM TProduto where nompro like '%\\_%'");
}

// Shop products, a kit of kits, stock places and balances, barcodes, groups,
// subgroups, cost centres, customer and vehicle lists, sales.
class ProdutoDaoDb : public CatalogoDb
{
protected:
  // Balances, kits and lists are chosen so that each rule leaves a visible number. Product 00010
  // has 25 at place 1, 100 at place 2, which does not sell at the point of sale, and 5 at place 3.
  // Kit 00020 takes 2 of 00010 and 0.5 of 00012; kit 00021 takes one 00020 plus a variable input
  // held as JSON. Product 00012 is inactive and may be sold below zero.
  void SetUp() override
  {
    // The base set-up supplies products 00001 to 00003, the company and the employees that the
    // statements below update, so it has to run first.
    CatalogoDb::SetUp();
    conn.exec(R"(
      update produtos set tpprod = 'COMBUSTIVEL', codgru = '001', ativo = 'S', qtdeat = 1000,
                          vendeestoquenegativo = 'N', posicaotouch = 0;
      update produtos set pun_vl_tabela_preco = 5.99, pun_vl_preco_venda_c = 5.89
        where codpro = '00001';
      update empresa set unn_fl_preco_tarvex = 'A';
      insert into grupos (idq, codi, grupo, imagemtouch, pgr_bl_cash_back, pgr_fl_inforlub) values
        (1, '001', 'COMBUSTIVEIS', 1, false, 'N'), (2, '002', 'LUBRIFICANTES', 2, true, 'S'),
        (3, '003', 'KITS', 3, false, 'N');
      insert into produto_sub_grupo values (10, 'OLEOS', 0, 2, 1), (11, 'SINTETICOS', 10, 2, 2),
        (12, 'VAZIO', 0, 2, 3);
      insert into produtos (codpro, idq, nompro, descricao_resumida, tpprod, codgru, ativo,
                            valvenda, qtdeat, vendeestoquenegativo, posicaotouch, imagemtouch,
                            perdesconto, pro_cd_produto_sub_grupo, pro_ds_codigo_externo,
                            codigo_premmia, brp_ds_ean_br, brp_ds_posicao_livre,
                            pro_cd_quant_compl_sem_cobr, ipp_cd_qtd_km, ipp_dt_ini, ipp_dt_fim,
                            uni, cstsai)
      values
        ('00010', 10, 'OLEO 5W30', 'OLEO 5W30', 'PRODUTO', '002', 'S', 42.5, 30, 'N', 1, 5, 0, 10,
         'EXT-10', 'PRM-10', '7891000000010', 'A1', 2, 100, current_date - 1, current_date + 1,
         'UN', '000'),
        ('00011', 11, 'OLEO 10W40', 'OLEO 10W40', 'PRODUTO', '002', 'S', 35.0, 0, 'N', 2, 6, 5,
         11, NULL, NULL, '7891000000011', 'A2', 0, 0, NULL, NULL, 'UN', '000'),
        ('00012', 12, 'FILTRO', 'FILTRO', 'PRODUTO', '002', 'N', 20.0, 4, 'S', 3, 7, 0, NULL,
         NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, 'UN', '000'),
        ('00020', 20, 'KIT TROCA', 'KIT TROCA', 'KIT', '003', 'S', 90.0, 0, 'N', 4, 8, 0, NULL,
         NULL, NULL, NULL, 'K1', 0, 0, NULL, NULL, 'UN', '000'),
        ('00021', 21, 'KIT MAIOR', 'KIT MAIOR', 'KIT', '003', 'S', 99.0, 0, 'N', 0, 0, 0, NULL,
         NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, 'UN', '000');
      insert into produtos_insumos values
        ('00020', '00010', 2, NULL), ('00020', '00012', 0.5, NULL),
        ('00021', '00020', 1, NULL),
        ('00021', NULL, 1, '[{"PRK_CD_PRODUTO_INSUMO":"11","PRO_DS_PRODUTO":"OLEO 10W40",
                              "PRK_DS_PRODUTO_INSUMO_REFERENCIA":"00011"}]');
      insert into produto_cbarra values ('00010', '7891000000010', true),
        ('00010', '0000000000099', false), ('00011', '7891000000011', true);
      insert into estoque values (1, 'LOJA', true), (2, 'DEPOSITO', false), (3, 'VITRINE', true);
      insert into saldo_estoque values (10, 1, 25, 30), (10, 2, 100, 100), (10, 3, 5, 10),
        (12, 1, 4, 4), (11, 1, NULL, 1);
      insert into centrocusto values (1, 'CC01'), (2, 'CC01-B');
      insert into centro_custo_produto values (1, '00010'), (2, '00010'), (1, '00011');
      insert into clientes_produtos values ('000002', '00010'), ('000002', '00011');
      insert into cliente_veiculo_produto values ('000002', 7, '00011');
      insert into preco_tarvex values (1, 6.19), (2, 4.00);
      insert into anp values ('320102001', 'GASOLINA C COMUM');
      update funcionarios set func = 4 where matr = '00001';
      insert into funcionario_cargo_grupo values (4, 2);
      insert into pedido (codi) values ('P1'), ('P2');
      insert into itemped (pedido, codpec, quant) values ('P1', '00010', 2), ('P2', '00010', 1),
        ('P2', '00011', 5))");
  }
};

TEST_F(ProdutoDaoDb, ProductsAndLists)
{
  TProdutoDao dao(conn, false);
  EXPECT_EQ(dao.ReadReferencia("00010")->pro_ds_produto(), "OLEO 5W30");
  EXPECT_EQ(dao.ReadIDQ(11)->pro_ds_referencia(), "00011");
  EXPECT_EQ(dao.readPorCodigoExterno("EXT-10")->pro_cd_produto(), 10);
  EXPECT_EQ(dao.ReadListaPorTipo("KIT").size(), 2u);
  // The apostrophes are part of the value searched for, so the condition stays one comparison and
  // finds no type.
  EXPECT_EQ(dao.ReadListaPorTipo("' or ''='").size(), 0u);
  EXPECT_EQ(dao.readPorCodigoPremmiaBarras("PRM-10", "")->pro_cd_produto(), 10);
  // A fragment is enough: these digits end the second barcode of 00010, 0000000000099.
  EXPECT_EQ(dao.readPorCodigoPremmiaBarras("", "0000000099")->pro_cd_produto(), 10);
  EXPECT_EQ(dao.readPorCodigoPremmiaBarras("", "91000000011")->pro_cd_produto(), 11);
  // No match gives an empty product with key 0 and not a null pointer, so callers test the key.
  EXPECT_EQ(dao.readPorCodigoPremmiaBarras("NADA", "NADA")->pro_cd_produto(), 0);
  // Found through its EAN padded to 14 digits alone: no barcode row holds it.
  conn.exec("update produtos set brp_ds_ean_br = '12345678' where codpro = '00012'");
  // 12345678 padded to 14 digits is 00000012345678, which contains the fragment; the unpadded
  // value lacks the zeros. The product is inactive, so this look-up does not filter by status.
  EXPECT_EQ(dao.readPorCodigoPremmiaBarras("", "000000123456")->pro_cd_produto(), 12);
  // Both empty: the empty product, without a query.
  conn.exec("alter table produtos rename to produtos_fora");
  // The table is renamed away at this point, so a query would raise; getting the empty product
  // proves that none was sent.
  EXPECT_EQ(dao.readPorCodigoPremmiaBarras("", "")->pro_cd_produto(), 0);
  // The name must be restored before the next step, which reads products again.
  conn.exec("alter table produtos_fora rename to produtos");

  const auto inforlub = dao.ConsultarProdutosInforlub();
  ASSERT_EQ(inforlub.size(), 3u); // one per barcode of the active lubricants
  EXPECT_EQ(inforlub[0]->pro_ds_produto(), "OLEO 10W40");
  EXPECT_EQ(inforlub[0]->pro_ds_codigo_barra(), "7891000000011");
  // This listing leaves the key at 0, so its entries must be identified by something other than
  // pro_cd_produto.
  EXPECT_EQ(inforlub[0]->pro_cd_produto(), 0);
}

TEST_F(ProdutoDaoDb, ScreensAndBestSellers)
{
  TProdutoDao dao(conn, false);
  TConfigPistaPDV config;
  // The value is matched with LIKE '%CC01%', so it covers both CC01 and CC01-B.
  config.set_CENTRO_CUSTO("CC01");

  const plat::PgResult todos = dao.ConsultarProdutos("", "", "1", config);
  ASSERT_EQ(todos.rowCount(), 2); // DISTINCT over the two matching cost centres
  EXPECT_EQ(todos.asText(0, "pro_ds_referencia"), "00010");
  // The quantity is the balance at the place asked for, 25, and not the 30 in the product row.
  EXPECT_DOUBLE_EQ(todos.asDouble(0, "pun_vl_quantidade"), 25);
  EXPECT_EQ(todos.asText(1, "desconto"), "S");
  EXPECT_EQ(dao.ConsultarProdutos("10W", "", "1", config).rowCount(), 1);
  // 0099 is found in the second barcode of 00010, so a search is not limited to the principal one.
  EXPECT_EQ(dao.ConsultarProdutos("", "0099", "1", config).rowCount(), 1);
  // The whole text becomes the search pattern. The queries that follow show the table is still
  // there.
  EXPECT_EQ(dao.ConsultarProdutos("x'; drop table produtos; --", "", "1", config).rowCount(), 0);

  // Each sale item counts once, although the product lies in two matching
  // cost centres.
  const plat::PgResult vendidos = dao.ConsultarProdutosVendidos("", "", "1", config);
  ASSERT_EQ(vendidos.rowCount(), 2);
  // Best sellers come first: 00011 sold 5 in one order, while 00010 sold 2 + 1 = 3 over two.
  EXPECT_EQ(vendidos.asText(0, "pro_ds_referencia"), "00011");
  EXPECT_DOUBLE_EQ(vendidos.asDouble(0, "quantidade"), 5);
  // Joining both matching cost centres would give 6 here instead of 3.
  EXPECT_DOUBLE_EQ(vendidos.asDouble(1, "quantidade"), 3);
  const plat::PgResult porBarra = dao.ConsultarProdutosVendidos("", "789", "1", config);
  ASSERT_EQ(porBarra.rowCount(), 2);
  EXPECT_DOUBLE_EQ(porBarra.asDouble(1, "quantidade"), 3);

  const plat::PgResult loja = dao.ConsultarProdutos();
  EXPECT_EQ(loja.rowCount(), 3);
  const plat::PgResult busca = dao.ConsultarProdutosBuscaPreco();
  ASSERT_EQ(busca.rowCount(), 3);
  // This query returns the price as text with a decimal comma, so it cannot be read as a number
  // directly.
  EXPECT_EQ(busca.asText(0, "preco"), "42,50");
  const plat::PgResult tarvex = dao.consultarProdutosTarvexPrecosModificados();
  ASSERT_EQ(tarvex.rowCount(), 2); // 00002 differs, 00003 has no partner price
  // Adding the ids, 2 + 3, keeps the check independent of the row order.
  EXPECT_EQ(tarvex.asInt32(0, "idq") + tarvex.asInt32(1, "idq"), 5);
}

TEST_F(ProdutoDaoDb, ScalarLookUps)
{
  TProdutoDao dao(conn, false);
  EXPECT_EQ(dao.CodigoBarraReferencia("00011"), "7891000000011");
  EXPECT_EQ(dao.DescricaoANP("320102001"), "GASOLINA C COMUM");
  EXPECT_EQ(dao.DescricaoANP("x"), "");
  EXPECT_EQ(dao.readCodigoBarrasNfce("00010"), "7891000000010");
  // A product without a barcode gets this fixed text instead of an empty one.
  EXPECT_EQ(dao.readCodigoBarrasNfce("00012"), "SEM GTIN");
  EXPECT_TRUE(dao.existeCodigoBarras("00010", "0000000000099"));
  // The barcode exists but belongs to 00010, so the check is on the pair of product and barcode.
  EXPECT_FALSE(dao.existeCodigoBarras("00011", "0000000000099"));
  // Lengths are compared because the test does not rely on the order in which the barcodes are
  // joined: 13 + 3 + 13 characters either way.
  EXPECT_EQ(dao.CodigoDeBarras("00010").size(),
            std::string("7891000000010 / 0000000000099").size());
  EXPECT_EQ(dao.LerProdutoPeloCodigoDeBarras("7891000000011"), "00011");
  EXPECT_EQ(dao.GetCodigoBarraToCodigoProduto("7891000000011"), "00011");
  EXPECT_EQ(dao.GetCodigoBarraToCodigoProduto("' or 1=1 --"), "");
  // 00010 has a distance of 100 and a period from yesterday to tomorrow; 00011 has 0 and no dates.
  EXPECT_TRUE(dao.LiberadoResgateKVM("00010"));
  EXPECT_FALSE(dao.LiberadoResgateKVM("00011"));
  // The answer comes from the product's group: LUBRIFICANTES is seeded with cash back,
  // COMBUSTIVEIS without.
  EXPECT_TRUE(dao.VerificaDisponibilidadeCashBackGrupo("00010"));
  EXPECT_FALSE(dao.VerificaDisponibilidadeCashBackGrupo("00001"));
  EXPECT_FALSE(dao.VerificaDisponibilidadeDescontoCashBackGrupo("00010"));
  EXPECT_EQ(dao.RetornaQuantidadeComplementosGratuitos("00010"), 2);
  // An unknown product yields 0, the same answer as a product that grants none.
  EXPECT_EQ(dao.RetornaQuantidadeComplementosGratuitos("99999"), 0);
  EXPECT_EQ(dao.CodigoBarraReferenciaPrincipal("00010", true), "7891000000010");
  EXPECT_EQ(dao.CodigoBarraReferenciaPrincipal("00012", false), "");
  EXPECT_EQ(dao.ConsultarCodigoGrupo(10), 2);
  EXPECT_EQ(dao.ConsultarCodigoGrupo(999), 0);
  // The link runs through the employee's function: 00001 is given function 4, which is tied to
  // group 2 and not to group 3.
  EXPECT_TRUE(dao.VinculoFuncionarioCodigoGrupo("00001", 2));
  EXPECT_FALSE(dao.VinculoFuncionarioCodigoGrupo("00001", 3));
  EXPECT_FALSE(dao.VinculoFuncionarioCodigoGrupo("00002", 2));

  // The company's letter picks the price source: A the partner table, B pun_vl_tabela_preco, C
  // pun_vl_preco_venda_c. An unknown letter gives 0.
  for (const auto& [tarvex, preco] : { std::pair{ "A", 6.19 },
                                       std::pair{ "B", 5.99 },
                                       std::pair{ "C", 5.89 },
                                       std::pair{ "Z", 0.0 } }) {
    conn.exec(std::string("update empresa set unn_fl_preco_tarvex = '") + tarvex + "'");
    // The letter is changed between calls on the same DAO, so the setting has to be read again
    // each time and not kept.
    EXPECT_DOUBLE_EQ(dao.consultarPrecoTarvex(1), preco) << tarvex;
  }
  dao.atualizarPrecoProduto(6.299, "00001");
  // Fuel prices carry three decimals, and 6.299 must be stored without rounding to cents.
  EXPECT_EQ(scalar("select valvenda from produtos where codpro = '00001'"), "6.299");
  // A price that is no number is refused, naming the price, and changes nothing.
  try {
    // A try block is used because the message is checked as well as the type; reaching FAIL means
    // nothing was raised.
    dao.atualizarPrecoProduto(std::nan(""), "00001");
    FAIL() << "a price that is no number was written";
  } catch (const data::EInvalidSqlValue& e) {
    EXPECT_TRUE(contem(e.what(), "preço do produto")) << e.what();
  }
  EXPECT_EQ(scalar("select valvenda from produtos where codpro = '00001'"), "6.299");
}

TEST_F(ProdutoDaoDb, StockAvailable)
{
  // Four inputs matter here: product key, stock place, whether the terminal blocks on missing
  // stock, and the comparator applied to the place. The result is either a balance or the large
  // number 9999999, which stands for no limit.
  TProdutoDao dao(conn, false);
  // Neither the terminal nor the product blocks: no query of the balances.
  EXPECT_DOUBLE_EQ(dao.QuantidadeDisponivelEmEstoque(12, 1, false, "="), 9999999);
  // The blocking flag is set, yet a kit has no stock of its own to be measured by.
  EXPECT_DOUBLE_EQ(dao.QuantidadeDisponivelEmEstoque(20, 1, true, "="), 9999999); // a kit
  // The terminal does not block, but the product is marked N for negative stock, and one of the
  // two is enough to make the balance count.
  EXPECT_DOUBLE_EQ(dao.QuantidadeDisponivelEmEstoque(10, 1, false, "="), 25);
  // Every place that sells at the point of sale: 25 + 5, the deposit not.
  EXPECT_DOUBLE_EQ(dao.QuantidadeDisponivelEmEstoque(10, 0, true, "="), 30);
  // Places other than 1 are 2 and 3; place 2 does not sell at the point of sale, which leaves the
  // 5 of place 3.
  EXPECT_DOUBLE_EQ(dao.QuantidadeDisponivelEmEstoque(10, 1, true, "<>"), 5);
  EXPECT_DOUBLE_EQ(dao.QuantidadeDisponivelEmEstoque(11, 1, true, "="), 0); // null balance: QTDEAT
  // An unknown product has nothing available, so it gives 0 and not the unlimited number.
  EXPECT_DOUBLE_EQ(dao.QuantidadeDisponivelEmEstoque(99, 1, true, "="), 0);
  EXPECT_THROW(dao.QuantidadeDisponivelEmEstoque(10, 1, true, "= 1 or 1 ="), plat::EConvertError);
}

TEST_F(ProdutoDaoDb, StockDeductionBreaksKitsDown)
{
  TProdutoDao dao(conn, false);
  // Three kits take 3 x 2 = 6 of 00010 and 3 x 0.5 = 1.5 of 00012. The stock moves on the inputs,
  // and the kit's own quantity stays 0.
  dao.atualizaEstoque("00020", 20, 1, 3, false);
  EXPECT_EQ(
    rows("select codpro, qtdeat from produtos where codpro in ('00010', '00012', '00020') "
         "order by 1"),
    (testsupport::Rows{ { "00010", "24.0000" }, { "00012", "2.5000" }, { "00020", "0.0000" } }));
  // The balance per place is a second figure beside qtdeat and must fall by the same amounts: 25 -
  // 6 = 19 and 4 - 1.5 = 2.5. Product 11 is no input, so its null stays.
  EXPECT_EQ(
    rows("select sle_cd_produto, sle_vl_estoque from saldo_estoque where sle_cd_estoque = 1 "
         "order by 1"),
    (testsupport::Rows{ { "10", "19.0000" }, { "11", "<null>" }, { "12", "2.5000" } }));
  // The log line lets a deduction be traced later: balance before, quantity sold and result.
  EXPECT_TRUE(log.hasLine("Atualizacao saldo_estoque -> Produto: 00010 - Saldo anterior: 25 - "
                          "Quantidade Vendida: 6 - Saldo calculado: 19"))
    << log.text();

  // A kit within a kit; a kit of variable inputs changes nothing.
  dao.atualizaEstoque("00021", 21, 1, 1, false);
  // One 00021 holds one 00020, which holds two of 00010, so 24 - 2 = 22. Quantities multiply down
  // the levels.
  EXPECT_EQ(scalar("select qtdeat from produtos where codpro = '00010'"), "22.0000");
  // The last argument marks a kit of variable inputs; with it set the call deducts nothing.
  dao.atualizaEstoque("00021", 21, 1, 1, true);
  EXPECT_EQ(scalar("select qtdeat from produtos where codpro = '00010'"), "22.0000");

  // Found by its key; the balance step then uses that key.
  dao.atualizaEstoque("", 12, 1, 0.5, false);
  // The steps add up: 2.5 after the first sale, 2.0 after the larger kit, 1.5 after this one.
  EXPECT_EQ(scalar("select qtdeat from produtos where codpro = '00012'"), "1.5000");
  // Found by reference with no key: the balance takes the product's key.
  dao.atualizaEstoque("00012", 0, 1, 1, false);
  // The balance followed the same path, 4, 2.5, 2.0, 1.5, and loses 1 more here. Using the key 0
  // as passed would have missed this row.
  EXPECT_EQ(scalar("select sle_vl_estoque from saldo_estoque where sle_cd_produto = 12 and "
                   "sle_cd_estoque = 1"),
            "0.5000");
}

TEST_F(ProdutoDaoDb, StockDeductionRefusesBeforeAnyStatement)
{
  TProdutoDao dao(conn, false);
  // With neither a reference nor a key there is no product to find, so the call raises.
  EXPECT_THROW(dao.atualizaEstoque("", 0, 1, 1, false), plat::Exception);
  // This closes a circle: 00021 holds 00020, which holds 00010, which now holds 00021. The type
  // must become KIT as well, or 00010 would not be broken down further.
  conn.exec("insert into produtos_insumos values ('00010', '00021', 1, NULL);"
            "update produtos set tpprod = 'KIT' where codpro = '00010'");
  const testsupport::Rows antes = rows("select codpro, qtdeat from produtos order by 1");
  try {
    dao.atualizaEstoque("00021", 21, 1, 1, false);
    FAIL() << "a kit that contains itself was broken down";
  } catch (const plat::Exception& e) {
    EXPECT_TRUE(contem(e.what(), "contém a si mesmo")) << e.what();
  }
  // The circle is found before the first update, so no input has been deducted when the exception
  // leaves the call.
  EXPECT_EQ(rows("select codpro, qtdeat from produtos order by 1"), antes);
}

TEST_F(ProdutoDaoDb, CustomerAndVehicleLists)
{
  TProdutoDao dao(conn, false);
  // Bloqueou is shared state outside the DAO that tells which list refused. It starts at the
  // customer value so that the check below proves the vehicle's refusal wrote it.
  Bloqueou = TBloqueou::tBloqueioCliente;
  // The vehicle's list refuses what the customer's list allows.
  EXPECT_FALSE(dao.ProdutosLiberadoParaOCliente("000002", "00010", 7));
  EXPECT_EQ(Bloqueou.load(), TBloqueou::tBloqueioVeiculo);
  // 00011 is on the list of vehicle 7 and on the customer's.
  EXPECT_TRUE(dao.ProdutosLiberadoParaOCliente("000002", "00011", 7));
  // A vehicle without a list leaves it to the customer's.
  EXPECT_TRUE(dao.ProdutosLiberadoParaOCliente("000002", "00010", 8));
  // Vehicle 0 has no list, so the customer's decides, and it holds 00010 and 00011 but not 00012.
  EXPECT_FALSE(dao.ProdutosLiberadoParaOCliente("000002", "00012", 0));
  // The previous refusal left the vehicle value, so this shows that each refusal records its own
  // reason.
  EXPECT_EQ(Bloqueou.load(), TBloqueou::tBloqueioCliente);
  // A customer without a list may take every product.
  EXPECT_TRUE(dao.ProdutosLiberadoParaOCliente("000001", "00012", 0));
  // The text matches no customer and so no list, which means the product is allowed; an unknown
  // customer is treated the same way.
  EXPECT_TRUE(dao.ProdutosLiberadoParaOCliente("' or ''='", "00012", 0));
}

TEST_F(ProdutoDaoDb, HostileTextsChangeNoStatement)
{
  TProdutoDao dao(conn, false);
  TConfigPistaPDV config;
  // The texts mix apostrophes, backslashes, separators, comment marks and letters beyond ASCII,
  // and each is used as product, customer, barcode and cost centre.
  for (const char* t : { "x' or '1'='1",
                         "a\\' or 1=1 --",
                         ";",
                         "--",
                         "'; drop table produtos; --",
                         "ÓLEO ção ü €",
                         "\\",
                         "'" }) {
    config.set_CENTRO_CUSTO(t);
    EXPECT_EQ(dao.ReadReferencia(t)->pro_cd_produto(), 0) << t;
    EXPECT_EQ(dao.ConsultarProdutos(t, t, "1", config).rowCount(), 0) << t;
    EXPECT_EQ(dao.CodigoDeBarras(t), "") << t;
    EXPECT_FALSE(dao.existeCodigoBarras(t, t)) << t;
    // True is the right answer here: the text names no customer with a list, so nothing restricts
    // the product.
    EXPECT_TRUE(dao.ProdutosLiberadoParaOCliente(t, t, 7)) << t;
    EXPECT_TRUE(dao.ConsultarVinculoInsumo(t).empty()) << t;
    EXPECT_EQ(dao.readPorCodigoPremmiaBarras(t, t)->pro_cd_produto(), 0) << t;
    // The update must find no product. Its price of 1 serves as a marker that the last check
    // counts.
    dao.atualizarPrecoProduto(1, t);
  }
  // Three products from the base set-up and five from this fixture.
  EXPECT_EQ(scalar("select count(*) from produtos"), "8");
  EXPECT_EQ(scalar("select count(*) from produtos where valvenda = 1"), "0");
}

TEST_F(ProdutoDaoDb, KitInputs)
{
  TProdutoDao dao(conn, false);
  const auto kit = dao.ConsultarVinculoInsumo("00021");
  ASSERT_EQ(kit.size(), 2u);
  // A fixed input is a row with a product reference; its name is looked up from that product.
  EXPECT_EQ(kit[0].TipoInsumo, "fixo");
  EXPECT_EQ(kit[0].NomeInsumo, "KIT TROCA");
  EXPECT_EQ(kit[0].CodigoInsumo, "00020");
  // A variable input has no reference in its row; name and code come from the JSON array stored
  // there.
  EXPECT_EQ(kit[1].TipoInsumo, "variavel");
  EXPECT_EQ(kit[1].NomeInsumo, "OLEO 10W40");
  EXPECT_EQ(kit[1].CodigoInsumo, "00011");
  // For a variable input this field carries the barcode of 00011, and the field for fixed inputs
  // stays empty.
  EXPECT_EQ(kit[1].VinculoInsumoVariavel, "7891000000011");
  EXPECT_EQ(kit[1].VinculoInsumoFixo, "");
  const auto troca = dao.ConsultarVinculoInsumo("00020");
  ASSERT_EQ(troca.size(), 2u);
  // K1 is the position of the kit itself; its input 00010 is seeded with A1.
  EXPECT_EQ(troca[0].PosicaoLivre, "K1");
  EXPECT_TRUE(dao.ConsultarVinculoInsumo("00010").empty());
}

TEST_F(ProdutoDaoDb, ListingTextsRunOnTheTables)
{
  TProdutoDao dao(conn, false);
  // The static functions merely return text, so this runs each one on the tables, where a misspelt
  // column or a missing bracket would raise.
  const auto roda = [&](const std::string& sql) {
    return dao.ConsultarSqlFdQuery(sql, false, false);
  };
  const plat::PgResult lista = roda(TProdutoDao::SqlConsultarListaProdutos("1", "", "", "", 0));
  ASSERT_EQ(lista.rowCount(), 3);
  EXPECT_EQ(lista.asText(0, "pro_ds_referencia"), "00010");
  // Units sold over both orders, 2 + 1.
  EXPECT_DOUBLE_EQ(lista.asDouble(0, "quantidade"), 3);
  // The total adds the three places, 25 + 100 + 5, including the deposit that does not sell at the
  // point of sale; the next figure is place 1 alone.
  EXPECT_DOUBLE_EQ(lista.asDouble(0, "estoque_total"), 130);
  EXPECT_DOUBLE_EQ(lista.asDouble(0, "estoque_pdv"), 25);
  // Equals 30 less 25, the two figures seeded for place 1.
  EXPECT_DOUBLE_EQ(lista.asDouble(0, "quantidade_repor"), 5);
  EXPECT_EQ(lista.asText(0, "lista_codigo_de_barras"), "7891000000010 / 0000000000099");
  const plat::PgResult abast =
    roda(TProdutoDao::SqlConsultarListaProdutos("1", "", "00001", "", 1));
  // The product code narrows the list to one row, and the abastecimento code passed in comes back
  // as a column.
  ASSERT_EQ(abast.rowCount(), 1);
  EXPECT_DOUBLE_EQ(abast.asDouble(0, "pun_vl_preco_venda"), 6.19);
  EXPECT_EQ(abast.asInt32(0, "codigoabastecimento"), 1);
  EXPECT_EQ(roda(TProdutoDao::SqlConsultarListaProdutos("1", "002", "", "11", 0)).rowCount(), 1);
  // The apostrophe is doubled, so the statement stays valid and simply finds no such group.
  EXPECT_EQ(roda(TProdutoDao::SqlConsultarListaProdutos("1", "0'2", "", "", 0)).rowCount(), 0);

  const plat::PgResult tabela =
    roda(TProdutoDao::SqlConsultarTabela("produtos.codgru = '002'", "1"));
  // Group 002 has three products, but 00012 is inactive and this query keeps to active ones.
  ASSERT_EQ(tabela.rowCount(), 2);
  EXPECT_DOUBLE_EQ(tabela.asDouble(0, "estoque_total"), 130);
  const plat::PgResult kits = roda(TProdutoDao::SqlConsultarTabela("produtos.codgru = '003'", "3"));
  ASSERT_EQ(kits.rowCount(), 2);
  // The two figures differ when there is no balance row: the total is null, while the figure for
  // the place is 0. A reader of the total has to allow for null.
  EXPECT_TRUE(kits.isNull(0, "estoque_total")); // no balance at all
  EXPECT_DOUBLE_EQ(kits.asDouble(0, "estoque_pdv"), 0);
  // An empty filter lists the active products: eight in the table less the inactive 00012.
  EXPECT_EQ(roda(TProdutoDao::SqlConsultarTabela("", "3")).rowCount(), 7);

  const plat::PgResult grupos = roda(TProdutoDao::SqlConsultarListaGrupos());
  // COMBUSTIVEIS is left out even though its products are active.
  ASSERT_EQ(grupos.rowCount(), 2);
  EXPECT_EQ(grupos.asText(0, "gru_ds_grupo"), "LUBRIFICANTES");
  const plat::PgResult sub = roda(TProdutoDao::SqlConsultarListaSubGrupos("g2"));
  // OLEOS and VAZIO both lie at the top of group 2, but the exists condition drops VAZIO, which
  // has no product.
  ASSERT_EQ(sub.rowCount(), 1);
  EXPECT_EQ(sub.asText(0, "gru_ds_grupo"), "OLEOS");
  EXPECT_EQ(roda(TProdutoDao::SqlConsultarListaSubGrupos("10")).rowCount(), 1);
  // The text is neither a group nor a number. Either building or running the statement may raise,
  // hence the general exception type.
  EXPECT_THROW(roda(TProdutoDao::SqlConsultarListaSubGrupos("x")), std::exception);
  EXPECT_EQ(roda(TProdutoDao::SqlConsultarPrecosTabelaPreco()).rowCount(), 3);
  // The inactive 00012 is included, so this query adds no status condition to what the caller asks
  // for.
  EXPECT_EQ(roda(TProdutoDao::SqlConsultaDadosProduto("where produtos.codgru = '002'")).rowCount(),
            3);
}

TEST_F(ProdutoDaoDb, ListingsAsPackets)
{
  TProdutoDao dao(conn, false);
  // Here the same listings are called as clients use them, with JSON parameters in and a packet
  // out, from which the helper reads the values of one column.
  EXPECT_EQ(
    catalogo::valoresDoPacote(
      dao.ConsultarListaProdutos(R"({"CdEstoque":"1","CodigoGrupo":"002"})"), "pro_ds_referencia"),
    (std::vector<std::string>{ "00010", "00011" }));
  // Stock place and abastecimento code arrive as JSON numbers here and as text elsewhere; both
  // forms are accepted.
  const std::string abastecimento = dao.ConsultarListaProdutos(
    R"({"CdEstoque":1,"CodigoProduto":"00001","CodigoAbastecimento":1})");
  // Inside the packet the price is text with a decimal comma.
  EXPECT_EQ(catalogo::valoresDoPacote(abastecimento, "pun_vl_preco_venda"),
            (std::vector<std::string>{ "6,19" }));
  // An abastecimento code that is no number is taken as 0 and does not raise, so the general list
  // of three products comes back.
  EXPECT_EQ(catalogo::valoresDoPacote(
              dao.ConsultarListaProdutos(R"({"CdEstoque":"1","CodigoAbastecimento":"x"})"),
              "codigoabastecimento"),
            (std::vector<std::string>{ "0", "0", "0" }));

  EXPECT_EQ(catalogo::valoresDoPacote(
              dao.ConsultarTabela(R"({"FiltroSQL":"produtos.codgru = '002'","CdEstoque":"1"})"),
              "pro_ds_referencia"),
            (std::vector<std::string>{ "00010", "00011" }));
  // A missing FiltroSQL behaves like an empty one and gives the seven active products.
  EXPECT_EQ(
    catalogo::valoresDoPacote(dao.ConsultarTabela(R"({"CdEstoque":"1"})"), "pro_ds_referencia")
      .size(),
    7u);
  EXPECT_THROW(dao.ConsultarTabela(R"({"FiltroSQL":"1=1; delete from produtos","CdEstoque":"1"})"),
               plat::EConvertError);
  EXPECT_EQ(scalar("select count(*) from produtos"), "8");

  // The argument has no influence on the result; the order shows LUBRIFICANTES before KITS.
  EXPECT_EQ(catalogo::valoresDoPacote(dao.ConsultarListaGrupos("ignorado"), "gru_ds_grupo"),
            (std::vector<std::string>{ "LUBRIFICANTES", "KITS" }));
  EXPECT_EQ(catalogo::valoresDoPacote(dao.ConsultarListaSubGrupos("g2"), "gru_ds_grupo"),
            (std::vector<std::string>{ "OLEOS" }));
  // Without the g prefix, 10 is the parent subgroup, and its one child is SINTETICOS.
  EXPECT_EQ(catalogo::valoresDoPacote(dao.ConsultarListaSubGrupos("10"), "gru_ds_grupo"),
            (std::vector<std::string>{ "SINTETICOS" }));
  EXPECT_EQ(
    catalogo::valoresDoPacote(dao.ConsultaDadosProduto("where produtos.codgru = '003'"), "codpro"),
    (std::vector<std::string>{ "00020", "00021" }));
  EXPECT_THROW(dao.ConsultaDadosProduto("where 1=1 -- todos"), plat::EConvertError);
  // The semicolon follows a quoting form that ends elsewhere than plain apostrophes suggest. Both
  // listings that take caller SQL have to refuse it.
  for (const std::string filtro : { "codpro = E'\\'';delete from produtos_insumos;select $$'$$",
                                    "codpro = $$'$$;delete from produtos_insumos;select $$'$$" }) {
    EXPECT_THROW(dao.ConsultaDadosProduto("where " + filtro), plat::EConvertError) << filtro;
    // The JSON library writes the parameter so that quotes and backslashes in the filter reach the
    // DAO unchanged.
    const std::string parametro =
      nlohmann::json{ { "FiltroSQL", filtro }, { "CdEstoque", "1" } }.dump();
    EXPECT_THROW(dao.ConsultarTabela(parametro), plat::EConvertError) << filtro;
  }
  // The seed holds four kit inputs, so the refused filters deleted none.
  EXPECT_EQ(scalar("select count(*) from produtos_insumos"), "4");

  plat::ClientDataSet precos;
  // The caller owns the data set and the DAO fills it, so it can be walked after the call.
  dao.consultarPrecosTabelaPreco(precos);
  ASSERT_EQ(precos.RecordCount(), 3);
  std::vector<std::string> codigos;
  // First puts the cursor on the first record whatever the fill left it at; without Next the loop
  // would not end.
  for (precos.First(); !precos.Eof(); precos.Next()) {
    EXPECT_EQ(precos.FieldByName("selecao").AsString(), "N");
    codigos.push_back(precos.FieldByName("codpro").AsString());
  }
  std::sort(codigos.begin(), codigos.end()); // ordered by the selection flag only
  EXPECT_EQ(codigos, (std::vector<std::string>{ "00001", "00002", "00003" }));
}

TEST(TProdutoDao, ImageFoldersUnderTheRoot)
{
  // The scoped root gives this test its own base folder, under which the image folders are
  // created.
  testsupport::ScopedRoot root;
  TProdutoDao::CriarPastaImagens();
  EXPECT_TRUE(std::filesystem::is_directory(root.file("IMAGENS/Reduzida")));
  // A second call has to accept existing folders, since the preparation may run again on a later
  // start.
  TProdutoDao::CriarPastaImagens(); // already there
  EXPECT_TRUE(std::filesystem::is_directory(root.file("IMAGENS")));
}

TEST(TProdutoDao, ImageAddressComesFromTheDeploymentSettings)
{
  testsupport::ScopedRoot root;
  // The arguments are shared by the whole process, so they are cleared first; a DEBUG left by
  // another test would change the address.
  plat::setArguments(std::vector<std::string>{});
  // With no settings file the address is empty and nothing is raised.
  EXPECT_EQ(TProdutoDao::EnderecoImagens(), "");
  root.write("Conf/Implantacao.ini", "[SERVICOS]\r\nURL_IMAGENS=https://imagens.example/\r\n");
  EXPECT_EQ(TProdutoDao::EnderecoImagens(), "https://imagens.example/");
  plat::setArguments(std::vector<std::string>{ "DEBUG" });
  // The settings file is still in place, so DEBUG takes precedence over it.
  EXPECT_EQ(TProdutoDao::EnderecoImagens(), "http://localhost:8080");
  // Clearing the arguments again keeps DEBUG from reaching the tests that run afterwards.
  plat::setArguments(std::vector<std::string>{});
}

TEST(TProdutoDao, ImagesArePreparedOnlineAndAFailureIsLogged)
{
  LogCapture log;
  const std::string raiz = plat::brantixPath("C:\\BRANTIX");
  // False stands for offline: the folders are not even created.
  TProdutoDao::ConsultaImagem(false);
  EXPECT_FALSE(std::filesystem::exists(raiz + "/IMAGENS"));
  TProdutoDao::ConsultaImagem(true);
  EXPECT_TRUE(std::filesystem::is_directory(raiz + "/IMAGENS/Reduzida"));
  EXPECT_EQ(log.text().find("ERRO->"), std::string::npos);

  // A file where the folder should be: the failure is logged, nothing raised.
  std::filesystem::remove_all(raiz + "/IMAGENS");
  // The folder has to be removed before a file can take its name; that file then blocks creating
  // the folder again, which forces the failure.
  std::ofstream(raiz + "/IMAGENS") << "x";
  // The image preparation catches the failure itself, so a caller learns of it from the log and
  // not from an exception.
  EXPECT_NO_THROW(TProdutoDao::ConsultaImagem(true));
  EXPECT_NE(log.text().find("ERRO->ConsultaImagem: Exception - Pasta de imagens nao pode ser "
                            "criada"),
            std::string::npos)
    << log.text();
  // The step beneath it does raise on the same obstacle, so a direct caller has to handle the
  // exception.
  EXPECT_THROW(TProdutoDao::CriarPastaImagens(), plat::Exception);
}

} // namespace
