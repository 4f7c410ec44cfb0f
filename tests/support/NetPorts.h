#pragma once

namespace testsupport {

/// A loopback port that nothing listens on: bound once to learn a free one,
/// then released, so a connection to it is refused.
int refusingPort();

} // namespace testsupport
