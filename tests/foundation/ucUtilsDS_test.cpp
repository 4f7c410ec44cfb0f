/*
 * Checks the UtilsDS helpers on in-memory datasets: creating and clearing them, changing the
 * fields of a filled one, copying and summing records, and building server messages; a last suite
 * loads PostgreSQL query rows. Many tests fill a dataset with tresRegistros and compare a whole
 * column as text joined by commas. Some helpers start at the current record, so the First, Next
 * and Last calls before them are part of the setup and decide the expected values.
 */
#include "foundation/ucUtilsDS.h"
#include "platform/EDatabaseError.h"
#include "platform/PgConnection.h"
#include "support/FakeDialogs.h"
#include "support/PgTestDatabase.h"

#include "support/DataSetText.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using plat::ClientDataSet;
using plat::FieldType;
using plat::Variant;

/// ID integer and NOME string(10), with three records.
void tresRegistros(ClientDataSet& cds)
{
  cds.FieldDefs().Add("ID", FieldType::Integer);
  cds.FieldDefs().Add("NOME", FieldType::String, 10);
  cds.CreateDataSet();
  for (int i = 1; i <= 3; ++i) {
    cds.Append();
    cds.FieldByName("ID").setAsInteger(i);
    cds.FieldByName("NOME").setAsString("nome " + std::to_string(i));
    cds.Post();
  }
}

using testsupport::coluna;

TEST(UtilsDS, CreateFreeAndClear)
{
  std::unique_ptr<ClientDataSet> cds;
  UtilsDS::Criar(cds);
  ASSERT_TRUE(cds);
  ClientDataSet* same = cds.get();
  // A second call on a pointer already filled keeps the existing object, so data in it would not
  // be lost.
  UtilsDS::Criar(cds);
  EXPECT_EQ(cds.get(), same);
  tresRegistros(*cds);
  // With both flags false the records go and the two fields stay; with both true, as below, the
  // fields go as well.
  UtilsDS::Limpar(cds.get(), false, false);
  EXPECT_TRUE(cds->IsEmpty());
  EXPECT_EQ(cds->Fields().Count(), 2);
  UtilsDS::Limpar(cds.get(), true, true);
  EXPECT_EQ(cds->Fields().Count(), 0);
  // A null pointer is accepted and nothing happens.
  UtilsDS::Limpar(nullptr, true, true);
  UtilsDS::Destruir(cds);
  EXPECT_FALSE(cds);
}

TEST(UtilsDS, DataAndFieldQuestions)
{
  ClientDataSet cds;
  // A dataset that was never created counts as having no data, without an error.
  EXPECT_FALSE(UtilsDS::Possui_Dados(&cds));
  tresRegistros(cds);
  EXPECT_TRUE(UtilsDS::Possui_Dados(&cds));
  EXPECT_TRUE(UtilsDS::Campo_Existe(&cds, "nome"));
  EXPECT_FALSE(UtilsDS::Campo_Existe(&cds, "x"));
  EXPECT_FALSE(UtilsDS::Campo_Existe(nullptr, "ID"));
  cds.First();
  EXPECT_EQ(UtilsDS::Conteudo_Campo(&cds, "ID", Variant(std::int64_t{ -1 })), Variant(std::int64_t{ 1 }));
  // A missing field gives the caller's default; an existing one gives the value of the current
  // record, which First has set above.
  EXPECT_EQ(UtilsDS::Conteudo_Campo(&cds, "X", Variant(std::int64_t{ -1 })), Variant(std::int64_t{ -1 }));

  // A record that carries only a MENSAGEM field is not taken as data, even though the dataset is
  // not empty.
  ClientDataSet mensagem;
  mensagem.FieldDefs().Add("MENSAGEM", FieldType::String, 50);
  mensagem.CreateDataSet();
  mensagem.Append();
  mensagem.FieldByName("MENSAGEM").setAsString("x");
  mensagem.Post();
  EXPECT_FALSE(UtilsDS::Possui_Dados(&mensagem));
}

TEST(UtilsDS, FieldInsertedIntoEveryRecord)
{
  ClientDataSet cds;
  tresRegistros(cds);
  UtilsDS::Campo_Insere(cds, "EXTRA", Variant(std::string("valor longo demais")), FieldType::String);
  EXPECT_EQ(cds.RecordCount(), 3);
  EXPECT_EQ(coluna(cds, "EXTRA"), "valor longo demais,valor longo demais,valor longo demais");
  EXPECT_EQ(coluna(cds, "ID"), "1,2,3");
  // The field gets the length of the value, 18 characters, so nothing is cut; the other fields
  // keep their sizes.
  EXPECT_EQ(cds.FieldByName("EXTRA").Size, 18);
  EXPECT_EQ(cds.FieldByName("NOME").Size, 10);

  ClientDataSet vazio;
  vazio.FieldDefs().Add("V", FieldType::BCD, 2);
  vazio.CreateDataSet();
  UtilsDS::Campo_Insere(vazio, "N", Variant(std::int64_t{ 5 }), FieldType::Integer);
  EXPECT_EQ(vazio.RecordCount(), 1) << "an empty dataset gets one record";
  EXPECT_EQ(vazio.FieldByName("N").AsInteger(), 5);
  EXPECT_TRUE(vazio.FieldByName("V").IsNull());
  EXPECT_EQ(vazio.FieldByName("V").DataType(), FieldType::Float) << "BCD becomes Float";

  // ID already exists, so the call is refused; the count afterwards shows that the records
  // survived.
  EXPECT_THROW(UtilsDS::Campo_Insere(cds, "ID", Variant(std::int64_t{ 1 }), FieldType::Integer),
               plat::EDatabaseError);
  EXPECT_EQ(cds.RecordCount(), 3) << "a refused field leaves the dataset as it was";
}

TEST(UtilsDS, FieldRemovedKeepsEveryRecord)
{
  ClientDataSet cds;
  tresRegistros(cds);
  UtilsDS::Campo_Remover(cds, "nome");
  EXPECT_EQ(cds.Fields().Count(), 1);
  EXPECT_EQ(cds.RecordCount(), 3);
  EXPECT_EQ(coluna(cds, "ID"), "1,2,3");
  // Removing the last field leaves nothing to hold records, so the dataset ends up closed.
  UtilsDS::Campo_Remover(cds, "ID");
  EXPECT_FALSE(cds.Active());
  EXPECT_EQ(cds.Fields().Count(), 0);
}

TEST(UtilsDS, FieldsAddedFromAList)
{
  ClientDataSet cds;
  tresRegistros(cds);
  // Entries are name, type and an optional size, parted by semicolons, and the one at the end adds
  // no field. A string without a size gets 10, and a size given for an integer, such as 99, is
  // ignored: 2 + 4 = 6 fields.
  UtilsDS::Campo_AdicionaLista("NOME2,FTSTRING;IDADE,FTINTEGER;OBS,ftString,40;QTD,FTINTEGER,99;", cds);
  ASSERT_EQ(cds.Fields().Count(), 6);
  EXPECT_EQ(cds.FieldByName("NOME2").DataType(), FieldType::String);
  EXPECT_EQ(cds.FieldByName("NOME2").Size, 10);
  EXPECT_EQ(cds.FieldByName("IDADE").DataType(), FieldType::Integer);
  EXPECT_EQ(cds.FieldByName("OBS").Size, 40);
  EXPECT_EQ(cds.FieldByName("QTD").Size, 0);
  EXPECT_EQ(coluna(cds, "NOME"), "nome 1,nome 2,nome 3");
  UtilsDS::Campo_AdicionaLista("  ", cds);
  EXPECT_EQ(cds.Fields().Count(), 6);
  // An unknown type name raises and adds no field, while a blank list is simply nothing to do.
  EXPECT_THROW(UtilsDS::Campo_AdicionaLista("X,FTNADA", cds), plat::EDatabaseError);
  EXPECT_EQ(cds.Fields().Count(), 6);

  // Type names match in either case, but the FT prefix is required: plain STRING gives Unknown.
  for (const auto& [nome, tipo] : std::vector<std::pair<std::string, FieldType>>{
         { "FTSTRING", FieldType::String },  { "ftSmallInt", FieldType::SmallInt },
         { "FTWORD", FieldType::Word },      { "FTCURRENCY", FieldType::Currency },
         { "FTBCD", FieldType::BCD },        { "FTAUTOINC", FieldType::AutoInc },
         { "FTGRAPHIC", FieldType::Graphic }, { "FTVARIANT", FieldType::Variant },
         { "FTARRAY", FieldType::Array },    { "STRING", FieldType::Unknown } }) {
    EXPECT_EQ(UtilsDS::Retorna_Tipo_Dados_Campo(nome), tipo) << nome;
  }
  // The numeric values are pinned too, so reordering the enumeration would fail here.
  EXPECT_EQ(static_cast<int>(FieldType::Graphic), 17);
  EXPECT_EQ(static_cast<int>(FieldType::Variant), 32);
}

TEST(UtilsDS, CopiesBetweenDatasets)
{
  ClientDataSet origem;
  tresRegistros(origem);
  auto clone = UtilsDS::Clone(origem, true);
  EXPECT_EQ(coluna(*clone, "NOME"), "nome 1,nome 2,nome 3");
  EXPECT_TRUE(UtilsDS::Clone(origem, false)->IsEmpty());

  ClientDataSet destino;
  origem.First();
  origem.Next();
  // Record 2 is copied first, then record 3 is inserted in front of it. The target has no fields
  // of its own and receives them from this call.
  UtilsDS::TranfereDadosCDS(origem, destino, true, false, true);
  EXPECT_EQ(coluna(destino, "ID"), "3,2") << "from the current record on, each inserted before";

  ClientDataSet so;
  so.FieldDefs().Add("NOME", FieldType::String, 5);
  so.CreateDataSet();
  // Only fields present on both sides are filled: the target has no ID, which is no error. With
  // the second flag true all three records are added.
  UtilsDS::TransferirDadosEnteCDS(origem, so, false, true, false);
  EXPECT_EQ(coluna(so, "NOME"), "nome 1,nome 2,nome 3");
  origem.First();
  so.First();
  // With the last flag true the current record is overwritten instead of a new one added, so the
  // count stays at 3.
  UtilsDS::TransferirDadosEnteCDS(origem, so, false, false, true);
  EXPECT_EQ(so.RecordCount(), 3);
  // With the first flag true the target takes over the source's fields and loses its old records;
  // only the source's current record, ID 1, is then copied.
  UtilsDS::TransferirDadosEnteCDS(origem, so, true, false, false);
  EXPECT_EQ(so.Fields().Count(), 2);
  EXPECT_EQ(coluna(so, "ID"), "1");

  ClientDataSet numeros;
  numeros.FieldDefs().Add("ID", FieldType::Integer);
  numeros.FieldDefs().Add("NOME", FieldType::Integer);
  numeros.CreateDataSet();
  origem.Last();
  // The text "nome 3" does not fit an integer field, yet ID from the same record is still copied.
  UtilsDS::TransferirDadosEnteCDS(origem, numeros, false, false, false);
  EXPECT_EQ(coluna(numeros, "ID"), "3");
  EXPECT_TRUE(numeros.FieldByName("NOME").IsNull()) << "a field that cannot take the value is skipped";
}

TEST(UtilsDS, SumsAndSets)
{
  ClientDataSet cds;
  tresRegistros(cds);
  cds.First();
  cds.Next();
  // The sum covers all records, 1 + 2 + 3, although the cursor stands on the second, and the
  // cursor is put back there afterwards.
  EXPECT_DOUBLE_EQ(UtilsDS::SomaConteudoCampo(cds, "ID"), 6.0);
  EXPECT_EQ(cds.RecNo(), 2);
  UtilsDS::AlteraConteudoCampo(cds, "ID", Variant(std::int64_t{ 9 }));
  EXPECT_EQ(coluna(cds, "ID"), "1,9,9") << "from the current record on";

  cds.FieldDefs().Add("V", FieldType::Float);
  // Zero decimals gives the usual two, and three gives three. A request for 7 still shows three
  // afterwards, and an unknown field is ignored without an error.
  UtilsDS::Formata_Campo_Monetario(cds, "ID", 0);
  EXPECT_EQ(cds.FieldByName("ID").DisplayFormat, "#,###,##0.00");
  UtilsDS::Formata_Campo_Monetario(cds, "ID", 3);
  EXPECT_EQ(cds.FieldByName("ID").DisplayFormat, "#,###,##0.000");
  UtilsDS::Formata_Campo_Monetario(cds, "ID", 7);
  EXPECT_EQ(cds.FieldByName("ID").DisplayFormat, "#,###,##0.000");
  EXPECT_EQ(cds.FieldByName("ID").EditFormat, "#,###,##0.000");
  UtilsDS::Formata_Campo_Monetario(cds, "NADA", 2);
}

TEST(UtilsDS, ServerMessages)
{
  testsupport::FakeDialogs dialogs;
  EXPECT_EQ(UtilsDS::MensagemRetorno("não"), R"({"SERVIDOR_MENSAGEM":"n\u00E3o"})");
  ClientDataSet cds;
  tresRegistros(cds);
  EXPECT_TRUE(UtilsDS::RetornoOk(cds));
  // This overload rebuilds the caller's dataset: its two fields and three records give way to a
  // single message record, which is also returned as XML.
  const std::string xml = UtilsDS::MensagemRetorno(cds, "erro 1", false);
  EXPECT_EQ(cds.Fields().Count(), 1);
  EXPECT_EQ(cds.RecordCount(), 1);
  EXPECT_EQ(xml,
            R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
            R"(<FIELD attrname="SERVIDOR_MENSAGEM" fieldtype="string" WIDTH="10"/></FIELDS><PARAMS/>)"
            R"(</METADATA><ROWDATA><ROW SERVIDOR_MENSAGEM="erro 1"/></ROWDATA></DATAPACKET>)");
  // With true the new text is added to the one already there, parted by a carriage return; with
  // false, as above, it starts over.
  UtilsDS::MensagemRetorno(cds, "erro 2", true);
  EXPECT_EQ(cds.FieldByName("SERVIDOR_MENSAGEM").AsString(), "erro 1\rerro 2");
  EXPECT_FALSE(UtilsDS::RetornoOk(cds));
  // RetornoOk shows the message when it returns false. The single box comes from that call, as the
  // earlier successful one showed nothing.
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, "erro 1\rerro 2");
}

class UtilsDSQuery : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("utilsds"); }
  static void TearDownTestSuite() { s_db.reset(); }
  // Each test gets its own connection, so session state is not carried over, while the database is
  // shared by the suite.
  void SetUp() override { conn = s_db->connect(); }
  static inline std::unique_ptr<testsupport::PgTestDatabase> s_db;
  plat::PgConnection conn;
};

TEST_F(UtilsDSQuery, QueryRowsIntoADataset)
{
  ClientDataSet cds;
  // SmallInt ends at 32767, so the query's 70000 cannot be stored and its whole row is skipped
  // while the next one still loads.
  cds.FieldDefs().Add("ID", FieldType::SmallInt);
  cds.FieldDefs().Add("NOME", FieldType::String, 10);
  cds.FieldDefs().Add("OBS", FieldType::WideMemo);
  cds.CreateDataSet();
  // Columns find their fields by name: outro has no field and is passed over, and obs is still
  // matched after it. The blanks around the char(5) value are trimmed, and the null NOME reads as
  // empty text, hence "a,".
  UtilsDS::TranfereDadosParaCDS(
    conn.exec("SELECT * FROM (VALUES (1, ' a '::char(5), 'x', E'  linha 1\nlinha 2\n'::text),"
              " (70000, 'b', 'y', null), (3, null, 'z', ' b ')) AS t(id, nome, outro, obs)"),
    cds);
  EXPECT_EQ(cds.RecNo(), 1);
  EXPECT_EQ(coluna(cds, "ID"), "1,3") << "a row the dataset cannot take is left out";
  EXPECT_EQ(coluna(cds, "NOME"), "a,");
  EXPECT_EQ(coluna(cds, "OBS"), "  linha 1\nlinha 2\n, b ") << "memo texts keep their blanks";
}

} // namespace
