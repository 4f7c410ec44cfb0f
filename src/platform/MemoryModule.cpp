/*
 * Loads a shared library from bytes in memory: it writes the image to an anonymous memfd file,
 * opens that with dlopen through /proc/self/fd, and returns the address of one symbol. The handle
 * is never closed, so the address stays valid for the life of the process.
 */
#include "platform/MemoryModule.h"

#include "platform/Files.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <sys/mman.h>

namespace plat {

void* loadModuleSymbol(std::span<const unsigned char> image,
                       const std::string& name,
                       const std::string& symbol)
{
  if (image.empty()) {
    throw EModuleError("module " + name + " is not part of this executable");
  }
  UniqueFd fd(::memfd_create(name.c_str(), MFD_CLOEXEC));
  if (!fd) {
    throw EModuleError("memfd_create: " + std::string(std::strerror(errno)));
  }
  if (!writeAll(fd.get(),
                std::string_view(reinterpret_cast<const char*>(image.data()), image.size()))) {
    throw EModuleError("cannot write module " + name + ": " + std::strerror(errno));
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd.get());
  ::dlerror();
  // RTLD_NOW makes unresolved symbols fail here rather than at a first call; RTLD_LOCAL keeps the
  // module's names from libraries loaded later.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = ::dlerror();
    throw EModuleError(reason ? reason : "dlopen failed");
  }
  // The mapping keeps the module; the descriptor is no longer needed.
  void* address = ::dlsym(handle, symbol.c_str());
  if (!address) {
    const char* reason = ::dlerror();
    throw EModuleError(reason ? reason : "symbol " + symbol + " not found");
  }
  return address;
}

} // namespace plat
