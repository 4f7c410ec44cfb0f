// Hostile input: whatever the text, the parser ends in a value or a clear
// ParseException, and secret values never reach an error text.
#include "json_client/JsonSecrets.h"
#include "json_client/uJSON.h"

#include <gtest/gtest.h>

using namespace ujson;

namespace {

// Only E is caught, so an exception of another type escapes to the test framework and fails the
// test.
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

// Strict and lenient syntax are mixed on purpose. The closing brace must stay the last byte: with
// anything after it, the longest truncation would be a complete object and the test below would
// fail. In the raw string the backslashes reach the parser as written.
const char* const kPacket = R"({"RET":0,"MEN":"ok","OBJ":{"TOK_CD_REDE":3,"lista":[1,2.5,"três",
  true,null,{"x":[[]]}],'simples':'a"b', chave = valor ; "esc":"\t\u00e7\/"},"CAM":["A","B"],
  "DAD":[[1,"x"],[2,"y"]] /* fim */ })";

} // namespace

TEST(uJSONHostile, EveryTruncationEndsInAValueOrAParseException)
{
  const std::string packet = kPacket;
  const std::string full = TJSONObject(packet).toString();
  // The loop stops one short of the full size, so each prefix lacks the final brace and has to
  // throw. Cuts fall on bytes, which also splits "três" inside its ê and yields invalid UTF-8.
  for (std::size_t n = 0; n < packet.size(); ++n) {
    const std::string prefix = packet.substr(0, n);
    try {
      const TJSONObject o(prefix);
      ADD_FAILURE() << "a truncated packet parsed: " << prefix;
    } catch (const ParseException&) {
    } catch (const plat::EConvertError&) {
      // a \u escape cut inside its four digits
      EXPECT_NE(prefix.find("\\u"), std::string::npos) << prefix;
    }
  }
  // Printing is stable: parsing the printed form and printing it again gives the same text.
  EXPECT_EQ(TJSONObject(full).toString(), full);
}

TEST(uJSONHostile, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
  auto nested = [](int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
  };
  // The limit itself is still accepted; the outermost array holds one element, the next array.
  EXPECT_EQ(TJSONArray(nested(kMaxDepth, '[', ']')).length(), 1);
  // One level too many, a million closed levels and a run that never closes must all fail at the
  // same place, which shows that depth is checked on the way in, before the closing brackets
  // matter.
  for (const std::string& text : { nested(kMaxDepth + 1, '[', ']'),
                                   nested(1'000'000, '[', ']'),
                                   std::string(100'000, '[') }) {
    try {
      TJSONArray a(text);
      FAIL();
    } catch (const ParseException& e) {
      // rfind() from index 0 is a starts-with test, since the rest of the message quotes the
      // input. The literal 513 is kMaxDepth + 1 and must change along with that constant.
      EXPECT_EQ(std::string(e.what()).rfind("Nesting too deep. at character 513 of ", 0), 0u);
      EXPECT_EQ(e.index(), static_cast<std::size_t>(kMaxDepth + 1));
    }
  }
  std::string objects;
  for (int i = 0; i < 100'000; ++i) {
    objects += "{a:";
  }
  EXPECT_THROW(TJSONObject{ objects }, ParseException);
  // Keys are values too.
  std::string keys;
  // This nests through the key position, where the previous loop nested through values. Both paths
  // must count toward the depth limit.
  for (int i = 0; i < 100'000; ++i) {
    keys += "{";
  }
  EXPECT_THROW(TJSONObject{ keys }, ParseException);
}

TEST(uJSONHostile, KeysMadeOfObjectsCannotGrowWithoutBound)
{
  // Each level quotes the key text of the level inside it, doubling its escapes.
  std::string text = "a";
  // Sixty levels are far below the depth limit and make only 241 bytes of input. But each quoting
  // turns a quote's backslashes from 1 to 3 to 7 and so on, so only a limit on key length stops
  // the growth.
  for (int i = 0; i < 60; ++i) {
    text = "{" + text + ":1}";
  }
  try {
    TJSONObject o(text);
    FAIL();
  } catch (const ParseException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Key too long. at character ", 0), 0u);
  }
  // Small objects and arrays remain usable as keys; the limit is on their text.
  const TJSONObject fine("{{a:[1]}:1, [2]:2}");
  EXPECT_EQ(fine.keys(), (std::vector<std::string>{ R"({"a":[1]})", "[2]" }));
}

TEST(uJSONHostile, HugeTextsAreRefusedAndLargeOnesParse)
{
  std::string large = "[";
  for (int i = 0; i < 100'000; ++i) {
    // Each record ends in a comma, including the last. A trailing separator adds no element, so
    // the length is exactly 100,000.
    large += R"({"PRO_CD":12345,"PRO_DS":"GASOLINA COMUM"},)";
  }
  large += "]";
  EXPECT_EQ(TJSONArray(large).length(), 100'000);

  // One byte over the limit, filled with spaces. The size error appears instead of the missing
  // brace error, so the size is checked before any parsing, and the message leaves the huge text
  // out.
  const std::string huge(kMaxTextBytes + 1, ' ');
  try {
    TJSONObject o(huge);
    FAIL();
  } catch (const ParseException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Text of 67108865 bytes is larger than the limit of 67108864 bytes.\n\r erro no "
              "caracter : 1");
  }
}

TEST(uJSONHostile, TextsThatAreNotUtf8AreRefusedWithAReadableMessage)
{
  const std::string text = "{\"a\":\"x\xff\"}";
  try {
    TJSONObject o(text);
    FAIL();
  } catch (const ParseException& e) {
    // The position is that of the bad byte itself, the eighth character. It is shown as U+FFFD so
    // that the message is valid UTF-8 even though the input is not.
    EXPECT_EQ(std::string(e.what()),
              "Text is not valid UTF-8. at character 8 of {\"a\":\"x\uFFFD\"} "
              "próximo a : \uFFFD\"}\n\r erro no caracter : 8");
  }
  // These cover a lead byte without its continuation, overlong forms, an encoded surrogate, a code
  // point above U+10FFFF and a byte that UTF-8 never uses.
  for (const char* bad : { "[\"\xc3\"]",
                           "[\"\xe0\x80\x80\"]",
                           "[\"\xed\xa0\x80\"]",
                           "[\"\xf4\x90\x80\x80\"]",
                           "[\"\xc0\xaf\"]",
                           "\xfe" }) {
    EXPECT_THROW(TJSONArray{ bad }, ParseException) << bad;
  }
  // A valid four-byte character must still pass and come back byte for byte.
  EXPECT_EQ(TJSONArray("[\"\xf0\x9f\x98\x80\"]").getString(0), "\xf0\x9f\x98\x80");
}

TEST(uJSONHostile, NulCharactersEndTheTextLikeItsEnd)
{
  // The explicit length is needed because building a string from a bare literal would stop at the
  // NUL. The count is 7 characters before it, the NUL, and 6 after.
  const std::string text("{\"a\":1,\0\"b\":2}", 14);
  EXPECT_THROW(TJSONObject{ text }, ParseException);
  const std::string inString("[\"a\0b\"]", 7);
  EXPECT_THROW(TJSONArray{ inString }, ParseException);
  // Only a raw NUL ends the text. The escaped form is data: it gives a three-character string and
  // is printed as the escape again.
  const TJSONArray escaped(R"(["a\u0000b"])");
  EXPECT_EQ(escaped.getString(0), std::string("a\0b", 3));
  EXPECT_EQ(escaped.toString(), R"(["a\u0000b"])");
}

TEST(uJSONHostile, SecretValuesNeverReachAParseError)
{
  // The secret is placed before a later error, in an unclosed string, as a bare value, behind =>
  // with single quotes, and next to a cut escape, a line break and an invalid byte.
  const char* const texts[] = {
    R"({"TOK_TX_REFRESH_TOKEN":"s3cr3t-refresh","x" 1})",
    R"({"refresh_token":"s3cr3t-refresh)",
    R"({"access_token": s3cr3t-refresh, "x" 1})",
    R"({'Authorization' => 'Bearer s3cr3t-refresh' "x"})",
    "{\"access_token\":\"s3cr3t-refresh\\u12",
    "{\"access_token\":\"s3cr3t-refresh\n\"}",
    "{\"SENHA\":\"s3cr3t-refresh\xff\"}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    try {
      TJSONObject o(text);
      FAIL();
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
      // Catches a mask that hides only the start of the value. The closing quote keeps the key
      // "refresh_token" from matching.
      EXPECT_EQ(message.find("refresh\""), std::string::npos) << message;
      // Requires the mask itself, so a message that merely dropped the input would fail.
      EXPECT_NE(message.find("***"), std::string::npos) << message;
    }
  }
  EXPECT_EQ(
    errorOf<plat::EConvertError>([] { TJSONObject o(R"({"refresh_token":"ab\uc3cr3t"})"); }),
    "'$***' is not a valid integer value");
  EXPECT_EQ(errorOf<plat::EConvertError>([] { TJSONObject o(R"({"x":"ab\uc3cr3t"})"); }),
            "'$c3cr' is not a valid integer value");
  // The ten characters near the error are masked too when they are part of a secret.
  try {
    TJSONObject o("{\"access_token\":\"s3cr3t\\u12");
    FAIL();
  } catch (const ParseException& e) {
    EXPECT_NE(std::string(e.what()).find("próximo a : ***\n\r"), std::string::npos) << e.what();
  }
}

TEST(JsonSecrets, MasksTheValuesOfSecretKeysOnly)
{
  // The key decides, not the value: "token" stored under x stays readable.
  EXPECT_EQ(maskJsonSecrets(R"({"TOK_TX_REFRESH_TOKEN":"abc","TOK_CD_REDE":3,"x":"token"})"),
            R"({"TOK_TX_REFRESH_TOKEN":"***","TOK_CD_REDE":3,"x":"token"})");
  // A bare value is masked up to its separator, and the escaped quote in 'p\'w' does not end the
  // secret early.
  EXPECT_EQ(maskJsonSecrets(R"({access_token = abc def ; 'senha':'p\'w', "expires_in":3600})"),
            R"({access_token = *** ; 'senha':'***', "expires_in":3600})");
  // An object under a secret key and an empty string are left as they are.
  EXPECT_EQ(maskJsonSecrets(R"({"token":{"inner":"x"},"password":""})"),
            R"({"token":{"inner":"x"},"password":""})");
  // Without a closing quote the mask runs to the end of the text.
  EXPECT_EQ(maskJsonSecrets("\"refresh_token\":\"abc"), "\"refresh_token\":\"***");
  EXPECT_EQ(maskJsonSecrets("no secrets here"), "no secrets here");
  EXPECT_TRUE(isSecretKey("TOK_DS_REFRESH_TOKEN"));
  EXPECT_TRUE(isSecretKey("Authorization"));
  EXPECT_FALSE(isSecretKey("TOK_CD_USUARIO"));
}
