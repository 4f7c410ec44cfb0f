#include "TestEntities.h"
#include "data/ucEmpresa.h"
#include "data/ucUtilsSQL.h"

#include <gtest/gtest.h>

namespace {

class UtilsSQLTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { registrarEntidadesDeTeste(); }
};

struct Caso
{
  const char* classe;
  const char* sql;
};

TEST_F(UtilsSQLTest, TranslatesTheWorkedStatements)
{
  const Caso casos[] = {
    { "SELECT TVenda.ven_ds_placa FROM TVenda WHERE TVenda.ven_ds_referencia = '5'",
      "SELECT pedido.placa  FROM pedido  WHERE pedido.codi  = '5' " },
    { "UPDATE TVenda SET TVenda.ven_ds_placa = 'X' WHERE TVenda.ven_ds_referencia = '5'",
      "UPDATE pedido  SET placa  = 'X' WHERE pedido.codi  = '5' " },
    { "SELECT TVenda.ven_ds_placa, TVenda.ven_vl_venda FROM TVenda",
      "SELECT pedido.placa, pedido.valortotal  FROM pedido  " },
    // no word begins with T: one blank appended
    { "select count(*) from abastecimentos where bomba = '001'",
      "select count(*) from abastecimentos where bomba = '001' " },
    // TRUE names no class
    { "WHERE x = TRUE AND y = 1", "WHERE x = TRUE AND y = 1 " },
    // a line break belongs to the token before it...
    { "SELECT x FROM\nTVenda", "SELECT x FROM\nTVenda " },
    // ...and a token that begins with one is translated, line break and all
    { "SELECT x FROM \nTVenda WHERE y", "SELECT x FROM pedido  WHERE y " },
    // a tab is no separator either: it stays inside its token
    { "SELECT x FROM\tTVenda WHERE y", "SELECT x FROM\tTVenda WHERE y " },
    { "SELECT x FROM \tTVenda WHERE y", "SELECT x FROM pedido  WHERE y " },
    // in the SET list a comma stays behind the bare column
    { "UPDATE TVenda SET TVenda.ven_ds_placa, TVenda.ven_vl_venda",
      "UPDATE pedido  SET placa, valortotal  " },
    // a SET after WHERE opens the unqualified list again
    { "UPDATE TVenda SET TVenda.ven_ds_placa = 1 WHERE TVenda.ven_ds_placa = 2 SET "
      "TVenda.ven_ds_placa",
      "UPDATE pedido  SET placa  = 1 WHERE pedido.placa  = 2 SET placa  " },
    // lower-case keywords steer nothing: the SET list stays qualified
    { "update TVenda set TVenda.ven_ds_placa = 'X'", "update pedido  set pedido.placa  = 'X' " },
    // a word that merely begins with SET counts
    { "UPDATE TVenda SETOR TVenda.ven_ds_placa", "UPDATE pedido  SETOR placa  " },
    // a property that is not mapped, and one that does not exist: the table alone
    { "SELECT TVenda.Sequencia FROM TVenda", "SELECT pedido  FROM pedido  " },
    { "SELECT TVenda.nada FROM TVenda", "SELECT pedido  FROM pedido  " },
    { "SELECT TVenda.* FROM TVenda", "SELECT pedido.*  FROM pedido  " },
    // a class without TableName keeps its token and gains two blanks
    { "SELECT * FROM TConfigPistaPDV", "SELECT * FROM TConfigPistaPDV   " },
    // a class that is not registered passes unchanged
    { "SELECT TAbastecimento.abt_cd_abastecimento FROM TAbastecimento",
      "SELECT TAbastecimento.abt_cd_abastecimento FROM TAbastecimento " },
    // a comma right behind a bare class name is kept
    { "SELECT * FROM TVenda, TProduto", "SELECT * FROM pedido, produtos  " },
  };
  for (const auto& c : casos) {
    EXPECT_EQ(UtilsSQL::ConverteClasseToSQL(c.classe), c.sql) << c.classe;
  }
}

TEST_F(UtilsSQLTest, LeavesQuotedLiteralsAndIdentifiersAlone)
{
  const Caso casos[] = {
    { "select * from TMovipagPista where mvx_ds_referencia = 'a TMovipagPista b'",
      "select * from movipag_pista  where mvx_ds_referencia = 'a TMovipagPista b' " },
    { "select * from TVenda where obs = 'it''s TVenda.ven_ds_placa ok' and 1 = 1",
      "select * from pedido  where obs = 'it''s TVenda.ven_ds_placa ok' and 1 = 1 " },
    { "select \"my TVenda col\" from TVenda", "select \"my TVenda col\" from pedido  " },
    // a WHERE inside a literal does not end the SET list
    { "UPDATE TVenda SET TVenda.ven_ds_placa = 'a WHERE b', TVenda.ven_vl_venda = 1",
      "UPDATE pedido  SET placa  = 'a WHERE b', valortotal  = 1 " },
    // an empty literal closes at once
    { "select '' as x, TVenda.ven_ds_placa from TVenda",
      "select '' as x, pedido.placa  from pedido  " },
  };
  for (const auto& c : casos) {
    EXPECT_EQ(UtilsSQL::ConverteClasseToSQL(c.classe), c.sql) << c.classe;
  }
}

TEST_F(UtilsSQLTest, TranslatesOnlyTheNamedObjectInTheSecondForm)
{
  const std::string update =
    "UPDATE TVenda SET TVenda.ven_ds_placa = 'X' WHERE TVenda.ven_ds_referencia = '5'";
  EXPECT_EQ(UtilsSQL::ConverteClasseToSQL(update, ""),
            "UPDATE TVenda   SET placa  = 'X' WHERE codi  = '5' ");
  EXPECT_EQ(UtilsSQL::ConverteClasseToSQL(update, "TVenda"),
            "UPDATE TVenda   SET placa  = 'X' WHERE codi  = '5' ");

  // Not mentioned: unchanged, without the appended blank.
  const std::string produto = "SELECT TProduto.pro_ds_referencia FROM TProduto";
  EXPECT_EQ(UtilsSQL::ConverteClasseToSQL(produto, "TVenda"), produto);

  EXPECT_EQ(
    UtilsSQL::ConverteClasseToSQL(
      "SELECT TVenda.ven_ds_placa, TProduto.pro_ds_referencia FROM TVenda, TProduto", "TVenda"),
    "SELECT pedido.placa, TProduto.pro_ds_referencia FROM pedido, TProduto ");
  EXPECT_EQ(UtilsSQL::ConverteClasseToSQL("select 'x TVenda.ven_ds_placa' from TVenda", "TVenda"),
            "select 'x TVenda.ven_ds_placa' from pedido  ");
}

TEST_F(UtilsSQLTest, TranslatesOneName)
{
  EXPECT_EQ(UtilsSQL::BuscaCampoBD("TVenda", false), "pedido  ");
  EXPECT_EQ(UtilsSQL::BuscaCampoBD("TVenda", true), "  ");
  EXPECT_EQ(UtilsSQL::BuscaCampoBD(" TVenda.ven_ds_placa ", false), "pedido.placa  ");
  EXPECT_EQ(UtilsSQL::BuscaCampoBD("TVenda.ven_ds_placa", true), "placa  ");
  EXPECT_EQ(UtilsSQL::BuscaCampoBD("TVenda.VEN_DS_PLACA,", false), "pedido.placa, ");
  EXPECT_EQ(UtilsSQL::BuscaCampoBD("TVenda.*", true), "pedido.*  ");
  EXPECT_EQ(UtilsSQL::BuscaCampoBD(" TNada.x ", false), "TNada.x");
  EXPECT_EQ(UtilsSQL::BuscaCampoBD(" coluna\t", false), "coluna");
}

TEST_F(UtilsSQLTest, InstantiatesByQualifiedNameOnly)
{
  EXPECT_EQ(UtilsSQL::Instanciar("TVenda"), nullptr);
  EXPECT_EQ(UtilsSQL::Instanciar("ucVenda.TNada"), nullptr);
  EXPECT_EQ(UtilsSQL::Instanciar(static_cast<const data::EntityClass*>(nullptr)), nullptr);

  auto venda = UtilsSQL::Instanciar("ucVenda.TVenda");
  ASSERT_NE(venda, nullptr);
  EXPECT_EQ(venda->ClassName(), "TVenda");
  EXPECT_EQ(static_cast<TVenda&>(*venda).ven_ds_placa(), "");

  auto empresa = UtilsSQL::Instanciar(&TEmpresa::ClassInfo());
  ASSERT_NE(empresa, nullptr);
  EXPECT_EQ(empresa->ClassName(), "TEmpresa");
}

} // namespace
