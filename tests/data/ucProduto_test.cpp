// The product entity: the setters that shape what is stored (counting
// characters of UTF-8 text), the derived flags after a read, the computed
// values and the registration check, and a round trip on the real table.

#include "CatalogoTestSupport.h"
#include "data/ucProduto.h"
#include "data/ucProdutoDao.h"

#include <gtest/gtest.h>

namespace {

// Pins the declared mapping by count and position, so a new property changes these numbers on
// purpose: the total always, the second count too when the property carries a column.
TEST(TProduto, MappingAsDeclared)
{
  const auto& cls = TProduto::ClassInfo();
  // 124 properties against 119 with a FieldName attribute leaves five that have no column.
  EXPECT_EQ(cls.Properties.size(), 124u);
  EXPECT_EQ(std::count_if(cls.Properties.begin(),
                          cls.Properties.end(),
                          [](auto& p) { return p.has(data::AttributeKind::FieldName); }),
            119);
  EXPECT_EQ(cls.firstName(data::AttributeKind::ReferenceField), "codpro");
  // The index counts from zero in declaration order, so a property inserted ahead of this one
  // shifts it and fails the check.
  EXPECT_EQ(cls.Properties[89].Name, "GrupoCombustivel");
  EXPECT_FALSE(cls.Properties[89].Writable);
  // Property and column names may differ: this property ends in _web, its column does not.
  EXPECT_EQ(cls.FindProperty("pro_ds_referencia_web")->first(data::AttributeKind::FieldName)->Name,
            "pro_ds_referencia");
  EXPECT_EQ(cls.FindProperty("tid_vl_aliquota")->TypeName, "Currency");
}

TEST(TProduto, ReferenceOfSixCharactersLosesTheFirst)
{
  struct Caso
  {
    const char* valor;
    const char* guardado;
  };
  // Only a text of exactly six characters loses its first one. Ç00017 has seven bytes but six
  // characters, so it is shortened; X000170 has seven characters and stays. In ÇÃÕ017 the whole
  // two-byte Ç goes, not just its first byte.
  for (const Caso c : { Caso{ "X00017", "00017" },
                        Caso{ "00017", "00017" },
                        Caso{ "X000170", "X000170" },
                        Caso{ "Ç00017", "00017" },
                        Caso{ "ÇÃÕ017", "ÃÕ017" },
                        Caso{ "", "" } }) {
    TProduto p;
    p.set_pro_ds_referencia(c.valor);
    EXPECT_EQ(p.pro_ds_referencia(), c.guardado) << c.valor;
  }
}

TEST(TProduto, NamesAreCutByCharacters)
{
  TProduto p;
  // One character over the limit of 35 is cut, and exactly 35 is kept; the short name has the same
  // rule with 20.
  p.set_pro_ds_produto(std::string(36, 'A'));
  EXPECT_EQ(p.pro_ds_produto(), std::string(35, 'A'));
  p.set_pro_ds_produto(std::string(35, 'B'));
  EXPECT_EQ(p.pro_ds_produto(), std::string(35, 'B'));
  p.set_pro_ds_resumido(std::string(21, 'C'));
  EXPECT_EQ(p.pro_ds_resumido(), std::string(20, 'C'));
  // 20 accented letters are 40 bytes but 20 characters: kept whole; one more
  // is cut without splitting a character.
  std::string acentos;
  for (int i = 0; i < 20; ++i) {
    acentos += "É";
  }
  p.set_pro_ds_resumido(acentos);
  EXPECT_EQ(p.pro_ds_resumido(), acentos);
  // This text has 22 characters in 43 bytes. Cutting by bytes would have kept only ten of the
  // accented letters.
  p.set_pro_ds_resumido(acentos + "ÃX");
  EXPECT_EQ(p.pro_ds_resumido(), acentos);
}

TEST(TProduto, TypeAndDiscountSettersDeriveTheirFlags)
{
  struct Caso
  {
    const char* tipo;
    const char* guardado;
    const char* lmc;
  };
  // Only the exact capital letter expands: a small c is stored as given and does not count as
  // fuel. The full word COMBUSTIVEL gives the same flag as its letter.
  for (const Caso c : { Caso{ "C", "COMBUSTIVEL", "S" },
                        Caso{ "c", "c", "N" },
                        Caso{ "COMBUSTIVEL", "COMBUSTIVEL", "S" },
                        Caso{ "K", "KIT", "N" },
                        Caso{ "P", "PRODUTO", "N" },
                        Caso{ "I", "INSUMO", "N" },
                        Caso{ "O", "COMPOSTO", "N" },
                        Caso{ "U", "USO CONSUMO", "N" },
                        Caso{ "S", "SERVICO", "N" } }) {
    TProduto p;
    // Starting from X shows that the type setter writes the flag in both directions, S as well as
    // N.
    p.set_pro_fl_possui_lmc("X");
    p.set_pro_fl_tipo(c.tipo);
    EXPECT_EQ(p.pro_fl_tipo(), c.guardado) << c.tipo;
    EXPECT_EQ(p.pro_fl_possui_lmc(), c.lmc) << c.tipo;
  }
  TProduto p;
  // The discount flag is S only for a percentage above zero, so a negative one counts as no
  // discount.
  for (const double d : { 0.0, -5.0 }) {
    p.set_pds_vl_pr_desconto(d);
    EXPECT_EQ(p.pro_fl_desconto(), "N") << d;
  }
  p.set_pds_vl_pr_desconto(0.01);
  EXPECT_EQ(p.pro_fl_desconto(), "S");
  p.set_pro_cd_produto_lmc(123);
  EXPECT_EQ(p.pro_ds_cod_lmc(), "123");
}

TEST(TProduto, ComputedValues)
{
  TProduto p;
  // Blanks are trimmed before the length is judged: seven digits give the SEM GTIN text, eight are
  // returned without the blanks.
  p.set_pro_ds_codigo_barra(" 1234567 ");
  EXPECT_EQ(p.getCodigoBarras(), "SEM GTIN");
  p.set_pro_ds_codigo_barra(" 12345678 ");
  EXPECT_EQ(p.getCodigoBarras(), "12345678");

  // The steps share one product and build on each other. This is the blocking state: negative
  // stock not allowed, CST 000 and not fuel.
  p.set_pun_fl_vende_estoque_negativo("N");
  p.set_pti_ds_cst_saida("000");
  EXPECT_TRUE(p.BloqueiaEstoqueNegativo());
  // Becoming fuel lifts the block although the flag and the CST are unchanged.
  p.set_pro_ds_grupo("001");
  EXPECT_TRUE(p.GrupoCombustivel());
  EXPECT_FALSE(p.BloqueiaEstoqueNegativo());
  p.set_pro_ds_grupo("002");
  EXPECT_FALSE(p.GrupoCombustivel());
  // The group is still 002 here, so the type alone is enough to make the product fuel.
  p.set_pro_fl_tipo("C");
  EXPECT_TRUE(p.GrupoCombustivel());
  // Takes the product out of fuel again; otherwise the CST checks below would pass for the wrong
  // reason.
  p.set_pro_fl_tipo("P");
  for (const char* cst : { "090", "099" }) {
    p.set_pti_ds_cst_saida(cst);
    EXPECT_FALSE(p.BloqueiaEstoqueNegativo()) << cst;
  }
  p.set_pti_ds_cst_saida("000");
  p.set_pun_fl_vende_estoque_negativo("S");
  EXPECT_FALSE(p.BloqueiaEstoqueNegativo());

  // The computed property is written as JSON but takes no value.
  EXPECT_EQ(p.AsJsonObject()["GRUPOCOMBUSTIVEL"], false);
  const auto* grupo = TProduto::ClassInfo().FindProperty("GrupoCombustivel");
  // The property is not writable, so Set raises, yet Clear on the same entity must get past it
  // without an exception.
  EXPECT_THROW(grupo->Set(p, true), plat::Exception);
  EXPECT_NO_THROW(p.Clear());
}

TEST(TProduto, RegistrationCheck)
{
  struct Caso
  {
    const char* cst;
    double icms;
    bool simples;
    double preco;
    const char* nome;
    bool certo;
  };
  // With CST 000 a zero rate fails, but either the simples flag or a rate of 18 makes it pass. CST
  // 010 fails even at 18, and a two-digit CST is refused. 060 and 253 need no rate, but a zero
  // price or a blank name still fails.
  for (const Caso c : { Caso{ "000", 0, false, 5, "ARLA", false },
                        Caso{ "000", 0, true, 5, "ARLA", true },
                        Caso{ "000", 18, false, 5, "ARLA", true },
                        Caso{ "010", 18, false, 5, "ARLA", false },
                        Caso{ "00", 18, false, 5, "ARLA", false },
                        Caso{ "060", 0, false, 5, "ARLA", true },
                        Caso{ "253", 0, false, 5, "ARLA", true },
                        Caso{ "060", 0, false, 0, "ARLA", false },
                        Caso{ "060", 0, false, 5, "   ", false } }) {
    TProduto p;
    p.set_pti_ds_cst_saida(c.cst);
    p.set_pti_vl_pr_icms_saida(c.icms);
    p.set_pun_vl_preco_venda(c.preco);
    p.set_pro_ds_produto(c.nome);
    EXPECT_EQ(p.VerificaCadastroCorretoProduto(c.simples), c.certo) << c.cst << " " << c.icms;
  }
}

class ProdutoDb : public CatalogoDb
{};

TEST_F(ProdutoDb, RoundTrip)
{
  catalogo::idaEVolta<TProdutoDao, TProduto>(conn);
}

TEST_F(ProdutoDb, AReadEndsWithTheDerivedFlags)
{
  // The stored flags are made to contradict their sources: fuel with LMC flag N, and discount S
  // with a percentage of zero. The read must return the derived S and N, not the columns.
  conn.exec("update produtos set possui_lmc = 'N', tpprod = 'COMBUSTIVEL', desconto = 'S', "
            "perdesconto = 0 where codpro = '00001'");
  const auto p = TProdutoDao(conn, false).ReadReference(std::string("00001"));
  EXPECT_EQ(p->pro_fl_possui_lmc(), "S");
  EXPECT_EQ(p->pro_fl_desconto(), "N");
  EXPECT_EQ(p->pro_ds_produto(), "GASOLINA COMUM");
}

} // namespace
