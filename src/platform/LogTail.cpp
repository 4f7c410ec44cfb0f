#include "platform/LogTail.h"

#include "platform/TextEncoding.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Reads [from, to) of the file; fewer bytes when it shrinks meanwhile.
std::string readRange(int fd, std::uint64_t from, std::uint64_t to)
{
  std::string bytes(static_cast<std::size_t>(to - from), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
      ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(from + done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

// Appends the lines of `block` (lines separated by LF; the block ends where a
// line ended) to `out`, without their line ends; the number of lines.
std::size_t appendLines(std::string_view block, std::string& out)
{
  out.reserve(out.size() + block.size());
  std::size_t lines = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = block.find('\n', start);
    std::string_view line = block.substr(start, end == std::string_view::npos ? block.size() - start : end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (lines > 0) {
      out += '\n';
    }
    out.append(line);
    ++lines;
    if (end == std::string_view::npos) {
      return lines;
    }
    start = end + 1;
  }
}

// Text the view can hold: valid UTF-8 without NUL.
bool clean(std::string_view bytes)
{
  return bytes.find('\0') == std::string_view::npos && isValidUtf8(bytes);
}

} // namespace

LogTail::LogTail(std::string path, std::size_t maxBytes)
  : m_path(std::move(path))
  , m_maxBytes(maxBytes == 0 ? kDefaultMaxBytes : maxBytes)
{
}

void LogTail::reset()
{
  m_fresh = true;
  m_offset = 0;
  m_partial.clear();
}

LogTailChunk LogTail::read()
{
  LogTailChunk chunk;
  UniqueFd fd(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    reset();
    return chunk;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (!m_fresh &&
      (st.st_dev != m_device || st.st_ino != m_inode || size < m_offset ||
       size - m_offset > m_maxBytes)) {
    // Rotated (emptied in place or replaced), or too much to show at once.
    reset();
  }
  std::uint64_t from = m_offset;
  bool skipFirstLine = false;
  if (m_fresh) {
    chunk.restart = true;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    if (size > m_maxBytes) {
      from = size - m_maxBytes;
      skipFirstLine = true; // it starts in the middle of a line
    } else {
      from = 0;
    }
    m_partial.clear();
    m_fresh = false;
  }
  if (size == from) {
    m_offset = size;
    return chunk;
  }
  std::string bytes = readRange(fd.get(), from, size);
  m_offset = from + bytes.size();
  std::string_view data = bytes;
  if (skipFirstLine) {
    const std::size_t lf = data.find('\n');
    data = lf == std::string_view::npos ? std::string_view() : data.substr(lf + 1);
  }
  const std::size_t lastLf = data.rfind('\n');
  if (lastLf == std::string_view::npos) {
    m_partial.append(data);
    if (m_partial.size() <= m_maxBytes) {
      return chunk;
    }
    // A line that never ends is shown rather than held without limit.
    chunk.lines = appendLines(clean(m_partial) ? m_partial : sanitizeUtf8(m_partial), chunk.text);
    m_partial.clear();
    return chunk;
  }
  std::string whole;
  whole.reserve(m_partial.size() + lastLf);
  whole.append(m_partial);
  whole.append(data.substr(0, lastLf));
  m_partial.assign(data.substr(lastLf + 1));
  if (!clean(whole)) {
    whole = sanitizeUtf8(whole);
  }
  chunk.lines = appendLines(whole, chunk.text);
  return chunk;
}

} // namespace plat
