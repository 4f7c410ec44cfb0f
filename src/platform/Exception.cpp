/*
 * Finds the name to log for a caught exception from its dynamic type.
 */
#include "platform/Exception.h"

namespace plat {

const char* exceptionClassName(const std::exception& e) noexcept
{
  if (const auto* own = dynamic_cast<const Exception*>(&e)) {
    return own->className();
  }
  return "Exception";
}

} // namespace plat
