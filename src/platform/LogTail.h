#pragma once

// Follows a growing text file (the log) and hands out only what was appended,
// in whole lines, so that a view can show a live log without reading the
// whole file again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace plat {

/// What one LogTail::read() found.
struct LogTailChunk
{
  /// The lines shown so far no longer continue this file: the view empties
  /// itself before adding `text` (first read, file shrunk or replaced, or more
  /// appended than a read takes).
  bool restart = false;
  /// New whole lines, joined by "\n", without a final line break; line ends
  /// (CR LF or LF) removed; valid UTF-8 (ill-formed bytes and NUL became U+FFFD).
  std::string text;
  /// Number of lines in `text` (0: nothing new).
  std::size_t lines = 0;
};

/// Reads a text file from where the last read stopped. The first read (and a
/// read after a restart) takes at most the last `maxBytes` of the file,
/// starting at a line boundary; a line not yet ended stays back until its line
/// break arrives (or it grows past `maxBytes`). A missing or unreadable file
/// gives nothing and makes the next successful read a restart. Never raises.
/// Not for sharing between threads.
class LogTail
{
public:
  static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;

  explicit LogTail(std::string path, std::size_t maxBytes = kDefaultMaxBytes);

  /// What was appended since the last read.
  LogTailChunk read();

  /// The next read starts over (a restart).
  void reset();

  const std::string& path() const { return m_path; }

private:
  std::string m_path;
  std::size_t m_maxBytes;
  bool m_fresh = true;      // the next read restarts
  dev_t m_device = 0;       // identity of the file being followed
  ino_t m_inode = 0;
  std::uint64_t m_offset = 0; // bytes consumed (whole lines plus m_partial)
  std::string m_partial;      // the start of a line not ended yet
};

} // namespace plat
