#pragma once

#include "platform/Exception.h"

#include <list>
#include <string>
#include <sys/types.h>

struct zip;
struct zip_source;

namespace plat {

/// A ZIP archive that could not be written.
PLAT_DECLARE_EXCEPTION(EZipError, Exception);

/// Writes a new ZIP archive (libzip), each entry compressed with deflate.
/// The archive is built in memory and written at close() like
/// writeFileAtomically(): nothing appears at the path until close() succeeds,
/// an archive that is dropped without close() leaves no file behind, and
/// neither the archive nor any temporary file on the way is ever open to more
/// than `mode`. Not for sharing between threads.
class ZipWriter
{
public:
  /// Starts a new archive for `path`, which close() creates with exactly
  /// `mode`, whatever the umask (an existing file is replaced). Throws EZipError.
  ZipWriter(const std::string& path, mode_t mode);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  /// Adds the content of the file `sourcePath` (read at close()) as `entryName`.
  void addFile(const std::string& entryName, const std::string& sourcePath);

  /// Adds `data` as `entryName`.
  void addBuffer(const std::string& entryName, std::string data);

  /// Compresses and writes the archive; throws EZipError (no archive is then
  /// left at the path).
  void close();

private:
  void add(const std::string& entryName, ::zip_source* source);

  std::string m_path;
  mode_t m_mode;
  ::zip_source* m_archive = nullptr; // the archive's bytes, in memory
  ::zip* m_zip = nullptr;
  std::list<std::string> m_buffers; // kept alive until close()
};

} // namespace plat
