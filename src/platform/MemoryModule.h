#pragma once

// Loads a shared module whose bytes the executable carries, so that code with
// heavy libraries (the configurator's windows) is mapped only by the mode that
// needs it.

#include "platform/Exception.h"

#include <cstddef>
#include <span>
#include <string>

namespace plat {

/// A module that could not be loaded (its libraries missing, a bad image) or
/// lacks the symbol asked for.
PLAT_DECLARE_EXCEPTION(EModuleError, Exception);

/// Writes `image` to an anonymous memory file named `name` and loads it with
/// dlopen (RTLD_NOW, so a missing library fails here and not at a later
/// call); the module resolves its undefined symbols against the executable.
/// Returns the address of `symbol`. The module stays loaded for the rest of
/// the process. Raises EModuleError with the loader's reason.
void* loadModuleSymbol(std::span<const unsigned char> image,
                       const std::string& name,
                       const std::string& symbol);

} // namespace plat
