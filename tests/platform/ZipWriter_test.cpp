/*
 * Writes small archives into a temporary root and reads them back to check names, data,
 * compression and file mode. Entries are added first and close() finishes the archive; a writer
 * that is destroyed without it, or whose close() raises, leaves no file behind.
 */
#include "platform/ZipWriter.h"
#include "support/FileMode.h"
#include "support/ScopedRoot.h"
#include "support/ZipContents.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(ZipWriter, WritesDeflatedEntriesAndNothingOnFailure)
{
  testsupport::ScopedRoot root;
  const std::string text(100000, 'a');
  root.write("src.log", text);
  {
    plat::ZipWriter zip(root.file("out.zip"), 0640);
    zip.addFile("name.0.log", root.file("src.log"));
    zip.addBuffer("b.txt", "bytes");
    zip.close();
  }
  const auto entries = testsupport::zipEntries(root.file("out.zip"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "name.0.log");
  EXPECT_EQ(entries[0].data, text);
  EXPECT_TRUE(entries[0].deflated);
  EXPECT_EQ(entries[1].data, "bytes");

  {
    // The block ends without close(), which counts as giving the archive up.
    plat::ZipWriter dropped(root.file("dropped.zip"), 0640);
    dropped.addBuffer("x", "y");
  }
  EXPECT_FALSE(root.exists("dropped.zip"));

  plat::ZipWriter missingSource(root.file("m.zip"), 0640);
  missingSource.addFile("x", root.file("nao-existe.log"));
  // The missing source is reported here and not by addFile, so callers must be ready for EZipError
  // from close().
  EXPECT_THROW(missingSource.close(), plat::EZipError);
  EXPECT_FALSE(root.exists("m.zip"));
  plat::ZipWriter nowhere(root.file("no/folder/x.zip"), 0640);
  nowhere.addBuffer("x", "y");
  EXPECT_THROW(nowhere.close(), plat::EZipError);
}

TEST(ZipWriter, TheArchiveHasExactlyTheModeAskedForWhateverTheUmask)
{
  testsupport::ScopedRoot root;
  // A mode merely passed at creation would lose bits: 0640 under umask 0077 would become 0600, and
  // 0664 under 0022 would become 0644.
  const struct
  {
    mode_t umask;
    std::string mode;
  } cases[] = { { 0000, "0640" }, { 0077, "0640" }, { 0000, "0600" }, { 0022, "0664" } };
  for (const auto& c : cases) {
    // The umask belongs to the whole process, so it is put back before the checks run.
    const mode_t old = ::umask(c.umask);
    {
      // Over the previous case's archive: the file is replaced, its mode too.
      plat::ZipWriter zip(root.file("modo.zip"),
                          static_cast<mode_t>(std::stoul(c.mode, nullptr, 8)));
      zip.addBuffer("x", "conteudo");
      zip.close();
    }
    ::umask(old);
    EXPECT_EQ(testsupport::modeOf(root.file("modo.zip")), c.mode)
      << "umask " << std::oct << c.umask;
    EXPECT_EQ(testsupport::zipEntries(root.file("modo.zip")).at(0).data, "conteudo");
  }
}
