// The dotted-path JSON reader: paths through objects, required and optional
// reads, types that do not fit, and texts that are not JSON.

#include "platform/JsonPath.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using plat::Json;

namespace {

// The numbers sit on the edges of a 32-bit integer: -2147483648 is the lowest value that fits, and
// 2147483648 is one above the highest. 12.0 is a whole number written as a fraction, unlike 12.5.
const Json kDoc = plat::parseJsonObject(R"({
  "a": {"b": {"texto": "x\"y", "numero": 7, "fracao": 12.5, "inteiro": 12.0,
              "nulo": null, "lista": [1, 2], "vazio": ""}},
  "grande": 4294967296, "negativo": -2147483648, "acima": 2147483648,
  "lista": [{"items": []}], "bool": true, "obj": {}
})");

// Runs a call and returns the class and message of its exception as one text, so that a single
// comparison checks both. An exception that does not derive from plat::Exception is not caught and
// fails the test.
template<typename F>
std::string erro(F&& f)
{
  try {
    f();
  } catch (const plat::Exception& e) {
    return std::string(e.className()) + ": " + e.what();
  }
  return "no error";
}

} // namespace

TEST(JsonPath, FindsMembersByDottedPath)
{
  // Comparing addresses shows that an empty path yields the document itself and not a copy.
  EXPECT_EQ(plat::findPath(kDoc, ""), &kDoc);
  ASSERT_NE(plat::findPath(kDoc, "a.b.texto"), nullptr);
  EXPECT_EQ(*plat::findPath(kDoc, "a.b.texto"), "x\"y");
  EXPECT_EQ(plat::findPath(kDoc, "a.c"), nullptr);
  EXPECT_EQ(plat::findPath(kDoc, "a.b.texto.mais"), nullptr); // through a text
  EXPECT_EQ(plat::findPath(kDoc, "lista.0"), nullptr);        // arrays are not walked
  // The doubled dot is not collapsed into a.b, which does exist.
  EXPECT_EQ(plat::findPath(kDoc, "a..b"), nullptr);
}

TEST(JsonPath, RequiredReads)
{
  EXPECT_EQ(plat::readString(kDoc, "a.b.texto"), "x\"y");
  EXPECT_EQ(plat::readString(kDoc, "a.b.vazio"), "");
  // A number is accepted where a text is asked for and comes back in its JSON spelling. The error
  // cases below show that null, booleans and objects are not.
  EXPECT_EQ(plat::readString(kDoc, "a.b.numero"), "7");
  EXPECT_EQ(plat::readInt32(kDoc, "a.b.numero"), 7);
  // What counts is the value and not the notation: 12.0 has no fractional part, so it reads as 12.
  EXPECT_EQ(plat::readInt32(kDoc, "a.b.inteiro"), 12);
  EXPECT_EQ(plat::readInt32(kDoc, "negativo"), std::numeric_limits<std::int32_t>::min());
  EXPECT_DOUBLE_EQ(plat::readDouble(kDoc, "a.b.fracao"), 12.5);
  // 4294967296 is 2 to the power 32, too large for readInt32 but exact in a double.
  EXPECT_DOUBLE_EQ(plat::readDouble(kDoc, "grande"), 4294967296.0);
  EXPECT_EQ(plat::readArray(kDoc, "a.b.lista").size(), 2u);
}

TEST(JsonPath, RequiredReadErrors)
{
  struct Case
  {
    std::string got;
    const char* expected;
  };
  // The reads run while this array is being filled; the loop below only compares. A path that
  // leads nowhere gives EJsonError, and a value of an unfit type gives EConvertError with the
  // value quoted as JSON, which is why the text x"y appears escaped and in quotes.
  const Case cases[] = {
    { erro([] { plat::readString(kDoc, "a.b.falta"); }),
      "EJsonError: Value 'a.b.falta' not found" },
    { erro([] { plat::readArray(kDoc, "x.y"); }), "EJsonError: Value 'x.y' not found" },
    { erro([] { plat::readString(kDoc, "a.b.nulo"); }),
      "EConvertError: Value 'a.b.nulo' is not a text: null" },
    { erro([] { plat::readString(kDoc, "bool"); }),
      "EConvertError: Value 'bool' is not a text: true" },
    { erro([] { plat::readString(kDoc, "obj"); }), "EConvertError: Value 'obj' is not a text: {}" },
    { erro([] { plat::readInt32(kDoc, "grande"); }),
      "EConvertError: Value 'grande' is not a 32-bit integer: 4294967296" },
    { erro([] { plat::readInt32(kDoc, "acima"); }),
      "EConvertError: Value 'acima' is not a 32-bit integer: 2147483648" },
    { erro([] { plat::readInt32(kDoc, "a.b.fracao"); }),
      "EConvertError: Value 'a.b.fracao' is not a 32-bit integer: 12.5" },
    { erro([] { plat::readInt32(kDoc, "a.b.texto"); }),
      "EConvertError: Value 'a.b.texto' is not a 32-bit integer: \"x\\\"y\"" },
    { erro([] { plat::readDouble(kDoc, "a.b.texto"); }),
      "EConvertError: Value 'a.b.texto' is not a finite number: \"x\\\"y\"" },
    { erro([] { plat::readArray(kDoc, "obj"); }),
      "EConvertError: Value 'obj' is not an array: {}" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(JsonPath, OptionalReadsGiveTheDefaultForMissingAndNull)
{
  EXPECT_EQ(plat::readString(kDoc, "a.b.falta", "d"), "d");
  // An explicit null is treated as a missing member here, whereas the required read of the same
  // path throws.
  EXPECT_EQ(plat::readString(kDoc, "a.b.nulo", "d"), "d");
  EXPECT_EQ(plat::readString(kDoc, "a.b.texto", "d"), "x\"y");
  EXPECT_EQ(plat::readInt32(kDoc, "a.b.nulo", 5), 5);
  EXPECT_EQ(plat::readInt32(kDoc, "a.b.numero", 5), 7);
  EXPECT_DOUBLE_EQ(plat::readDouble(kDoc, "z", 1.5), 1.5);
  // Arrays have no default argument; a null pointer stands for missing or null, so callers must
  // check it before use.
  EXPECT_EQ(plat::readOptionalArray(kDoc, "a.b.nulo"), nullptr);
  EXPECT_EQ(plat::readOptionalArray(kDoc, "a.b.falta"), nullptr);
  ASSERT_NE(plat::readOptionalArray(kDoc, "lista"), nullptr);
  // Present but of another type is still an error.
  EXPECT_THROW(plat::readInt32(kDoc, "grande", 0), plat::EConvertError);
  EXPECT_THROW(plat::readOptionalArray(kDoc, "obj"), plat::EConvertError);
}

TEST(JsonPath, TextsThatAreNotJson)
{
  // The message of a syntax error must not repeat the input, because the text being parsed can
  // carry a token and messages may end up in a log.
  EXPECT_EQ(erro([] { plat::parseJson("{\"token\": \"segredo-123\" x"); }).find("segredo"),
            std::string::npos);
  EXPECT_THROW(plat::parseJson(""), plat::EJsonError);
  EXPECT_THROW(plat::parseJson("<html>"), plat::EJsonError);
  EXPECT_THROW(plat::parseJson("\"\xff\""), plat::EJsonError); // ill-formed UTF-8
  // The platform reader alone would stop at a NUL and read the text before it.
  for (const std::string& comNul :
       { std::string("1\0zz", 4), std::string("{\"a\":1}\0garbage", 15), std::string("1\0", 2) }) {
    // The cases cover text after the NUL and a NUL as the very last byte, where the part before it
    // is valid JSON each time.
    EXPECT_THROW(plat::parseJson(comNul), plat::EJsonError) << comNul;
  }
  // The object takes bytes 0 to 6, so the NUL is at offset 7; the length of 8 keeps it in the
  // string.
  EXPECT_EQ(erro([] { plat::parseJsonObject(std::string("{\"a\":1}\0", 8)); }),
            "EJsonError: Invalid JSON: a NUL byte at offset 7");
  // An array is valid JSON, but parseJsonObject also requires an object at the top, so later path
  // reads start from something with members.
  EXPECT_EQ(erro([] { plat::parseJsonObject("[1]"); }),
            "EJsonError: Invalid JSON: an object was expected, not array");
  EXPECT_THROW(plat::parseJsonObject("12"), plat::EJsonError);
  // Numbers beyond a double are not taken as infinity.
  EXPECT_THROW(plat::readDouble(plat::parseJsonObject(R"({"v": 1e400})"), "v"), plat::Exception);
}

TEST(JsonPath, NestingIsBounded)
{
  // Builds the given number of opening characters followed by as many closing ones: 2 with
  // brackets gives [[]].
  const auto aninhado = [](int niveis, char abre, char fecha) {
    return std::string(static_cast<std::size_t>(niveis), abre) +
           std::string(static_cast<std::size_t>(niveis), fecha);
  };
  // The limit is inclusive: a text of exactly kMaxJsonDepth levels parses and can be written out
  // again, and one level more is refused.
  EXPECT_NO_THROW(plat::toJsonText(plat::parseJson(aninhado(plat::kMaxJsonDepth, '[', ']'))));
  EXPECT_EQ(erro([&] { plat::parseJson(aninhado(plat::kMaxJsonDepth + 1, '[', ']')); }),
            "EJsonError: Invalid JSON: nested deeper than 512 levels");
  // A deep member of a reply, as a hostile or broken peer could send it.
  std::string membro;
  // Nests 100000 objects around a single 1, and the outer object adds one more level. The depth
  // check must end this in an EJsonError; recursion without a bound could exhaust the stack and
  // kill the process.
  for (int i = 0; i < 100000; ++i) {
    membro += R"({"a":)";
  }
  membro += "1" + std::string(100000, '}');
  EXPECT_THROW(plat::parseJsonObject(R"({"mvpJsSaleData":)" + membro + "}"), plat::EJsonError);
  // Duplicate keys keep the platform reader's rule: the last value wins.
  EXPECT_EQ(plat::readString(plat::parseJsonObject(R"({"a":"1","a":"2"})"), "a"), "2");
}

TEST(JsonPath, CompactTextKeepsMemberOrderAndUtf8)
{
  const Json j = plat::parseJsonObject(R"({"z": 1, "a": "ção", "m": [true, null]})");
  EXPECT_EQ(plat::toJsonText(j), R"({"z":1,"a":"ção","m":[true,null]})");
}
