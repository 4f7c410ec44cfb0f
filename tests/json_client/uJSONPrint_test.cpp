// Printing, lenient reading and the model's ownership rules of uJSON.
#include "json_client/uJSON.h"

#include <gtest/gtest.h>

using namespace ujson;

TEST(uJSONPrint, LenientObjectSyntaxGivesOrderedMembers)
{
  // Accepts comments, semicolons as separators, = and => in place of the colon, single quotes and
  // a trailing comma. Parsing ends at the closing brace, so the text after it does no harm.
  const TJSONObject o("{/* first */a:1;b # note\n=2,'c'=>\"x\",} text after the closing brace");
  ASSERT_EQ(o.length(), 3);
  EXPECT_EQ(o.keys(), (std::vector<std::string>{ "a", "b", "c" }));
  EXPECT_EQ(o.get("a").kind(), Kind::Integer);
  EXPECT_EQ(o.getInt("b"), 2);
  EXPECT_EQ(o.get("c").kind(), Kind::String);
  EXPECT_EQ(o.toString(), R"({"a":1,"b":2,"c":"x"})");
}

TEST(uJSONPrint, ArraySlotsAndTrailingSeparators)
{
  const TJSONArray slots("[,1]");
  // A comma with nothing before it makes an empty slot, held as nullptr and printed as null. A
  // trailing separator makes none, which is why "[,]" has one slot, not two.
  ASSERT_EQ(slots.length(), 2);
  EXPECT_EQ(slots.opt(0), nullptr);
  EXPECT_EQ(slots.getInt(1), 1);
  EXPECT_EQ(slots.toString(), "[null,1]");

  EXPECT_EQ(TJSONArray("[1,]").length(), 1);
  EXPECT_EQ(TJSONArray("[1;2]").toString(), "[1,2]");
  EXPECT_EQ(TJSONArray("[,]").toString(), "[null]");
  EXPECT_EQ(TJSONArray("[]").length(), 0);
  EXPECT_EQ(TJSONObject("{}").length(), 0);
}

TEST(uJSONPrint, BareTokensBecomeTheRightValues)
{
  struct Case
  {
    const char* token;
    Kind kind;
    const char* printed;
  };
  // A leading zero does not mean octal: 010 is 10. Hex keeps 32 bits, so 0xFFFFFFFF is -1 and
  // 0x123456789 reduces to 0x23456789, which is 591751049. An integer above 2147483647 becomes a
  // Double; 1e400 is too large even for that and stays text, while 1e-400 shrinks to 0.
  const Case cases[] = {
    { "010", Kind::Integer, "10" },
    { "0x1F", Kind::Integer, "31" },
    { "0X$1f", Kind::Integer, "31" },
    { "0xFFFFFFFF", Kind::Integer, "-1" },
    { "0x123456789", Kind::Integer, "591751049" }, // digits beyond the eighth add nothing
    { "0x1G", Kind::String, "\"0x1G\"" },
    { "2147483647", Kind::Integer, "2147483647" },
    { "-2147483648", Kind::Integer, "-2147483648" },
    { "2147483648", Kind::Double, "2147483648" },
    { "+7", Kind::Integer, "7" },
    { "1.50", Kind::Double, "1.5" },
    { ".5", Kind::Double, "0.5" },
    { "-2.5e3", Kind::Double, "-2500" },
    { "1e400", Kind::String, "\"1e400\"" },
    { "1e-400", Kind::Double, "0" },
    { "TRUE", Kind::Boolean, "true" },
    { "False", Kind::Boolean, "false" },
    { "Null", Kind::Null, "null" },
    { "abc def", Kind::String, "\"abc def\"" },
    { "-abc", Kind::String, "\"-abc\"" },
    { "1 2", Kind::String, "\"1 2\"" },
    { "ção", Kind::String, "\"ção\"" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    // The extra spaces around the token check that a bare value is trimmed at its ends; "1 2"
    // keeps its inner space and is therefore text.
    const TJSONObject o(std::string("{k: ") + c.token + "  }");
    ASSERT_EQ(o.get("k").kind(), c.kind);
    EXPECT_EQ(TJSONObject::valueToString(o.opt("k")), c.printed);
  }
}

TEST(uJSONPrint, KeysAreTheTextOfWhateverStandsInTheirPlace)
{
  // A key is parsed like a value and then turned into its printed text, so 0x10 is found under
  // "16" and 1.50 under "1.5".
  const TJSONObject o("{010:a, 0x10:b, true:c, 1.50:d, [1,2]:e, {x:1}:f}");
  EXPECT_EQ(o.keys(),
            (std::vector<std::string>{ "10", "16", "true", "1.5", "[1,2]", "{\"x\":1}" }));
}

TEST(uJSONPrint, DuplicateKeysKeepBothMembersAndFindTheFirst)
{
  TJSONObject o(R"({"a":1,"A":2})");
  ASSERT_EQ(o.length(), 2);
  EXPECT_EQ(o.getInt("A"), 1);
  EXPECT_EQ(o.getInt("a"), 1);
  // Lookup by name ignores case and stops at the first match, so the second member is reached by
  // position.
  EXPECT_EQ(o.keyAt(1), "A");
  EXPECT_EQ(TJSONObject::valueToString(o.valueAt(1)), "2");
  // Printing looks each value up by its key, so both members show the first value, although
  // valueAt(1) holds 2.
  EXPECT_EQ(o.toString(), R"({"a":1,"A":1})");
  EXPECT_EQ(o.toString(2), "{\n  \"a\": 1,\n  \"A\": 1\n}");

  // put replaces the first match and keeps its spelling.
  o.put("A", 5);
  EXPECT_EQ(o.keys(), (std::vector<std::string>{ "a", "A" }));
  EXPECT_EQ(o.toString(), R"({"a":5,"A":5})");
  // remove takes the first one out; the second then shows.
  const Value removed = o.remove("a");
  // The removed value is handed to the caller instead of being destroyed inside the object.
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(o.toString(), R"({"A":2})");
}

TEST(uJSONPrint, KeysCompareIgnoringCaseBeyondAscii)
{
  const TJSONObject o(R"({"AÇÃO":1,"Ωmega":2,"ДА":3})");
  EXPECT_EQ(o.getInt("ação"), 1);
  EXPECT_EQ(o.getInt("ωMEGA"), 2);
  EXPECT_EQ(o.getInt("да"), 3);
  // Case is ignored but accents are not: "acao" is a different key from "AÇÃO".
  EXPECT_FALSE(o.has("acao"));
}

TEST(uJSONPrint, ManyMembersWithDuplicatesPrintTheFirstValue)
{
  std::string text = "{";
  for (int i = 0; i < 40; ++i) {
    text += "k" + std::to_string(i) + ":" + std::to_string(i) + ",";
  }
  // The duplicate behaves in a large object as it does in a small one: K7 holds 99 as the 41st
  // member but prints 7, the value of k7.
  text += "K7:99}";
  const TJSONObject o(text);
  ASSERT_EQ(o.length(), 41);
  const std::string printed = o.toString();
  EXPECT_NE(printed.find(R"("k7":7)"), std::string::npos);
  EXPECT_NE(printed.find(R"("K7":7})"), std::string::npos);
}

TEST(uJSONPrint, QuotingEscapesWhatStringsCannotHoldAndReadsBack)
{
  TJSONObject o;
  o.put("t", std::string("a\tb\nc\bd</e/f\"g\\h\x01\x1f\f\rçã"));
  const std::string printed = o.toString();
  EXPECT_EQ(printed, R"({"t":"a\tb\nc\u0008d<\/e/f\"g\\h\u0001\u001F\f\rçã"})");
  const auto clone = o.Clone();
  EXPECT_EQ(clone->toString(), printed);
  // Clone() returns a base pointer, so the cast is needed to reach getString().
  EXPECT_EQ(static_cast<const TJSONObject&>(*clone).getString("t"), o.getString("t"));

  EXPECT_EQ(TJSONObject::quote(""), "\"\"");
  EXPECT_EQ(TJSONObject::quote("</"), "\"<\\/\"");
  EXPECT_EQ(TJSONObject::quote("/"), "\"/\"");
}

TEST(uJSONPrint, StringEscapesAreRead)
{
  const TJSONArray a(R"(["\f\n\r\t\b\/\'\"\\\u00e7\u0041", 'a"b', "\uD83D\uDE00", "\uDE00x"])");
  EXPECT_EQ(a.getString(0), "\f\n\r\tb/'\"\\çA"); // \b stands for b
  EXPECT_EQ(a.getString(1), "a\"b");
  EXPECT_EQ(a.getString(2), "\xF0\x9F\x98\x80");
  EXPECT_EQ(a.getString(3), "\xEF\xBF\xBDx");
  // A bad hex digit is a conversion error, not a ParseException; callers that catch only the
  // latter would miss it.
  EXPECT_THROW(TJSONArray(R"(["\u12G4"])"), plat::EConvertError);
}

TEST(uJSONPrint, NumbersUseFifteenSignificantDigits)
{
  struct Case
  {
    double value;
    const char* printed;
  };
  // Sixteen digits before the point are too many, so the value switches to exponent form; small
  // values do so from 0.000001 down. The largest double keeps 17 digits: rounded to fifteen it
  // would be 1.79769313486232E308, which is beyond the range of a double.
  const Case cases[] = {
    { 2.0, "2" },
    { -0.0, "0" },
    { 0.1, "0.1" },
    { 1.0 / 3, "0.333333333333333" },
    { 123456789012345.0, "123456789012345" },
    { 1234567890123456.0, "1.23456789012346E15" },
    { 1e20, "1E20" },
    { 0.00001, "0.00001" },
    { 0.000001, "1E-6" },
    { -1.5e-7, "-1.5E-7" },
    { 5.89, "5.89" },
    { 0.1 + 0.2, "0.3" },
    { 123456.789012345678, "123456.789012346" },
    { 5e-324, "4.94065645841247E-324" },
    { 1.7976931348623157e308, "1.7976931348623157E308" },
    { -1.79769313486231e308, "-1.79769313486231E308" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Double_(c.value).toString(), c.printed);
    const std::string array = std::string("[") + c.printed + "]";
    // The printed text must survive reading and printing. This does not promise the same double:
    // 0.1 + 0.2 is printed as 0.3 and read back as that.
    EXPECT_EQ(TJSONArray(array).toString(), array);
  }
  EXPECT_EQ(TJSONObject::numberToString(nullptr), "");
  const Integer_ i(-42);
  EXPECT_EQ(TJSONObject::numberToString(&i), "-42");
}

TEST(uJSONPrint, IndentedPrinting)
{
  const TJSONObject o(R"({"a":1,"b":[1,{"c":null}],"d":{"e":"x"},"f":[],"g":{},"h":[true]})");
  // Containers with several members are spread over lines; those with one stay on a single line
  // and empty ones print as a bare pair.
  EXPECT_EQ(o.toString(2),
            "{\n"
            "  \"a\": 1,\n"
            "  \"b\": [\n"
            "    1,\n"
            "    {\"c\": null}\n"
            "  ],\n"
            "  \"d\": {\"e\": \"x\"},\n"
            "  \"f\": [],\n"
            "  \"g\": {},\n"
            "  \"h\": [true]\n"
            "}");
  // The first argument is the step and the second the starting indent: elements stand at 2 + 4 = 6
  // spaces and the closing bracket at 2. The opening bracket is not indented, so the text can
  // follow a key.
  EXPECT_EQ(o.getJSONArray("b").toString(4, 2),
            "[\n"
            "      1,\n"
            "      {\"c\": null}\n"
            "  ]");
  EXPECT_EQ(TJSONObject(o.toString(3)).toString(), o.toString());
}

TEST(uJSONPrint, ParsingLeavesTheTokenizerAfterTheValue)
{
  JSONTokener x("{a:1} [2] 3");
  // Construction from a tokenizer consumes exactly one value and leaves the rest, so the order of
  // these three reads decides what each one gets.
  const TJSONObject o(x);
  const TJSONArray a(x);
  const Value v = x.nextValue();
  EXPECT_EQ(o.toString(), R"({"a":1})");
  EXPECT_EQ(a.toString(), "[2]");
  EXPECT_EQ(TJSONObject::valueToString(v.get()), "3");
}

TEST(uJSONPrint, PutReplacesRemovesAndOwns)
{
  TJSONObject o;
  // put() returns the object for chaining. The second "flag" replaces the first value in place, so
  // the member keeps its position and is not duplicated.
  o.put("flag", true).put("flag", false).put("n", 1).put("d", 2.5).put("s", "x");
  EXPECT_EQ(o.toString(), R"({"flag":false,"n":1,"d":2.5,"s":"x"})");
  // A null pointer passed to put() removes the member, whereas putOpt() with one adds nothing. To
  // store a JSON null, a null value object is needed.
  o.put("n", nullptr);
  EXPECT_FALSE(o.has("n"));
  o.putOpt("p", nullptr);
  EXPECT_FALSE(o.has("p"));
  EXPECT_THROW(o.put("", 1), NullPointerException);
  try {
    o.put("", 1);
  } catch (const NullPointerException& e) {
    // Writing and reading use slightly different texts: put() ends its message with a full stop
    // and opt() does not.
    EXPECT_STREQ(e.what(), "Null key.");
  }
  try {
    (void)o.opt("");
  } catch (const NullPointerException& e) {
    EXPECT_STREQ(e.what(), "Null key");
  }
  // has() and remove() accept an empty key and simply find nothing.
  EXPECT_FALSE(o.has(""));
  EXPECT_EQ(o.remove(""), nullptr);

  // An object handed in is owned; copies never share it.
  auto inner = std::make_unique<TJSONObject>();
  inner->put("x", 1);
  o.put("inner", std::move(inner));
  // The copy is deep: changing "inner" through the copy leaves the original at 1.
  TJSONObject copy = o;
  copy.getJSONObject("inner").put("x", 2);
  EXPECT_EQ(o.getJSONObject("inner").getInt("x"), 1);
  EXPECT_EQ(copy.getJSONObject("inner").getInt("x"), 2);
}

TEST(uJSONPrint, BooleansCompareByValue)
{
  const TJSONArray a("[true, TRUE, false]");
  // The two true values come from separate tokens with different spelling, so equality rests on
  // the value.
  EXPECT_TRUE(a.get(0).equals(a.opt(1)));
  EXPECT_FALSE(a.get(0).equals(a.opt(2)));
  EXPECT_TRUE(Boolean_::TRUE_()->equals(a.opt(0)));
  EXPECT_TRUE(a.optBoolean(0));
  EXPECT_FALSE(a.optBoolean(2, true));

  // Numbers and containers keep identity equality; texts compare by text; null by kind.
  const Integer_ one(1);
  const Integer_ otherOne(1);
  EXPECT_TRUE(one.equals(&one));
  EXPECT_FALSE(one.equals(&otherOne));
  EXPECT_TRUE(String_("x").equals(std::make_unique<String_>("x").get()));
  EXPECT_FALSE(String_("x").equals(std::make_unique<String_>("X").get()));
  EXPECT_TRUE(String_("Ação").equalsIgnoreCase("aÇÃo"));
  // Null equals a missing value as well as another null object.
  EXPECT_TRUE(NULL_().equals(nullptr));
  EXPECT_TRUE(NULL_().equals(TJSONObject::NULL_().get()));
}

TEST(uJSONPrint, ArrayPutByIndexFillsSlotsAndReplaces)
{
  TJSONArray a;
  // Writing past the end fills the gap: indexes 0 and 1 become null slots.
  a.put(2, "c");
  EXPECT_EQ(a.toString(), R"([null,null,"c"])");
  a.put(0, 1).put(2, true).put(1, 1.5);
  EXPECT_EQ(a.toString(), "[1,1.5,true]");
  EXPECT_THROW(a.put(-1, 1), NoSuchElementException);
  // A null pointer is refused when an index is given, but the append form below accepts it and
  // adds a null slot.
  EXPECT_THROW(a.put(0, nullptr), NullPointerException);
  a.put(std::make_unique<TJSONArray>("[1]")).put(nullptr);
  EXPECT_EQ(a.join(" | "), "1 | 1.5 | true | [1] | null");
}

TEST(uJSONPrint, ConversionsBetweenObjectsAndArraysCopyTheValues)
{
  TJSONObject o(R"({"a":1,"b":{"x":1},"c":null})");
  const TJSONArray names(R"(["b","zz","a"])");
  auto values = o.toJSONArray(&names);
  ASSERT_NE(values, nullptr);
  // Values follow the order of the requested names, and the unknown "zz" leaves a null so that
  // positions still match the list.
  EXPECT_EQ(values->toString(), R"([{"x":1},null,1])");
  values->getJSONObject(0).put("x", 2);
  EXPECT_EQ(o.getJSONObject("b").getInt("x"), 1);
  EXPECT_EQ(o.toJSONArray(nullptr), nullptr);
  const TJSONArray none;
  // An empty list gives nullptr, as a missing list does, not an empty array. Callers must check
  // the result before using it.
  EXPECT_EQ(o.toJSONArray(&none), nullptr);

  const TJSONArray data(R"([1,"two"])");
  const TJSONArray columns(R"(["one","two","three"])");
  auto row = data.toJSONObject(&columns);
  ASSERT_NE(row, nullptr);
  // Names and values are paired by position; the third column has no value and is left out.
  EXPECT_EQ(row->toString(), R"({"one":1,"two":"two"})");
  EXPECT_EQ(none.toJSONObject(&columns), nullptr);

  auto list = data.toList();
  ASSERT_EQ(list.size(), 2u);
  // The list holds copies that it owns, so moving it into a new array leaves the source intact.
  const TJSONArray rebuilt(std::move(list));
  EXPECT_EQ(rebuilt.toString(), data.toString());

  auto keys = o.names();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->toString(), R"(["a","b","c"])");
  EXPECT_EQ(TJSONObject().names(), nullptr);

  std::vector<std::pair<std::string, Value>> members;
  // The values are owning pointers that cannot be copied, so the pairs are built in place instead
  // of coming from an initializer list. Names differing only in case are both kept.
  members.emplace_back("k", std::make_unique<Integer_>(1));
  members.emplace_back("K", std::make_unique<Integer_>(2));
  EXPECT_EQ(TJSONObject(std::move(members)).length(), 2);
}

TEST(uJSONPrint, CloneSelectAssignAndAccumulate)
{
  const TJSONObject source(R"({"a":1,"b":"x","n":null,"arr":[1]})");
  const TJSONObject picked(source, { "b", "missing", "a" });
  // Members come out in the order they were asked for, and unknown names are skipped.
  EXPECT_EQ(picked.toString(), R"({"b":"x","a":1})");
  // An array cannot be picked this way; the constructor throws.
  EXPECT_THROW(TJSONObject(source, { "arr" }), NotImplmentedFeature);

  TJSONObject target(R"({"b":"old","z":0})");
  TJSONObject(R"({"a":1,"b":"x"})").assignTo(target);
  // A name already in the target is replaced where it stands, new ones are appended and the others
  // stay.
  EXPECT_EQ(target.toString(), R"({"b":"x","z":0,"a":1})");

  TJSONObject acc;
  acc.accumulate("k", std::make_unique<Integer_>(1));
  EXPECT_EQ(acc.toString(), R"({"k":1})");
  acc.accumulate("k", std::make_unique<Integer_>(2));
  acc.accumulate("K", std::make_unique<String_>("3"));
  // The first value is stored alone, the second turns the member into an array, and the third is
  // appended, with "K" matching "k".
  EXPECT_EQ(acc.toString(), R"({"k":[1,2,"3"]})");
  TJSONObject withNull(R"({"k":null})");
  try {
    // A member holding null cannot be accumulated onto, unlike a missing one, which simply takes
    // the value.
    withNull.accumulate("k", std::make_unique<Integer_>(1));
    FAIL();
  } catch (const NotImplmentedFeature& e) {
    EXPECT_STREQ(e.what(), "Rotina Não Implementada");
  }
  EXPECT_THROW(NULL_().Clone(), NotImplmentedFeature);
  EXPECT_THROW(TJSONArray().Clone(), NotImplmentedFeature);
  // Arrays refuse Clone(), so deepCopy() is the way to duplicate one with its nested values.
  EXPECT_EQ(TJSONArray("[1,[2]]").deepCopy()->toString(), "[1,[2]]");
}
