#include "write_parts.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zorv::tools {
namespace {

using namespace std::chrono_literals;

// More parts than one writev takes, of every size from none to many pages.
std::vector<std::string> many_parts() {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < 3000; ++i)
        parts.emplace_back(i % 7 == 0 ? 0 : i % 301, static_cast<char>('a' + i % 26));
    parts.insert(parts.begin() + 1500, std::string(100'000, '#'));
    return parts;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string whole;
    for (const auto& part : parts)
        whole += part;
    return whole;
}

void on_signal(int) {}

struct Sent {
    bool written = false;
    std::string received;
};

// Writes `parts` into a pipe of one page, whose reader starts late and then
// takes a little at a time, so that writes stop part-way. `nonblocking`: the
// write end refuses instead of waiting; `interrupted`: signals keep arriving
// at the writing thread, whose calls they cut short.
Sent send(const std::vector<std::string>& parts, bool nonblocking, bool interrupted) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    (void)::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    if (nonblocking) (void)::fcntl(ends[1], F_SETFL, O_NONBLOCK);

    struct sigaction action {};
    action.sa_handler = on_signal;  // no SA_RESTART: a blocked call ends with EINTR
    struct sigaction before {};
    ::sigaction(SIGUSR1, &action, &before);

    Sent sent;
    std::jthread reader([&sent, fd = ends[0]] {
        std::this_thread::sleep_for(20ms);
        char buffer[1000];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
            sent.received.append(buffer, static_cast<std::size_t>(got));
            std::this_thread::sleep_for(20us);
        }
    });
    std::atomic<bool> writing = true;
    const pthread_t writer = ::pthread_self();
    std::jthread interrupter([&] {
        while (interrupted && writing) {
            ::pthread_kill(writer, SIGUSR1);
            std::this_thread::sleep_for(100us);
        }
    });
    const std::vector<std::string_view> views(parts.begin(), parts.end());
    sent.written = write_parts(ends[1], views);
    writing = false;
    interrupter.join();
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    ::sigaction(SIGUSR1, &before, nullptr);
    return sent;
}

TEST(WriteParts, EveryByteArrivesInOrderHoweverTheWritesEnd) {
    const auto parts = many_parts();
    const std::string whole = joined(parts);
    for (const bool nonblocking : {false, true}) {
        for (const bool interrupted : {false, true}) {
            const Sent sent = send(parts, nonblocking, interrupted);
            EXPECT_TRUE(sent.written) << nonblocking << interrupted;
            EXPECT_TRUE(sent.received == whole)
                << "nonblocking " << nonblocking << ", interrupted " << interrupted << ": "
                << sent.received.size() << " of " << whole.size() << " bytes";
        }
    }
}

TEST(WriteParts, NothingOrOnlyEmptyPartsWritesNothing) {
    EXPECT_EQ(send({}, false, false).received, "");
    const Sent sent = send({"", ""}, false, false);
    EXPECT_TRUE(sent.written);
    EXPECT_EQ(sent.received, "");
}

TEST(WriteParts, AGoneReaderFailsTheWrite) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ::sigaction(SIGPIPE, &ignore, &before);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const std::vector<std::string_view> parts = {"one", "two"};
    EXPECT_FALSE(write_parts(ends[1], parts));
    ::close(ends[1]);
    ::sigaction(SIGPIPE, &before, nullptr);
}

// On a socket: every part arrives, and a peer that has gone, or one that
// takes nothing within the send timeout, fails the send without a signal
// (SIGPIPE is left at its default, which would end the test).
TEST(SendParts, EveryByteArrivesAndAStuckOrGonePeerFailsTheSend) {
    const auto parts = many_parts();
    const std::vector<std::string_view> views(parts.begin(), parts.end());
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    std::string received;
    std::jthread reader([&received, fd = ends[1]] {
        char buffer[1000];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<std::size_t>(got));
    });
    EXPECT_TRUE(send_parts(ends[0], views));
    ::shutdown(ends[0], SHUT_WR);
    reader.join();
    EXPECT_TRUE(received == joined(parts)) << received.size() << " bytes";

    // Nobody reads now: the buffers fill and the timeout ends the send.
    const timeval limit{0, 50'000};
    ASSERT_EQ(::setsockopt(ends[1], SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit), 0);
    const std::string large(1 << 22, 'x');
    const std::vector<std::string_view> stuck = {large};
    EXPECT_FALSE(send_parts(ends[1], stuck));

    ::close(ends[1]);
    EXPECT_FALSE(send_parts(ends[0], views));
    ::close(ends[0]);
}

}  // namespace
}  // namespace zorv::tools
