/*
 * Reads a whole archive into memory, one ZipEntry per index in archive order, so tests can check
 * names, contents and compression.
 */
#include "support/ZipContents.h"

#include <stdexcept>
#include <zip.h>

namespace testsupport {

std::vector<ZipEntry> zipEntries(const std::string& path)
{
  int error = 0;
  // ZIP_CHECKCONS makes libzip run stricter consistency checks and refuse an archive that fails
  // them.
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!z) {
    throw std::runtime_error("cannot open zip " + path + " (" + std::to_string(error) + ")");
  }
  std::vector<ZipEntry> out;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    ZipEntry e;
    e.name = st.name;
    e.deflated = st.comp_method == ZIP_CM_DEFLATE;
    e.data.resize(st.size);
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    // A read shorter than the entry's stated size counts as a failure.
    if (!f || zip_fread(f, e.data.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
      if (f) {
        zip_fclose(f);
      }
      zip_close(z);
      throw std::runtime_error("cannot read entry of " + path);
    }
    zip_fclose(f);
    out.push_back(std::move(e));
  }
  // Nothing was changed, so the handle is dropped without writing.
  zip_discard(z);
  return out;
}

} // namespace testsupport
