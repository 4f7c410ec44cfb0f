/*
 * Checks how entities are filled from text packets and turned back into text. A packet may hold an
 * object under "OBJ", parallel lists of names and values under "CAM" and "DAD", a bare object, or
 * the XML of a client data set. Loading matches names to properties, converts each value by the
 * property's type and reports failures with fixed messages, which the tests compare word for word.
 * The last tests go the other way and load the produced text again. Decimal separators come from
 * process-wide format settings, so number texts depend on them.
 */
#include "TestEntities.h"
#include "data/EntityJson.h"
#include "data/ucEntity.h"
#include "data/ucUtilsXE.h"
#include "platform/ClientDataSet.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

// A vehicle record as the packets of the maker's services carry it, with one
// property of each floating type.
#define TPLACATESTE_PROPERTIES(P, PS)                                                              \
  P(Integer, fip_cd_fipe, FieldName("fip_cd_fipe"))                                                \
  P(String, fip_ds_placa, FieldName("fip_ds_placa"))                                               \
  P(Double, fip_vl_double, FieldName("fip_vl_double"))                                             \
  P(Real, fip_vl_real)                                                                             \
  P(Extended, fip_vl_extended)                                                                     \
  P(Currency, fip_vl_moeda)                                                                        \
  P(TDateTime, fip_ts_evento)                                                                      \
  P(TDate, fip_dt_dia)                                                                             \
  P(Boolean, fip_bl_ativo)                                                                         \
  P(Int64, fip_cd_grande)

// Several properties have no column attribute; the packets fill them all the same, since loading
// goes by property name.
class TPlacaTeste : public TGenericEntity
{
  ENTITY_DECLARE(TPlacaTeste, TPLACATESTE_PROPERTIES, TableName("fipe"), KeyField("fip_cd_fipe"))
};

namespace {

// Builds the date value expected by the comparisons; leaving out the time gives midnight.
double when(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

// Takes a callable and returns the text of the error it raises, so whole messages can be compared
// and not just exception types.
const auto& mensagem = testsupport::erro;

// An object and a list with a single object load alike. Property names match in any case, while
// unknown names and extra envelope keys are skipped.
TEST(EntityPacote, ObjectFormsFillThePropertiesByName)
{
  for (const char* pacote : { R"({"OBJ":{"fip_ds_placa":"X"}})", R"({"OBJ":[{"fip_ds_placa":"X"}]})",
                              R"({"RET":0,"OBJ":{"FIP_DS_PLACA":"X","desconhecida":1}})" }) {
    auto placa = TGenericEntity::create<TPlacaTeste>(pacote);
    EXPECT_EQ(placa->fip_ds_placa(), "X") << pacote;
  }
  // Two objects cannot fill one entity, so they are refused; an empty list is accepted and leaves
  // the defaults.
  EXPECT_EQ(mensagem([] { TGenericEntity::create<TPlacaTeste>(R"({"OBJ":[{"a":1},{"a":2}]})"); }),
            "Esse pacote Json precisa ser desmontado em uma lista de TPlacaTeste");
  auto vazio = TGenericEntity::create<TPlacaTeste>(R"({"OBJ":[]})");
  EXPECT_EQ(vazio->fip_ds_placa(), "");
  // A text without an envelope is the object itself.
  EXPECT_EQ(TGenericEntity::create<TPlacaTeste>(R"({"fip_cd_fipe":9})")->fip_cd_fipe(), 9);
  // An empty text is not an error either: it gives an entity with its defaults.
  EXPECT_EQ(TGenericEntity::create<TPlacaTeste>("")->fip_cd_fipe(), 0);
}

// Names and values are paired by position: 7 goes to the first name, "X" to the second, and the
// third is dropped because no property is called "nada".
TEST(EntityPacote, ColumnFormAndBothForms)
{
  auto placa = TGenericEntity::create<TPlacaTeste>(
    R"({"CAM":["fip_cd_fipe","FIP_DS_PLACA","nada"],"DAD":[7,"X",1]})");
  EXPECT_EQ(placa->fip_cd_fipe(), 7);
  EXPECT_EQ(placa->fip_ds_placa(), "X");
  // Fewer values than names is allowed; the names left over are not filled.
  auto menos = TGenericEntity::create<TPlacaTeste>(R"({"CAM":["fip_cd_fipe","fip_ds_placa"],"DAD":[8]})");
  EXPECT_EQ(menos->fip_cd_fipe(), 8);
  // More values than names fails. With one name and two values, index 1 is the first value without
  // a name, hence the number in the message.
  EXPECT_EQ(mensagem([] { TGenericEntity::create<TPlacaTeste>(R"({"CAM":["fip_cd_fipe"],"DAD":[1,2]})"); }),
            "List index out of bounds (1)");
  // Both parts must be present and both must be lists; each of these breaks that in a different
  // way.
  for (const char* semDad : { R"({"CAM":["fip_cd_fipe"]})", R"({"CAM":["fip_cd_fipe"],"DAD":"7"})",
                              R"({"CAM":"fip_cd_fipe","DAD":[7]})" }) {
    EXPECT_EQ(mensagem([&] { TGenericEntity::create<TPlacaTeste>(semDad); }),
              "O pacote JSON é inválido.  Classe: TPlacaTeste")
      << semDad;
  }
  // "OBJ" wins over "CAM".
  auto ambos = TGenericEntity::create<TPlacaTeste>(
    R"({"CAM":["fip_ds_placa"],"DAD":["CAM"],"OBJ":{"fip_ds_placa":"OBJ"}})");
  EXPECT_EQ(ambos->fip_ds_placa(), "OBJ");
}

TEST(EntityPacote, BadPacketsAndValuesGiveTheLoaderMessages)
{
  // Plain words, a cut-off object, bytes that are not valid UTF-8, and a complete object followed
  // by a stray character all give the same message.
  for (const char* naoJson : { "não é json", "{\"OBJ\":", "\xff\xfe", "{\"a\":1}x" }) {
    EXPECT_EQ(mensagem([&] { TGenericEntity::create<TPlacaTeste>(naoJson); }),
              "O pacote JSON é inválido.  Classe: TPlacaTeste")
      << naoJson;
  }
  // Well-formed JSON of the wrong shape is a different failure: a cast error, not the
  // invalid-packet message.
  EXPECT_THROW(TGenericEntity::create<TPlacaTeste>("[1,2]"), plat::EInvalidCast);
  EXPECT_THROW(TGenericEntity::create<TPlacaTeste>(R"({"OBJ":"texto"})"), plat::EInvalidCast);
  // 100000 opening brackets: a parser that recursed once per level could exhaust the stack, and
  // this must end in the ordinary message.
  std::string fundo(100000, '[');
  EXPECT_EQ(mensagem([&] { TGenericEntity::create<TPlacaTeste>(fundo); }),
            "O pacote JSON é inválido.  Classe: TPlacaTeste");

  TPlacaTeste placa;
  placa.set_fip_ds_placa("antes");
  placa.loadJSONString(R"({"OBJ":{"fip_ds_placa":""}})");
  EXPECT_EQ(placa.fip_ds_placa(), "antes") << "an empty text leaves a text property alone";
  // An empty text is skipped for a text property but is an error for an integer one. The plate is
  // declared after the code yet is already filled when the code fails, so values are applied in
  // the packet's order.
  EXPECT_EQ(mensagem([&] { placa.loadJSONString(R"({"OBJ":{"fip_ds_placa":"novo","fip_cd_fipe":""}})"); }),
            "Erro ao carregar JSON Não foi possivel carregar o objeto TPlacaTeste Erro ao preencher "
            "atributo \"fip_cd_fipe\".\rValor: ");
  EXPECT_EQ(placa.fip_ds_placa(), "novo") << "what was filled before the failure stays";
  EXPECT_EQ(mensagem([&] { placa.loadJSONString(R"({"OBJ":{"fip_ts_evento":"ontem"}})"); }),
            "Erro ao carregar JSON Não foi possivel carregar o objeto TPlacaTeste Erro ao preencher "
            "atributo \"fip_ts_evento\".\rValor: ontem");
  // A fraction is refused for an integer property, not rounded or cut.
  EXPECT_EQ(mensagem([&] { placa.loadJSONString(R"({"OBJ":{"fip_cd_fipe":12.5}})"); }),
            "Erro ao carregar JSON Não foi possivel carregar o objeto TPlacaTeste Erro ao preencher "
            "atributo \"fip_cd_fipe\".\rValor: 12.5");
}

TEST(EntityPacote, ValueRules)
{
  // Number texts are read with this separator. "1.234,56" loses its dot and becomes 1234,56, that
  // is 1234.56.
  plat::formatSettings().setDecimalSeparator(',');
  TPlacaTeste p;
  p.loadJSONString(R"({"OBJ":{"fip_vl_double":12.5,"fip_vl_real":12.5,"fip_vl_extended":12.50,)"
                   R"("fip_vl_moeda":"1.234,56","fip_ts_evento":"29/02/2024 10:20:30",)"
                   R"("fip_dt_dia":"2024-02-29 10:20:30","fip_bl_ativo":true,"fip_cd_grande":"9000000000",)"
                   R"("fip_ds_placa":1.50}})");
  // Numbers keep their own value in every floating property; texts lose their dots.
  EXPECT_DOUBLE_EQ(p.fip_vl_double(), 12.5);
  EXPECT_DOUBLE_EQ(p.fip_vl_real(), 12.5);
  EXPECT_DOUBLE_EQ(p.fip_vl_extended(), 12.5);
  EXPECT_DOUBLE_EQ(p.fip_vl_moeda(), 1234.56);
  // Day-first dates with slashes and year-first dates with dashes are both understood; a date-only
  // property drops the time of day.
  EXPECT_EQ(p.fip_ts_evento().value, when(2024, 2, 29, 10, 20, 30));
  EXPECT_EQ(p.fip_dt_dia().value, when(2024, 2, 29));
  EXPECT_TRUE(p.fip_bl_ativo());
  // Larger than 32 bits can hold, so it must not pass through a narrower integer on the way.
  EXPECT_EQ(p.fip_cd_grande(), 9000000000LL);
  EXPECT_EQ(p.fip_ds_placa(), "1.50") << "a number read as text keeps its written form";
  // Loaded over the values above, so the zeros show real overwriting. "0" and an empty text clear
  // dates, and "abc" gives a currency of zero without an error, unlike the integer property.
  p.loadJSONString(R"({"OBJ":{"fip_ts_evento":"0","fip_dt_dia":"","fip_bl_ativo":"true","fip_vl_moeda":"abc"}})");
  EXPECT_EQ(p.fip_ts_evento().value, 0.0);
  EXPECT_EQ(p.fip_dt_dia().value, 0.0);
  EXPECT_FALSE(p.fip_bl_ativo()) << "only the literal true";
  EXPECT_EQ(p.fip_vl_moeda(), 0.0);
}

TEST(EntityPacote, CreateByClassNameAndFromXml)
{
  // Creation by name finds the class in the registry, so it has to be registered first; an
  // unregistered name throws.
  data::EntityRegistry::Register(TPlacaTeste::ClassInfo());
  auto porNome = TGenericEntity::create("TPlacaTeste", R"({"OBJ":{"fip_cd_fipe":3}})");
  EXPECT_EQ(static_cast<TPlacaTeste&>(*porNome).fip_cd_fipe(), 3);
  EXPECT_THROW(TGenericEntity::create("TNaoExiste", ""), plat::Exception);

  TPlacaTeste origem;
  origem.set_fip_cd_fipe(5);
  origem.set_fip_ds_placa("ABC1D23");
  origem.set_fip_vl_double(2.5);
  origem.set_fip_ts_evento(plat::TDateTime{ when(2024, 2, 29, 10, 20, 30) });
  origem.set_fip_bl_ativo(true);
  plat::ClientDataSet cds;
  // Fills the data set with both the fields and this entity's values; the empty result is what a
  // successful call returns.
  EXPECT_EQ(origem.EstruturaCdsXml(cds), "");
  EXPECT_EQ(cds.FieldByName("FIP_DS_PLACA").Size, 250);
  EXPECT_EQ(cds.FieldByName("FIP_TS_EVENTO").DataType(), plat::FieldType::DateTime);
  // The same create call that takes JSON also takes the data set's XML, and the values survive the
  // trip, time of day included.
  auto copia = TGenericEntity::create<TPlacaTeste>(cds.XMLData());
  EXPECT_EQ(copia->fip_cd_fipe(), 5);
  EXPECT_EQ(copia->fip_ds_placa(), "ABC1D23");
  EXPECT_DOUBLE_EQ(copia->fip_vl_double(), 2.5);
  EXPECT_EQ(copia->fip_ts_evento(), origem.fip_ts_evento());
  EXPECT_TRUE(copia->fip_bl_ativo());

  TPlacaTeste nada;
  // Text with no XML in it is ignored here without an exception.
  nada.loadXMLData("{}");
  EXPECT_EQ(nada.fip_cd_fipe(), 0);
}

TEST(EntityPacote, StringJsonAndMarshalling)
{
  TPlacaTeste p;
  p.set_fip_cd_fipe(7);
  p.set_fip_ds_placa("X/Y");
  p.set_fip_ts_evento(plat::TDateTime{ when(2024, 2, 29, 10, 20, 30) });
  EXPECT_EQ(p.StringJson(false), p.ToJson()) << "an entity's ToJson text passes through unchanged";
  // With true the same text is wrapped in an "OBJ" envelope, the form the loading tests above
  // start from.
  EXPECT_EQ(p.StringJson(true), "{\"OBJ\":" + p.ToJson() + "}");
  // Marshalling is a separate format: keys keep the property's own name and dates are written year
  // first with milliseconds. UnmarshalEntity reads exactly this form back.
  const jsondom::Json m = p.MarshalJson();
  EXPECT_EQ(m.at("fip_cd_fipe"), 7);
  EXPECT_EQ(m.at("fip_ds_placa"), "X/Y");
  EXPECT_EQ(m.at("fip_ts_evento"), "2024-02-29T10:20:30.000");
  TPlacaTeste de;
  data::UnmarshalEntity(de, m);
  EXPECT_EQ(de.fip_ts_evento(), p.fip_ts_evento());
  EXPECT_EQ(de.fip_ds_placa(), "X/Y");

  TTesteTipos bytes;
  bytes.set_tst_bt_dados({ 0, 1, 255 });
  // ToJson has no form for byte arrays and throws, whereas the marshalling route below can carry
  // them.
  EXPECT_THROW((void)bytes.ToJson(), plat::Exception);
  const std::string marshalled = UtilsXE::ObjetoToJson(bytes, false);
  // The bytes 00 01 FF are "AAH/" in Base64, and the slash is then escaped as "\/" in the JSON
  // text.
  EXPECT_NE(marshalled.find(R"("tst_bt_dados":"AAH\/")"), std::string::npos) << marshalled;
  TTesteTipos volta;
  UtilsXE::JsonToObjeto(volta, marshalled, "OBJ");
  EXPECT_EQ(volta.tst_bt_dados(), bytes.tst_bt_dados());
}

} // namespace
