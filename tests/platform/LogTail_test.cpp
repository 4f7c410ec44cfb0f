// Following the log: only what was appended, in whole lines, from a bounded
// start, across rotation and replacement.

#include "platform/LogTail.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Gives each test a log file path in a temporary folder of its own. The file does not exist until
// a helper writes it, which lets a test begin with a missing log.
class LogTailTest : public testing::Test
{
protected:
  void SetUp() override
  {
    std::string modelo = (std::filesystem::temp_directory_path() / "logtail-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so the name is copied to pasta
    // only afterwards.
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    pasta = modelo;
    arquivo = pasta + "/servico.log";
  }
  void TearDown() override { std::filesystem::remove_all(pasta); }

  void acrescenta(const std::string& bytes)
  {
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the next read.
    std::ofstream(arquivo, std::ios::binary | std::ios::app) << bytes;
  }
  void substitui(const std::string& bytes)
  {
    std::ofstream(arquivo + ".novo", std::ios::binary) << bytes;
    // Renaming puts a different file under the same path, unlike emptying the old one in place.
    std::filesystem::rename(arquivo + ".novo", arquivo);
  }

  std::string pasta;
  std::string arquivo;
};

} // namespace

TEST_F(LogTailTest, HandsOutOnlyWholeAppendedLines)
{
  plat::LogTail cauda(arquivo);
  auto c = cauda.read(); // missing file
  EXPECT_FALSE(c.restart);
  EXPECT_EQ(c.lines, 0u);

  // The unfinished meia is held back until its line end arrives, then comes out joined with the
  // rest as meia linha.
  acrescenta("linha 1\r\nlinha 2\r\nmeia");
  c = cauda.read();
  EXPECT_TRUE(c.restart);
  EXPECT_EQ(c.text, "linha 1\nlinha 2");
  EXPECT_EQ(c.lines, 2u);

  c = cauda.read(); // nothing new
  EXPECT_FALSE(c.restart);
  EXPECT_EQ(c.lines, 0u);

  acrescenta(" linha\r\n\r\nfim\r\n");
  c = cauda.read();
  EXPECT_FALSE(c.restart);
  EXPECT_EQ(c.text, "meia linha\n\nfim");
  // The empty line counts too. Line ends become \n and the last one is left off the text.
  EXPECT_EQ(c.lines, 3u);
}

TEST_F(LogTailTest, InvalidUtf8AndNulBecomeReplacementCharacters)
{
  plat::LogTail cauda(arquivo);
  // The literal is split so that b is not taken as another hex digit of \xff. The length of 15
  // includes the NUL.
  acrescenta(std::string("a\xff" "b\0c\r\nação\r\n", 15));
  const auto c = cauda.read();
  EXPECT_EQ(c.text, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\na\xC3\xA7\xC3\xA3o");
}

TEST_F(LogTailTest, TheFirstReadTakesTheLastMegabyteFromALineBoundary)
{
  const std::string linha(99, 'x');
  std::string grande;
  for (int i = 0; i < 30000; ++i) { // about 3 MB
    grande += std::to_string(i % 10) + linha + "\n";
  }
  acrescenta(grande);
  plat::LogTail cauda(arquivo, 1024 * 1024);
  const auto c = cauda.read();
  EXPECT_TRUE(c.restart);
  EXPECT_LE(c.text.size(), 1024u * 1024u);
  EXPECT_GT(c.text.size(), 1000u * 1000u);
  // A line is 1 + 99 characters plus its line end, 101 bytes. Without the final line end, n whole
  // lines take 101n - 1 bytes, hence the remainder of 100.
  EXPECT_EQ(c.text.size() % 101, 100u); // whole lines only
  EXPECT_EQ(c.text.substr(c.text.size() - 100), "9" + linha);

  // More appended at once than a read takes: a restart at the last megabyte.
  acrescenta(grande);
  const auto d = cauda.read();
  EXPECT_TRUE(d.restart);
  EXPECT_LE(d.text.size(), 1024u * 1024u);
}

TEST_F(LogTailTest, RotationAndReplacementStartOver)
{
  acrescenta("velha 1\nvelha 2\n");
  plat::LogTail cauda(arquivo);
  EXPECT_EQ(cauda.read().lines, 2u);

  // Emptied in place, as the rotation does, then written again.
  std::filesystem::resize_file(arquivo, 0);
  // The file now has 5 bytes, fewer than the 16 already read, so the old position cannot be
  // continued.
  acrescenta("nova\n");
  auto c = cauda.read();
  EXPECT_TRUE(c.restart);
  EXPECT_EQ(c.text, "nova");

  // This file is longer than what was read before, so its size alone would look like an append.
  substitui("outro arquivo maior que o anterior\n");
  c = cauda.read();
  EXPECT_TRUE(c.restart);
  EXPECT_EQ(c.text, "outro arquivo maior que o anterior");

  std::filesystem::remove(arquivo);
  EXPECT_EQ(cauda.read().lines, 0u);
  acrescenta("de volta\n");
  c = cauda.read();
  EXPECT_TRUE(c.restart);
  EXPECT_EQ(c.text, "de volta");
}

TEST_F(LogTailTest, ALineThatNeverEndsIsShownOnceItOutgrowsTheLimit)
{
  plat::LogTail cauda(arquivo, 16);
  acrescenta("curta\n");
  EXPECT_EQ(cauda.read().text, "curta");
  acrescenta("0123456789");
  EXPECT_EQ(cauda.read().lines, 0u);
  // The first 10 bytes are under the limit of 16 and wait; at 20 the pending text is handed out
  // whole, without a line end and not cut to 16.
  acrescenta("0123456789");
  const auto c = cauda.read();
  EXPECT_EQ(c.text, "01234567890123456789");
}
