#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace plat {

// Process file descriptors: a handle on one process that a reused process id
// can never redirect to another. Called through syscall(): the C library's
// header of this Debian release lacks C linkage for C++.

/// A pidfd for `pid` (close-on-exec), or -1 with errno set.
inline int pidfdOpen(pid_t pid) noexcept
{
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0u));
}

/// Sends `signal` to the process of `pidfd`; 0 or -1 with errno set.
inline int pidfdSendSignal(int pidfd, int signal) noexcept
{
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0u));
}

} // namespace plat
