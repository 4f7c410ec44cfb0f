/*
 * Takes the test program's own image as the known good executable and derives bad ones from it,
 * altering one header field at a time so that the verdict can only come from that field. Short
 * texts and a cut header cover what is no ELF file at all. The expected native machine is thus the
 * one the tests run on, with no stored binaries.
 */
#include "platform/ElfExecutable.h"
#include "platform/Files.h"

#include <algorithm>
#include <elf.h>
#include <gtest/gtest.h>
#include <string>

using plat::checkElfExecutable;
using plat::ElfCheck;

namespace {

// The link leads to the running image whatever path or working directory the test was started
// with.
std::string ownExecutable()
{
  return plat::readFileBytes("/proc/self/exe");
}

/// `content` with the 16-bit field at `offset` set, in the file's byte order.
std::string withField(std::string content, std::size_t offset, std::uint16_t value)
{
  // ET_CORE, which is 4, is stored as 04 00 in a little-endian file and as 00 04 in a big-endian
  // one.
  const bool little = content[EI_DATA] == ELFDATA2LSB;
  content[offset] = static_cast<char>(little ? value & 0xFF : value >> 8);
  content[offset + 1] = static_cast<char>(little ? value >> 8 : value & 0xFF);
  return content;
}

TEST(ElfExecutable, TheRunningProgramIsNativeAndOtherFilesAreNot)
{
  const std::string own = ownExecutable();
  EXPECT_EQ(checkElfExecutable(own), ElfCheck::Native);
  EXPECT_EQ(checkElfExecutable(own + "trailing bytes"), ElfCheck::Native);

  // The machine field follows the 16 identification bytes and the 2 of the type: offset 18.
  const std::size_t machine = EI_NIDENT + 2;
  // Without the casts to unsigned char a byte such as 0xB7 would be sign-extended and spoil the
  // upper half.
  const std::uint16_t ownMachine =
    own[EI_DATA] == ELFDATA2LSB
      ? static_cast<std::uint16_t>(static_cast<unsigned char>(own[machine]) |
                                   (static_cast<unsigned char>(own[machine + 1]) << 8))
      : 0;
  std::string otherClass = own;
  otherClass[EI_CLASS] = own[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
  // A shared library is of the same type as a position-independent program, but
  // has no entry point.
  std::string noEntry = own;
  // The entry address starts at offset 24, after type, machine and the 4-byte version. It is 8
  // bytes wide in a 64-bit file and 4 in a 32-bit one.
  std::fill_n(noEntry.begin() + EI_NIDENT + 8, own[EI_CLASS] == ELFCLASS64 ? 8 : 4, '\0');

  struct Case
  {
    const char* what;
    std::string content;
    ElfCheck expected;
  };
  // The cut header keeps its magic, but 40 bytes are fewer than the 52 of a 32-bit header or the
  // 64 of a 64-bit one.
  const Case cases[] = {
    { "empty", "", ElfCheck::NotElf },
    { "an HTML page", "<!DOCTYPE html><html><body>404</body></html>", ElfCheck::NotElf },
    { "a script", "#!/bin/sh\nrm -rf /\n", ElfCheck::NotElf },
    { "the magic alone",
      "\x7f"
      "ELF",
      ElfCheck::NotElf },
    { "a header cut short", own.substr(0, 40), ElfCheck::NotElf },
    { "another machine",
      withField(own, machine, ownMachine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64),
      ElfCheck::OtherMachine },
    { "another class", otherClass, ElfCheck::OtherMachine },
    { "an object file", withField(own, EI_NIDENT, ET_REL), ElfCheck::NotExecutable },
    { "a core dump", withField(own, EI_NIDENT, ET_CORE), ElfCheck::NotExecutable },
    { "no entry point", noEntry, ElfCheck::NotExecutable },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkElfExecutable(c.content), c.expected) << c.what;
    EXPECT_STRNE(plat::elfCheckText(checkElfExecutable(c.content)), "") << c.what;
  }
}

} // namespace
