/*
 * Exercises reading, defaults and rewriting of INI files through real files under a temporary
 * root. Reads go through the same lookup whatever the file's encoding, and a write has to put back
 * the untouched lines in the encoding and line ends it found. Input a write would have to refuse
 * is tested last, together with the state left behind by a failed write.
 */
#include "platform/IniFile.h"
#include "support/ScopedRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using plat::IniFile;
using plat::TextEncoding;

namespace {

// Holds the spellings a reader must tolerate: blanks inside the section brackets and around keys
// and values, and quotes that protect the blanks within them.
const std::string kPdv = "; comentario\r\n"
                         "[ CONFIGURAÇÃO ]\r\n"
                         "  LogAntigo =  SIM  \r\n"
                         "Quoted=\"  com espaços \"\r\n"
                         "\r\n"
                         "[Outra]\r\n"
                         "x=1\r\n";

} // namespace

TEST(IniFile, ReadsPdvIniInEveryEncodingWithCaseInsensitiveNames)
{
  testsupport::ScopedRoot root;
  // The last file has no byte order mark, so its content must tell it from UTF-8. In Windows-1252
  // ÇÃ is C7 C3, which is not a valid UTF-8 sequence.
  const std::pair<const char*, std::string> files[] = {
    { "utf8.ini", kPdv },
    { "utf8bom.ini", plat::encodeText(kPdv, TextEncoding::Utf8Bom) },
    { "utf16le.ini", plat::encodeText(kPdv, TextEncoding::Utf16LeBom) },
    { "utf16be.ini", plat::encodeText(kPdv, TextEncoding::Utf16BeBom) },
    { "ansi.ini", plat::encodeText(kPdv, TextEncoding::Windows1252) },
  };
  for (const auto& [name, bytes] : files) {
    root.write(name, bytes);
    const IniFile ini(root.file(name));
    EXPECT_EQ(ini.readString("CONFIGURAÇÃO", "LOGANTIGO", ""), "SIM") << name;
    EXPECT_EQ(ini.readString("configuração", "logantigo", ""), "SIM") << name;
    // Names are compared without case but with accents, so C does not match Ç.
    EXPECT_EQ(ini.readString("CONFIGURACAO", "LOGANTIGO", "def"), "def") << name;
    EXPECT_EQ(ini.readString("Configuração", "Quoted", ""), "  com espaços ") << name;
    EXPECT_EQ(ini.readInteger("OUTRA", "X", 0), 1) << name;
  }
}

TEST(IniFile, GarbageDuplicatesAndMissingFilesGiveDefaults)
{
  testsupport::ScopedRoot root;
  const IniFile missing(root.file("nao-existe.ini"));
  EXPECT_EQ(missing.readString("A", "B", "padrao"), "padrao");
  EXPECT_FALSE(missing.sectionExists("A"));

  // Mixes a line before any section, an empty key, an unclosed header and a second [A]. None of
  // them may stop the lines after them from being read.
  std::string garbage = "sem igual\n[A]\nk=primeiro\n=semnome\n[sem fim\n;k=comentado\n"
                        "[A]\nk=segundo\nnovo=dup\n[B]\nbin=\x01\x02\xFF\xFE\n";
  // The explicit length of 8 carries the NUL into the file; a plain literal would end at it. The
  // value then reads as a, cut at the NUL.
  garbage += std::string("nul=a\0b\n", 8);
  garbage += "num=12x\nneg=-7\nhex=$1F\nbig=99999999999\n[C]";
  root.write("lixo.ini", garbage);
  const IniFile ini(root.file("lixo.ini"));
  EXPECT_EQ(ini.readString("A", "k", ""), "primeiro");
  EXPECT_EQ(ini.readString("A", "novo", "d"), "d"); // keys of a duplicate section are not seen
  EXPECT_EQ(ini.readString("A", "", "d"), "d");
  EXPECT_EQ(ini.readString("A", "[sem fim", "d"), "d");
  EXPECT_EQ(ini.readString("B", "nul", ""), "a");
  EXPECT_FALSE(ini.readString("B", "bin", "").empty());
  // A number with trailing text is not read as 12; the whole value must convert or the default is
  // returned.
  EXPECT_EQ(ini.readInteger("B", "num", 5), 5);
  EXPECT_EQ(ini.readInteger("B", "neg", 5), -7);
  // The $ prefix marks hexadecimal: 1F is 16 + 15 = 31.
  EXPECT_EQ(ini.readInteger("B", "hex", 5), 31);
  EXPECT_EQ(ini.readInteger("B", "big", 5), 5);
  // A non-zero integer counts as true, so -7 wins over the false default, while 12x does not
  // convert and leaves the default.
  EXPECT_TRUE(ini.readBool("B", "neg", false));
  EXPECT_TRUE(ini.readBool("B", "num", true));
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{ "A", "B", "C" }));
  EXPECT_EQ(ini.keys("a"), (std::vector<std::string>{ "k" }));
  EXPECT_TRUE(ini.sectionExists("c"));
}

TEST(IniFile, WritesKeepOtherLinesEncodingAndLineEnds)
{
  testsupport::ScopedRoot root;
  root.write("pdv.ini", plat::encodeText(kPdv, TextEncoding::Utf16LeBom));
  {
    IniFile ini(root.file("pdv.ini"));
    // The rewritten line keeps the key spelling of the file, LogAntigo, and not that of the
    // caller, but loses its indentation and the blanks around the equals sign.
    ini.writeString("configuração", "logantigo", "NAO");
    // A new key goes after the last one of its section; a new section is set off by a blank line.
    ini.writeString("Outra", "y", "2");
    ini.writeString("Nova Seção", "z", "3");
  }
  const auto decoded = plat::decodeText(root.read("pdv.ini"));
  EXPECT_EQ(decoded.encoding, TextEncoding::Utf16LeBom);
  EXPECT_EQ(decoded.text,
            "; comentario\r\n"
            "[ CONFIGURAÇÃO ]\r\n"
            "LogAntigo=NAO\r\n"
            "Quoted=\"  com espaços \"\r\n"
            "\r\n"
            "[Outra]\r\n"
            "x=1\r\n"
            "y=2\r\n"
            "\r\n"
            "[Nova Seção]\r\n"
            "z=3\r\n");

  // A Windows-1252 file stays one until a character it cannot hold arrives.
  root.write("ansi.ini", "[S]\nk=\xE9\n");
  IniFile ansi(root.file("ansi.ini"));
  ansi.writeString("S", "j", "ç");
  EXPECT_EQ(root.read("ansi.ini"), "[S]\nk=\xE9\nj=\xE7\n");
  // Windows-1252 has € but not 日本, so the whole file becomes UTF-8, including the é on the line
  // that was not written.
  ansi.writeString("S", "j", "€ 日本");
  EXPECT_EQ(root.read("ansi.ini"), "[S]\nk=é\nj=€ 日本\n");
  ansi.deleteKey("s", "K");
  ansi.eraseSection("nada");
  // A fresh object reads the file again, which shows that the deletion reached the disk and that
  // erasing an unknown section removed nothing.
  EXPECT_EQ(IniFile(root.file("ansi.ini")).keys("S"), (std::vector<std::string>{ "j" }));
  ansi.eraseSection("S");
  EXPECT_EQ(root.read("ansi.ini"), "");
}

TEST(IniFile, RefusesWritesThatWouldChangeOtherLinesOrFail)
{
  testsupport::ScopedRoot root;
  IniFile ini(root.file("a.ini"));
  // Written as it is, this value would start a new line and be read back as a section header.
  EXPECT_THROW(ini.writeString("S", "k", "x\n[Injetada]"), plat::EIniFileError);
  // The line would become k=1=x and be read back as key k.
  EXPECT_THROW(ini.writeString("S", "k=1", "x"), plat::EIniFileError);
  EXPECT_THROW(ini.writeString("S]", "k", "x"), plat::EIniFileError);
  EXPECT_THROW(ini.writeString(" ", "k", "x"), plat::EIniFileError);
  EXPECT_FALSE(root.exists("a.ini"));

  IniFile nowhere(root.file("no/such/folder/a.ini"));
  EXPECT_THROW(nowhere.writeString("S", "k", "x"), plat::EIniFileError);
  EXPECT_EQ(nowhere.readString("S", "k", "d"), "d"); // the failed write changed nothing

  plat::IniFile secret(root.file("s.ini"), plat::IniFileAccess::OwnerOnly);
  secret.writeString("S", "k", "x");
  struct stat st
  {};
  ASSERT_EQ(::stat(root.file("s.ini").c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions: read and write for the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
