/*
 * Maps paths written the Windows way onto the installation root, tells where the executable lies,
 * and offers the path helpers both need. A Windows path is split into components, and each is
 * matched against the folder found so far, so the result follows the spelling on disk. The
 * executable's path is read once and cached; an override guarded by a mutex takes precedence over
 * it while it is not empty.
 */
#include "platform/Paths.h"

#include "platform/Exception.h"
#include "platform/TextEncoding.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

std::mutex g_exeMutex;
std::string g_exeOverride;

std::string readProcSelfExe()
{
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) {
      return {};
    }
    // readlink adds no NUL and cuts silently, so a completely filled buffer may hold a shortened
    // path; it is doubled and read again.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The path as the process started: a later self-update replaces the file, and
// /proc/self/exe would then read "... (deleted)".
const std::string& startupExecutable()
{
  static const std::string path = readProcSelfExe();
  return path;
}

std::vector<std::string_view> splitComponents(std::string_view path)
{
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i <= path.size()) {
    const std::size_t next = path.find_first_of("/\\", i);
    const std::size_t end = next == std::string_view::npos ? path.size() : next;
    // Empty pieces are dropped, so leading, doubled and trailing separators leave no trace:
    // "\Conf\\Pdv.ini" gives "Conf" and "Pdv.ini". The views point into the caller's text and must
    // not outlive it.
    if (end > i) {
      parts.push_back(path.substr(i, end - i));
    }
    if (next == std::string_view::npos) {
      break;
    }
    i = next + 1;
  }
  return parts;
}

struct DirCloser
{
  void operator()(DIR* d) const { ::closedir(d); }
};

// The name of the entry of `dir` that equals `name` ignoring case, or `name`.
std::string findEntry(const std::string& dir, std::string_view name)
{
  const std::string exact = joinPath(dir, name);
  // The exact spelling is tried first, so where "Conf" and "CONF" both exist the one asked for
  // wins, and the folder is scanned only when it is absent.
  if (name == "." || name == ".." || pathExists(exact)) {
    return std::string(name);
  }
  std::unique_ptr<DIR, DirCloser> d(::opendir(dir.empty() ? "." : dir.c_str()));
  if (!d) {
    return std::string(name);
  }
  while (const dirent* e = ::readdir(d.get())) {
    if (equalsIgnoringCase(e->d_name, name)) {
      return e->d_name;
    }
  }
  return std::string(name);
}

bool endsWithSeparator(std::string_view p)
{
  return !p.empty() && (p.back() == '/' || p.back() == '\\');
}

} // namespace

std::string brantixRoot()
{
  const char* root = std::getenv("BRANTIX_ROOT");
  std::string r = root && *root ? root : "/opt/brantix";
  // Stops at one character so that a root of "/" survives.
  while (r.size() > 1 && r.back() == '/') {
    r.pop_back();
  }
  return r;
}

std::string resolveCaseInsensitive(const std::string& base, std::string_view relative)
{
  std::string path = base;
  for (const std::string_view part : splitComponents(relative)) {
    // Each component is looked up in the folder already resolved, so the order matters. Below a
    // folder that does not exist the lookups find nothing and the given spelling stays.
    path = joinPath(path, findEntry(path, part));
  }
  return path;
}

std::string brantixPath(std::string_view windowsPath)
{
  std::string_view rest = windowsPath;
  if (rest.size() >= 2 && rest[1] == ':') {
    rest.remove_prefix(2);
  }
  const auto parts = splitComponents(rest);
  std::string result;
  // Any drive letter, or none, is accepted, but a separator must come before "Brantix":
  // "Brantix\Conf" is treated as a path outside the root.
  if (!parts.empty() && equalsIgnoringCase(parts.front(), "Brantix") &&
      (rest.front() == '\\' || rest.front() == '/')) {
    // For "C:\Brantix\Conf\", `rest` is "\Brantix\Conf\" and `after` is 1 + 7 = 8, which leaves
    // "\Conf\" to resolve under the root.
    const auto after = rest.find(parts.front()) + parts.front().size();
    result = resolveCaseInsensitive(brantixRoot(), rest.substr(after));
  } else {
    result.assign(windowsPath);
    for (char& c : result) {
      if (c == '\\') {
        c = '/';
      }
    }
    return result;
  }
  // Splitting into components lost the trailing separator, so it is put back here.
  if (endsWithSeparator(windowsPath) && !endsWithSeparator(result)) {
    result += '/';
  }
  return result;
}

std::string executablePath()
{
  {
    // The lock covers only the override, which is copied out while it is held. The cached path
    // never changes once read and needs no lock.
    std::lock_guard lock(g_exeMutex);
    if (!g_exeOverride.empty()) {
      return g_exeOverride;
    }
  }
  return startupExecutable();
}

std::string executableDir()
{
  return dirName(executablePath());
}

std::string executableName()
{
  return baseName(executablePath());
}

void setExecutablePath(std::string path)
{
  std::lock_guard lock(g_exeMutex);
  g_exeOverride = std::move(path);
}

std::string joinPath(std::string_view a, std::string_view b)
{
  if (a.empty()) {
    return std::string(b);
  }
  std::string out(a);
  // Leading slashes of `b` are dropped, so an absolute second piece is still placed under `a`. An
  // empty `b` leaves `a` with a trailing "/".
  while (!b.empty() && b.front() == '/') {
    b.remove_prefix(1);
  }
  if (out.back() != '/') {
    out += '/';
  }
  out.append(b);
  return out;
}

std::string dirName(std::string_view path)
{
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) {
    return {};
  }
  // "/bin" lies in "/", which cutting at the slash would turn into an empty text.
  if (slash == 0) {
    return "/";
  }
  return std::string(path.substr(0, slash));
}

std::string baseName(std::string_view path)
{
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool pathExists(const std::string& path)
{
  struct stat st
  {};
  // stat follows symbolic links, so a link whose target is gone counts as not existing.
  return ::stat(path.c_str(), &st) == 0;
}

void createDirectories(const std::string& path)
{
  // Mode 0 stands for the default: 0755 reduced by the umask, with no chmod afterwards.
  createDirectories(path, 0);
}

void createDirectories(const std::string& path, mode_t mode)
{
  if (path.empty()) {
    return;
  }
  std::string current = path.front() == '/' ? "/" : "";
  for (const std::string_view part : splitComponents(path)) {
    current = joinPath(current, part);
    if (::mkdir(current.c_str(), mode == 0 ? 0755 : mode) == 0) {
      // The umask may have taken bits the folder must have.
      if (mode != 0 && ::chmod(current.c_str(), mode) != 0) {
        throw Exception("Cannot set the mode of folder " + current + ": " + std::strerror(errno));
      }
    } else if (errno != EEXIST) {
      throw Exception("Cannot create folder " + current + ": " + std::strerror(errno));
    }
  }
  struct stat st
  {};
  // EEXIST above is also what mkdir reports for a plain file of that name, so the last component
  // is checked to be a folder.
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw Exception("Cannot create folder " + path + ": not a folder");
  }
}

} // namespace plat
