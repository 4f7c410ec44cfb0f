/*
 * Holds the process's arguments in one list guarded by g_mutex. The first arguments() call fills
 * it from /proc unless setArguments has set it already, and callers get their own copy.
 */
#include "platform/CommandLine.h"

#include "platform/Files.h"

#include <memory>
#include <mutex>

namespace plat {
namespace {

std::mutex g_mutex;
std::shared_ptr<const std::vector<std::string>> g_args;

// Arguments end with a NUL each: "prog", "-a" are stored as "prog\0-a\0" and give just "-a". Empty
// arguments are kept; an unreadable file gives an empty list.
std::vector<std::string> readProcCmdline()
{
  std::string bytes;
  try {
    bytes = readFileBytes("/proc/self/cmdline");
  } catch (const std::exception&) {
    return {};
  }
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto nul = bytes.find('\0', i);
    const auto end = nul == std::string::npos ? bytes.size() : nul;
    args.emplace_back(bytes.substr(i, end - i));
    i = end + 1;
  }
  if (!args.empty()) {
    args.erase(args.begin()); // the program path
  }
  return args;
}

} // namespace

std::vector<std::string> arguments()
{
  std::lock_guard lock(g_mutex);
  if (!g_args) {
    g_args = std::make_shared<const std::vector<std::string>>(readProcCmdline());
  }
  return *g_args;
}

void setArguments(std::vector<std::string> args)
{
  // The list is built before locking, so the lock covers only the pointer swap.
  auto fresh = std::make_shared<const std::vector<std::string>>(std::move(args));
  std::lock_guard lock(g_mutex);
  g_args = std::move(fresh);
}

void setArguments(int argc, char** argv)
{
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    args.emplace_back(argv[i]);
  }
  setArguments(std::move(args));
}

} // namespace plat
