/*
 * Checks the company entity TEmpresa and its data-access object TEmpresaDao against in-memory
 * values and a PostgreSQL test database. The first tests need no database: they read the class
 * metadata and call setters, then look at the values derived from them. The database tests share
 * one database per suite and open a fresh connection for each test, so a test that changes rows
 * must roll them back. The class registry, the program arguments and that shared database are the
 * state that outlives a single test. One check runs in a child process because it needs a registry
 * nobody has filled yet.
 */
#include "DataTestSupport.h"
#include "data/EntidadesDados.h"
#include "data/EntityRegistry.h"
#include "data/ucEmpresa.h"
#include "data/ucEmpresaDao.h"
#include "platform/CommandLine.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Pins the shape of the metadata, including the first and last property, so an entry added,
// dropped or moved at either end shows up here.
TEST(Empresa, HasItsPropertiesInOrderWithTheirColumns)
{
  const auto& cls = TEmpresa::ClassInfo();
  ASSERT_EQ(cls.Properties.size(), 93u);
  int mapped = 0;
  for (const auto& p : cls.Properties) {
    mapped += p.has(data::AttributeKind::FieldName) ? 1 : 0;
  }
  // 93 properties less 87 mapped leaves six without a column of their own.
  EXPECT_EQ(mapped, 87);
  EXPECT_EQ(cls.firstName(data::AttributeKind::TableName), "empresa");
  // The class carries no key attribute; the refusal to update or delete, checked further down,
  // concerns this same class.
  EXPECT_EQ(cls.first(data::AttributeKind::KeyField), nullptr);
  EXPECT_EQ(cls.Properties.front().Name, "unn_cd_unidade_negocio");
  EXPECT_EQ(cls.Properties.front().first(data::AttributeKind::FieldName)->Name, "idq");
  // Property and column names may differ, here in the prefix, so SQL has to take the name from the
  // attribute and not from the property.
  EXPECT_EQ(cls.FindProperty("pfi_bl_cod_externo_nfe")->first(data::AttributeKind::FieldName)->Name,
            "unn_bl_cod_externo_nfe");
  EXPECT_EQ(cls.FindProperty("pfi_vl_por_litro_rod")->TypeName, "Currency");
  EXPECT_EQ(cls.Properties.back().Name, "BandeiraConecta");
  for (const char* secret : { "tlo_ds_senha",
                              "cha_ds_senha",
                              "unn_ds_nfe_pin",
                              "unn_ds_client_secret_club_petro",
                              "unn_ds_quenara_token" }) {
    EXPECT_TRUE(cls.FindProperty(secret)->has(data::AttributeKind::Secret)) << secret;
  }
}

// The two flags are worked out inside the setters, so they change only when the setter runs. Just
// the exact text "N" turns the agreement off: lower-case "n" and an empty text both leave it on.
TEST(Empresa, DerivedValuesFollowTheirSetters)
{
  TEmpresa e;
  for (const char* ativo : { "n", "S", "" }) {
    e.set_act_fl_ativo(ativo);
    EXPECT_TRUE(e.AcordoTefAtivo()) << ativo;
  }
  e.set_act_fl_ativo("N");
  EXPECT_FALSE(e.AcordoTefAtivo());
  e.set_red_cd_servidor_perfil(3);
  EXPECT_TRUE(e.ReceberAtualizacaoImediata());
  e.set_red_cd_servidor_perfil(104);
  EXPECT_FALSE(e.ReceberAtualizacaoImediata());
}

// The tax flag is true for a capital "S" alone and false on a new entity. The document number
// loses spaces, dots, slash and dash, leaving its 14 digits.
TEST(Empresa, TaxRegimeDocumentAndTelephone)
{
  TEmpresa e;
  EXPECT_FALSE(e.SimplesNacional());
  e.set_unn_fl_imposto("s");
  EXPECT_FALSE(e.SimplesNacional());
  e.set_unn_fl_imposto("S");
  EXPECT_TRUE(e.SimplesNacional());

  e.set_unn_ds_cnpj(" 47.382.516/0001-01 ");
  EXPECT_EQ(e.unn_ds_cnpj_sem_mascara(), "47382516000101");
  e.set_unn_ds_cnpj("47 382 516 0001 01");
  EXPECT_EQ(e.unn_ds_cnpj_sem_mascara(), "47382516000101");

  e.set_unn_ds_telefone("(62) 3212-4455");
  // The telephone is chosen in order: the mobile if the contact type is 1 and it holds digits,
  // then the argument if not empty, then the office number. The punctuation is stripped whichever
  // one is chosen.
  EXPECT_EQ(e.telefone_fiscal(""), "6232124455");
  EXPECT_EQ(e.telefone_fiscal("(11) 4004-0001"), "1140040001");
  e.set_pfi_cd_tipo_contato_filial(1);
  e.set_unn_ds_celular(" - ");
  EXPECT_EQ(e.telefone_fiscal(""), "6232124455"); // blank mobile: the office number
  e.set_unn_ds_celular("(62) 99876-5432");
  EXPECT_EQ(e.telefone_fiscal("(11) 4004-0001"), "62998765432"); // the mobile wins
  e.set_pfi_cd_tipo_contato_filial(2);
  // With contact type 2 the stored mobile is passed over even though it is still filled in.
  EXPECT_EQ(e.telefone_fiscal(""), "6232124455");
}

TEST(Empresa, VerificaVersao)
{
  // VerificaVersao looks at the program arguments, so they are emptied first; otherwise the way
  // the test binary was started could change the results.
  plat::setArguments(std::vector<std::string>{});
  // One comparison: the stored version, the version it is checked against, the expected answer,
  // and the stored version expected afterwards.
  struct Caso
  {
    const char* armazenada;
    const char* controle;
    bool resultado;
    const char* depois;
  };
  const Caso casos[] = {
    { "26.04.1.1", "26.04.5.1", true, "26.04.5.1" },
    { "26.04.5.1", "26.04.5.1", true, "26.04.5.1" },
    { "26.05.0.1", "26.04.5.1", false, "26.05.0.1" },
    { "", "26.04.5.1", true, "26.04.5.1" },
    // By the numbers between the dots, not by all digits run together.
    { "26.04.10.1", "26.05.0.1", true, "26.05.0.1" },
    { "26.05.0.10", "26.05.0.1", false, "26.05.0.10" },
    { "26.5", "26.05.0.1", true, "26.05.0.1" },
  };
  for (const auto& c : casos) {
    // A new entity for each row, because the call can overwrite the stored version.
    TEmpresa e;
    e.set_unn_ds_versao_pdv(c.armazenada);
    EXPECT_EQ(e.VerificaVersao(c.controle), c.resultado) << c.armazenada << " " << c.controle;
    EXPECT_EQ(e.unn_ds_versao_pdv(), c.depois) << c.armazenada << " " << c.controle;
  }
  TEmpresa letras;
  letras.set_unn_ds_versao_pdv("versao");
  // Text that is no number raises a conversion error. An empty control version does too, unlike an
  // empty stored version, which the table accepts as the oldest.
  EXPECT_THROW(letras.VerificaVersao("26.04.5.1"), plat::EConvertError);
  TEmpresa vazia;
  vazia.set_unn_ds_versao_pdv("26.04.1.1");
  EXPECT_THROW(vazia.VerificaVersao(""), plat::EConvertError);

  plat::setArguments(std::vector<std::string>{ "DEBUG" });
  TEmpresa debug;
  debug.set_unn_ds_versao_pdv("26.05.0.1");
  // With DEBUG as the first argument a newer stored version is accepted, yet it is not lowered to
  // the control version.
  EXPECT_TRUE(debug.VerificaVersao("26.04.5.1"));
  EXPECT_EQ(debug.unn_ds_versao_pdv(), "26.05.0.1");
  plat::setArguments(std::vector<std::string>{ "X", "DEBUG" }); // only the first counts
  EXPECT_FALSE(debug.VerificaVersao("26.04.5.1"));
  // Put back to empty so that later tests in this process do not run in debug mode.
  plat::setArguments(std::vector<std::string>{});
}

// In a process of its own, where nothing registered the entity classes: a
// data-access object must not depend on its caller having done it.
TEST(EmpresaDaoSemRegistro, ClassSqlWorksWithoutAnEarlierRegistration)
{
  // The threadsafe style starts the test program again for the child instead of only forking it. A
  // plain fork would inherit classes registered by tests that ran earlier, and the check would
  // prove nothing.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code: 0 for the one expected row, 2 for anything else.
  EXPECT_EXIT(
    {
      testsupport::PgTestDatabase db("empresa_sem_registro");
      plat::PgConnection conexao = connectTo(db);
      TEmpresaDao dao(conexao, false);
      const auto r = dao.ConsultarDadosEmpresa();
      std::exit(r.rowCount() == 1 && r.asInt32(0, 0) == 104233 ? 0 : 2);
    },
    testing::ExitedWithCode(0),
    "");
}

// Registration and database creation happen once per suite; the connection and the log capture are
// new for each test. Rows changed without a rollback would be seen by the tests that follow.
class EmpresaDaoDb : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    RegistrarEntidadesDados();
    s_db = std::make_unique<testsupport::PgTestDatabase>("empresa");
  }
  static void TearDownTestSuite() { s_db.reset(); }
  void SetUp() override { conn = connectTo(*s_db); }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  // Declared before the connection, so it is in place when SetUp connects and is destroyed after
  // the connection is gone.
  LogCapture log;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> EmpresaDaoDb::s_db;

// Neither 0 nor "999" matches the company's number 104233, yet both return it: the key plays no
// part in this read.
TEST_F(EmpresaDaoDb, ReadsTheFixtureCompanyWhateverTheKeyGiven)
{
  TEmpresaDao dao(conn, false);
  for (const data::Variant& chave :
       { data::Variant(std::int64_t{ 0 }), data::Variant(std::string("999")) }) {
    const auto e = dao.Read(chave);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->unn_cd_unidade_negocio(), 104233);
    EXPECT_EQ(e->unn_ds_cnpj(), "47.382.516/0001-01");
    EXPECT_EQ(e->unn_ds_cnpj_sem_mascara(), "47382516000101");
    EXPECT_EQ(e->unn_ds_fantasia(), "POSTO SERRA AZUL");
    EXPECT_EQ(e->cid_ds_cidade(), "GOIÂNIA");
    EXPECT_EQ(e->unn_ds_uf(), "GO");
    EXPECT_EQ(e->cid_cd_cidade(), 5208707);
    EXPECT_EQ(e->unn_ds_versao_pdv(), "26.04.1.1");
    EXPECT_TRUE(e->AcordoTefAtivo()); // 'S' went through the setter
    EXPECT_FALSE(e->ReceberAtualizacaoImediata());
    EXPECT_TRUE(e->unn_bl_enviar_venda_premmia());
    // A time of day is stored as a fraction of a day, so 23:00 is 23/24.
    EXPECT_EQ(e->scn_tm_hora_envio().value, 23.0 / 24.0);
    EXPECT_EQ(e->scn_ts_ultimo_envio().value, plat::encodeDateTime({ 2025, 3, 6, 23, 10, 0, 0 }));
    EXPECT_EQ(e->pfi_cd_crt(), 3);
    EXPECT_EQ(e->unn_ds_quenara_token(), "token-parceiro-exemplo");
    EXPECT_EQ(e->telefone_fiscal(""), "6232124455");
  }
  // Nothing here logs a row: the read is silent.
  EXPECT_EQ(log.text().find("token-parceiro"), std::string::npos);
}

TEST_F(EmpresaDaoDb, TheFourQueries)
{
  TEmpresaDao dao(conn, false);
  const auto r = dao.ConsultarDadosEmpresa();
  ASSERT_EQ(r.rowCount(), 1);
  ASSERT_EQ(r.columnCount(), 1);
  EXPECT_STREQ(r.columnName(0), "unn_cd_unidade_negocio");
  EXPECT_EQ(r.asInt32(0, 0), 104233);

  EXPECT_EQ(dao.getCnpjEmpresa(), "47.382.516/0001-01");
  // Column names are matched without regard to case, and the variant holds the type of the column:
  // text, 64-bit integer or Boolean. A null column comes back as a null variant.
  EXPECT_EQ(std::get<std::string>(dao.getCampoEmpresa("cnpj")), "47.382.516/0001-01");
  EXPECT_EQ(std::get<std::int64_t>(dao.getCampoEmpresa("IDQ")), 104233);
  EXPECT_TRUE(data::VarIsNull(dao.getCampoEmpresa("tlo_ds_usuario")));
  EXPECT_TRUE(std::get<bool>(dao.getCampoEmpresa("unn_bl_enviar_venda_premmia")));
  EXPECT_EQ(dao.BandeiraConecta(), "I");

  // A caller's column name cannot carry SQL.
  for (const char* bad :
       { "cnpj from empresa; drop table empresa; --", "1", "a b", "", "\"idq\"" }) {
    // Anything that is not a plain column name is refused with a conversion error, including a
    // number, an empty text and a quoted name.
    EXPECT_THROW(dao.getCampoEmpresa(bad), plat::EConvertError) << bad;
  }
  EXPECT_EQ(s_db->scalar("select count(*) from empresa"), "1");

  // The image decides the flag; without one, or without a row, it is empty.
  dao.IniciaTransacao();
  // Sent on the connection the data-access object uses, inside its transaction, so the object sees
  // the change at once.
  conn.exec("update empresa set ipp_js_component = '[{\"imagemPosto\":\"Texaco\"}]'");
  EXPECT_EQ(dao.BandeiraConecta(), "T");
  conn.exec("update empresa set ipp_js_component = '[]'");
  EXPECT_EQ(dao.BandeiraConecta(), "");
  conn.exec("update empresa set ipp_js_component = null");
  EXPECT_EQ(dao.BandeiraConecta(), "");
  conn.exec("delete from empresa");
  EXPECT_EQ(dao.BandeiraConecta(), "");
  EXPECT_EQ(dao.getCnpjEmpresa(), "");
  EXPECT_TRUE(data::VarIsNull(dao.getCampoEmpresa("cnpj")));
  // With no row left, Read still returns an entity, with its values at zero, and not a null
  // pointer.
  EXPECT_EQ(dao.Read(std::int64_t{ 0 })->unn_cd_unidade_negocio(), 0);
  // Undoes the updates and the delete; the other tests of the suite need the company row.
  dao.CancelaTransacao();
}

// Both calls must throw instead of running without a condition, which would touch the whole table.
TEST_F(EmpresaDaoDb, NeverUpdatesOrDeletesEveryRow)
{
  TEmpresaDao dao(conn, false);
  auto e = dao.Read(0); // as the service calls it
  e->set_unn_ds_fantasia("OUTRO");
  EXPECT_THROW(dao.alterar(*e), data::EUnsafeStatement);
  EXPECT_THROW(dao.excluir(*e), data::EUnsafeStatement);
  EXPECT_EQ(s_db->scalar("select nome from empresa"), "POSTO SERRA AZUL");
  // The refusal comes before an update statement reaches the log, so looking at the exception
  // alone would not be enough.
  EXPECT_EQ(log.text().find("SQL-UPDATE"), std::string::npos);
}

} // namespace
