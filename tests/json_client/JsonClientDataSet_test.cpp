/*
 * Exercises the JSON dataset without a network: loading packets, converting values into fields,
 * creating and editing records, writing records back as JSON, and copying between datasets. Most
 * tests define the fields, load or append records, and compare a column joined with commas or the
 * produced JSON text. A small subclass opens up the steps for finding and assigning fields, so
 * that conversions can be tested one value at a time. Some tests change the process-wide time zone
 * or decimal separator, and the time zone is unset again before the test ends.
 */
#include "json_client/JsonClientDataSet.h"
#include "platform/DateTime.h"
#include "platform/EDatabaseError.h"
#include "platform/Files.h"
#include "platform/FormatSettings.h"
#include "platform/Iso8601.h"
#include "support/ManualClock.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "support/DataSetText.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

namespace {

using jsondom::Json;
using plat::FieldType;
using plat::Variant;

/// The dataset with its private steps reachable.
class Jcds : public TJsonClientDataSet
{
public:
  using TJsonClientDataSet::AtribuirCampo;
  using TJsonClientDataSet::CarregarJSON;
  using TJsonClientDataSet::LocalizarCampo;
  using TJsonClientDataSet::TJsonClientDataSet;
};

// Builds the date-time number the fields store; without a time it gives midnight.
double when(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

/// CLIENTE_ID integer, NOME string, VALOR float, DATA date, QUANDO date-time,
/// ATIVO Boolean, OBS wide memo.
void define(plat::ClientDataSet& cds)
{
  cds.FieldDefs().Add("CLIENTE_ID", FieldType::Integer);
  cds.FieldDefs().Add("NOME", FieldType::String, 30);
  cds.FieldDefs().Add("VALOR", FieldType::Float);
  cds.FieldDefs().Add("DATA", FieldType::Date);
  cds.FieldDefs().Add("QUANDO", FieldType::DateTime);
  cds.FieldDefs().Add("ATIVO", FieldType::Boolean);
  cds.FieldDefs().Add("OBS", FieldType::WideMemo);
}

using testsupport::coluna;

using testsupport::erro;

TEST(JsonClientDataSet, NameConversions)
{
  EXPECT_EQ(TJsonClientDataSet::SnakeParaCamel("CLIENTE_ID"), "clienteId");
  EXPECT_EQ(TJsonClientDataSet::SnakeParaCamel("NOME"), "nome");
  // The leading underscore is dropped and the letter after it is capitalized, so the result is "X"
  // and not "x".
  EXPECT_EQ(TJsonClientDataSet::SnakeParaCamel("_X"), "X");
  EXPECT_EQ(TJsonClientDataSet::SnakeParaCamel("FIELD_NAME_LONGO"), "fieldNameLongo");
  EXPECT_EQ(TJsonClientDataSet::CamelParaSnake("clienteId"), "cliente_id");
  Jcds cds;
  define(cds);
  cds.CreateDataSet();
  EXPECT_EQ(cds.LocalizarCampo("clienteId"), cds.FindField("CLIENTE_ID"));
  EXPECT_EQ(cds.LocalizarCampo("nome"), cds.FindField("NOME"));
  // Mixed spellings are found too: an underscore name matches without regard to case, while
  // clienteId is matched through its snake form. An unknown name gives null instead of an error.
  EXPECT_EQ(cds.LocalizarCampo("cliente_Id"), cds.FindField("CLIENTE_ID"));
  EXPECT_EQ(cds.LocalizarCampo("outro_campo"), nullptr);
}

TEST(JsonClientDataSet, PacketForms)
{
  TJsonClientDataSet cds;
  define(cds);
  // The true argument empties the dataset before loading. Keys may be camel case or the field's
  // own name, and a key without a field, such as semCampo, is skipped.
  cds.LoadFromJson(R"({"RET":0,"OBJ":[{"clienteId":1,"nome":"a","semCampo":1},{"CLIENTE_ID":2}]})", true);
  EXPECT_EQ(coluna(cds, "CLIENTE_ID"), "1,2");
  cds.LoadFromJson(R"({"OBJ":{"clienteId":3}})", true);
  EXPECT_EQ(coluna(cds, "CLIENTE_ID"), "3");
  // With a single column in CAM, the rows may be bare values instead of one-element arrays.
  cds.LoadFromJson(R"({"CAM":["NOME"],"DAD":["x","y","z"]})", true);
  EXPECT_EQ(coluna(cds, "NOME"), "x,y,z");
  // The row has four values for three columns; the surplus one is ignored.
  cds.LoadFromJson(R"({"CAM":["clienteId","NOME","VALOR"],"DAD":[[1,"a",1.5,"ignorado"]]})", true);
  EXPECT_EQ(coluna(cds, "VALOR"), "1,5");
  // Both forms: "CAM" first, then "OBJ".
  cds.LoadFromJson(R"({"OBJ":{"nome":"obj"},"CAM":["NOME"],"DAD":["cam"]})", true);
  EXPECT_EQ(coluna(cds, "NOME"), "cam,obj");
  // Takes the bare data, without the OBJ envelope.
  cds.LoadFromDataJson(R"([{"nome":"dados"}])", true);
  EXPECT_EQ(coluna(cds, "NOME"), "dados");
  cds.LoadFromJSONByTag(R"({"X":{"OBJ":{"nome":"tag"}}})", "X", true);
  EXPECT_EQ(coluna(cds, "NOME"), "tag");
  cds.LoadFromJSONByTag(R"({"Y":1})", "X", true);
  EXPECT_EQ(cds.RecordCount(), 1) << "no member: nothing loaded, nothing emptied";
  // With false the record is added to the one already there.
  cds.LoadFromJson(R"({"OBJ":{"nome":"mais"}})", false);
  EXPECT_EQ(cds.RecordCount(), 2);

  TJsonClientDataSet mestre;
  define(mestre);
  TJsonClientDataSet detalhe;
  detalhe.FieldDefs().Add("ITEM", FieldType::Integer);
  // The detail dataset is reached through this data source: MES fills the master and DET the
  // dataset behind DetailSource. The detail is opened by the load itself, since it was not created
  // beforehand.
  TJsonDataSource fonte(&detalhe);
  mestre.DetailSource = &fonte;
  mestre.LoadFromJson(R"({"MES":{"nome":"m"},"DET":[{"item":1},{"item":2}]})", true);
  EXPECT_EQ(coluna(mestre, "NOME"), "m");
  EXPECT_EQ(coluna(detalhe, "ITEM"), "1,2");
  mestre.DetailSource = nullptr;
  mestre.LoadFromJson(R"({"MES":{"nome":"n"},"DET":[{"item":3}]})", true);
  EXPECT_EQ(coluna(mestre, "NOME"), "n");
  EXPECT_EQ(coluna(detalhe, "ITEM"), "1,2") << "without a detail source the details are dropped";
}

TEST(JsonClientDataSet, LoaderMessagesLeaveTheDatasetBrowsable)
{
  TJsonClientDataSet cds;
  define(cds);
  int antes = 0;
  int depois = 0;
  // The first handler is called before a load, failing ones included, and the second after a load
  // that completes. The counters at the end rely on this difference.
  cds.OnAntesCarregarDados = [&] { ++antes; };
  cds.OnDadosCarregados = [&](bool& primeiro) {
    ++depois;
    primeiro = true;
  };
  EXPECT_EQ(erro([&] { cds.LoadFromJson("", false); }), "Pacote JSON vazio");
  // The entry points have their own wording for empty text; this one differs from the message
  // above by its final period.
  EXPECT_EQ(erro([&] { cds.LoadFromDataJson("", false); }), "Pacote JSON vazio.");
  EXPECT_EQ(erro([&] { cds.LoadFromJSONByTag("", "X", false); }), "O pacote JSON vazio.");
  EXPECT_EQ(erro([&] { cds.LoadFromJSONByTag("{}", "", false); }),
            "Tag a ser lida no pacote JSON não foi informada.");
  // 100,000 nested arrays are balanced and well formed, so what is tested is that extreme depth
  // ends in the ordinary error instead of exhausting the stack.
  const std::string fundo = std::string(100000, '[') + std::string(100000, ']');
  std::string grande = R"({"OBJ":[)";
  while (grande.size() < 10 * 1024 * 1024) {
    grande += R"({"nome":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},)";
  }
  // More than 10 MiB of good records end in a stray x. Expecting the ordinary message, and later
  // just "ok,b" in the dataset, shows that none of these records is loaded before the text proves
  // invalid.
  grande += "x]}";
  for (const std::string& ruim : { std::string("não json"), std::string("[1]"), fundo, grande,
                                   std::string("{\"OBJ\":{\"nome\":\"\xc3\"}}") }) {
    // The last text in the list holds a lone 0xC3 byte, an incomplete UTF-8 sequence, and is
    // refused like a syntax error.
    EXPECT_EQ(erro([&] { cds.LoadFromJson(ruim, false); }), "O pacote JSON é inválido.");
  }
  // These are valid JSON of the wrong shape: CAM without DAD, DAD as an object, a bare value for
  // two columns, and an OBJ array holding a number.
  for (const std::string& ruim : { std::string(R"({"CAM":["NOME"]})"), std::string(R"({"CAM":["NOME"],"DAD":{}})"),
                                   std::string(R"({"CAM":["NOME","VALOR"],"DAD":["x"]})"),
                                   std::string(R"({"OBJ":[1]})") }) {
    EXPECT_EQ(erro([&] { cds.LoadFromJson(ruim, false); }), "O pacote JSON é inválido.") << ruim;
  }
  cds.LoadFromJson(R"({"OBJ":{"nome":"ok"}})", true);
  // The first record is posted before the second fails to convert "x" to an integer. The failed
  // record is cancelled, and the checks below make sure that browse state, controls and change
  // logging are restored.
  EXPECT_THROW(cds.LoadFromJson(R"({"OBJ":[{"nome":"b"},{"clienteId":"x"}]})", false), plat::EConvertError);
  EXPECT_EQ(cds.State(), plat::DataSetState::Browse);
  EXPECT_FALSE(cds.ControlsDisabled());
  EXPECT_TRUE(cds.LogChanges());
  EXPECT_EQ(coluna(cds, "NOME"), "ok,b") << "what was posted stays";
  EXPECT_GT(antes, 5);
  // Of the loads in this test, one ran to its end: the one that loaded "ok".
  EXPECT_EQ(depois, 1);
}

TEST(JsonClientDataSet, AtribuirCampo)
{
  // Sets the separator explicitly, because the expected texts below, such as "1234,56", depend on
  // it.
  plat::formatSettings().setDecimalSeparator(',');
  Jcds cds;
  define(cds);
  cds.FieldDefs().Add("GRANDE", FieldType::LargeInt);
  cds.FieldDefs().Add("MOEDA", FieldType::Currency);
  cds.FieldDefs().Add("BLOB", FieldType::Blob);
  cds.CreateDataSet();
  cds.Append();
  // Wraps the value in an array to parse it and takes the first element, then returns what the
  // field reads back. The dataset must be in insert or edit state, hence the Append above.
  const auto atribui = [&](const char* campo, const std::string& json) {
    cds.AtribuirCampo(cds.FindField(campo), *jsondom::parse("[" + json + "]")->begin());
    return cds.FieldByName(campo).AsString();
  };
  EXPECT_EQ(atribui("DATA", R"("2024-02-29")"), "29/02/2024");
  EXPECT_EQ(atribui("DATA", R"("29/02/2024")"), "29/02/2024");
  EXPECT_EQ(atribui("DATA", "null"), "");
  EXPECT_EQ(atribui("ATIVO", "true"), "True");
  // The JSON literal true sets the field; the string "true" and the number 1 both give False.
  EXPECT_EQ(atribui("ATIVO", R"("true")"), "False");
  EXPECT_EQ(atribui("ATIVO", "1"), "False");
  EXPECT_EQ(atribui("VALOR", R"("1.234,56")"), "1234,56");
  // In a string the dot is a thousands separator and is dropped, so "12.5" becomes 125. The JSON
  // number 12.5 on the next line keeps its value.
  EXPECT_EQ(atribui("VALOR", R"("12.5")"), "125");
  EXPECT_EQ(atribui("VALOR", "12.5"), "12,5");
  EXPECT_EQ(atribui("MOEDA", "12.50"), "12,5");
  EXPECT_EQ(atribui("CLIENTE_ID", "7"), "7");
  EXPECT_EQ(atribui("CLIENTE_ID", R"("8")"), "8");
  // A fraction is refused for an integer field rather than rounded.
  EXPECT_THROW(atribui("CLIENTE_ID", "7.5"), plat::EConvertError);
  EXPECT_EQ(atribui("GRANDE", "9000000000"), "9000000000");
  // This is 2^64 - 1, beyond a signed 64-bit integer. The assignment throws before touching the
  // field, which keeps the 9000000000 from the line before.
  EXPECT_THROW(atribui("GRANDE", "18446744073709551615"), plat::EConvertError) << "not cut to 64 bits";
  EXPECT_EQ(cds.FieldByName("GRANDE").AsString(), "9000000000");
  EXPECT_EQ(atribui("QUANDO", R"("2024-02-29T10:20:30")"), "29/02/2024 10:20:30");
  EXPECT_EQ(atribui("QUANDO", R"("29/02/2024 10:20")"), "29/02/2024 10:20:00");
  EXPECT_EQ(atribui("OBS", R"({"a":[1]})"), R"({"a":[1]})");
  EXPECT_EQ(atribui("OBS", R"("texto")"), "texto");
  // For a string field the outer brackets of an array are removed, whereas the blob below keeps
  // them.
  EXPECT_EQ(atribui("NOME", R"(["a","b"])"), R"("a","b")");
  EXPECT_EQ(atribui("BLOB", R"([1,2])"), "[1,2]");
  // An empty string is stored as null, which AsString also reads back as "".
  EXPECT_EQ(atribui("NOME", R"("")"), "");
  EXPECT_TRUE(cds.FieldByName("NOME").IsNull());
  // A null field is ignored, which lets a caller pass on the result of a lookup that found
  // nothing.
  cds.AtribuirCampo(nullptr, Json(1));
  cds.Cancel();
  cds.LoadFromJson(R"({"OBJ":{"obs":{"a":[1.50,"\u00e9"]},"nome":2.50}})", true);
  EXPECT_EQ(cds.FieldByName("OBS").AsString(), R"({"a":[1.50,"é"]})") << "numbers as written";
  EXPECT_EQ(cds.FieldByName("NOME").AsString(), "2.50");
  // The load left the dataset browsing, and the time zone checks below assign fields again, so a
  // new record is needed.
  cds.Append();
  EXPECT_DOUBLE_EQ(TJsonClientDataSet::ConverteStrToNumero(Json("1.234,56")), 1234.56);
  // Text that is not a number gives 0 here instead of an error.
  EXPECT_DOUBLE_EQ(TJsonClientDataSet::ConverteStrToNumero(Json("abc")), 0.0);
  EXPECT_DOUBLE_EQ(TJsonClientDataSet::ConverteStrToNumero(Json(12.5)), 12.5);

  // An offset converts to local time.
  setenv("TZ", "America/Sao_Paulo", 1);
  tzset();
  EXPECT_EQ(atribui("QUANDO", R"("2024-02-29T13:20:30Z")"), "29/02/2024 10:20:30");
  EXPECT_EQ(atribui("QUANDO", R"("2024-02-29T10:20:30-03:00")"), "29/02/2024 10:20:30");
  unsetenv("TZ");
  tzset();
}

TEST(JsonClientDataSet, NewRecordsAndTheirInitialValues)
{
  // The clock stands still, so the initial date-time can be compared for exact equality.
  testsupport::ManualClock clock(std::chrono::system_clock::now());
  const double agora = plat::toDateTime(clock.now());
  TJsonClientDataSet cds;
  cds.setClock(clock);
  define(cds);
  cds.FieldDefs().Add("MOEDA", FieldType::Currency);
  cds.Append();
  EXPECT_TRUE(cds.FieldByName("CLIENTE_ID").IsNull()) << "Append leaves integers null";
  EXPECT_TRUE(cds.FieldByName("NOME").IsNull());
  EXPECT_EQ(cds.FieldByName("VALOR").AsString(), "0");
  EXPECT_FALSE(cds.FieldByName("VALOR").IsNull());
  EXPECT_EQ(cds.FieldByName("MOEDA").AsFloat(), 0.0);
  EXPECT_FALSE(cds.FieldByName("ATIVO").IsNull());
  EXPECT_EQ(cds.FieldByName("QUANDO").AsDateTime(), agora);
  // A date field receives the same moment without its time of day.
  EXPECT_EQ(cds.FieldByName("DATA").AsDateTime(), std::trunc(agora));
  cds.Post();
  cds.Insert();
  // Insert and Append differ in the float field: Append puts 0 there, Insert leaves it null. Both
  // still fill the Boolean and the date-time.
  EXPECT_TRUE(cds.FieldByName("VALOR").IsNull()) << "Insert leaves numbers null";
  EXPECT_FALSE(cds.FieldByName("ATIVO").AsBoolean());
  EXPECT_EQ(cds.FieldByName("QUANDO").AsDateTime(), agora);
  cds.Cancel();
  cds.InicializarCampos = false;
  cds.Append();
  EXPECT_TRUE(cds.FieldByName("ATIVO").IsNull());
  cds.Cancel();

  // Adds one record per array element. Starting the second posts the first, and the last one is
  // left for the caller to post. Keys match without regard to case, and "outro" is skipped.
  cds.Append(R"([{"nome":"a","VALOR":"1,5"},{"NOME":"","clienteid":2,"outro":1}])");
  EXPECT_EQ(cds.State(), plat::DataSetState::Insert) << "the last record is left in edit";
  cds.Post();
  // The record posted at the start plus the two from the array; its null name and the empty name
  // of the last one are the blanks around "a".
  EXPECT_EQ(cds.RecordCount(), 3);
  EXPECT_EQ(coluna(cds, "NOME"), ",a,");
}

TEST(JsonClientDataSet, EditForms)
{
  TJsonClientDataSet cds;
  define(cds);
  cds.InicializarCampos = false;
  // Nothing is open yet, so the call returns before its arguments are checked, even though the
  // field values are null.
  cds.Edit("abc", "x", nullptr); // no record: nothing, no error
  cds.LoadFromJson(R"({"OBJ":[{"nome":"Ana","clienteId":1},{"nome":"Bruno","clienteId":2}]})", true);
  EXPECT_EQ(erro([&] { cds.Edit("", "x", nullptr); }), "A Chave de pesquisa não foi informada.");
  EXPECT_EQ(erro([&] { cds.Edit("NOME", "", nullptr); }), "O valor da chave de pesquisa não foi informaodo.");
  // An object without members is treated like a missing one.
  const Json vazio = Json::object();
  EXPECT_EQ(erro([&] { cds.Edit("NOME", "B", &vazio); }),
            "JSONObject com os campos e informações a serem editadas não foi informado.");
  const Json campos = Json::object({ { "valor", "2,5" }, { "nome", "Beto" } });
  // The key value may be a prefix: "Br" finds Bruno, whose name then becomes Beto. The case has to
  // match, as the next call shows.
  cds.Edit("NOME", "Br", &campos);
  EXPECT_EQ(coluna(cds, "NOME"), "Ana,Beto");
  cds.Edit("NOME", "br", &campos); // case-sensitive: not found
  // The column reads as an empty value for Ana followed by "2,5" for Beto; the second comma is the
  // decimal separator.
  EXPECT_EQ(coluna(cds, "VALOR"), ",2,5");
  EXPECT_FALSE(cds.ControlsDisabled());

  cds.First();
  // Without a key the current record is edited, and it is posted as well, so the dataset is back
  // in browse state.
  cds.Edit(R"({"clienteId":9,"valor":1})");
  EXPECT_EQ(cds.State(), plat::DataSetState::Browse);
  EXPECT_EQ(cds.FieldByName("CLIENTE_ID").AsInteger(), 9);
}

TEST(JsonClientDataSet, RecordAsJson)
{
  // The date-time below is written with its offset, so the zone has to be fixed for the expected
  // -03:00.
  setenv("TZ", "America/Sao_Paulo", 1);
  tzset();
  TJsonClientDataSet tres;
  tres.FieldDefs().Add("CLIENTE_ID", FieldType::Integer);
  tres.FieldDefs().Add("NOME", FieldType::String, 30);
  tres.FieldDefs().Add("DATA", FieldType::Date);
  tres.Append();
  tres.FieldByName("CLIENTE_ID").setAsInteger(0);
  // Append filled in today's date; zero replaces it with the value that is treated as no date.
  tres.FieldByName("DATA").setAsDateTime(0);
  tres.Post();
  // The integer 0, the null name and the zero date are all left out. With EnviarNull the first two
  // appear as 0 and null, but the zero date is still omitted.
  EXPECT_EQ(tres.getDataJSON(true), "{}");
  tres.EnviarNull = true;
  EXPECT_EQ(tres.getDataJSON(true), R"({"clienteId":0,"nome":null})");

  TJsonClientDataSet cds;
  define(cds);
  cds.FieldDefs().Add("GRANDE", FieldType::LargeInt);
  cds.InicializarCampos = false;
  cds.Append();
  cds.Post();
  // For a record that is entirely null and without EnviarNull, the types differ: integer, string
  // and dates are omitted, while float, Boolean, memo and large integer are sent as 0, false, ""
  // and 0.
  EXPECT_EQ(cds.getDataJSON(true), R"({"valor":0,"ativo":false,"obs":"","grande":0})");
  cds.EnviarNull = true;
  EXPECT_EQ(cds.getDataJSON(true),
            R"({"clienteId":null,"nome":null,"valor":null,"data":null,"quando":null,"ativo":null,"obs":null,"grande":null})");
  cds.EnviarNull = false;
  cds.Edit();
  cds.FieldByName("CLIENTE_ID").setAsInteger(5);
  cds.FieldByName("NOME").setAsString("ação/x");
  cds.FieldByName("VALOR").setAsFloat(3);
  cds.FieldByName("DATA").setAsDateTime(when(2024, 2, 29));
  cds.FieldByName("QUANDO").setAsDateTime(when(2024, 2, 29, 10, 20, 30));
  cds.FieldByName("ATIVO").setAsBoolean(true);
  cds.FieldByName("OBS").setAsString(R"({"a":1})");
  cds.Post();
  EXPECT_EQ(cds.getDataJSON(true),
            R"({"clienteId":5,"nome":"a\u00E7\u00E3o\/x","valor":3,"data":"2024-02-29",)"
            R"("quando":"2024-02-29T10:20:30.000-03:00","ativo":true,"obs":{"a":1},"grande":0})");
  // The argument chooses the style: true gives camel-case names with ISO dates, as above, and
  // false gives the field names with day/month/year dates, whose slashes are escaped.
  EXPECT_EQ(cds.getDataJSON(false),
            R"({"CLIENTE_ID":5,"NOME":"a\u00E7\u00E3o\/x","VALOR":3,"DATA":"29\/02\/2024",)"
            R"("QUANDO":"29\/02\/2024 10:20:30","ATIVO":true,"OBS":{"a":1},"GRANDE":0})");
  cds.Edit();
  cds.FieldByName("OBS").setAsString("não é json");
  cds.Post();
  // The memo's text does not parse as JSON, so it is sent as a plain string instead of being
  // embedded like {"a":1}.
  EXPECT_EQ(cds.getDataJSON(Json::object(), true).at("obs"), "não é json");
  unsetenv("TZ");
  tzset();

  EXPECT_EQ(jsondom::parse(cds.getJSON(false))->size(), 1u);
  const Json retorno = cds.GetRetorno();
  EXPECT_EQ(jsondom::compact(retorno.at("CAM")),
            R"(["CLIENTE_ID","NOME","VALOR","DATA","QUANDO","ATIVO","OBS","GRANDE"])");
  // Rows follow the column order in CAM, so the first value is CLIENTE_ID.
  EXPECT_EQ(retorno.at("DAD")[0][0], 5);
  EXPECT_EQ(retorno.at("RET"), 0);
}

TEST(JsonClientDataSet, ColumnsAndRowsOfACopy)
{
  TJsonClientDataSet cds;
  cds.FieldDefs().Add("ID", FieldType::Integer);
  cds.FieldDefs().Add("NOME", FieldType::String, 10);
  cds.InicializarCampos = false;
  cds.LoadFromJson(R"({"CAM":["ID","NOME"],"DAD":[[1,"A"],[0,"B"],[3,"C"]]})", true);
  cds.First();
  // An ID of 0 is written as null, unlike the 1 and 3 around it.
  EXPECT_EQ(cds.getCAMDAD({}, false, ""), R"({"CAM":["ID","NOME"],"DAD":[[1,"A"],[null,"B"],[3,"C"]]})");
  EXPECT_EQ(cds.getCAMDAD({ "NOME" }, false, "ID > 0"), R"({"CAM":["NOME"],"DAD":[["A"],["C"]]})");
  // In the single-row form DAD is the row itself, not an array of rows.
  EXPECT_EQ(cds.getCAMDAD({}, true, ""), R"({"CAM":["ID","NOME"],"DAD":[1,"A"]})");
  cds.Next();
  cds.Next();
  EXPECT_EQ(cds.getCAMDAD({}, true, ""), R"({"CAM":["ID","NOME"],"DAD":[3,"C"]})")
    << "the row the dataset was on";
  // The dataset is on record 3, which the filter leaves out, so the row is taken from the filtered
  // copy.
  EXPECT_EQ(cds.getCAMDAD({}, true, "NOME = 'B'"), R"({"CAM":["ID","NOME"],"DAD":[null,"B"]})");
  EXPECT_EQ(cds.RecNo(), 3);
  EXPECT_THROW(cds.getCAMDAD({ "X" }, false, ""), plat::EDatabaseError);
}

TEST(JsonClientDataSet, CopiesAndTransfers)
{
  TJsonClientDataSet origem("origem");
  origem.FieldDefs().Add("ID", FieldType::Integer);
  origem.FieldDefs().Add("NOME", FieldType::String, 10);
  origem.Rotina = "R";
  origem.RESTful = true;
  origem.EnviarNull = true;
  origem.InicializarCampos = false;
  origem.CreateDataSet();
  origem.setChavePrimaria(origem.FindField("ID"));
  origem.LoadFromJson(R"({"CAM":["ID","NOME"],"DAD":[[1,"A"],[2,"B"],[3,"C"]]})", true);
  origem.First();
  origem.Next();
  auto clone = origem.Clone(true);
  EXPECT_EQ(coluna(*clone, "NOME"), "A,B,C");
  EXPECT_EQ(origem.RecNo(), 2) << "back on the record it was on";
  EXPECT_EQ(clone->Rotina, "R");
  EXPECT_TRUE(clone->RESTful);
  // EnviarNull is set on the source but not carried over, while the routine and the REST setting
  // are.
  EXPECT_FALSE(clone->EnviarNull);
  // The clone's key is its own field of that name; pointing at the source's field would tie it to
  // another dataset.
  EXPECT_EQ(clone->ChavePrimaria(), clone->FindField("ID"));
  EXPECT_TRUE(origem.Clone(false)->IsEmpty());

  plat::ClientDataSet destino;
  destino.FieldDefs().Add("NOME", FieldType::String, 10);
  destino.CreateDataSet();
  // Moves the current record, B: it is added to the destination and deleted from the source.
  origem.TransferRow(destino);
  EXPECT_EQ(coluna(destino, "NOME"), "B");
  EXPECT_EQ(coluna(origem, "NOME"), "A,C");
  origem.setFilter("ID = 3");
  origem.setFiltered(true);
  // Just the rows visible through the filter are moved, so A is still there once the filter is
  // off.
  origem.TransferRows(destino);
  EXPECT_EQ(coluna(destino, "NOME"), "B,C");
  origem.setFiltered(false);
  EXPECT_EQ(coluna(origem, "NOME"), "A");
  origem.TransferRows(destino);
  EXPECT_TRUE(origem.IsEmpty());
  EXPECT_EQ(destino.RecordCount(), 3);
  origem.CopyRows(destino, true, true);
  EXPECT_EQ(destino.RecordCount(), 3) << "nothing to copy: nothing happens";
  // With the source empty, the second argument decides: true leaves the destination alone, and
  // false, with the third argument unchanged, empties it.
  origem.CopyRows(destino, false, true);
  EXPECT_TRUE(destino.IsEmpty());
}

TEST(JsonClientDataSet, EofGuardAndLoop)
{
  TJsonClientDataSet cds("cdsClientes");
  cds.FieldDefs().Add("ID", FieldType::Integer);
  cds.LoadFromJson(R"({"CAM":["ID"],"DAD":[1,2]})", true);
  cds.First();
  // Starts the counter at 2^31 - 1. The next Eof away from the end still passes and raises it to
  // 2147483648, which needs more than 32 bits; the one after that throws.
  cds.setQtdInteracaoEof(2147483647);
  EXPECT_FALSE(cds.Eof());
  EXPECT_EQ(cds.QtdInteracaoEof(), 2147483648LL);
  EXPECT_EQ(erro([&] { cds.Eof(); }),
            "Loop infinito detectado em cdsClientes. Entre em contato com o suporte.");
  // The counter goes back to 0 after the error, so the dataset can be used again. Reaching the end
  // resets it too.
  EXPECT_EQ(cds.QtdInteracaoEof(), 0);
  EXPECT_FALSE(cds.Eof());
  cds.Last();
  EXPECT_TRUE(cds.Eof());
  EXPECT_EQ(cds.QtdInteracaoEof(), 0);

  cds.First();
  cds.Next();
  // Loop disables the controls, moves to the first record and returns a bookmark of the old
  // position. Handing that bookmark to setLoop undoes both, so the calls belong in pairs.
  const plat::Bookmark marca = cds.Loop();
  EXPECT_TRUE(cds.ControlsDisabled());
  EXPECT_EQ(cds.RecNo(), 1);
  cds.setLoop(marca);
  EXPECT_FALSE(cds.ControlsDisabled());
  EXPECT_EQ(cds.RecNo(), 2);

  // With no fields and nothing open, these calls must do nothing, and Locate reports that nothing
  // was found.
  TJsonClientDataSet vazio;
  vazio.First();
  vazio.Delete();
  EXPECT_FALSE(vazio.Locate("ID", { Variant(std::int64_t{ 1 }) }));
  vazio.EmptyDataSet();
}

TEST(JsonClientDataSet, JsonValueField)
{
  TJsonClientDataSet cds;
  cds.AddField(std::make_unique<TJSONValueField>("J"));
  cds.CreateDataSet();
  auto& campo = static_cast<TJSONValueField&>(cds.FieldByName("J"));
  cds.Append();
  EXPECT_EQ(erro([&] { campo.setAsString("não"); }), "Valor informado não é um JSON válido.");
  campo.setAsString(R"( {"a": 1.50} )");
  EXPECT_EQ(campo.AsString(), R"( {"a": 1.50} )") << "stored unchanged";
  // Empty text is not valid JSON, but it is accepted and clears the field.
  campo.setAsString("");
  EXPECT_TRUE(campo.IsNull());
  // Unlike assigned text, a Json value is serialized: compact, with non-ASCII characters escaped.
  campo.setAsJSONValue(Json::array({ 1, "é" }));
  EXPECT_EQ(campo.AsString(), R"([1,"\u00E9"])");
  campo.setAsJSONValueAndFree(std::make_unique<Json>(Json::object({ { "x", true } })));
  int objetos = 0;
  int arrays = 0;
  // The field holds an object here, so the first callback runs once and the array one is skipped.
  campo.UseAsJSONObject([&](const Json& v) { objetos += v.at("x").get<bool>() ? 1 : 0; });
  campo.UseAsJSONArray([&](const Json&) { ++arrays; });
  EXPECT_EQ(objetos, 1);
  EXPECT_EQ(arrays, 0) << "a JSON of another kind calls nothing";
  cds.Post();
  const auto copia = campo.Clone();
  EXPECT_EQ(copia->FieldName(), "J");
  // The copy is a free-standing field that belongs to no dataset until it is added to one.
  EXPECT_EQ(copia->DataSet(), nullptr);
  EXPECT_EQ(*TJsonClientDataSet::GetJsonValue("x", R"({"x":[1]})"), Json::array({ 1 }));
  EXPECT_EQ(TJsonClientDataSet::GetJsonValue("y", R"({"x":[1]})"), nullptr);
}

TEST(JsonClientDataSet, Base64Files)
{
  // The process id keeps test runs in parallel from sharing a directory.
  const auto dir = std::filesystem::temp_directory_path() / ("jcds_b64_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string arquivo = (dir / "a.bin").string();
  std::string bytes;
  // 300 bytes cover all 256 byte values, zero and line breaks among them, and encode to 400
  // characters, more than fits on one MIME line.
  for (int i = 0; i < 300; ++i) {
    bytes += static_cast<char>(i);
  }
  { std::ofstream(arquivo, std::ios::binary) << bytes; }
  const std::string b64 = TJsonClientDataSet::EncodeStreamToBase64(arquivo);
  EXPECT_NE(b64.find("\r\n"), std::string::npos) << "MIME lines";
  const std::string copia = (dir / "b.bin").string();
  TJsonClientDataSet::Decode64StringToStream(b64, copia);
  EXPECT_EQ(plat::readFileBytes(copia), bytes);
  // The target already holds the good copy, so a decoder that truncated the file before noticing
  // the bad text would fail the next check.
  EXPECT_THROW(TJsonClientDataSet::Decode64StringToStream("@@@", copia), plat::EConvertError);
  EXPECT_EQ(plat::readFileBytes(copia), bytes) << "a malformed text leaves the file as it was";
  std::filesystem::remove_all(dir);
}

} // namespace
