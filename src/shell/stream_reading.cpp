/*
 * Collects an input stream into one string through a chain of asynchronous reads. read_more starts
 * a read, and on_read either ends the chain or calls read_more again, so one read at a time is
 * under way. The state lives in a heap-allocated Reading that is handed from step to step.
 */
#include "shell/stream_reading.hpp"

#include <algorithm>
#include <memory>

#include "shell/gobject_ptr.hpp"

namespace zorv::shell {
namespace {

constexpr std::size_t smallest_read = 64 * 1024;

struct Reading {
    GObjectPtr<GInputStream> stream;
    GObjectPtr<GCancellable> cancellable;
    std::string bytes;
    std::size_t filled = 0;
    std::function<void(std::optional<std::string>)> done;
};

void read_more(std::unique_ptr<Reading> reading);

void on_read(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes back the ownership that read_more released, so every return below frees the state.
    std::unique_ptr<Reading> reading(static_cast<Reading*>(data));
    GErrorPtr error;
    const gssize count =
        g_input_stream_read_finish(G_INPUT_STREAM(source), result, GErrorOut(error));
    // Tested before the count, because a read may have succeeded just before the cancellation, and
    // `done` must stay silent then too.
    if (g_cancellable_is_cancelled(reading->cancellable.get())) return;
    if (count < 0) return reading->done(std::nullopt);
    // Zero can only mean the end of the stream, since read_more makes room first and never asks
    // for zero bytes.
    if (count == 0) {
        reading->bytes.resize(reading->filled);
        return reading->done(std::move(reading->bytes));
    }
    reading->filled += static_cast<std::size_t>(count);
    read_more(std::move(reading));
}

void read_more(std::unique_ptr<Reading> reading) {
    auto& bytes = reading->bytes;
    // Room grows by doubling, so a long body is moved a few times, not once
    // per read.
    if (reading->filled == bytes.size()) bytes.resize(std::max(bytes.size() * 2, smallest_read));
    // GIO keeps a bare pointer until on_read runs. The buffer must not be resized in that time, as
    // the stream writes straight into it.
    Reading* raw = reading.release();
    g_input_stream_read_async(raw->stream.get(), raw->bytes.data() + raw->filled,
                              raw->bytes.size() - raw->filled, G_PRIORITY_DEFAULT,
                              raw->cancellable.get(), on_read, raw);
}

}  // namespace

void read_whole_stream(GInputStream* stream, GCancellable* cancellable,
                       std::function<void(std::optional<std::string>)> done) {
    auto reading = std::make_unique<Reading>(
        Reading{add_ref(stream), add_ref(cancellable), std::string(), 0, std::move(done)});
    reading->bytes.resize(smallest_read);
    read_more(std::move(reading));
}

}  // namespace zorv::shell
