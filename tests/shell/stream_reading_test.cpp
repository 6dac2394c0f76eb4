/*
 * Feeds in-memory streams to read_whole_stream and turns the default main loop by hand, since the
 * bytes arrive through a callback. One test compares the bytes at several lengths, the other
 * cancels before the loop has turned.
 */
#include "shell/stream_reading.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/gobject_ptr.hpp"

namespace zorv::shell {
namespace {

// The stream owns a copy of the bytes and frees it with g_free, so the text passed in may be a
// temporary.
GObjectPtr<GInputStream> stream_of(const std::string& text) {
    return adopt(g_memory_input_stream_new_from_data(g_memdup2(text.data(), text.size()),
                                                     static_cast<gssize>(text.size()), g_free));
}

void run_until_done(const bool& done) {
    for (int turns = 0; !done && turns < 10'000; ++turns)
        g_main_context_iteration(nullptr, TRUE);
}

TEST(ReadWholeStream, ReadsEveryByteWhateverTheLength) {
    // Around the first read's size and past several doublings of the room.
    for (const std::size_t length : {0UL, 1UL, 65'535UL, 65'536UL, 65'537UL, 1'000'003UL}) {
        std::string text(length, '\0');
        // The 23-letter cycle does not line up with blocks of a power of two: index 65,536 holds
        // 'j' (remainder 9), so a block read twice or dropped shows.
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 23);
        auto cancellable = adopt(g_cancellable_new());
        std::optional<std::string> read;
        bool done = false;
        // The stream's only outside reference ends with this statement, before the loop turns, so
        // the reading has to keep the stream alive itself.
        read_whole_stream(stream_of(text).get(), cancellable.get(),
                          [&](std::optional<std::string> bytes) {
                              read = std::move(bytes);
                              done = true;
                          });
        run_until_done(done);
        ASSERT_TRUE(read.has_value()) << length;
        EXPECT_EQ(*read, text) << length;
    }
}

TEST(ReadWholeStream, ACancelledReadingNeverAnswers) {
    auto cancellable = adopt(g_cancellable_new());
    bool answered = false;
    read_whole_stream(stream_of(std::string(500'000, 'x')).get(), cancellable.get(),
                      [&](std::optional<std::string>) { answered = true; });
    g_cancellable_cancel(cancellable.get());
    // These turns don't block, since no event is expected.
    for (int turns = 0; turns < 100; ++turns)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace zorv::shell
