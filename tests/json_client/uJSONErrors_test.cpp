// Error texts, positions and the access errors of uJSON, and the tokenizer's own
// operations.
#include "json_client/uJSON.h"

#include <gtest/gtest.h>

using namespace ujson;

namespace {

// Picks which root constructor parseError() runs, because an object and an array report different
// texts for the same bad start.
enum class As
{
  Object,
  Array
};

std::string parseError(const std::string& text, As as = As::Object)
{
  try {
    if (as == As::Object) {
      TJSONObject o(text);
    } else {
      TJSONArray a(text);
    }
  } catch (const ParseException& e) {
    return e.what();
  }
  return "(no error)";
}

// Rebuilds the complete error text, in which the position appears twice. For "[" with "Missing
// value." at 2 and nothing near, it gives "Missing value. at character 2 of [ próximo a : ", then
// the line break and "erro no caracter : 2".
std::string expected(const std::string& message,
                     int position,
                     const std::string& text,
                     const std::string& near)
{
  const std::string n = std::to_string(position);
  return message + " at character " + n + " of " + text + " próximo a : " + near +
         "\n\r erro no caracter : " + n;
}

// E is named by the caller and F is deduced. Only E is caught, so one comparison checks both the
// exception type and its text; another type escapes and fails the test.
template<class E, class F>
std::string errorOf(F&& f)
{
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "(no error)";
}

} // namespace

TEST(uJSONErrors, SyntaxErrorTextsAndPositions)
{
  struct Case
  {
    std::string text;
    As as;
    std::string message;
    int position;
    std::string near;
  };
  // Positions count characters from 1 and name the next unread one. In {"a" 1} the offending 1 is
  // character 6 and has been read, so 7 is reported and the near text starts there, cut to ten
  // characters. Reading the end also advances: {"a":1 has six characters and fails at 8. "Missing
  // value." gives back the character it looked at, hence 2 for "[". The key "ação" shows that
  // accented letters count once, not once per byte.
  const Case cases[] = {
    { "", As::Object, R"(A TJSONObject must begin with "{")", 2, "" },
    { "", As::Array, R"(A TJSONArray must start with "[")", 2, "" },
    { R"({"a" 1})", As::Object, R"(Expected a ":" after a key)", 7, "}" },
    { R"({"a":1)", As::Object, R"(Expected a "," or "}")", 8, "" },
    { R"({"a":1 "b":2})", As::Object, R"(Expected a "," or "}")", 9, R"(b":2})" },
    { R"({"a":1,)", As::Object, R"(A TJSONObject must end with "}")", 9, "" },
    { R"({"a":})", As::Object, "Missing value.", 6, "}" },
    { R"({"a:1})", As::Object, "Unterminated string", 8, "" },
    { "{\"a\":\"x\ny\"}", As::Object, "Unterminated string", 9, "y\"}" },
    { "{/* x", As::Object, "Unclosed comment.", 7, "" },
    { "[1", As::Array, R"(Expected a "," or "]")", 4, "" },
    { "[1}", As::Array, R"(Expected a "," or "]")", 4, "" },
    { "[", As::Array, "Missing value.", 2, "" },
    { "x", As::Array, R"(A TJSONArray must start with "[")", 2, "" },
    { R"({"ação" 1})", As::Object, R"(Expected a ":" after a key)", 10, "}" },
    { R"({"a" 1234567890123})", As::Object, R"(Expected a ":" after a key)", 7, "2345678901" },
    { "[\"\\u12", As::Array, "Substring bounds error", 5, "12" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseError(c.text, c.as), expected(c.message, c.position, c.text, c.near));
  }
}

TEST(uJSONErrors, MessagesAreNeverReadAsFormats)
{
  // The bare key runs to the end of the seven characters, so the failure is at 9. The percent
  // signs must come out unchanged; a printf-style call using this text as its format would look
  // for arguments that do not exist.
  EXPECT_EQ(parseError("{%s%d%n"), expected(R"(Expected a ":" after a key)", 9, "{%s%d%n", ""));
}

TEST(uJSONErrors, ParseExceptionCarriesItsPosition)
{
  try {
    TJSONObject o(R"({"a" 1})");
    FAIL();
  } catch (const ParseException& e) {
    // The numeric index must agree with the position in the text, so callers need not parse the
    // message.
    EXPECT_EQ(e.index(), 7u);
    EXPECT_STREQ(e.className(), "ParseException");
  }
  // The constructor adds only the closing position line; the "at character ... of ..." part is not
  // its work.
  EXPECT_STREQ(ParseException("x", 3).what(), "x\n\r erro no caracter : 3");
}

TEST(uJSONErrors, ObjectAccessErrors)
{
  const TJSONObject o(R"({"s":"abc","n":1,"b":true,"t":"3.5","u":"2.5","v":"-3.5","big":1e10,
                         "refresh_token":"abc-secret"})");
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)o.get("x"); }),
            R"(TJSONObject["x"] not found.)");
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)o.getJSONObject("x"); }),
            R"(TJSONObject["x"] not found.)");
  // A missing key reads differently here: get() and getJSONObject() say "not found", while
  // getJSONArray() reports the wrong type.
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)o.getJSONArray("x"); }),
            R"(TJSONObject["x"] is not a TJSONArray.)");
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)o.getJSONObject("s"); }),
            R"(TJSONObject["s"] is not a TJSONObject.)");
  EXPECT_EQ(errorOf<ClassCastException>([&] { (void)o.getBoolean("n"); }),
            R"(TJSONObject["n"] is not a Boolean.)");
  // Two failures are kept apart: a value of the wrong kind gives NumberFormatException, while a
  // string whose text is no number gives EConvertError quoting that text.
  EXPECT_EQ(errorOf<NumberFormatException>([&] { (void)o.getDouble("b"); }),
            R"(TJSONObject["b"] is not a number.)");
  EXPECT_EQ(errorOf<plat::EConvertError>([&] { (void)o.getDouble("s"); }),
            "'abc' is not a valid floating point value");
  // The conversion error would quote the stored text, so for a secret key the value is replaced by
  // *** before it reaches the message.
  EXPECT_EQ(errorOf<plat::EConvertError>([&] { (void)o.getInt("refresh_token"); }),
            "'***' is not a valid floating point value");
  EXPECT_EQ(errorOf<plat::EConvertError>([&] { (void)o.getInt("big"); }),
            "'10000000000' is not a valid integer value");
  EXPECT_EQ(errorOf<NullPointerException>([&] { (void)o.getString(""); }), "Null key");

  // Text is rounded to the nearest integer with halves going to the even neighbour: 3.5 gives 4,
  // 2.5 gives 2 and -3.5 gives -4. The array getter below treats the same texts differently.
  EXPECT_EQ(o.getInt("t"), 4);
  EXPECT_EQ(o.getInt("u"), 2);
  EXPECT_EQ(o.getInt("v"), -4);
  EXPECT_EQ(o.getString("n"), "1");
  EXPECT_TRUE(o.getBoolean("b"));
  EXPECT_DOUBLE_EQ(o.getDouble("t"), 3.5);
}

TEST(uJSONErrors, ArrayAccessErrors)
{
  const TJSONArray a(R"(["abc",true,"3.5","2.5","-3.5",null,[1]])");
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)a.get(9); }), "TJSONArray[9] not found.");
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)a.get(-1); }), "TJSONArray[-1] not found.");
  EXPECT_EQ(errorOf<ClassCastException>([&] { (void)a.getBoolean(0); }),
            "TJSONArray[0] not a Boolean.");
  // The object getter names the class it found, or NULL for a JSON null; the array getter below
  // does not.
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)a.getJSONObject(0); }),
            "TJSONArray[0] is not a TJSONObject is _String");
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)a.getJSONObject(5); }),
            "TJSONArray[5] is not a TJSONObject is NULL");
  EXPECT_EQ(errorOf<NoSuchElementException>([&] { (void)a.getJSONArray(0); }),
            "TJSONArray[0] is not a TJSONArray.");
  EXPECT_EQ(errorOf<NumberFormatException>([&] { (void)a.getDouble(1); }),
            "TJSONArray[1] is not a number.");
  EXPECT_THROW((void)a.getDouble(0), plat::EConvertError);

  // Arrays drop the fraction where objects round: "3.5" gives 3 and "-3.5" gives -3. Sharing one
  // conversion between the two classes would change these results.
  EXPECT_EQ(a.getInt(2), 3);
  EXPECT_EQ(a.getInt(3), 2);
  EXPECT_EQ(a.getInt(4), -3);
  EXPECT_EQ(a.getJSONArray(6).length(), 1);
  EXPECT_TRUE(a.isNull(5));
  // An index past the end counts as null, just as a missing key does in an object, so isNull()
  // cannot tell the two cases apart.
  EXPECT_TRUE(a.isNull(99));
  EXPECT_FALSE(a.isNull(0));
}

TEST(uJSONErrors, OptionalGettersFallBackToTheirDefaults)
{
  const TJSONObject o(R"({"n":null,"i":"12","f":"3.5","c":"1,5","b":"TRUE","w":"yes",
                         "big":1e10,"d":2.75,"o":{},"a":[]})");
  EXPECT_EQ(o.optDouble("missing"), 0.0);
  EXPECT_EQ(o.optDouble("missing", 1.5), 1.5);
  EXPECT_EQ(o.optDouble("f"), 3.5);
  // The decimal separator is a point, so "1,5" does not convert and the default comes back.
  EXPECT_EQ(o.optDouble("c", -1), -1);
  EXPECT_EQ(o.optDouble("n", -1), -1);
  EXPECT_EQ(o.optInt("missing", 7), 7);
  EXPECT_EQ(o.optInt("n", 7), 7);
  EXPECT_EQ(o.optInt("i"), 12);
  // Text must be a whole integer here: "3.5" falls back to 7, although the stored number 2.75 is
  // accepted below and truncated to 2. A number outside the int range, such as 1e10, also falls
  // back.
  EXPECT_EQ(o.optInt("f", 7), 7);
  EXPECT_EQ(o.optInt("big", 7), 7);
  EXPECT_EQ(o.optInt("d"), 2);
  EXPECT_EQ(o.optInt("b", 7), 7);
  EXPECT_TRUE(o.optBoolean("b"));
  EXPECT_TRUE(o.optBoolean("w", true));
  EXPECT_FALSE(o.optBoolean("w"));
  // A stored null is a present value with the text "null"; the string default applies to a missing
  // key. The numeric getters above use their default for both.
  EXPECT_EQ(o.optString("n"), "null");
  EXPECT_EQ(o.optString("missing", "dflt"), "dflt");
  EXPECT_EQ(o.optString("d"), "2.75");
  EXPECT_NE(o.optJSONObject("o"), nullptr);
  EXPECT_EQ(o.optJSONObject("a"), nullptr);
  EXPECT_NE(o.optJSONArray("a"), nullptr);
  EXPECT_EQ(o.optJSONArray("missing"), nullptr);
  EXPECT_TRUE(o.isNull("n"));
  EXPECT_TRUE(o.isNull("missing"));
  EXPECT_FALSE(o.isNull("i"));
  // The optional getters forgive missing or unsuitable values, but not an empty key.
  EXPECT_THROW((void)o.optString(""), NullPointerException);

  const TJSONArray a(R"([null,"12",2.5])");
  EXPECT_EQ(a.optInt(0, 7), 7);
  EXPECT_EQ(a.optInt(1), 12);
  EXPECT_EQ(a.optInt(9, 7), 7);
  EXPECT_EQ(a.optDouble(2), 2.5);
  EXPECT_EQ(a.optString(9, "d"), "d");
  EXPECT_EQ(a.optJSONObject(0), nullptr);
}

TEST(uJSONErrors, ConversionClassOperations)
{
  EXPECT_EQ(Integer_::parseInt("ff", 16), 255);
  EXPECT_EQ(Integer_::parseInt("$FF", 16), 255);
  EXPECT_EQ(Integer_::parseInt("0xff", 16), 255);
  // Radix 8 does not convert octal digits: "012" yields 12, not 10. Radix 16 accepts a plain, "$"
  // or "0x" spelling.
  EXPECT_EQ(Integer_::parseInt("012", 8), 12);
  EXPECT_EQ(Integer_::parseInt("-12", 10), -12);
  EXPECT_EQ(Integer_::parseInt("12", 3), 0);
  EXPECT_EQ(Integer_::parseInt(String_("77")), 77);
  EXPECT_THROW(Integer_::parseInt("G", 16), plat::EConvertError);
  EXPECT_THROW(Integer_::parseInt("", 16), plat::EConvertError);
  EXPECT_THROW(Integer_::parseInt("1.5", 10), plat::EConvertError);
  EXPECT_THROW(Integer_("x"), plat::EConvertError);
  // Hex text is in capitals and padded to at least two digits: a tab gives "09", while the euro
  // sign needs four, "20AC".
  EXPECT_EQ(Integer_::toHexString(U'A'), "41");
  EXPECT_EQ(Integer_::toHexString(U'\t'), "09");
  EXPECT_EQ(Integer_::toHexString(U'€'), "20AC");
  EXPECT_EQ(Double_(String_("-1.5e1")).fvalue, -15.0);
  EXPECT_EQ(errorOf<plat::EConvertError>([] { Double_ d("1,5"); }),
            "'1,5' is not a valid floating point value");
  // intValue() cuts toward zero, so -3.9 becomes -3. A value such as 3e9, above 2147483647, throws
  // instead of wrapping.
  EXPECT_EQ(Double_(-3.9).intValue(), -3);
  EXPECT_THROW((void)Double_(3e9).intValue(), plat::EConvertError);
  EXPECT_EQ(Double_::NaN(), 0.0);
  EXPECT_EQ(Boolean_::valueOf(true)->toString(), "true");
  EXPECT_EQ(Boolean_::FALSE_()->toString(), "false");
  EXPECT_STREQ(Integer_(1).className(), "_Integer");
}

TEST(uJSONTokener, ReadsCharactersNotBytes)
{
  JSONTokener x("aç€");
  EXPECT_TRUE(x.more());
  EXPECT_EQ(x.next(), U'a');
  EXPECT_EQ(x.next(), U'ç');
  EXPECT_EQ(x.position(), 3u);
  x.back();
  EXPECT_EQ(x.next(), U'ç');
  EXPECT_EQ(x.next(), U'€');
  EXPECT_EQ(x.next(), U'\0');
  EXPECT_FALSE(x.more());
  EXPECT_EQ(x.next(), U'\0');
  // Reading the end moves the position once and then holds it: three characters give 5, however
  // often next() is called. Two back() calls therefore land on 3, the euro sign.
  EXPECT_EQ(x.position(), 5u);
  x.back();
  x.back();
  EXPECT_EQ(x.next(), U'€');

  JSONTokener empty("");
  EXPECT_EQ(empty.next(), U'\0');
  empty.back();
  // back() stops at the first character, so an extra call cannot take the position below 1.
  empty.back();
  EXPECT_EQ(empty.position(), 1u);
}

TEST(uJSONTokener, ExpectedCharacterAndSubstrings)
{
  JSONTokener x("abcdef");
  EXPECT_EQ(x.next('a'), U'a');
  // The mismatching b has already been consumed when the error is raised, so the position is 3 and
  // reading goes on at c.
  EXPECT_EQ(errorOf<ParseException>([&] { x.next('x'); }),
            expected("Expected x and instead saw b.", 3, "abcdef", "cdef"));
  // Four characters remain, yet next(4) is refused: the substring must leave at least one
  // character after it. A refused call consumes nothing, so next(3) still starts at c.
  EXPECT_EQ(errorOf<ParseException>([&] { (void)x.next(4); }),
            expected("Substring bounds error", 3, "abcdef", "cdef"));
  EXPECT_EQ(x.next(3), "cde");
  EXPECT_EQ(x.next(0), "");
  EXPECT_EQ(x.next(), U'f');
}

TEST(uJSONTokener, SkipsAndReadsUpToDelimiters)
{
  JSONTokener x("  key = value ;next\nline");
  EXPECT_EQ(x.nextTo('='), "key");
  EXPECT_EQ(x.next(), U'=');
  // The overload taking a set of delimiters returns a single character, the first of "value", but
  // moves past the whole text, so the semicolon is read next.
  EXPECT_EQ(x.nextTo(";"), U'v');
  EXPECT_EQ(x.next(), U';');
  // A line end stops nextTo() even when the delimiter never occurs, and it is left unread.
  EXPECT_EQ(x.nextTo('#'), "next");
  EXPECT_EQ(x.next(), U'\n');

  JSONTokener y("abcdcdef");
  const std::size_t before = y.position();
  // A failed search returns NUL and restores the position; a successful one stops before the
  // character, so next() reads it again.
  EXPECT_EQ(y.skipTo('z'), U'\0');
  EXPECT_EQ(y.position(), before);
  EXPECT_EQ(y.skipTo('d'), U'd');
  EXPECT_EQ(y.next(), U'd');
  y.skipPast("cd");
  EXPECT_EQ(y.next(), U'e');
  y.skipPast("zz");
  // skipPast() without a match goes to the end of the text. more() stays true until the end itself
  // has been read.
  EXPECT_TRUE(y.more());
  EXPECT_EQ(y.next(), U'\0');

  JSONTokener z("# comment\n /* block */ // line\r x");
  EXPECT_EQ(z.nextClean(), U'x');
  EXPECT_EQ(z.nextClean(), U'\0');
  JSONTokener slash(" /x ç");
  // A slash that opens no comment is returned as it is, and the character examined after it is
  // given back.
  EXPECT_EQ(slash.nextClean(), U'/');
  EXPECT_EQ(slash.next(), U'x');
  EXPECT_EQ(slash.nextClean(), U'ç');
}

TEST(uJSONTokener, UnescapeAndHexDigits)
{
  // Plus becomes a space and %41 becomes A, while the malformed %zz and the cut %4 pass through
  // unchanged.
  EXPECT_EQ(JSONTokener::unescape("a+b%41%zz%4"), "a bA%zz%4");
  // Each %XX becomes one character of that code. The two bytes are not joined as UTF-8, which
  // would give é.
  EXPECT_EQ(JSONTokener::unescape("%C3%A9"), "Ã©");
  EXPECT_EQ(JSONTokener::dehexchar('7'), 7);
  EXPECT_EQ(JSONTokener::dehexchar('b'), 11);
  EXPECT_EQ(JSONTokener::dehexchar('F'), 15);
  EXPECT_EQ(JSONTokener::dehexchar('g'), -1);
}

TEST(uJSONTokener, DescribesItselfWithSecretsMasked)
{
  JSONTokener x(R"({"access_token":"eyJhbGci"})");
  EXPECT_EQ(x.toString(), R"( at character 1 of {"access_token":"***"})");
  // The qualified call bypasses the override to reach the base description. Only its start is
  // compared.
  EXPECT_EQ(x.TZAbstractObject::toString().rfind("JSONTokener <", 0), 0u);
  EXPECT_THROW(x.Clone(), NotImplmentedFeature);
  const auto value = x.nextValue();
  // Masking belongs to the description alone; the parsed value keeps the real text. Describing the
  // tokenizer also leaves its position at 1.
  EXPECT_EQ(value->toString(), R"({"access_token":"eyJhbGci"})");
}
