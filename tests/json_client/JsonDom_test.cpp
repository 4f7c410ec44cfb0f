#include "json_client/JsonDom.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using jsondom::Json;

// The same value with the same types (an unsigned 5 is not a signed 5) and the
// members in the same order.
::testing::AssertionResult sameValue(const Json& a, const Json& b)
{
  if (a.type() != b.type() || a.size() != b.size()) {
    return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
  }
  if (a.is_object()) {
    auto x = a.begin();
    auto y = b.begin();
    for (; x != a.end(); ++x, ++y) {
      if (x.key() != y.key()) {
        return ::testing::AssertionFailure() << x.key() << " vs " << y.key();
      }
      if (auto r = sameValue(*x, *y); !r) {
        return r;
      }
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (auto r = sameValue(a[i], b[i]); !r) {
        return r;
      }
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>())) {
    return ::testing::AssertionSuccess();
  }
  return a == b ? ::testing::AssertionSuccess()
                : ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
}

// What the platform reader makes of a text without a key given twice: the value
// parse must give, or no value at all. A text with a NUL byte is no JSON, though
// the platform reader stops at the NUL and reads the text before it.
void expectAsThePlatformReader(const std::string& text)
{
  SCOPED_TRACE(text);
  const Json expected = Json::parse(text, nullptr, false);
  const auto got = jsondom::parse(text);
  if (expected.is_discarded() || text.find('\0') != std::string::npos) {
    EXPECT_FALSE(got.has_value());
  } else {
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(sameValue(*got, expected));
  }
}

// Texts at the edges of what the short reader takes and where it hands over.
TEST(JsonDomParse, ReadsEveryTextAsThePlatformReader)
{
  const std::vector<std::string> texts = {
    // values the short reader takes
    R"({"CAM":["A","B"],"DAD":["SIM","5"]})",
    R"( { "a" : [ 1 , -2 , 0 , -0 , true , false , null , {} , [] ] } )",
    "\t\r\n[\"x\"]\n",
    R"("a\"b\\c\/d\b\f\n\r\te")",
    "\"\x7f é € 𝄞\"",
    "123456789012345678",
    "-123456789012345678",
    "0",
    "-0",
    R"([[[[{"a":{"b":[{}]}}]]]])",
    // values it leaves to the platform reader (and floats, which it reads too)
    "1234567890123456789",
    "18446744073709551615",
    "18446744073709551616",
    "-9223372036854775808",
    "-9223372036854775809",
    "1.5",
    "-0.0",
    "1e5",
    "1E-5",
    "2.5e+300",
    "0.1e1",
    "1E+2",
    "-0.0e-0",
    "4.9e-324",
    "1.7976931348623157e308",
    "1e400",
    "-1e400",
    "1e-400",
    "[0.1,2e3,-4.5E-6,{\"f\":1.25}]",
    R"("\u00e9\u20AC\uD834\uDD1E")",
    R"("\u0000")",
    "\xEF\xBB\xBF{\"bom\":1}",
    // faults, found by either
    "",
    "   ",
    "01",
    "-",
    "--1",
    "1.",
    ".5",
    "+1",
    "1e",
    "1.e5",
    "1.5e",
    "1e+",
    "01.5",
    "-01",
    "1.5.5",
    "[1,]",
    R"({"a":1,})",
    R"({"a" 1})",
    R"({a:1})",
    R"({"a":1 "b":2})",
    "[1 2]",
    "[",
    "]",
    "{",
    R"(")",
    R"("abc)",
    "\"a\nb\"",
    "\"tab\there\"",
    R"("\x")",
    R"("\u12")",
    R"("\uD834")",
    R"("\uDD1E")",
    "\"\xC0\x80\"",
    "\"\xC3\"",
    "\"\xC3(\"",
    "\"\xE0\x80\x80\"",
    "\"\xED\xA0\x80\"",
    "\"\xF0\x80\x80\x80\"",
    "\"\xF4\x90\x80\x80\"",
    "\"\xF5\x80\x80\x80\"",
    "\"\xFF\"",
    "tru",
    "truex",
    "nul",
    "null null",
    "[true]x",
    "{}{}",
    std::string("[1,\0 2]", 7),
    std::string("\"a\0b\"", 5),
    std::string("1\0zz", 4),
    std::string("{\"a\":1}\0garbage", 15),
    std::string("1\0", 2),
  };
  for (const std::string& text : texts) {
    expectAsThePlatformReader(text);
  }
}

// Random JSON texts (every kind of value, escapes, UTF-8, numbers of every
// length, blanks anywhere), each as written and with one byte changed, added or
// taken away: the reader agrees with the platform reader on every one.
class RandomJson
{
public:
  explicit RandomJson(unsigned seed)
    : m_random(seed)
  {}

  std::string text()
  {
    std::string out;
    value(out, 0);
    return out;
  }

  std::string mutated(std::string text)
  {
    static const std::string bytes = "{}[],:\"\\ .-+e0719tfnu\x01\x7f\xC3\xA9\xED\xF4";
    const std::size_t at = pick(text.size() + 1);
    const char c = bytes[pick(bytes.size())];
    switch (pick(3)) {
      case 0:
        text.insert(at, 1, c);
        break;
      case 1:
        if (at < text.size()) {
          text.erase(at, 1);
        }
        break;
      default:
        if (at < text.size()) {
          text[at] = c;
        }
    }
    return text;
  }

private:
  std::size_t pick(std::size_t n) { return static_cast<std::size_t>(m_random() % n); }

  void blanks(std::string& out)
  {
    static const char* const kBlanks[] = { "", "", "", " ", "\n", "\t ", "\r\n" };
    out += kBlanks[pick(7)];
  }

  void value(std::string& out, int depth)
  {
    blanks(out);
    switch (pick(depth > 3 ? 4 : 6)) {
      case 0:
        string(out);
        break;
      case 1:
        number(out);
        break;
      case 2:
        out += std::vector<const char*>{ "true", "false", "null" }[pick(3)];
        break;
      case 3:
        string(out);
        break;
      case 4:
        container(out, depth, '[', ']', false);
        break;
      default:
        container(out, depth, '{', '}', true);
    }
    blanks(out);
  }

  void container(std::string& out, int depth, char open, char close, bool members)
  {
    out += open;
    const std::size_t n = pick(5);
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) {
        out += ',';
      }
      if (members) {
        blanks(out);
        out += "\"k" + std::to_string(++m_keys) + "\""; // no key given twice
        blanks(out);
        out += ':';
      }
      value(out, depth + 1);
    }
    blanks(out);
    out += close;
  }

  void string(std::string& out)
  {
    static const char* const kPieces[] = { "abc", " ",   "\\\"", "\\\\",    "\\/",
                                           "\\b", "\\n", "\\t",  "\\u00e9", "\\uD834\\uDD1E",
                                           "é",   "€",   "𝄞",    "\x7f",    "'",
                                           "SIM" };
    out += '"';
    for (std::size_t n = pick(6); n > 0; --n) {
      out += kPieces[pick(16)];
    }
    out += '"';
  }

  void number(std::string& out)
  {
    if (pick(2) == 0) {
      out += '-';
    }
    const std::size_t digits = 1 + pick(21);
    out += static_cast<char>(digits == 1 ? '0' + pick(10) : '1' + pick(9));
    for (std::size_t i = 1; i < digits; ++i) {
      out += static_cast<char>('0' + pick(10));
    }
    if (pick(4) == 0) {
      out += "." + std::to_string(pick(1000));
    }
    if (pick(5) == 0) {
      out += std::vector<const char*>{ "e5", "E-3", "e+12" }[pick(3)];
    }
  }

  std::mt19937 m_random;
  int m_keys = 0;
};

TEST(JsonDomParse, AgreesWithThePlatformReaderOnRandomTexts)
{
  RandomJson random(20240517);
  for (int n = 0; n < 5000; ++n) {
    const std::string text = random.text();
    expectAsThePlatformReader(text);
    expectAsThePlatformReader(random.mutated(text));
  }
}

TEST(JsonDomParse, KeepsAKeyGivenTwiceAndRefusesDeepTexts)
{
  const auto twice = jsondom::parse(R"({"a":1,"a":2,"b":[3]})");
  ASSERT_TRUE(twice.has_value());
  ASSERT_EQ(twice->size(), 3u);
  EXPECT_EQ(jsondom::compact(*twice), R"({"a":1,"a":2,"b":[3]})");

  for (const bool escaped : { false, true }) {
    // The same depth through the short reader and through the platform reader
    // (a \u escape inside hands the text over).
    const std::string inner = escaped ? R"("\u0041")" : R"("A")";
    const auto nested = [&](int depth) {
      return std::string(static_cast<std::size_t>(depth), '[') + inner +
             std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_TRUE(jsondom::parse(nested(jsondom::kMaxDepth)).has_value());
    EXPECT_FALSE(jsondom::parse(nested(jsondom::kMaxDepth + 1)).has_value());
  }
}

} // namespace
