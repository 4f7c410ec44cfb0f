// The sale entity and its address: the mapping, derived totals, the client
// of the prices, the tables of a restaurant sale, the operator's log line,
// and round trips on the real tables.

#include "CatalogoTestSupport.h"
#include "data/ucVenda.h"
#include "data/ucVendaDao.h"
#include "data/ucVendaEndereco.h"
#include "data/ucVendaEnderecoDao.h"
#include "data/ucVendaItem.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace {

// Exercises the sale and address entities first in memory, where setters feed computed totals, the
// price client, the table list and the log, then against a database. The in-memory tests build
// their own entity and share nothing. The database tests go through DAOs on the fixture's
// connection, and write or read rows by raw SQL where an entity could not show the difference. The
// helper below counts the properties that carry a column name, which the mapping test sets against
// the total number of properties.
int mapeadas(const data::EntityClass& cls)
{
  return static_cast<int>(std::count_if(cls.Properties.begin(), cls.Properties.end(), [](auto& p) {
    return p.has(data::AttributeKind::FieldName);
  }));
}

TEST(TVenda, MappingAsDeclared)
{
  const auto& cls = TVenda::ClassInfo();
  // Of 202 properties 117 name a column, so 85 live in memory only; the address has 2 such out of
  // 21.
  EXPECT_EQ(cls.Properties.size(), 202u);
  EXPECT_EQ(mapeadas(cls), 117);
  EXPECT_EQ(cls.firstName(data::AttributeKind::TableName), "pedido");
  EXPECT_EQ(cls.firstName(data::AttributeKind::KeyField), "codi");
  const auto* nota = cls.FindProperty("ven_cd_nota_saida");
  ASSERT_NE(nota, nullptr);
  // Attribute order counts: the foreign-key mark comes first and the column name second. The
  // assertion stops the test before a shorter list could be indexed.
  ASSERT_EQ(nota->Attributes.size(), 2u);
  EXPECT_EQ(nota->Attributes[0].Kind, data::AttributeKind::ForeingKey);
  EXPECT_EQ(nota->Attributes[1].Name, "ven_cd_nota_saida");
  // Property and column names need not agree: this one drops its prefix, the next differs only in
  // case.
  EXPECT_EQ(cls.FindProperty("ven_ds_chave_acesso")->first(data::AttributeKind::FieldName)->Name,
            "chave_acesso");
  EXPECT_EQ(cls.FindProperty("ven_cd_id_PontoCash")->first(data::AttributeKind::FieldName)->Name,
            "ven_cd_id_pontocash");
  EXPECT_EQ(cls.FindProperty("ven_vl_pontos_premmia")->TypeName, "Extended");
  EXPECT_EQ(cls.Properties.back().Name, "ven_vl_desconto_resgate_cashback");

  const auto& end = TVendaEndereco::ClassInfo();
  EXPECT_EQ(end.Properties.size(), 21u);
  EXPECT_EQ(mapeadas(end), 19);
  EXPECT_EQ(end.FindProperty("pee_ds_razaosocial")->Attributes.size(), 0u);
}

TEST(TVenda, DerivedTotals)
{
  TVenda v;
  v.set_AcrescimoDigitado(10);
  v.set_AcrescimoSistema(2);
  v.set_DescontoDigitado(3);
  v.set_ven_vl_desconto_fidelidade(1);
  v.set_ValorDescontoTEF(0.5);
  v.set_TotalPrecoVenda(100);
  EXPECT_DOUBLE_EQ(v.AcrescimoFinal(), 12);
  // Only the typed discount counts here; the loyalty 1 and the TEF 0.5 do not.
  EXPECT_DOUBLE_EQ(v.DescontoFinal(), 3);
  // 10 - 3 - 1 - 0.5 = 5.5, with the system's 2 left out; adding it would give 7.5.
  EXPECT_DOUBLE_EQ(v.AcrescimoDescontoAplicado(), 5.5);
  // The system surcharge stays out of the net total.
  EXPECT_DOUBLE_EQ(v.TotalLiquido(), 105.5);
}

TEST(TVenda, ClientOfThePrices)
{
  TVenda v;
  v.set_cli_ds_referencia("000042");
  // A price client made only of spaces counts as unset and falls back to the sale's client. A
  // filled one comes back with its spaces intact.
  v.set_ven_ds_cliente_preco("   ");
  EXPECT_EQ(v.getClientePreco(), "000042");
  v.set_ven_ds_cliente_preco(" 000007 ");
  EXPECT_EQ(v.getClientePreco(), " 000007 ");
}

TEST(TVenda, TablesOfARestaurantSale)
{
  TVenda v;
  v.setMesa(5);
  EXPECT_EQ(v.ven_js_mesas(), "[5]");
  v.setMesa(7);
  EXPECT_EQ(v.ven_js_mesas(), "[5,7]");
  // A repeated table is appended again, not merged.
  v.setMesa(5);
  EXPECT_EQ(v.ven_js_mesas(), "[5,7,5]");
  // An object, plain text, a cut-off array and a bare number: only a JSON array can be extended.
  // The throw must leave the field as it was.
  for (const char* ruim : { "{\"a\":1}", "abc", "[1,", "5" }) {
    v.set_ven_js_mesas(ruim);
    EXPECT_THROW(v.setMesa(9), plat::EConvertError) << ruim;
    EXPECT_EQ(v.ven_js_mesas(), ruim);
  }
}

TEST(TVenda, OperatorLogLine)
{
  LogCapture log;
  TVenda v;
  v.set_OperadorVendaAtual("00012");
  // Setting the same operator again still logs, hence the count of 2 below.
  v.set_OperadorVendaAtual("00012");
  v.set_OperadorVendaAtual("JOÃO");
  EXPECT_EQ(v.OperadorVendaAtual(), "JOÃO");
  const std::string texto = log.text();
  std::size_t vezes = 0;
  for (auto pos = texto.find("setOperador Venda00012"); pos != std::string::npos;
       pos = texto.find("setOperador Venda00012", pos + 1)) {
    ++vezes;
  }
  EXPECT_EQ(vezes, 2u) << texto;
  // The log line loses the accent while the property keeps it.
  EXPECT_TRUE(log.hasLine("setOperador VendaJOAO")) << texto;
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name.
class VendaDb : public CatalogoDb
{};

TEST_F(VendaDb, RoundTripsOfSaleAndAddress)
{
  catalogo::idaEVolta<TVendaDao, TVenda>(conn);
  catalogo::idaEVolta<TVendaEnderecoDao, TVendaEndereco>(conn);
  catalogo::idaEVolta<TGenericDAO<TVendaItem>, TVendaItem>(conn);
}

TEST_F(VendaDb, ZeroInvoiceIsNullAndOnlyMappedColumnsAreRead)
{
  TVendaDao dao(conn, false);
  TVenda v;
  v.set_ven_ds_referencia("V1");
  v.set_ven_cd_nota_saida(0);
  v.set_ven_vl_venda(12.5);
  ASSERT_TRUE(dao.incluir(v));
  // The coalesce tells a null, read as NULO, from a stored zero, read as 0.
  EXPECT_EQ(
    scalar("select coalesce(ven_cd_nota_saida::text, 'NULO') from pedido where codi = 'V1'"),
    "NULO");
  // Puts 77 in a column the entity does not map, so the 0 read back shows that the column was
  // skipped.
  conn.exec("update pedido set ven_cd_venda = 77 where codi = 'V1'");
  const auto lida = dao.Read(std::string("V1"));
  EXPECT_EQ(lida->ven_ds_referencia(), "V1");
  EXPECT_DOUBLE_EQ(lida->ven_vl_venda(), 12.5);
  EXPECT_EQ(lida->ven_cd_venda(), 0);
  EXPECT_DOUBLE_EQ(lida->TotalPrecoVenda(), 0);

  // An update writes a zero invoice number as null too.
  v.set_ven_cd_nota_saida(5);
  // Stores 5 first, so that the later null must come from the second update.
  ASSERT_TRUE(dao.alterar(v));
  EXPECT_EQ(scalar("select ven_cd_nota_saida from pedido where codi = 'V1'"), "5");
  v.set_ven_cd_nota_saida(0);
  ASSERT_TRUE(dao.alterar(v));
  EXPECT_EQ(
    scalar("select coalesce(ven_cd_nota_saida::text, 'NULO') from pedido where codi = 'V1'"),
    "NULO");
}

TEST_F(VendaDb, NullRowReadsAsZeros)
{
  // Only the key is given; the fields checked below must read as zero, false or empty.
  conn.exec("insert into pedido (codi) values ('N1')");
  const auto v = TVendaDao(conn, false).Read(std::string("N1"));
  EXPECT_EQ(v->ven_ds_referencia(), "N1");
  EXPECT_DOUBLE_EQ(v->ven_vl_venda(), 0);
  EXPECT_EQ(v->ven_ts_venda().value, 0);
  EXPECT_FALSE(v->ven_bl_sinapseapis());
  EXPECT_EQ(v->ven_ds_placa(), "");
}

} // namespace
