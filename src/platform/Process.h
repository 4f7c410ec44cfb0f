#pragma once

#include "platform/Exception.h"

#include <chrono>
#include <string>
#include <vector>

namespace plat {

/// A program that could not be started, or that overran its time limit.
PLAT_DECLARE_EXCEPTION(EProcessError, Exception);

/// How a program run by runProcess() ended.
struct ProcessResult
{
  /// The exit status; -1 when a signal ended the program (see `signal`).
  int exitCode = -1;
  /// The signal that ended the program, 0 when it exited.
  int signal = 0;
  /// Everything it wrote to its standard output.
  std::string output;
  /// Everything it wrote to its standard error.
  std::string errorOutput;

  /// True when it exited with status 0.
  bool succeeded() const noexcept { return signal == 0 && exitCode == 0; }
};

/// Runs `argv[0]` with the arguments `argv[1..]` exactly as given: no shell
/// sees them, so no blank, quote or ";" in an argument can change what runs.
/// A program name without "/" is looked up in PATH. The program inherits the
/// environment, reads an empty standard input, and its output and error
/// output are captured apart; the call waits for it to end. When `timeout`
/// passes first, the program is killed and EProcessError is raised.
///
/// Raises EProcessError, with the system's reason, when the program cannot
/// be started (missing, not executable) or `argv` is empty.
ProcessResult runProcess(const std::vector<std::string>& argv,
                         std::chrono::milliseconds timeout = std::chrono::seconds(90));

/// `argv` as one line for log texts: the arguments joined by blanks, those
/// holding blanks, quotes or nothing at all in double quotes.
std::string commandLineText(const std::vector<std::string>& argv);

} // namespace plat
