/*
 * Pins how reply texts are turned into single values: a JSON field looked up inside an envelope
 * object, a property unwrapped from a text that may not be valid JSON, and an XML dataset packet
 * rewritten as JSON. Two thin helpers supply the usual arguments, so a case spells out just the
 * text and what differs. One packet constant serves both the conversion test and the lookup
 * through the envelope. The cases share no changing state and can run in any order.
 */
#include "data/ucUtilsXE.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The defaults ask for the device code under "OBJ"; a case about another field has to pass the
// field first and the envelope second.
std::string campo(const std::string& json,
                  const std::string& nome = "SID_CD_SISTEMA_DISPOSITIVO",
                  const std::string& propriedade = "OBJ")
{
  return UtilsXE::getCampoJsonString(json, nome, propriedade);
}

// The four flags are positional and off by default, so a case that needs a later one must also
// spell out those before it.
std::string valor(const std::string& json,
                  const std::string& propriedade,
                  bool array = false,
                  bool somenteSeExistir = false,
                  bool utilsJson = false,
                  bool removeAspas = false)
{
  return UtilsXE::getStringJson(json, propriedade, array, somenteSeExistir, utilsJson, removeAspas);
}

// The first row fills all six fields and the second has just an ID, so one conversion shows both
// the formatted values and what an absent attribute becomes.
const std::string kPacote =
  R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
  R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="20"/>)"
  R"(<FIELD attrname="ID" fieldtype="i4"/>)"
  R"(<FIELD attrname="VALOR" fieldtype="fixed" DECIMALS="2" WIDTH="18"/>)"
  R"(<FIELD attrname="ATIVO" fieldtype="boolean"/>)"
  R"(<FIELD attrname="QUANDO" fieldtype="dateTime"/>)"
  R"(<FIELD attrname="DIA" fieldtype="date"/>)"
  R"(</FIELDS><PARAMS/></METADATA><ROWDATA>)"
  R"(<ROW NOME="abc &amp; &quot;d&quot;" ID="7" VALOR="12.50" ATIVO="TRUE" )"
  R"(QUANDO="20260115T14:30:05000" DIA="20260116"/>)"
  R"(<ROW ID="8"/>)"
  R"(</ROWDATA></DATAPACKET>)";

TEST(UtilsXE, DeviceCodeOfTheAnswerEnvelope)
{
  EXPECT_EQ(campo(R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":15}})"), "15");
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":15}})"), "15");
  // Without an envelope the reply itself is read.
  EXPECT_EQ(campo(R"({"RET":0,"SID_CD_SISTEMA_DISPOSITIVO":16})"), "16");
  // Strings lose their quotes; other values are their JSON text.
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":"17"}})"), "17");
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":12.5}})"), "12.5");
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":true}})"), "true");
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":null}})"), "null");
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":{"a":"é/x"}}})"), R"({"a":"\u00E9\/x"})");
  // The last of two pairs wins; names are trimmed.
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":1," SID_CD_SISTEMA_DISPOSITIVO ":2}})"),
            "2");
  // A field asked in lower case finds the upper-case key.
  EXPECT_EQ(campo(R"({"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":18}})", "sid_cd_sistema_dispositivo"),
            "18");
  // Nothing to find.
  EXPECT_EQ(campo(R"({"RET":0,"OBJ":{"OUTRO":1}})"), "");
  EXPECT_EQ(campo(""), "");
  EXPECT_EQ(campo("   "), "");
  EXPECT_EQ(campo("<html><body>502 Bad Gateway</body></html>"), "");
  EXPECT_EQ(campo(R"([{"SID_CD_SISTEMA_DISPOSITIVO":5}])"), "")
    << "no object: the fallback finds no closing quote and brace";
}

TEST(UtilsXE, BrokenTextsGiveWhatStandsBetweenTheKeyAndTheNextClosingQuote)
{
  // The trailing word makes the text invalid JSON, yet the value up to the quote and brace is
  // still found.
  EXPECT_EQ(campo(R"({"NOME":"abc"} lixo)", "NOME", "OBJ"), "abc");
  EXPECT_EQ(campo(R"({"OBJ":{"NOME":"a b"})", "NOME", "OBJ"), "a b");
  // A bare number has no closing quote to stop at, so the result is empty, not 12.
  EXPECT_EQ(campo(R"({"NOME":12, lixo)", "NOME", "OBJ"), "");
}

TEST(UtilsXE, GetStringJsonUnwrapsAndRepairs)
{
  EXPECT_EQ(valor(R"({"OBJ":{"a":1}})", "OBJ"), R"({"a":1})");
  EXPECT_EQ(valor(R"({"OBJ":"x"})", "OBJ"), "x");
  EXPECT_EQ(valor(R"({"B":2})", "OBJ"), R"({"B":2})");
  // With somenteSeExistir on, an absent key gives an empty text; the case above returns the whole
  // object for the same input.
  EXPECT_EQ(valor(R"({"B":2})", "OBJ", false, true), "");
  EXPECT_EQ(valor(R"({"B":2,"C":"OBJ"})", "OBJ"), R"({"B":2,"C":"OBJ"})") << "quoted key absent";
  // The key only deeper down: the whole object, its numbers as written.
  EXPECT_EQ(valor(R"({"A":{"OBJ":1},"V":1.50})", "OBJ"), R"({"A":{"OBJ":1},"V":1.50})");
  EXPECT_EQ(valor(R"({"OBJ":[1,2]})", "OBJ"), "1,2");
  // The array flag keeps the brackets that the case above loses.
  EXPECT_EQ(valor(R"({"OBJ":[1,2]})", "OBJ", true), "[1,2]");
  EXPECT_EQ(valor(R"("[1,2]")", "OBJ"), "1,2");
  EXPECT_EQ(valor("[1,2]", "OBJ"), "1,2");
  EXPECT_EQ(valor(R"("[1,2]")", "OBJ", true), R"("[1,2]")");
  EXPECT_EQ(valor("   ", "OBJ"), "");
  // removeAspas strips the quotes from names as well as values, so the result is no longer JSON.
  EXPECT_EQ(valor(R"({"OBJ":{"a":"b"}})", "OBJ", false, false, false, true), "{a:b}");
  // The plain value of a pair.
  EXPECT_EQ(valor(R"({"RET":0,"MEN":"ok"})", "MEN", false, false, true), "ok");
  EXPECT_EQ(valor(R"({"RET":0})", "RET", false, false, true), "0");
  EXPECT_EQ(valor(R"({"RET":0})", "MEN", false, false, true), "");
  // An array written as a string inside a text that is no JSON.
  EXPECT_EQ(valor(R"(lixo {"OBJ":"[{"a":1}]"})", "OBJ", true), R"({"OBJ":[{"a":1}]})");
}

TEST(UtilsXE, DatasetPacketsAreReadAsJson)
{
  EXPECT_TRUE(IsXml("<?xml version=\"1.0\"?><a/>"));
  // One leading space is enough to fail the test, so the declaration must start at the first
  // character.
  EXPECT_FALSE(IsXml(" <?xml version=\"1.0\"?><a/>"));
  EXPECT_FALSE(IsXml("{}"));
  // Text that is not XML passes through untouched, and the property name plays no part.
  EXPECT_EQ(XmlParaJson("{\"a\":1}", "OBJ"), "{\"a\":1}");

  // Dates are reordered to day/month/year and the last three digits of the time are dropped:
  // 20260115T14:30:05000 gives 15/01/2026 14:30:05. Absent attributes become an empty text, 0 or
  // false by field type.
  EXPECT_EQ(UtilsXE::CdsXmlToJson(kPacote, "OBJ"),
            R"({"OBJ":[{"NOME":"abc & \"d\"","ID":7,"VALOR":12.5,"ATIVO":true,)"
            R"("QUANDO":"15\/01\/2026 14:30:05","DIA":"16\/01\/2026"},)"
            R"({"NOME":"","ID":8,"VALOR":0,"ATIVO":false,"QUANDO":"","DIA":""}]})");
  EXPECT_EQ(
    UtilsXE::CdsXmlToJson(
      R"(<?xml version="1.0"?><DATAPACKET><METADATA><FIELDS/></METADATA><ROWDATA/></DATAPACKET>)",
      "OBJ"),
    R"({"OBJ":[]})");
  // A packet is read under "OBJ": its records are no top-level value.
  EXPECT_EQ(campo(kPacote, "ID", "OBJ"), "");

  // A cut-off packet, a foreign root element and a date that cannot be read must each raise an
  // error instead of giving a partial result.
  for (const std::string& quebrado :
       { std::string("<?xml version=\"1.0\"?><DATAPACKET><ROWDATA>"),
         std::string("<?xml version=\"1.0\"?><OUTRO/>"),
         std::string("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD "
                     "attrname=\"D\" fieldtype=\"date\"/></FIELDS></METADATA><ROWDATA><ROW "
                     "D=\"amanha\"/></ROWDATA></DATAPACKET>") }) {
    EXPECT_THROW(UtilsXE::CdsXmlToJson(quebrado, "OBJ"), EDataPacketError) << quebrado;
  }
}

} // namespace
