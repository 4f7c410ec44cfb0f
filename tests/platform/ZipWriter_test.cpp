#include "platform/ZipWriter.h"
#include "support/ScopedRoot.h"
#include "support/ZipContents.h"

#include <gtest/gtest.h>

TEST(ZipWriter, WritesDeflatedEntriesAndNothingOnFailure)
{
  testsupport::ScopedRoot root;
  const std::string text(100000, 'a');
  root.write("src.log", text);
  {
    plat::ZipWriter zip(root.file("out.zip"));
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
    plat::ZipWriter dropped(root.file("dropped.zip"));
    dropped.addBuffer("x", "y");
  }
  EXPECT_FALSE(root.exists("dropped.zip"));

  plat::ZipWriter missingSource(root.file("m.zip"));
  missingSource.addFile("x", root.file("nao-existe.log"));
  EXPECT_THROW(missingSource.close(), plat::EZipError);
  EXPECT_FALSE(root.exists("m.zip"));
  plat::ZipWriter nowhere(root.file("no/folder/x.zip"));
  nowhere.addBuffer("x", "y");
  EXPECT_THROW(nowhere.close(), plat::EZipError);
}
