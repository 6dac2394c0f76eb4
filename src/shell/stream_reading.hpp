#pragma once
#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

namespace zorv::shell {

// Reads `stream` to its end without holding up the main loop and hands the
// bytes to `done` on the main loop (none when a read failed). Once
// `cancellable` is cancelled, `done` is never called.
void read_whole_stream(GInputStream* stream, GCancellable* cancellable,
                       std::function<void(std::optional<std::string>)> done);

}  // namespace zorv::shell
