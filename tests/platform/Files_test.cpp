// The atomic rewrite's order of syncs, seen through this program's own fsync:
// a new name survives a power cut only once its folder has reached the disk.

#include "platform/Exception.h"
#include "platform/Files.h"
#include "support/ScopedRoot.h"

#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

/// One fsync as the test saw it.
struct Sync
{
  bool folder = false;
  std::string path; ///< what the descriptor was opened as
};

// While a test records, every fsync of its thread is noted here; a folder's
// may be made to fail as a disk would.
thread_local std::vector<Sync>* t_syncs = nullptr;
thread_local bool t_folderSyncFails = false;

std::string pathOf(int fd)
{
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored).string();
}

class RecordsSyncs
{
public:
  RecordsSyncs() { t_syncs = &syncs; }
  ~RecordsSyncs()
  {
    t_syncs = nullptr;
    t_folderSyncFails = false;
  }
  RecordsSyncs(const RecordsSyncs&) = delete;
  RecordsSyncs& operator=(const RecordsSyncs&) = delete;

  std::vector<Sync> syncs;
};

} // namespace

// Every fsync of this test program comes here first and goes on to the C library's.
extern "C" int fsync(int fd)
{
  if (t_syncs) {
    struct stat st
    {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    t_syncs->push_back({ folder, pathOf(fd) });
    if (folder && t_folderSyncFails) {
      errno = EIO;
      return -1;
    }
  }
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}

TEST(Files, AnAtomicRewriteSyncsTheFileThenItsFolder)
{
  testsupport::ScopedRoot root;
  root.write("pasta/arquivo.json", "antigo");
  const std::string arquivo = root.file("pasta/arquivo.json");
  const std::string pasta = root.file("pasta");

  RecordsSyncs gravadas;
  plat::writeFileAtomically(arquivo, "novo", 0640, plat::ModeRule::Force);

  ASSERT_EQ(gravadas.syncs.size(), 2u);
  EXPECT_FALSE(gravadas.syncs[0].folder);
  EXPECT_EQ(gravadas.syncs[0].path.rfind(arquivo + ".tmp-", 0), 0u) << gravadas.syncs[0].path;
  EXPECT_TRUE(gravadas.syncs[1].folder);
  EXPECT_EQ(gravadas.syncs[1].path, pasta);
  EXPECT_EQ(root.read("pasta/arquivo.json"), "novo");
}

TEST(Files, WhenOnlyTheFolderCannotBeSyncedTheNewContentIsAlreadyInPlace)
{
  testsupport::ScopedRoot root;
  root.write("pasta/arquivo.json", "antigo");
  const std::string arquivo = root.file("pasta/arquivo.json");

  RecordsSyncs gravadas;
  t_folderSyncFails = true;
  try {
    plat::writeFileAtomically(arquivo, "novo", 0640, plat::ModeRule::Force);
    ADD_FAILURE() << "no error";
  } catch (const plat::Exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot sync the folder of " + arquivo, 0), 0u)
      << e.what();
  }
  EXPECT_EQ(root.read("pasta/arquivo.json"), "novo");
  std::vector<std::string> nomes;
  for (const auto& entrada : std::filesystem::directory_iterator(root.file("pasta"))) {
    nomes.push_back(entrada.path().filename().string());
  }
  EXPECT_EQ(nomes, std::vector<std::string>{ "arquivo.json" }); // no temporary left behind
}
