#pragma once

#include "platform/Exception.h"

#include <list>
#include <string>

struct zip;
struct zip_source;

namespace plat {

/// A ZIP archive that could not be written.
PLAT_DECLARE_EXCEPTION(EZipError, Exception);

/// Writes a new ZIP archive (libzip), each entry compressed with deflate.
/// Nothing appears at the path until close() succeeds; an archive that is
/// dropped without close() leaves no file behind. Not for sharing between threads.
class ZipWriter
{
public:
  /// Starts a new archive at `path`, replacing an existing file on close().
  /// Throws EZipError.
  explicit ZipWriter(const std::string& path);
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
  ::zip* m_zip = nullptr;
  std::list<std::string> m_buffers; // kept alive until close()
};

} // namespace plat
