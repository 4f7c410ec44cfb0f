// Terminals: the mapping, a round trip with the secrets masked in the log, and
// the six queries on real rows.

#include "CatalogoTestSupport.h"
#include "data/ucPdv.h"
#include "data/ucPdvDao.h"

#include <gtest/gtest.h>

namespace {

// Pins how terminals are mapped, queried and kept out of the log. The fixture's SetUp runs before
// each TEST_F and seeds three terminals whose ids and codes run in different orders (id 2 has code
// 001), so a result sorted by the wrong column shows. The plain tests read class metadata or
// static SQL texts and need no connection; the fixture tests send the DAO's statements to the
// database and check the rows and the captured log.
class PdvDb : public CatalogoDb
{
protected:
  void SetUp() override
  {
    // The base set-up comes first, since the inserts below need its connection and tables.
    CatalogoDb::SetUp();
    conn.exec(R"(insert into pdv (idq, codpdv, pdv, tipo, pdv_cd_conta, pdv_ds_br_vibra) values
      (1, '002', 'CAIXA', 'C', 11, 'BR-1'),
      (2, '001', 'MOBILE B', 'M', 0, NULL),
      (3, '003', 'MOBILE A', 'M', 33, NULL);
      insert into configpista values ('003', 'TEF', 'TEF_NUMERO_TERMINAL', 'T''1', NULL))");
  }
};

TEST(TPdv, MappingAsDeclared)
{
  const auto& cls = TPdv::ClassInfo();
  EXPECT_EQ(cls.Properties.size(), 25u);
  // The property says cd where its column says ds, so the column name has to come from the
  // attribute and not from the property's own name.
  EXPECT_EQ(cls.FindProperty("pdv_cd_br_vibra")->first(data::AttributeKind::FieldName)->Name,
            "pdv_ds_br_vibra");
  for (const char* segredo : { "pdv_ds_client_secret",
                               "pdv_ds_token_ipp",
                               "pdv_ds_session_code",
                               "pdv_ds_token_sanvitron" }) {
    EXPECT_TRUE(cls.FindProperty(segredo)->has(data::AttributeKind::Secret)) << segredo;
  }
}

TEST_F(PdvDb, RoundTripKeepsSecretsOutOfTheLog)
{
  catalogo::idaEVolta<TPdvDao, TPdv>(conn, [](TPdv& p) {
    p.set_pdv_ds_client_secret("segredo-do-cliente");
    p.set_pdv_ds_session_code("sessao-secreta");
  });
  const std::string texto = log.text();
  // Finding the INSERT first proves that the statement was logged; without it, an empty log would
  // also satisfy the two absence checks below.
  EXPECT_NE(texto.find("SQL-INSERT: INSERT INTO pdv"), std::string::npos);
  EXPECT_EQ(texto.find("segredo-do-cliente"), std::string::npos);
  EXPECT_EQ(texto.find("sessao-secreta"), std::string::npos);
}

TEST_F(PdvDb, Queries)
{
  TPdvDao dao(conn, false);
  const plat::PgResult mobile = dao.ConsultaPDVMobile();
  ASSERT_EQ(mobile.rowCount(), 2);
  // Ordered by reference: 001 (id 2) comes before 003 (id 3), and CAIXA drops out because its type
  // is C.
  EXPECT_EQ(mobile.asText(0, "pdv_ds_referencia"), "001");
  EXPECT_EQ(mobile.asInt32(1, "pdv_cd_pdv"), 3);

  const auto todos = dao.Consultar();
  ASSERT_EQ(todos.size(), 3u);
  EXPECT_EQ(todos[0]->pdv_ds_referencia(), "001");
  EXPECT_EQ(todos[1]->pdv_cd_br_vibra(), "BR-1");

  EXPECT_EQ(dao.getConta("003"), 33);
  EXPECT_EQ(dao.getConta("999"), 0);
  // The seed doubles the apostrophe, so the stored number is T'1; it leads through configpista to
  // terminal 003, id 3.
  EXPECT_EQ(dao.getPdvCdPdvPorNumeroTerminal("T'1"), 3);
  EXPECT_EQ(dao.getPdvCdPdvPorNumeroTerminal("T2"), 0);
  EXPECT_EQ(dao.ReadReferencia("002")->pdv_ds_pdv(), "CAIXA");
  // The text is compared as a literal reference. With no match the DAO still returns an object,
  // whose id is 0.
  EXPECT_EQ(dao.ReadReferencia("' or ''='")->pdv_cd_pdv(), 0);
  EXPECT_TRUE(dao.BrVibraAtivo("002"));
  // 001 exists with a null column and 999 has no row; both count as inactive.
  EXPECT_FALSE(dao.BrVibraAtivo("001"));
  EXPECT_FALSE(dao.BrVibraAtivo("999"));
}

TEST(TPdvDao, Texts)
{
  // Blanks inside the texts are compared too, so even a change of spacing fails here.
  EXPECT_EQ(TPdvDao::SqlConsultaPDVMobile(),
            "select TPdv.pdv_cd_pdv as pdv_cd_pdv,        TPdv.pdv_ds_pdv as pdv_ds_pdv,        "
            "TPdv.pdv_ds_referencia as pdv_ds_referencia FROM TPdv  WHERE TPdv.pdv_fl_tipo = 'M' "
            "ORDER BY TPdv.pdv_ds_referencia ");
  EXPECT_EQ(TPdvDao::SqlConsultar(), "select *   from TPdv  ORDER BY TPdv.pdv_ds_referencia ");
  EXPECT_EQ(TPdvDao::SqlGetPdvCdPdvPorNumeroTerminal("T'1"),
            " select pdv.idq  from pdv,       configpista  where pdv.codpdv = configpista.codpdv "
            "and        configpista.chave_configuracao = 'TEF_NUMERO_TERMINAL' and        "
            "configpista.valor_configuracao = 'T''1'");
  EXPECT_EQ(TPdvDao::SqlGetConta("a'b"),
            " SELECT pdv.pdv_cd_conta  FROM pdv  WHERE pdv.codpdv =  'a''b'");
  EXPECT_EQ(TPdvDao::SqlReadReferencia("001"),
            " SELECT *  FROM TPdv  WHERE TPdv.pdv_ds_referencia =  '001'");
  EXPECT_EQ(TPdvDao::SqlBrVibraAtivo("001"),
            "select pdv_ds_br_vibra is not null as Ativo from pdv where pdv.codpdv  = '001'");
}

} // namespace
