/*
 * Reads, appends to and atomically replaces files through POSIX descriptors. Reading and atomic
 * rewriting throw with the text of errno, while writeAll and openForAppend leave errno for their
 * caller to report. A UniqueFd holds each opened descriptor, and release() hands it over where it
 * must outlive the scope or be closed by hand. An atomic rewrite fills a temporary file with
 * writeAll and syncs it before the rename makes it visible.
 */
#include "platform/Files.h"

#include "platform/Exception.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// Reads errno, so it must run before any cleanup call that may overwrite it.
std::string reason(const std::string& what, const std::string& path)
{
  return what + " " + path + ": " + std::strerror(errno);
}

using Fd = UniqueFd;

} // namespace

std::string readFileBytes(const std::string& path)
{
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    throw Exception(reason("Cannot open", path));
  }
  std::string out;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw Exception(reason("Cannot read", path));
    }
    if (n == 0) {
      return out;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

bool writeAll(int fd, std::string_view bytes)
{
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int openForAppend(const std::string& path, mode_t mode)
{
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC;
  for (;;) {
    Fd fd(::open(path.c_str(), kFlags));
    if (fd.get() >= 0) {
      struct stat st
      {};
      // The mask clears only the bits of other users: 0664 becomes 0660, while a file already at
      // 0660 is not touched.
      if (::fstat(fd.get(), &st) == 0 && (st.st_mode & S_IRWXO) != 0) {
        [[maybe_unused]] const int ignored = ::fchmod(fd.get(), st.st_mode & 07770);
      }
      return fd.release();
    }
    if (errno != ENOENT) {
      return -1;
    }
    // O_EXCL lets exactly one creator win, so the fchmod below acts only on a file created here.
    fd = Fd(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, mode));
    if (fd.get() >= 0) {
      // The umask may have taken bits the file must have.
      if (::fchmod(fd.get(), mode) != 0) {
        return -1;
      }
      return fd.release();
    }
    if (errno != EEXIST) {
      return -1;
    }
    // Another writer created it in between: open theirs.
  }
}

void writeFileAtomically(const std::string& path,
                         std::string_view bytes,
                         mode_t mode,
                         ModeRule rule)
{
  mode_t finalMode = mode;
  struct stat st
  {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && rule == ModeRule::KeepExisting) {
    finalMode = st.st_mode & 07777;
  }
  // The temporary file sits in the same folder because rename cannot cross file systems. mkstemp
  // writes the final name into this string, which the rename and unlink then use.
  std::string tmp = path + ".tmp-XXXXXX";
  Fd fd(::mkstemp(tmp.data()));
  if (fd.get() < 0) {
    throw Exception(reason("Cannot create a temporary file for", path));
  }
  bool ok = ::fchmod(fd.get(), finalMode) == 0;
  if (ok && exists) {
    // Keep the owner of a file that root rewrites for the service's user; a
    // failure (not root) leaves the writer's own.
    [[maybe_unused]] const int ignored = ::fchown(fd.get(), st.st_uid, st.st_gid);
  }
  ok = ok && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  // close may overwrite errno, and the message must name the first failure.
  const int savedErrno = errno;
  if (::close(fd.release()) != 0 && ok) {
    ok = false;
  } else if (!ok) {
    errno = savedErrno;
  }
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    // The message is built before unlink, which may change errno.
    const std::string message = reason("Cannot write", path);
    ::unlink(tmp.c_str());
    throw Exception(message);
  }
  // The new name is on disk only once its folder is.
  const std::string folder = path.find('/') == std::string::npos
                               ? std::string(".")
                               : path.substr(0, std::max<std::size_t>(path.rfind('/'), 1));
  // "a.txt" syncs ".", "/a.txt" syncs "/" thanks to the minimum length of 1, and "/var/a.txt"
  // syncs "/var".
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
    throw Exception(reason("Cannot sync the folder of", path));
  }
}

} // namespace plat
