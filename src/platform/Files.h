#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace plat {

/// Reads the whole content of a file; throws plat::Exception with the system's
/// reason when it cannot be opened or read.
std::string readFileBytes(const std::string& path);

/// What an atomic rewrite does with the mode of a file that already exists.
enum class ModeRule
{
  KeepExisting, ///< the existing file's mode stays; `mode` is for a new file only
  Force         ///< the file always ends up with `mode`
};

/// Replaces a file's content atomically: writes a temporary file beside it,
/// syncs it, renames it over `path` and syncs the folder, so a reader sees the
/// old or the new content, never half of it, also after a power cut. Throws
/// plat::Exception with the system's reason. A failure up to the rename leaves
/// the old file untouched and no temporary behind. A failure of the folder's
/// sync comes after the rename: `path` already holds the new content, but its
/// name may not survive a power cut, so the caller must not count on it.
void writeFileAtomically(const std::string& path,
                         std::string_view bytes,
                         mode_t mode,
                         ModeRule rule = ModeRule::KeepExisting);

/// Opens `path` for appending (write-only, O_APPEND, close-on-exec). A missing
/// file is created with exactly `mode`, whatever the umask. An existing file
/// that other users (neither its owner nor its group) may read, write or run
/// loses that access, its owner's and group's bits untouched; when that fails
/// (the file is someone else's) it is used as it is. Gives the descriptor, or
/// -1 with errno set.
int openForAppend(const std::string& path, mode_t mode);

/// Writes `bytes` to `fd` completely, retrying after interruptions and short
/// writes; false (errno set) on failure.
bool writeAll(int fd, std::string_view bytes);

} // namespace plat
