#pragma once

#include <string>
#include <vector>

namespace testsupport {

/// A fake systemctl for tests of code that runs systemctl through
/// plat::runSystemctl(): while the object lives, BRANTIX_SYSTEMCTL names a
/// program in a fresh temporary folder that records every call and answers
/// scripted outputs and exit codes, and BRANTIX_UNIT_DIR names an empty unit
/// folder beside it. Both variables are restored when it goes. The calls are
/// recorded in a file, so calls from child processes count as well.
class FakeSystemctl
{
public:
  FakeSystemctl();
  ~FakeSystemctl();
  FakeSystemctl(const FakeSystemctl&) = delete;
  FakeSystemctl& operator=(const FakeSystemctl&) = delete;

  /// Calls whose arguments begin with `prefix` print `output` (and
  /// `errorOutput` to standard error) and exit with `exitCode`. The longest
  /// matching prefix wins, the later rule among equals; an empty prefix
  /// matches every call. Calls without a matching rule print nothing and
  /// exit with 0.
  void answer(const std::vector<std::string>& prefix,
              const std::string& output,
              int exitCode = 0,
              const std::string& errorOutput = "");

  /// One answer of a sequence.
  struct Reply
  {
    Reply(std::string out, int code = 0, std::string err = {})
      : output(std::move(out)), exitCode(code), errorOutput(std::move(err))
    {
    }
    std::string output;
    int exitCode;
    std::string errorOutput;
  };

  /// Calls whose arguments begin with `prefix` (matched as for answer()) take
  /// the replies in order, one per call; the last one answers every later call.
  void answerSequence(const std::vector<std::string>& prefix, const std::vector<Reply>& replies);

  /// The arguments of every call so far (without the program), in order.
  std::vector<std::vector<std::string>> calls() const;

  /// The same, each call's arguments joined by single blanks.
  std::vector<std::string> callLines() const;

  /// The program path that BRANTIX_SYSTEMCTL holds.
  const std::string& program() const { return m_program; }

  /// The unit folder that BRANTIX_UNIT_DIR holds.
  const std::string& unitDir() const { return m_unitDir; }

private:
  std::string m_folder;
  std::string m_program;
  std::string m_unitDir;
  int m_rules = 0;
  std::string m_oldProgram;
  bool m_hadProgram = false;
  std::string m_oldUnitDir;
  bool m_hadUnitDir = false;
};

} // namespace testsupport
