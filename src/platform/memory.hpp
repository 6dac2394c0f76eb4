#pragma once

namespace zorv::platform {

// Keeps freed memory for the next allocation instead of handing it back to
// the system: a call's buffers are megabytes, and each fresh page costs a
// fault that is dearer than the work done on it. Called once at start-up,
// before any thread starts.
void keep_freed_memory();

}  // namespace zorv::platform
