#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace plat {

/// The installation root: the environment variable BRANTIX_ROOT, else
/// "/opt/brantix". Read on every call, so a test can point it elsewhere.
std::string brantixRoot();

/// The Linux path of a path written the Windows way under the installation
/// root: "C:\Brantix\Conf\Pdv.ini" becomes "<root>/Conf/Pdv.ini". The drive and
/// "Brantix" are matched without regard to case; every later component is
/// looked up case-insensitively among what exists ("C:\BRANTIX\CONF" and
/// "C:\Brantix\Conf" name one folder), and a component that does not exist yet
/// keeps the spelling given, which is the spelling of new folders ("Conf",
/// "LOG", "Services"...). A trailing separator is kept. A path outside
/// "C:\Brantix" only has its separators turned into "/".
std::string brantixPath(std::string_view windowsPath);

/// `relative` (components separated by "/" or "\") under the existing folder
/// `base`, each component found case-insensitively as brantixPath() does.
std::string resolveCaseInsensitive(const std::string& base, std::string_view relative);

/// Full path of the running executable (/proc/self/exe), or the path set by
/// setExecutablePath().
std::string executablePath();

/// Folder of executablePath(), without a trailing "/".
std::string executableDir();

/// File name of executablePath().
std::string executableName();

/// Makes executablePath() answer `path` (tests run as test programs but act as
/// the service); an empty path goes back to /proc/self/exe.
void setExecutablePath(std::string path);

/// Joins two path pieces with exactly one "/" between them.
std::string joinPath(std::string_view a, std::string_view b);

/// Folder part of a path ("" when it has none), without a trailing "/".
std::string dirName(std::string_view path);

/// Last component of a path.
std::string baseName(std::string_view path);

/// True when `path` names an existing file system entry.
bool pathExists(const std::string& path);

/// Creates a folder with every missing parent (mode 0755 before umask);
/// throws plat::Exception with the system's reason on failure.
void createDirectories(const std::string& path);

/// The same, each folder it creates given exactly `mode`, whatever the umask;
/// folders that exist already keep theirs.
void createDirectories(const std::string& path, mode_t mode);

} // namespace plat
