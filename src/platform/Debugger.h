#pragma once

namespace plat {

/// True while a debugger (any tracer) is attached to this process: the
/// TracerPid line of /proc/self/status is not 0.
bool debuggerAttached();

} // namespace plat
