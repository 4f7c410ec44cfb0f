#pragma once

#include "support/ScopedRoot.h"

#include <string>
#include <vector>

namespace testsupport {

/// The messages of the program's log under `root`, in order, without their
/// time stamps ("yyyy-mm-dd hh:nn:ss.zzz "). Lines end with CR LF, so a
/// message holding a bare line feed stays one message.
std::vector<std::string> logMessages(const ScopedRoot& root);

/// The messages that start with `prefix`.
std::vector<std::string> logMessagesStartingWith(const ScopedRoot& root, const std::string& prefix);

} // namespace testsupport
