#include "platform/TextEncoding.h"
#include "support/PgTestDatabase.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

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

TEST(TextEncoding, WhatADatabaseEncodingHolds)
{
  using plat::DatabaseCharset;
  const std::pair<const char*, DatabaseCharset> nomes[] = {
    { "UTF8", DatabaseCharset::Unicode },        { "SQL_ASCII", DatabaseCharset::Unicode },
    { "WIN1252", DatabaseCharset::Windows1252 }, { "LATIN1", DatabaseCharset::Latin1 },
    { "LATIN9", DatabaseCharset::Ascii },        { "EUC_JP", DatabaseCharset::Ascii },
  };
  for (const auto& [nome, charset] : nomes) {
    EXPECT_EQ(plat::databaseCharset(nome), charset) << nome;
  }

  struct Case
  {
    char32_t cp;
    bool win1252;
    bool latin1;
  };
  // As the server's conversions decide: WIN1252 has no C1 control, not even
  // for the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
  // 0x90, 0x9D), and holds €, Œ, Ÿ and the curly quotes there instead.
  const Case cases[] = {
    { U'A', true, true },   { 0x7F, true, true },    { 0x80, false, true },
    { 0x81, false, true },  { 0x8D, false, true },   { 0x9D, false, true },
    { 0x9F, false, true },  { 0xA0, true, true },    { U'é', true, true },
    { U'ÿ', true, true },   { U'€', true, false },   { U'“', true, false },
    { U'”', true, false },  { U'Œ', true, false },   { U'Ÿ', true, false },
    { U'Š', true, false },  { U'Ğ', false, false },  { U'ş', false, false },
    { U'✓', false, false }, { 0x100, false, false }, { 0x1F600, false, false },
  };
  for (const auto& c : cases) {
    const auto u = static_cast<std::uint32_t>(c.cp);
    EXPECT_EQ(plat::databaseHolds(DatabaseCharset::Windows1252, c.cp), c.win1252) << u;
    EXPECT_EQ(plat::databaseHolds(DatabaseCharset::Latin1, c.cp), c.latin1) << u;
    EXPECT_EQ(plat::databaseHolds(DatabaseCharset::Ascii, c.cp), c.cp < 0x80) << u;
    EXPECT_TRUE(plat::databaseHolds(DatabaseCharset::Unicode, c.cp)) << u;
  }

  // A payment column: what does not fit becomes "?", one per character.
  EXPECT_EQ(plat::toDatabaseText("Crédito ✓ € Ğ😀", DatabaseCharset::Windows1252), "Crédito ? € ??");
  EXPECT_EQ(plat::toDatabaseText("Crédito ✓ € Ğ😀", DatabaseCharset::Latin1), "Crédito ? ? ??");
  EXPECT_EQ(plat::toDatabaseText("Crédito", DatabaseCharset::Ascii), "Cr?dito");
  EXPECT_EQ(plat::toDatabaseText("a\xC3z", DatabaseCharset::Windows1252), "a?z");
  EXPECT_EQ(plat::toDatabaseText("✓ 😀", DatabaseCharset::Unicode), "✓ 😀");
  // No encoding holds NUL, UTF8 included.
  for (const auto charset : { DatabaseCharset::Unicode,
                              DatabaseCharset::Windows1252,
                              DatabaseCharset::Latin1,
                              DatabaseCharset::Ascii }) {
    EXPECT_FALSE(plat::databaseHolds(charset, 0));
    EXPECT_EQ(plat::toDatabaseText(std::string("52\0998", 6), charset), "52?998");
  }
}

namespace {

// Reads an id's database form back: "\\" is one backslash, "\uXXXX" (a
// surrogate pair beyond the BMP) one character, any other backslash itself.
// Of a form that some id has whole, that id.
std::string idDoBanco(const std::string& forma)
{
  const auto escape = [&](std::size_t i) -> std::optional<char32_t> {
    if (forma.compare(i, 2, "\\u") != 0 || i + 6 > forma.size() ||
        forma.find_first_not_of("0123456789abcdef", i + 2) < i + 6) {
      return std::nullopt;
    }
    return static_cast<char32_t>(std::stoul(forma.substr(i + 2, 4), nullptr, 16));
  };
  std::string id;
  for (std::size_t i = 0; i < forma.size();) {
    if (forma.compare(i, 2, "\\\\") == 0) {
      id += '\\';
      i += 2;
    } else if (const auto cp = escape(i)) {
      i += 6;
      const auto baixo = *cp >= 0xD800 && *cp <= 0xDBFF ? escape(i) : std::nullopt;
      if (baixo && *baixo >= 0xDC00 && *baixo <= 0xDFFF) {
        plat::appendUtf8(id, 0x10000 + ((*cp - 0xD800) << 10) + (*baixo - 0xDC00));
        i += 6;
      } else {
        plat::appendUtf8(id, *cp);
      }
    } else {
      const std::size_t fim = forma.find('\\', i + 1);
      id += forma.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
      i = fim == std::string::npos ? forma.size() : fim;
    }
  }
  return id;
}

// The first 32 hex digits of the SHA-256 of `bytes`.
std::string digest(const std::string& bytes)
{
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_sha256(), nullptr);
  std::string hex;
  char dois[3];
  for (unsigned int k = 0; k < 16; ++k) {
    std::snprintf(dois, sizeof dois, "%02x", md[k]);
    hex += dois;
  }
  return hex;
}

constexpr std::size_t kColuna = 100;

// What must hold of the form of every id: it fits the column and the
// database holds it whole; an id that fits reads back from it; a longer one
// ends in "\u#" and its digest, and its form is no other id's whole form.
void confereForma(const std::string& id, plat::DatabaseCharset charset, const std::string& forma)
{
  EXPECT_LE(plat::utf8Length(forma), kColuna) << id;
  EXPECT_EQ(plat::toDatabaseText(forma, charset), forma) << "held whole: " << id;
  const std::string lido = idDoBanco(forma);
  if (lido == id) {
    return;
  }
  const std::string cauda = "\\u#" + digest(id);
  ASSERT_GE(forma.size(), cauda.size()) << id;
  EXPECT_EQ(forma.substr(forma.size() - cauda.size()), cauda) << id;
  EXPECT_NE(plat::toDatabaseId(lido, charset, kColuna), forma)
    << "the long form of " << id << " is the whole form of " << lido;
}

} // namespace

TEST(TextEncoding, AnIdKeepsItsValueAndItsIdentityInAnyDatabaseEncoding)
{
  using plat::DatabaseCharset;
  constexpr auto U = DatabaseCharset::Unicode;
  constexpr auto W = DatabaseCharset::Windows1252;
  struct Case
  {
    DatabaseCharset charset;
    std::string id;
    std::string forma;
  };
  const Case cases[] = {
    // Ordinary ids, and what the encoding holds, stay as they came.
    { U, "5b8f0c2e-0001-4a6b-9c1d-000000000001", "5b8f0c2e-0001-4a6b-9c1d-000000000001" },
    { W, "venda-é€", "venda-é€" },
    { U, "pay-Ğ😀", "pay-Ğ😀" },
    { W, R"(a\b c\)", R"(a\b c\)" },
    { W, "a'b\"c", "a'b\"c" },
    // What it cannot hold is escaped; NUL everywhere.
    { W, "venda-Ğ", R"(venda-\u011e)" },
    { W, "pay-😀", R"(pay-\ud83d\ude00)" },
    { W, "pay-🙂", R"(pay-\ud83d\ude42)" },
    { U, std::string("a\0b", 3), R"(a\u0000b)" },
    // The first character beyond the BMP is a pair too, not the NUL above.
    { W, "a\U00010000b", R"(a\ud800\udc00b)" },
    { DatabaseCharset::Latin1, "€", R"(\u20ac)" },
    // A backslash that would read as an escape is doubled, so that an id
    // written like an escape never meets the character it names.
    { W, R"(pay-\ud83d\ude00)", R"(pay-\\ud83d\\ude00)" },
    { U, R"(pay-\u0000)", R"(pay-\\u0000)" },
    { W, R"(a\\b)", R"(a\\\b)" },
    { W, R"(\Ğ)", R"(\\\u011e)" },
    { W, R"(\\)", R"(\\\)" },
  };
  for (const auto& c : cases) {
    const std::string forma = plat::toDatabaseId(c.id, c.charset, kColuna);
    EXPECT_EQ(forma, c.forma) << c.id;
    EXPECT_EQ(idDoBanco(forma), c.id) << c.id;
    EXPECT_EQ(plat::toDatabaseText(forma, c.charset), forma) << "held whole: " << c.id;
  }
  // Different ids never share a form.
  for (const auto charset : { U, W }) {
    for (const auto& a : cases) {
      for (const auto& b : cases) {
        if (a.id != b.id) {
          EXPECT_NE(plat::toDatabaseId(a.id, charset, kColuna),
                    plat::toDatabaseId(b.id, charset, kColuna))
            << a.id << " / " << b.id;
        }
      }
    }
  }
}

TEST(TextEncoding, AnIdLongerThanItsColumnIsKeptInAFormThatFitsAndIsNoOtherIdsForm)
{
  using plat::DatabaseCharset;
  constexpr auto U = DatabaseCharset::Unicode;
  constexpr auto W = DatabaseCharset::Windows1252;
  const auto a = [](std::size_t n) { return std::string(n, 'a'); };
  const std::string resto(40, 'b');
  struct Case
  {
    DatabaseCharset charset;
    std::string id;
    std::string mantido; // what a long form keeps before its tail; the whole form otherwise
    bool longo;
  };
  const Case cases[] = {
    // Up to the column's width, as today.
    { U, a(99), a(99), false },
    { U, a(100), a(100), false },
    { W, a(94) + "Ğ", a(94) + R"(\u011e)", false },
    { W, a(97) + "\\" + "u", a(97) + R"(\\u)", false },
    // One more character, or one escape more: 65 characters kept, then the tail.
    { U, a(101), a(65), true },
    { W, a(101), a(65), true },
    { W, a(95) + "Ğ", a(65), true },
    { W, a(98) + "\\" + "u", a(65), true },
    // An escape is kept whole or not at all.
    { W, a(62) + "Ğ" + resto, a(62), true },
    { W, a(59) + "Ğ" + resto, a(59) + R"(\u011e)", true },
    { U, a(62) + "Ğ" + resto, a(62) + "Ğbb", true },
    { W, a(55) + "😀" + resto, a(55), true },
    { W, a(53) + "😀" + resto, a(53) + R"(\ud83d\ude00)", true },
    { U, a(62) + std::string(1, '\0') + resto, a(62), true },
    { W, a(64) + "\\" + "u" + resto, a(64), true },
    { W, a(63) + "\\" + "u" + resto, a(63) + R"(\\)", true },
    // A lone backslash never ends what is kept: with the tail's it would read
    // as "\\", and the form would be that of the id a(64) + "\u#<digest>".
    { W, a(64) + "\\" + resto, a(64), true },
    { U, a(63) + "\\" + resto, a(63) + "\\b", true },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string forma = plat::toDatabaseId(c.id, c.charset, kColuna);
    EXPECT_EQ(forma, c.longo ? c.mantido + "\\u#" + digest(c.id) : c.mantido);
    EXPECT_EQ(plat::toDatabaseId(c.id, c.charset, kColuna), forma) << "the same every time";
    confereForma(c.id, c.charset, forma);
  }
  // The digest is that of the id's bytes, whatever the database holds.
  EXPECT_EQ(plat::toDatabaseId(a(101), W, kColuna),
            a(65) + R"(\u#9d0793397991b57a99a07c6e6b4a92ba)");
  // The id that a kept lone backslash would have met.
  const std::string solitaria = a(64) + "\\" + resto;
  const std::string encontro = a(64) + "\\u#" + digest(solitaria);
  EXPECT_NE(plat::toDatabaseId(encontro, W, kColuna), plat::toDatabaseId(solitaria, W, kColuna));

  // A column must leave room for the tail.
  EXPECT_EQ(plat::toDatabaseId(a(101), U, 35), R"(\u#9d0793397991b57a99a07c6e6b4a92ba)");
  EXPECT_EQ(plat::toDatabaseId("curto", U, 35), "curto");
  EXPECT_THROW(plat::toDatabaseId("curto", U, 34), std::invalid_argument);
}

TEST(TextEncoding, NoTwoIdsShareAFormWhereverTheCutFalls)
{
  using plat::DatabaseCharset;
  // Every kind of piece of a form, at every place around the cut, then ids
  // drawn at random from characters that make escapes and markers.
  const std::string pecas[] = { "a",   "é",    "€",   "Ğ",   "😀",  "\U00010000",        "\\b",
                                "\\u", "\\\\", "\\#", "\\Ğ", "u#", std::string(1, '\0') };
  std::vector<std::string> ids;
  for (std::size_t n = 50; n <= 100; ++n) {
    for (const auto& peca : pecas) {
      ids.push_back(std::string(n, 'x') + peca + std::string(45, 'y'));
      ids.push_back(std::string(n, 'x') + peca);
    }
  }
  const std::string alfabeto[] = { "a",  "u", "#", "0", "f",
                                   "\\", "é", "Ğ", "😀", std::string(1, '\0') };
  const auto semente = std::random_device{}();
  std::mt19937 aleatorio(semente);
  std::uniform_int_distribution<std::size_t> tamanho(60, 130);
  std::uniform_int_distribution<std::size_t> letra(0, std::size(alfabeto) - 1);
  for (int k = 0; k < 4000; ++k) {
    std::string id;
    for (std::size_t n = tamanho(aleatorio); n > 0; --n) {
      id += alfabeto[letra(aleatorio)];
    }
    ids.push_back(id);
  }
  for (const auto charset : { DatabaseCharset::Unicode, DatabaseCharset::Windows1252 }) {
    std::map<std::string, std::string> donos;
    for (const auto& id : ids) {
      const std::string forma = plat::toDatabaseId(id, charset, kColuna);
      confereForma(id, charset, forma);
      const auto [dono, novo] = donos.emplace(forma, id);
      EXPECT_TRUE(novo || dono->second == id)
        << "seed " << semente << ": " << id << " and " << dono->second << " share " << forma;
    }
  }
}

TEST(TextEncoding, JsonTextKeepsItsValueInAnyDatabaseEncoding)
{
  using plat::DatabaseCharset;
  constexpr auto W = DatabaseCharset::Windows1252;
  constexpr auto L = DatabaseCharset::Latin1;
  struct Case
  {
    DatabaseCharset charset;
    std::string json;
    std::string expected;
  };
  const Case cases[] = {
    // Beyond what the encoding holds: escaped, outside the BMP as a pair.
    { W, R"({"a":"Ğ ✓ 😀"})", R"({"a":"\u011e \u2713 \ud83d\ude00"})" },
    { W, R"({"Ğ":["x😀",1]})", R"({"\u011e":["x\ud83d\ude00",1]})" },
    { W, "{\"c1\":\"\xC2\x81\"}", R"({"c1":"\u0081"})" },
    { W, "{\"a\":\"\U00010000\"}", R"({"a":"\ud800\udc00"})" },
    // What it holds stays as it came, 0x80-0x9F of WIN1252 included.
    { W, R"({"a":"é € “x” Œ Ÿ ÿ"})", R"({"a":"é € “x” Œ Ÿ ÿ"})" },
    { L, R"({"a":"é € “x” ÿ"})", R"({"a":"é \u20ac \u201cx\u201d ÿ"})" },
    { L, "{\"c1\":\"\xC2\x81\"}", "{\"c1\":\"\xC2\x81\"}" },
    { DatabaseCharset::Ascii, R"({"a":"é"})", R"({"a":"\u00e9"})" },
    // Escapes already there stay; a backslash before a character is its own.
    { W,
      R"({"a":"\u011e","b":"\\Ğ","c":"\"Ğ\""})",
      R"({"a":"\u011e","b":"\\\u011e","c":"\"\u011e\""})" },
    // Not JSON: left as it is, for escaping it could change what it says.
    { W, R"({"a":"Ğ")", R"({"a":"Ğ")" },
    { W, R"({"a":1} Ğ)", R"({"a":1} Ğ)" },
    { W, R"(Ğ)", R"(Ğ)" },
    { W, R"({"a":"Ğ",})", R"({"a":"Ğ",})" },
    { W, "{\"a\":\"\xC4\"}", "{\"a\":\"\xC4\"}" },
    { W, "", "" },
    // A UTF8 (or SQL_ASCII) database takes everything byte for byte.
    { DatabaseCharset::Unicode, R"({"a":"Ğ ✓ 😀"})", R"({"a":"Ğ ✓ 😀"})" },
    { DatabaseCharset::Unicode, "{\"a\":\"\xC4", "{\"a\":\"\xC4" },
  };
  for (const auto& c : cases) {
    const std::string out = plat::toDatabaseJson(c.json, c.charset);
    EXPECT_EQ(out, c.expected) << c.json;
    if (nlohmann::json::accept(c.json)) {
      EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::parse(c.json)) << c.json;
    }
  }
}

TEST(TextEncoding, DatabaseHoldsWhatTheServerConverts)
{
  // The server's own conversions, code point by code point, up to past the
  // last character either code page maps (U+2122).
  testsupport::PgTestDatabase db("charset");
  db.exec("CREATE FUNCTION cabe(cp int, enc text) RETURNS boolean LANGUAGE plpgsql AS $$ "
          "BEGIN PERFORM convert_to(chr(cp), enc); RETURN true; "
          "EXCEPTION WHEN OTHERS THEN RETURN false; END $$");
  constexpr int kAte = 0x2FFF;
  for (const auto& [nome, charset] : { std::pair{ "WIN1252", plat::DatabaseCharset::Windows1252 },
                                       std::pair{ "LATIN1", plat::DatabaseCharset::Latin1 } }) {
    const std::string servidor =
      db.scalar("SELECT string_agg(cp::text, ',' ORDER BY cp) FROM generate_series(1, " +
                std::to_string(kAte) + ") cp WHERE cabe(cp, '" + nome + "')");
    std::string nosso;
    for (char32_t cp = 1; cp <= kAte; ++cp) {
      if (plat::databaseHolds(charset, cp)) {
        nosso += (nosso.empty() ? "" : ",") + std::to_string(static_cast<std::uint32_t>(cp));
      }
    }
    EXPECT_EQ(nosso, servidor) << nome;
  }
}
