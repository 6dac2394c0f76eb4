#include "shell/serial_runner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorv::shell {
namespace {

TEST(SerialRunner, ATaskArrivingWhileAnotherRunsWaitsForItsEnd) {
    SerialRunner runner;
    std::vector<std::string> log;
    // The first task gives way to the main loop (a dialog), during which two
    // more calls arrive; they run after it, in the order they came.
    runner.submit([&] {
        log.push_back("dialog opens");
        runner.submit([&] { log.push_back("second"); });
        runner.submit([&] {
            log.push_back("third");
            runner.submit([&] { log.push_back("fourth"); });
        });
        log.push_back("dialog closes");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"dialog opens", "dialog closes", "second", "third",
                                             "fourth"}));

    runner.submit([&] { log.push_back("later"); });
    EXPECT_EQ(log.back(), "later");
}

TEST(SerialRunner, ATaskThatThrowsDoesNotStopTheOthers) {
    SerialRunner runner;
    EXPECT_THROW(runner.submit([] { throw std::runtime_error("fault"); }), std::runtime_error);
    bool ran = false;
    runner.submit([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zorv::shell
