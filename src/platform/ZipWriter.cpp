#include "platform/ZipWriter.h"

#include <zip.h>

namespace plat {
namespace {

std::string zipMessage(zip_t* z)
{
  return z ? zip_strerror(z) : "unknown error";
}

} // namespace

ZipWriter::ZipWriter(const std::string& path)
  : m_path(path)
{
  int error = 0;
  m_zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!m_zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    const std::string message = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw EZipError("Cannot create " + path + ": " + message);
  }
}

ZipWriter::~ZipWriter()
{
  if (m_zip) {
    zip_discard(m_zip);
  }
}

void ZipWriter::add(const std::string& entryName, zip_source_t* source)
{
  if (!source) {
    throw EZipError("Cannot add " + entryName + " to " + m_path + ": " + zipMessage(m_zip));
  }
  const zip_int64_t index =
    zip_file_add(m_zip, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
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
  const std::string& kept = m_buffers.emplace_back(std::move(data));
  add(entryName, zip_source_buffer(m_zip, kept.data(), kept.size(), 0));
}

void ZipWriter::close()
{
  if (!m_zip) {
    throw EZipError("Archive " + m_path + " is closed");
  }
  if (zip_close(m_zip) != 0) {
    const std::string message = zipMessage(m_zip);
    zip_discard(m_zip);
    m_zip = nullptr;
    throw EZipError("Cannot write " + m_path + ": " + message);
  }
  m_zip = nullptr;
  m_buffers.clear();
}

} // namespace plat
