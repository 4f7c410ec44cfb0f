/*
 * Builds a ZIP archive in a libzip memory source and puts it on disk in one step at the end. The
 * constructor opens the archive over that source, addFile and addBuffer queue entries through add,
 * and close compresses them, reads the finished bytes back and hands them to writeFileAtomically.
 * A non-null m_zip means the archive is open; after close, failed or not, further additions and
 * closes throw.
 */
#include "platform/ZipWriter.h"

#include "platform/Files.h"

#include <zip.h>

namespace plat {
namespace {

std::string zipMessage(zip_t* z)
{
  return z ? zip_strerror(z) : "unknown error";
}

std::string errorMessage(zip_error_t* error)
{
  // The text belongs to the error, so it is copied before zip_error_fini releases it.
  const std::string message = zip_error_strerror(error);
  zip_error_fini(error);
  return message;
}

// The bytes a closed in-memory archive holds.
std::string archiveBytes(zip_source_t* archive, const std::string& path)
{
  if (zip_source_open(archive) != 0) {
    throw EZipError("Cannot read " + path + ": " + zip_error_strerror(zip_source_error(archive)));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const zip_int64_t n = zip_source_read(archive, buffer, sizeof buffer);
    if (n < 0) {
      const std::string message = zip_error_strerror(zip_source_error(archive));
      zip_source_close(archive);
      throw EZipError("Cannot read " + path + ": " + message);
    }
    if (n == 0) {
      break;
    }
    // Only the n bytes just read count: with full reads, 150000 bytes come as 65536, 65536 and
    // 18928, then 0 ends the loop.
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  zip_source_close(archive);
  return bytes;
}

} // namespace

ZipWriter::ZipWriter(const std::string& path, mode_t mode)
  : m_path(path)
  , m_mode(mode)
{
  // libzip would write the archive through a temporary file of its own, made
  // with the umask's mode; in memory, the file is made by writeFileAtomically
  // with exactly the mode asked for.
  zip_error_t error;
  zip_error_init(&error);
  m_archive = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!m_archive) {
    throw EZipError("Cannot create " + path + ": " + errorMessage(&error));
  }
  m_zip = zip_open_from_source(m_archive, ZIP_TRUNCATE, &error);
  if (!m_zip) {
    // The destructor does not run when a constructor throws, and a failed open leaves the source
    // with the caller.
    zip_source_free(m_archive);
    m_archive = nullptr;
    throw EZipError("Cannot create " + path + ": " + errorMessage(&error));
  }
  zip_error_fini(&error);
  // Kept past zip_close(), which would otherwise free it with the archive.
  zip_source_keep(m_archive);
}

ZipWriter::~ZipWriter()
{
  if (m_zip) {
    zip_discard(m_zip);
  }
  zip_source_free(m_archive);
}

void ZipWriter::add(const std::string& entryName, zip_source_t* source)
{
  if (!source) {
    throw EZipError("Cannot add " + entryName + " to " + m_path + ": " + zipMessage(m_zip));
  }
  const zip_int64_t index =
    zip_file_add(m_zip, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // Only a failed zip_file_add leaves the source with the caller; once added it belongs to the
    // archive, so the compression error below frees nothing.
    zip_source_free(source);
    throw EZipError("Cannot add " + entryName + " to " + m_path + ": " + zipMessage(m_zip));
  }
  if (zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) {
    throw EZipError("Cannot compress " + entryName + ": " + zipMessage(m_zip));
  }
}

void ZipWriter::addFile(const std::string& entryName, const std::string& sourcePath)
{
  if (!m_zip) {
    throw EZipError("Archive " + m_path + " is closed");
  }
  add(entryName, zip_source_file(m_zip, sourcePath.c_str(), 0, 0));
}

void ZipWriter::addBuffer(const std::string& entryName, std::string data)
{
  if (!m_zip) {
    throw EZipError("Archive " + m_path + " is closed");
  }
  // libzip gets a pointer, not a copy, so the string must stay put until zip_close; a list does
  // not move its elements as it grows.
  const std::string& kept = m_buffers.emplace_back(std::move(data));
  add(entryName, zip_source_buffer(m_zip, kept.data(), kept.size(), 0));
}

void ZipWriter::close()
{
  if (!m_zip) {
    throw EZipError("Archive " + m_path + " is closed");
  }
  if (zip_close(m_zip) != 0) {
    // A failed zip_close leaves the archive open, so its message is taken before the archive is
    // discarded.
    const std::string message = zipMessage(m_zip);
    zip_discard(m_zip);
    m_zip = nullptr;
    throw EZipError("Cannot write " + m_path + ": " + message);
  }
  m_zip = nullptr;
  m_buffers.clear();
  const std::string bytes = archiveBytes(m_archive, m_path);
  try {
    writeFileAtomically(m_path, bytes, m_mode, ModeRule::Force);
  } catch (const Exception& e) {
    throw EZipError(e.what());
  }
}

} // namespace plat
