#pragma once

#include <string>
#include <vector>

namespace plat {

/// The process's command-line arguments, without the program path. Until
/// setArguments() is called they are read from /proc/self/cmdline.
std::vector<std::string> arguments();

/// Sets the arguments (main() passes argv + 1; tests pass what they need).
void setArguments(std::vector<std::string> args);

/// Convenience for main(): argv[1] .. argv[argc - 1].
void setArguments(int argc, char** argv);

} // namespace plat
