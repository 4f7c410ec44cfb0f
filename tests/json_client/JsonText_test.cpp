/*
 * Pins the exact text that the JSON writer gives, compact and indented, and the way numbers from a
 * parsed text keep their spelling. The expectations are compared byte for byte, so a change in
 * escaping, spacing or number format shows up here.
 */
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
  // JSON has no form for NaN, so null is written.
  v["n"] = std::numeric_limits<double>::quiet_NaN();
  v["a"] = Json::array();
  v["o"] = Json::object();
  EXPECT_EQ(jsondom::write(v),
            R"({"s":"a\"b\\c\/d\b\f\n\r\t\u0001 \u00E9 \u20AC \uD834\uDD1E )"
            "\x7f"
            R"(","f":3,"g":1E20,"h":0.1,"i":-7,"n":null,"a":[],"o":{}})");
  // FF is never valid in UTF-8 and C3 lacks its second byte; each one becomes its own replacement
  // character.
  EXPECT_EQ(jsondom::write(Json(std::string("\xff\xc3"))), R"("\uFFFD\uFFFD")");
  // A string yields its bare text, without quotes or escapes; an array yields its JSON form.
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
  // Raw text is copied unchanged but still counts as an element, so the commas around it come from
  // the writer.
  w.raw("{\"x\":1}");
  w.value(Json::array({ 1 }));
  w.endArray();
  w.key("MEN");
  w.string("falhou");
  w.endObject();
  EXPECT_EQ(out, R"({"RET":1,"L":[2.5,false,null,{"x":1},[1]],"MEN":"falhou"})");
}

TEST(JsonText, NumbersAsWritten)
{
  const std::string text = R"({"A":1.50,"B":[1E2,{"c":-0.0}],"D":12345678901234567890123,"E":7,"F":"2.0"})";
  const auto value = jsondom::parse(text);
  ASSERT_TRUE(value);
  const jsondom::WrittenNumbers numbers(text, *value);
  EXPECT_EQ(numbers.text(value->at("A")), "1.50");
  EXPECT_EQ(numbers.text(value->at("B")[0]), "1E2");
  EXPECT_EQ(numbers.text(value->at("B")[1]["c"]), "-0.0");
  EXPECT_EQ(numbers.text(value->at("D")), "12345678901234567890123");
  EXPECT_EQ(numbers.text(value->at("E")), "7");
  // For a string, text gives the content without quotes; compact below keeps them.
  EXPECT_EQ(numbers.text(value->at("F")), "2.0");
  EXPECT_EQ(numbers.text(value->at("B")), R"([1E2,{"c":-0.0}])");
  EXPECT_EQ(numbers.compact(value->at("B")), R"([1E2,{"c":-0.0}])");
  EXPECT_EQ(numbers.compact(*value),
            R"({"A":1.50,"B":[1E2,{"c":-0.0}],"D":12345678901234567890123,"E":7,"F":"2.0"})");
  // This value was not parsed from the text, so no written form exists and the usual number format
  // applies.
  const Json other = 1.5;
  EXPECT_EQ(numbers.text(other), "1.5") << "a value of another text";
}

} // namespace
