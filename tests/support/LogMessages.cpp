/*
 * Reads the log afresh through ScopedRoot on each call and cuts it into lines, which the prefix
 * filter then narrows; a missing log gives an empty list.
 */
#include "support/LogMessages.h"

namespace testsupport {

std::vector<std::string> logMessages(const ScopedRoot& root)
{
  const std::string log = root.read("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
  constexpr std::size_t kStamp = 24; // "2025-01-02 03:04:05.678 "
  std::vector<std::string> messages;
  std::size_t at = 0;
  while (at < log.size()) {
    auto end = log.find("\r\n", at);
    if (end == std::string::npos) {
      end = log.size();
    }
    const std::string line = log.substr(at, end - at);
    // A line shorter than the 24-character stamp is kept whole; one of exactly 24 characters gives
    // an empty message.
    messages.push_back(line.size() >= kStamp ? line.substr(kStamp) : line);
    at = end + 2;
  }
  return messages;
}

std::vector<std::string> logMessagesStartingWith(const ScopedRoot& root, const std::string& prefix)
{
  std::vector<std::string> found;
  for (auto& m : logMessages(root)) {
    if (m.rfind(prefix, 0) == 0) {
      found.push_back(std::move(m));
    }
  }
  return found;
}

} // namespace testsupport
