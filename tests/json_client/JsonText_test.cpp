#include "json_client/JsonDom.h"
#include "json_client/JsonText.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using jsondom::Json;

TEST(JsonText, EscapedFormAndNumbers)
{
  Json v = Json::object();
  v["s"] = "a\"b\\c/d\b\f\n\r\t\x01 é € 𝄞 \x7f";
  v["f"] = 3.0;
  v["g"] = 1e20;
  v["h"] = 0.1;
  v["i"] = -7;
  v["n"] = std::numeric_limits<double>::quiet_NaN();
  v["a"] = Json::array();
  v["o"] = Json::object();
  EXPECT_EQ(jsondom::write(v),
            R"({"s":"a\"b\\c\/d\b\f\n\r\t\u0001 \u00E9 \u20AC \uD834\uDD1E )"
            "\x7f"
            R"(","f":3,"g":1E20,"h":0.1,"i":-7,"n":null,"a":[],"o":{}})");
  EXPECT_EQ(jsondom::write(Json(std::string("\xff\xc3"))), R"("\uFFFD\uFFFD")");
  EXPECT_EQ(jsondom::valueText(Json("x/y")), "x/y");
  EXPECT_EQ(jsondom::valueText(Json::array({ "x/y" })), R"(["x\/y"])");
}

TEST(JsonText, IndentedForm)
{
  Json v = Json::object();
  v["OBJ"] = Json::array({ Json::object({ { "NOME", "abc" }, { "ID", "7" } }) });
  v["E"] = Json::array();
  EXPECT_EQ(jsondom::writeIndented(v),
            "{\r\n  \"OBJ\": [\r\n    {\r\n      \"NOME\": \"abc\",\r\n      \"ID\": \"7\"\r\n"
            "    }\r\n  ],\r\n  \"E\": []\r\n}");
}

TEST(JsonText, WriterPutsTheCommas)
{
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  w.key("RET");
  w.number(std::int64_t{ 1 });
  w.key("L");
  w.beginArray();
  w.number(2.5);
  w.boolean(false);
  w.null();
  w.raw("{\"x\":1}");
  w.value(Json::array({ 1 }));
  w.endArray();
  w.key("MEN");
  w.string("falhou");
  w.endObject();
  EXPECT_EQ(out, R"({"RET":1,"L":[2.5,false,null,{"x":1},[1]],"MEN":"falhou"})");
}

TEST(JsonText, MemberValuesAsWritten)
{
  const std::string json = R"( { "A" : 1.50 , "B":"x,}\"]", "C" : [1, {"d":"}"}] ,"D":1E2} )";
  EXPECT_EQ(jsondom::memberValueText(json, 0), "1.50");
  EXPECT_EQ(jsondom::memberValueText(json, 1), R"("x,}\"]")");
  EXPECT_EQ(jsondom::memberValueText(json, 2), R"([1, {"d":"}"}])");
  EXPECT_EQ(jsondom::memberValueText(json, 3), "1E2");
  EXPECT_EQ(jsondom::memberValueText(json, 4), "");
  EXPECT_EQ(jsondom::memberValueText("[1]", 0), "");
}

} // namespace
