#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

using plat::TextEncoding;

TEST(TextEncoding, DecodesEveryEncodingTheStationsWrite)
{
  struct Case
  {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
  };
  const std::string expected = "[CONFIGURAÇÃO]\r\nLOGANTIGO=SIM € 😀";
  const Case cases[] = {
    { "utf-8", expected, TextEncoding::Utf8 },
    { "utf-8 bom", "\xEF\xBB\xBF" + expected, TextEncoding::Utf8Bom },
    { "utf-16le", plat::encodeText(expected, TextEncoding::Utf16LeBom), TextEncoding::Utf16LeBom },
    { "utf-16be", plat::encodeText(expected, TextEncoding::Utf16BeBom), TextEncoding::Utf16BeBom },
  };
  for (const auto& c : cases) {
    const auto d = plat::decodeText(c.bytes);
    EXPECT_EQ(d.text, expected) << c.what;
    EXPECT_EQ(d.encoding, c.encoding) << c.what;
  }
  // Without a mark and not UTF-8: Windows-1252, including the 0x80..0x9F range.
  const auto ansi = plat::decodeText("[CONFIGURA\xC7\xC3O] \x80 \x93x\x94 \x81");
  EXPECT_EQ(ansi.text, "[CONFIGURAÇÃO] € “x” \xC2\x81");
  EXPECT_EQ(ansi.encoding, TextEncoding::Windows1252);
  EXPECT_EQ(plat::encodeText(ansi.text, TextEncoding::Windows1252),
            "[CONFIGURA\xC7\xC3O] \x80 \x93x\x94 \x81");
  EXPECT_EQ(plat::encodeText("日本", TextEncoding::Windows1252), "??");
  EXPECT_FALSE(plat::fitsWindows1252("日本"));
}

TEST(TextEncoding, BrokenInputNeverCrashesAndComesOutValid)
{
  // A lone surrogate and an odd trailing byte in UTF-16.
  const auto d = plat::decodeText(std::string("\xFF\xFE\x00\xD8\x41\x00\x42", 7));
  EXPECT_EQ(d.text,
            "\xEF\xBF\xBD"
            "A\xEF\xBF\xBD");
  EXPECT_TRUE(plat::isValidUtf8(d.text));

  const std::string bad("ok\xC3(\xE0\x80\x80\xED\xA0\x80\0z\xF8", 14);
  EXPECT_FALSE(plat::isValidUtf8(bad));
  const std::string clean = plat::sanitizeUtf8(bad);
  EXPECT_TRUE(plat::isValidUtf8(clean));
  EXPECT_EQ(clean.find('\0'), std::string::npos);
  EXPECT_EQ(clean.substr(0, 2), "ok");
  EXPECT_EQ(plat::sanitizeUtf8("Ação"), "Ação");
  EXPECT_EQ(plat::utf8Length("Ação😀"), 5u);
}

TEST(TextEncoding, ComparesAsciiAndLatin1LettersWithoutCase)
{
  EXPECT_TRUE(plat::equalsIgnoringCase("configuração", "CONFIGURAÇÃO"));
  EXPECT_TRUE(plat::equalsIgnoringCase("Banco de Dados", "BANCO DE DADOS"));
  EXPECT_FALSE(plat::equalsIgnoringCase("CONFIGURACAO", "CONFIGURAÇÃO"));
  EXPECT_FALSE(plat::equalsIgnoringCase("a", "ab"));
  EXPECT_FALSE(plat::equalsIgnoringCase("×", "÷")); // multiplication sign is no letter
  EXPECT_EQ(plat::trim("\t  x y \r\n"), "x y");
  EXPECT_EQ(plat::trim(" \x01 "), "");
}
