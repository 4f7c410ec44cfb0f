#pragma once

#include <exception>
#include <functional>
#include <string>

namespace testsupport {

/// The message of what `acao` raises, or "(nada)" when it raises nothing.
inline std::string erro(const std::function<void()>& acao)
{
  try {
    acao();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nada)";
}

} // namespace testsupport
