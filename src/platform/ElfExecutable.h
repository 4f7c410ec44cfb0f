#pragma once

#include <string_view>

namespace plat {

/// What an executable file is not, when it is not one for this machine.
enum class ElfCheck
{
  Native,        ///< an ELF executable of this machine's class, byte order and architecture
  NotElf,        ///< no ELF header (an HTML page, a truncated or empty file...)
  OtherMachine,  ///< ELF of another class, byte order or architecture
  NotExecutable, ///< ELF, but an object file, a core dump or a library without entry point
};

/// Checks the header of a file's content against the header of the running
/// program (/proc/self/exe), so that "this machine" is whatever the program was
/// built for (x86-64, arm64...).
ElfCheck checkElfExecutable(std::string_view content) noexcept;

/// "executavel nativo", "nao e um arquivo ELF", ... for log lines.
const char* elfCheckText(ElfCheck check) noexcept;

} // namespace plat
