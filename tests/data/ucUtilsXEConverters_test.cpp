/*
 * Tests the conversions among ClientDataSet, entity objects, JSON text and dataset XML, and the
 * verdict drawn from a server answer. A small entity declared here serves the object side, and a
 * helper fills a two-record dataset for the dataset side. Inputs are built in memory and results
 * are compared as exact texts or field values, while the log and the message boxes are captured.
 * Several tests reuse one dataset or entity from step to step, so the cursor position and the
 * values left by one call matter to the next.
 */
#include "DataTestSupport.h"
#include "TestEntities.h"
#include "data/ucUtilsXE.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "support/FakeDialogs.h"

#include <gtest/gtest.h>

// Type and name pairs that ENTITY_DECLARE expands into the entity. The JSON of the entity follows
// this order, and cfg_js_dados becomes a field of 5000 characters where Nome gets 250.
#define TPESOTESTE_PROPERTIES(P, PS)                                                               \
  P(String, Nome)                                                                                  \
  P(Double, Peso)                                                                                  \
  P(Boolean, Ativo)                                                                                \
  P(String, cfg_js_dados)                                                                          \
  P(TDateTime, Quando)                                                                             \
  P(Integer, A)

class TPesoTeste : public TGenericEntity
{
  ENTITY_DECLARE(TPesoTeste, TPESOTESTE_PROPERTIES)
};

namespace {

using plat::ClientDataSet;
using plat::FieldType;
using plat::Variant;

// Builds the date-time number the assertions compare with; leaving out the time means midnight.
double when(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

/// NOME string, ID integer, VALOR BCD, DATA date-time, ATIVO Boolean; two
/// records, the second all null.
void dois(ClientDataSet& cds)
{
  cds.FieldDefs().Add("NOME", FieldType::String, 20);
  cds.FieldDefs().Add("ID", FieldType::Integer);
  cds.FieldDefs().Add("VALOR", FieldType::BCD, 2);
  cds.FieldDefs().Add("DATA", FieldType::DateTime);
  cds.FieldDefs().Add("ATIVO", FieldType::Boolean);
  cds.CreateDataSet();
  cds.Append();
  cds.FieldByName("NOME").setAsString("abc/é");
  cds.FieldByName("ID").setAsInteger(7);
  cds.FieldByName("VALOR").setAsFloat(3);
  cds.FieldByName("DATA").setAsDateTime(when(2024, 2, 29, 10, 20, 30));
  cds.FieldByName("ATIVO").setAsBoolean(true);
  cds.Post();
  cds.Append();
  cds.Post();
}

TEST(UtilsXEConverters, DatasetsAsJson)
{
  ClientDataSet um;
  um.FieldDefs().Add("NOME", FieldType::String, 10);
  um.FieldDefs().Add("ID", FieldType::Integer);
  um.CreateDataSet();
  // An open dataset without records still gives the wrapper, with an empty array.
  EXPECT_EQ(UtilsXE::CdsToJson(um, "OBJ", false), R"({"OBJ":[]})");
  um.Append();
  um.FieldByName("NOME").setAsString("abc");
  um.FieldByName("ID").setAsInteger(7);
  um.Post();
  EXPECT_EQ(UtilsXE::CdsToJson(um, "OBJ", false), R"({"OBJ":[{"NOME":"abc","ID":7}]})");
  // With the flag set, RET is added and the array becomes a string with escaped quotes instead of
  // a nested array.
  EXPECT_EQ(UtilsXE::CdsToJson(um, "OBJ", true),
            R"({"RET":0,"OBJ":"[{\"NOME\":\"abc\",\"ID\":7}]"})");
  // An empty name drops the wrapper and leaves the bare array.
  EXPECT_EQ(UtilsXE::CdsToJson(um, "", false), R"([{"NOME":"abc","ID":7}])");
  // The conversion moves the cursor to the end, so code that needs a current record afterwards
  // must position again, as the First calls below do.
  EXPECT_TRUE(um.Eof()) << "left after its last record";

  ClientDataSet cds;
  dois(cds);
  // Nulls are written as the empty value of their type: an empty text for strings and dates, 0 for
  // numbers and false for Booleans.
  EXPECT_EQ(
    UtilsXE::CdsToJson(cds, "L", false),
    R"({"L":[{"NOME":"abc\/\u00E9","ID":7,"VALOR":3,"DATA":"29\/02\/2024 10:20:30","ATIVO":true},)"
    R"({"NOME":"","ID":0,"VALOR":0,"DATA":"","ATIVO":false}]})");
  // CdsToJsonObject converts the current record alone, so the cursor must be on the filled one.
  cds.First();
  EXPECT_EQ(
    UtilsXE::CdsToJsonObject(cds),
    R"({"NOME":"abc\/\u00E9","ID":7,"VALOR":3,"DATA":"29\/02\/2024 10:20:30","ATIVO":true})");
  jsondom::Json array = jsondom::Json::array();
  UtilsXE::cdsParaJArray(cds, array);
  ASSERT_EQ(array.size(), 2u);
  // The two routes differ for BCD: this one stores the text 3, while CdsToJson above wrote the
  // number 3.
  EXPECT_EQ(array[0].at("VALOR"), "3") << "BCD as its text";
  EXPECT_EQ(array[0].at("ID"), 7);
  EXPECT_EQ(UtilsXE::CdsXmlToJson(cds.XMLData(), "OBJ"), UtilsXE::CdsToJson(cds, "OBJ", false));

  um.First();
  // This writer indents by two blanks, ends lines with CR LF and writes each value as text, so the
  // integer ID appears as "7".
  EXPECT_EQ(UtilsXE::CdsXmlToJsonWRITER(um, "OBJ"),
            "{\r\n  \"OBJ\": [\r\n    {\r\n      \"NOME\": \"abc\",\r\n      \"ID\": \"7\"\r\n    "
            "}\r\n  ]\r\n}");
}

TEST(UtilsXEConverters, JsonIntoDatasets)
{
  std::unique_ptr<ClientDataSet> cds;
  // The null pointer receives a new dataset whose fields are derived from the JSON. Both texts
  // look like dates, so the field becomes a date-time, read day first: 03/04/2024 is 3 April.
  UtilsXE::JsonToCds(
    cds, R"([{"data":"01/02/2024"},{"data":"03/04/2024 10:20"}])", "", true, false);
  ASSERT_TRUE(cds);
  EXPECT_EQ(cds->FieldByName("data").DataType(), FieldType::DateTime);
  EXPECT_EQ(cds->RecordCount(), 2);
  cds->First();
  EXPECT_EQ(cds->FieldByName("data").AsDateTime(), when(2024, 2, 1));
  cds->Next();
  EXPECT_EQ(cds->FieldByName("data").AsDateTime(), when(2024, 4, 3, 10, 20));

  std::unique_ptr<ClientDataSet> typed;
  // Field types follow the values: 7 gives an integer, 1.5 a float and the ISO text a date-time.
  // The second part of the text needs the x delimiter because it contains a parenthesis followed
  // by a quote, which would end a plain raw string.
  UtilsXE::JsonToCds(
    typed,
    R"({"RET":0,"OBJ":[{"OBJ":1,"ID":7,"V":1.5,"B":true,"S":"x","T":"2024-02-29T10:20:30","N":null},)"
    R"x({"ID":8,"S":"(empty)"}]})x",
    "OBJ",
    true,
    false);
  EXPECT_EQ(typed->FindField("OBJ"), nullptr) << "the wrapper's key is no field";
  EXPECT_EQ(typed->FindField("RET"), nullptr) << "nothing before the wrapper's key";
  EXPECT_EQ(typed->FieldByName("ID").DataType(), FieldType::Integer);
  EXPECT_EQ(typed->FieldByName("V").DataType(), FieldType::Float);
  EXPECT_EQ(typed->FieldByName("B").DataType(), FieldType::Boolean);
  EXPECT_EQ(typed->FieldByName("S").Size, 255);
  EXPECT_EQ(typed->FieldByName("T").DataType(), FieldType::DateTime);
  EXPECT_EQ(typed->RecordCount(), 2);
  typed->Last();
  EXPECT_EQ(typed->FieldByName("ID").AsInteger(), 8);

  // Existing fields: values convert; one that does not is logged and skipped.
  LogCapture log;
  std::unique_ptr<ClientDataSet> fixo = std::make_unique<ClientDataSet>();
  fixo->FieldDefs().Add("ID", FieldType::Integer);
  fixo->FieldDefs().Add("senha", FieldType::Integer);
  fixo->CreateDataSet();
  // With the fourth argument false the field list stays as defined, so outro is dropped. The first
  // record is kept although neither of its values converts.
  UtilsXE::JsonToCds(
    fixo, R"([{"ID":"abc","senha":"segredo","outro":1},{"ID":2}])", "", false, true);
  EXPECT_EQ(fixo->RecordCount(), 2);
  EXPECT_EQ(fixo->FindField("outro"), nullptr);
  EXPECT_TRUE(
    log.hasLine("ERRO->JsonToCds ID - abc: 'abc' is not a valid integer value for field 'ID'"))
    << log.text();
  EXPECT_TRUE(log.hasLine(
    "ERRO->JsonToCds senha - ***: 'segredo' is not a valid integer value for field 'senha'"))
    << log.text();
  EXPECT_EQ(log.text().find("segredo\" "), std::string::npos);

  // Bad texts raise and leave the dataset browsable.
  for (const std::string& ruim : { std::string(R"([{"ID":1},{"ID":)"),
                                   std::string("\xff"),
                                   std::string(100000, '['),
                                   std::string(R"([{"ID":"\xc3"}])") }) {
    std::unique_ptr<ClientDataSet> alvo = std::make_unique<ClientDataSet>();
    alvo->FieldDefs().Add("ID", FieldType::Integer);
    alvo->CreateDataSet();
    // One disable is matched by one enable after the failure. If the failed load left a disable of
    // its own pending, the controls would still be disabled at the end.
    alvo->DisableControls();
    EXPECT_THROW(UtilsXE::JsonToCds(alvo, ruim, "", false, false), jsondom::EJSONException);
    EXPECT_EQ(alvo->State(), plat::DataSetState::Browse);
    alvo->EnableControls();
    EXPECT_FALSE(alvo->ControlsDisabled());
  }

  std::unique_ptr<ClientDataSet> lista;
  UtilsXE::JsonArrayToCds(lista, R"([{"ID":1},{"ID":2},{"ID":3}])", "", true, true, true);
  EXPECT_EQ(lista->RecordCount(), 3);
  // After loading, the cursor is back on the first record.
  EXPECT_EQ(lista->RecNo(), 1);
  // An empty text empties the existing dataset, whereas an object in place of an array raises.
  UtilsXE::JsonArrayToCds(lista, "", "", true, true, true);
  EXPECT_TRUE(lista->IsEmpty());
  EXPECT_THROW(UtilsXE::JsonArrayToCds(lista, "{}", "", true, true, true), jsondom::EJSONException);

  const std::string xml = UtilsXE::JsonToXml(R"([{"ID":1,"NOME":"a"}])", "");
  ClientDataSet lido;
  // The receiving dataset has no field definitions, so the XML must carry the structure as well as
  // the records.
  lido.setXMLData(xml);
  EXPECT_EQ(lido.FieldByName("NOME").AsString(), "a");
}

TEST(UtilsXEConverters, DatasetsAndObjects)
{
  TPesoTeste peso;
  peso.set_Nome("balança");
  peso.set_Peso(12.5);
  peso.set_Ativo(true);
  ClientDataSet cds;
  // The dataset starts without fields; they are created from the properties of the entity, and its
  // values become one record.
  UtilsXE::ObjetoToCds(cds, peso, false, false);
  EXPECT_EQ(cds.FieldByName("NOME").DataType(), FieldType::String);
  EXPECT_EQ(cds.FieldByName("NOME").Size, 250);
  EXPECT_EQ(cds.FieldByName("CFG_JS_DADOS").Size, 5000);
  EXPECT_EQ(cds.FieldByName("PESO").DataType(), FieldType::Float);
  EXPECT_EQ(cds.FieldByName("ATIVO").DataType(), FieldType::Boolean);
  EXPECT_EQ(cds.FieldByName("QUANDO").DataType(), FieldType::DateTime);
  EXPECT_EQ(cds.FieldByName("A").DataType(), FieldType::Integer);
  EXPECT_EQ(cds.RecordCount(), 1);
  EXPECT_EQ(cds.FieldByName("NOME").AsString(), "balança");
  peso.set_Peso(1.0);
  // Neither this call nor the next adds a second record; the dataset ends with the new weight 1.0
  // in place of 12.5.
  UtilsXE::ObjetoToCds(cds, peso, false, true);
  EXPECT_EQ(cds.RecordCount(), 1);
  EXPECT_EQ(cds.FieldByName("PESO").AsFloat(), 1.0);
  UtilsXE::ObjetoToCds(cds, peso, true, false);
  EXPECT_EQ(cds.RecordCount(), 1);

  TPesoTeste volta;
  UtilsXE::CdsXmlToObjeto(volta, cds.XMLData());
  EXPECT_EQ(volta.Nome(), "balança");
  EXPECT_TRUE(volta.Ativo());

  ClientDataSet texto;
  // Both fields are strings, so loading the entity must convert them: the first holds a valid
  // date, the second a text that is no integer.
  texto.FieldDefs().Add("QUANDO", FieldType::String, 20);
  texto.FieldDefs().Add("A", FieldType::String, 20);
  texto.CreateDataSet();
  texto.Append();
  texto.FieldByName("QUANDO").setAsString("29/02/2024 10:20:30");
  texto.FieldByName("A").setAsString("x");
  texto.Post();
  TPesoTeste alvo;
  // With false, a value that does not convert is skipped and the others are still loaded.
  UtilsXE::CdsToObjeto(&texto, alvo, false);
  EXPECT_EQ(alvo.Quando().value, when(2024, 2, 29, 10, 20, 30));
  EXPECT_EQ(alvo.A(), 0) << "skipped";
  try {
    UtilsXE::CdsToObjeto(&texto, alvo, true);
    // Reached only if nothing was raised; without it a missing exception would pass unnoticed.
    ADD_FAILURE();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(),
                 "Erro ao carregar XMLData. Não foi possivel carregar o objeto TPesoTeste "
                 "Erro ao preencher atributo \"A\".\rValor: x");
  }
  // A null dataset is accepted without an exception even when raising is switched on.
  UtilsXE::CdsToObjeto(nullptr, alvo, true);
}

TEST(UtilsXEConverters, ObjectsAndJson)
{
  TPesoTeste a;
  a.set_A(1);
  // Empty texts are left out, but zero, false and the zero date are written; date-time 0 is
  // 30/12/1899.
  EXPECT_EQ(UtilsXE::ObjetoToJson(a, true),
            R"({"OBJ":{"PESO":0,"ATIVO":false,"QUANDO":"30/12/1899 00:00:00","A":1}})");
  TPesoTeste b;
  b.set_Nome("b");
  const std::vector<std::unique_ptr<TPesoTeste>> nada;
  EXPECT_EQ(UtilsXE::ListaObjetoToJson(nada, true), R"({"OBJ":[]})");
  // The list holds plain pointers to entities on the stack and does not own them, so both must
  // outlive it.
  std::vector<const TGenericEntity*> dois{ &a, &b };
  const std::string lista = UtilsXE::ListaObjetoToJson(dois, false);
  const auto parsed = jsondom::parse(lista);
  ASSERT_TRUE(parsed && parsed->is_array());
  EXPECT_EQ((*parsed)[1], b.ToString());

  TPesoTeste c;
  // Keys match whatever their case, and the quoted 2,5 with a decimal comma becomes 2.5.
  UtilsXE::JsonToObjeto(c, R"({"RET":0,"OBJ":{"nome":"c","peso":"2,5","a":3}})", "OBJ");
  EXPECT_EQ(c.Nome(), "c");
  EXPECT_EQ(c.Peso(), 2.5);
  EXPECT_EQ(c.A(), 3);
  // This literal is not raw, so the JSON string contains a real line break, which JSON forbids
  // unescaped.
  UtilsXE::JsonToObjeto(c, "{\"OBJ\":{\"nome\":\"linha1\nlinha2\"}}", "OBJ");
  EXPECT_EQ(c.Nome(), "linha1\nlinha2") << "raw control characters repaired";

  // The named object is unwrapped when present; without that key the whole object is returned. An
  // array in either place raises.
  EXPECT_EQ(UtilsXE::JsonToJSONObject(R"({"OBJ":{"a":1}})", "OBJ"),
            jsondom::Json::object({ { "a", 1 } }));
  EXPECT_EQ(UtilsXE::JsonToJSONObject(R"({"b":1})", "OBJ"), jsondom::Json::object({ { "b", 1 } }));
  EXPECT_THROW(UtilsXE::JsonToJSONObject("[1]", "OBJ"), jsondom::EJSONException);
  EXPECT_THROW(UtilsXE::JsonToJSONObject(R"({"OBJ":[1]})", "OBJ"), jsondom::EJSONException);

  const auto lista1 =
    UtilsXE::JsonListObjeto(R"([{"Nome":"x"},{"Nome":"y"}])", TPesoTeste::ClassInfo());
  ASSERT_EQ(lista1.size(), 2u);
  EXPECT_EQ(static_cast<TPesoTeste&>(*lista1[1]).Nome(), "y");
  // An object instead of an array gives an empty list here, not an exception as in JsonArrayToCds.
  EXPECT_TRUE(UtilsXE::JsonListObjeto("{}", TPesoTeste::ClassInfo()).empty());

  TPesoTeste ref;
  ref.set_Nome("ref");
  // The entity passed in only determines what is created: the elements are new objects and its own
  // name stays ref.
  const auto lista2 = UtilsXE::JsonListObjetoDefinido(R"([{"Nome":"x"},{"Nome":"y"}])", ref);
  ASSERT_EQ(lista2.size(), 2u);
  EXPECT_NE(lista2[0].get(), lista2[1].get()) << "one separate object per element";
  EXPECT_EQ(static_cast<TPesoTeste&>(*lista2[0]).Nome(), "x");
  EXPECT_EQ(static_cast<TPesoTeste&>(*lista2[1]).Nome(), "y");
  EXPECT_EQ(ref.Nome(), "ref");
  EXPECT_EQ(UtilsXE::JsonToListaObjeto("[1]", &ref, &TPesoTeste::ClassInfo()), nullptr);
}

TEST(UtilsXEConverters, SingleValues)
{
  // Index -1 reads the first element. Numbers keep the digits of the source, so 2.50 does not
  // become 2.5, and an index past the end gives an empty text.
  EXPECT_EQ(UtilsXE::getCampoJsonArrayString(R"([{"A":1},{"A":2.50}])", "A", -1, "OBJ"), "1");
  EXPECT_EQ(UtilsXE::getCampoJsonArrayString(R"([{"A":1},{"A":2.50}])", "A", 1, "OBJ"), "2.50");
  EXPECT_EQ(UtilsXE::getCampoJsonArrayString(R"([{"A":1}])", "A", 5, "OBJ"), "");
  EXPECT_EQ(UtilsXE::getCampoJsonArrayString("", "A", 0, "OBJ"), "");
  EXPECT_THROW(UtilsXE::getCampoJsonArrayString("{}", "A", 0, "OBJ"), jsondom::EJSONException);

  const std::string j =
    R"({"a":{"i":7,"f":2.5,"s":"x","b":true,"n":null,"d":"2024-02-29T10:20:30","o":{"i":9}},"big":18446744073709551615})";
  // The name is found inside a although the caller gives no path, and the outer 7 wins over the 9
  // nested deeper.
  EXPECT_EQ(UtilsXE::getCampoJson(j, "i"), Variant(std::int64_t{ 7 }));
  EXPECT_EQ(UtilsXE::getCampoJson(j, "f"), Variant(2.5));
  EXPECT_EQ(UtilsXE::getCampoJson(j, "s"), Variant(std::string("x")));
  EXPECT_EQ(UtilsXE::getCampoJson(j, "b"), Variant(true));
  EXPECT_EQ(UtilsXE::getCampoJson(j, "n"), Variant(std::string()));
  EXPECT_EQ(UtilsXE::getCampoJson(j, "d"),
            Variant(plat::TDateTime{ when(2024, 2, 29, 10, 20, 30) }));
  EXPECT_EQ(UtilsXE::getCampoJson(j, "o"), Variant(std::string()));
  // The value is 2 to the power of 64 minus one, too large for a signed 64-bit integer, and reads
  // as 0.
  EXPECT_EQ(UtilsXE::getCampoJson(j, "big"), Variant(std::int64_t{ 0 }));
  EXPECT_EQ(UtilsXE::getCampoJson(j, "I"), Variant(std::string())) << "exact case";
  // Text after the complete object is ignored, but text in front of it raises.
  EXPECT_EQ(UtilsXE::getCampoJson(R"({"i":1} lixo)", "i"), Variant(std::int64_t{ 1 }));
  EXPECT_THROW(UtilsXE::getCampoJson(R"(lixo {"i":1})", "i"), jsondom::EJSONException);
  EXPECT_THROW(UtilsXE::getCampoJson(std::string(100000, '['), "i"), jsondom::EJSONException);

  LogCapture log;
  // The path may be one dotted text or be split over two arguments, as in the next call.
  EXPECT_EQ(UtilsXE::TryGetCampoJson(R"({"a":{"b":{"c":1.50}}})", "a.b.c"), "1.50");
  EXPECT_EQ(UtilsXE::TryGetCampoJson(R"({"a":{"b":{"c":"x"}}})", "a", "b.c"), "x");
  // The path cannot go below a number, so the result is empty.
  EXPECT_EQ(UtilsXE::TryGetCampoJson(R"({"a":1})", "a.b"), "");
  // The closing brace is missing, so parsing fails: the result is empty, the failure is logged,
  // and the token is masked even in this broken text.
  EXPECT_EQ(UtilsXE::TryGetCampoJson(R"({"token":"segredo")", "a", "b"), "");
  EXPECT_TRUE(
    log.hasLine("ERRO->Falha TryGetCampoJson json: {\"token\":\"***\" Campo: a SubCampo: b - "
                "falha: o texto nao e um objeto JSON"))
    << log.text();
}

TEST(UtilsXEConverters, AnswerTexts)
{
  // A bare array is wrapped in OBJ; a text already wrapped, or one with an escaped CAM key, passes
  // unchanged, as does any text when the flag is false.
  EXPECT_EQ(UtilsXE::JsonToJsonPadraoOBJ("[1]", true), R"({"OBJ":[1]})");
  EXPECT_EQ(UtilsXE::JsonToJsonPadraoOBJ(R"({"OBJ":[1]})", true), R"({"OBJ":[1]})");
  EXPECT_EQ(UtilsXE::JsonToJsonPadraoOBJ(R"({\"CAM\":[1]})", true), R"({\"CAM\":[1]})");
  EXPECT_EQ(UtilsXE::JsonToJsonPadraoOBJ("[1]", false), "[1]");
  EXPECT_EQ(UtilsXE::RetornaObjeto("[1]", "OBJ"), R"({"RET":0,"OBJ":"[1]"})");

  // The object collects pairs across calls, so the second result holds A and B. Passing a null
  // pointer instead returns just the one pair.
  jsondom::Json estoque = jsondom::Json::object();
  UtilsXE::MontaConteudoJson("A", Variant(std::string("12")), &estoque, FieldType::Integer);
  EXPECT_EQ(
    UtilsXE::MontaConteudoJson("B", Variant(std::string("1,5")), &estoque, FieldType::Float),
    R"({"A":12,"B":1.5})");
  EXPECT_EQ(
    UtilsXE::MontaConteudoJson("C", Variant(std::int64_t{ 3 }), nullptr, FieldType::DateTime),
    R"({"C":"3"})");
  // Numbers for integer and float types only; BCD and every other type as text.
  for (const FieldType texto : { FieldType::BCD, FieldType::FMTBcd, FieldType::String }) {
    EXPECT_EQ(UtilsXE::MontaConteudoJson("D", Variant(std::string("1,50")), nullptr, texto),
              R"({"D":"1,50"})");
  }
  EXPECT_EQ(UtilsXE::MontaConteudoJson("E", Variant(std::string("2,5")), nullptr, FieldType::Currency),
            R"({"E":2.5})");
  EXPECT_THROW(
    UtilsXE::MontaConteudoJson("A", Variant(std::string("x")), nullptr, FieldType::Integer),
    plat::EConvertError);
  // Arguments are name and value pairs; the pair with the empty name is dropped along with its 2.
  EXPECT_EQ(UtilsXE::MontaConteudoJsonParametros("A", "1", "", "2", "C", "/"),
            R"({"A":"1","C":"\/"})");

  // Without a message the two functions fall back differently: this one returns the default, while
  // AvisoRetorno prefers the data and takes the default only when the data is empty too.
  EXPECT_EQ(UtilsXE::MensagemRetorno("", "padrão", "dados"), "padrão");
  EXPECT_EQ(UtilsXE::AvisoRetorno("", "padrão", "dados"), "dados");
  EXPECT_EQ(UtilsXE::AvisoRetorno("", "padrão", ""), "padrão");
  EXPECT_EQ(UtilsXE::MensagemRetorno("a\"b", "", ""), R"({"SERVIDOR_MENSAGEM":"a"b"})");
  EXPECT_EQ(UtilsXE::MensagemRetorno("m", "", "d"),
            R"({"SERVIDOR_MENSAGEM":"m","SERVIDOR_DADOS":"d"})");
  EXPECT_EQ(UtilsXE::AvisoRetorno("m", "", ""), R"({"SERVIDOR_AVISO":"m"})");

  EXPECT_EQ(UtilsXE::EscapaJson("a\"/\\\b\t\n\f\r é\x01", false),
            "a\"\\/\\\\\\b\\t\\n\\f\\r é\x01");
  EXPECT_EQ(UtilsXE::EscapaJson("é\x01\x7f𝄞", true), "\\u00E9\\u0001\\u007F\\uD834\\uDD1E");
}

TEST(UtilsXEConverters, VerdictOfAnswers)
{
  // The boxes add up over the whole test, so each count below includes the earlier ones.
  testsupport::FakeDialogs dialogs;
  LogCapture log;
  // The message false fails without a box, and so does CONTINGENCIA below, which is logged.
  EXPECT_FALSE(UtilsXE::RetornoOk(R"({"SERVIDOR_MENSAGEM":"false"})", nullptr));
  // A blank answer carries no message: only an entity waiting for data fails on it.
  EXPECT_TRUE(UtilsXE::RetornoOk("", nullptr));
  EXPECT_TRUE(UtilsXE::RetornoOk(R"({"OBJ":"  "})", nullptr));
  EXPECT_TRUE(UtilsXE::RetornoOk(R"({"OBJ":{"SERVIDOR_MENSAGEM":"True"}})", nullptr));
  EXPECT_TRUE(dialogs.boxes().empty());
  EXPECT_FALSE(UtilsXE::RetornoOk(R"({"SERVIDOR_MENSAGEM":"CONTINGENCIA"})", nullptr));
  EXPECT_TRUE(dialogs.boxes().empty());
  EXPECT_TRUE(
    log.hasLine("Mensagem-Retorno: CONTINGENCIA - {\"SERVIDOR_MENSAGEM\":\"CONTINGENCIA\"}"))
    << log.text();
  // Any other message text is shown to the user and makes the answer fail.
  EXPECT_FALSE(UtilsXE::RetornoOk(R"({"SERVIDOR_MENSAGEM":"Sem estoque","token":"t1"})", nullptr));
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, "Sem estoque");
  EXPECT_EQ(log.text().find("t1"), std::string::npos) << "secrets masked in the log";
  // A notice opens a box too, but the answer still counts as good.
  EXPECT_TRUE(UtilsXE::RetornoOk(R"({"SERVIDOR_AVISO":"Atenção"})", nullptr));
  ASSERT_EQ(dialogs.boxes().size(), 2u);

  TPesoTeste peso;
  peso.set_Nome("velho");
  EXPECT_FALSE(UtilsXE::RetornoOk("  ", &peso));
  EXPECT_EQ(peso.Nome(), "") << "a blank answer clears the entity";
  EXPECT_TRUE(UtilsXE::RetornoOk(R"({"RET":0,"OBJ":{"Nome":"novo","Peso":2}})", &peso));
  EXPECT_EQ(peso.Nome(), "novo");
  // The data is JSON text inside a JSON string, so it is parsed a second time before the entity is
  // filled.
  EXPECT_TRUE(UtilsXE::RetornoOk(
    R"({"SERVIDOR_MENSAGEM":"TRUE","SERVIDOR_DADOS":"{\"OBJ\":{\"Nome\":\"dados\"}}"})", &peso));
  EXPECT_EQ(peso.Nome(), "dados");

  ClientDataSet cds;
  cds.FieldDefs().Add("SERVIDOR_MENSAGEM", FieldType::String, 20);
  cds.CreateDataSet();
  cds.Append();
  cds.FieldByName("SERVIDOR_MENSAGEM").setAsString("erro xml");
  cds.Post();
  // An answer may also be dataset XML; its message is taken from the field of the same name and
  // shown like one from JSON.
  EXPECT_FALSE(UtilsXE::RetornoOk(cds.XMLData(), nullptr));
  EXPECT_EQ(dialogs.boxes().back().text, "erro xml");
}

} // namespace
