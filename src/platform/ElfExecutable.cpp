/*
 * Judges a file held in memory by its ELF header alone. The check first makes sure the header is
 * complete, then compares class, byte order and machine with those of the running program, and
 * last looks at type and entry point. The running program's identity is read on first use and
 * shared by later calls.
 */
#include "platform/ElfExecutable.h"

#include "platform/UniqueFd.h"

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

/// The fields of an ELF header that say which machine it is for.
struct Identity
{
  unsigned char elfClass = ELFCLASSNONE;
  unsigned char data = ELFDATANONE;
  std::uint16_t machine = EM_NONE;
};

// Assembles the value byte by byte in the file's order, so the host's byte order and alignment
// play no part: bytes 3E 00 give 62 under ELFDATA2LSB.
std::uint16_t read16(const unsigned char* p, unsigned char data)
{
  return data == ELFDATA2LSB ? static_cast<std::uint16_t>(p[0] | (p[1] << 8))
                             : static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

/// The running program's identity, read once.
const Identity& ownIdentity()
{
  // A failed open, a short read or a wrong magic leaves machine at EM_NONE, and that result is
  // kept for the rest of the run.
  static const Identity identity = [] {
    Identity id;
    unsigned char header[EI_NIDENT + 4] = {};
    UniqueFd fd{ ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC) };
    if (fd && ::read(fd.get(), header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
        std::memcmp(header, ELFMAG, SELFMAG) == 0) {
      id.elfClass = header[EI_CLASS];
      id.data = header[EI_DATA];
      // e_type (2 bytes) follows e_ident; e_machine follows e_type.
      id.machine = read16(header + EI_NIDENT + 2, id.data);
    }
    return id;
  }();
  return identity;
}

} // namespace

ElfCheck checkElfExecutable(std::string_view content) noexcept
{
  const auto* p = reinterpret_cast<const unsigned char*>(content.data());
  if (content.size() < EI_NIDENT || std::memcmp(p, ELFMAG, SELFMAG) != 0) {
    return ElfCheck::NotElf;
  }
  const Identity& own = ownIdentity();
  const unsigned char elfClass = p[EI_CLASS];
  const unsigned char data = p[EI_DATA];
  const std::size_t headerSize = elfClass == ELFCLASS64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr);
  if ((elfClass != ELFCLASS32 && elfClass != ELFCLASS64) ||
      (data != ELFDATA2LSB && data != ELFDATA2MSB) || content.size() < headerSize) {
    return ElfCheck::NotElf;
  }
  // While the program's own machine is unknown, no file can pass as native.
  if (own.machine == EM_NONE || elfClass != own.elfClass || data != own.data ||
      read16(p + EI_NIDENT + 2, data) != own.machine) {
    return ElfCheck::OtherMachine;
  }
  const std::uint16_t type = read16(p + EI_NIDENT, data);
  std::uint64_t entry = 0;
  // e_entry follows e_type, e_machine and e_version (4 bytes).
  const unsigned char* e = p + EI_NIDENT + 8;
  const std::size_t width = elfClass == ELFCLASS64 ? 8 : 4;
  for (std::size_t i = 0; i < width; ++i) {
    // In big-endian order the first byte is the highest: with 8 bytes, i = 0 shifts by 56 bits.
    const std::size_t shift = data == ELFDATA2LSB ? i : width - 1 - i;
    entry |= static_cast<std::uint64_t>(e[i]) << (8 * shift);
  }
  // Position-independent programs are ET_DYN just like shared libraries, so the nonzero entry
  // point is what tells them apart here.
  if ((type != ET_EXEC && type != ET_DYN) || entry == 0) {
    return ElfCheck::NotExecutable;
  }
  return ElfCheck::Native;
}

const char* elfCheckText(ElfCheck check) noexcept
{
  switch (check) {
    case ElfCheck::Native:
      return "executavel nativo";
    case ElfCheck::NotElf:
      return "nao e um executavel ELF";
    case ElfCheck::OtherMachine:
      return "executavel de outra arquitetura";
    case ElfCheck::NotExecutable:
      return "arquivo ELF que nao e um programa";
  }
  return "?";
}

} // namespace plat
