#include "shell/serial_runner.hpp"

namespace zorv::shell {

void SerialRunner::submit(std::function<void()> task) {
    waiting_.push_back(std::move(task));
    if (running_) return;  // the loop below, further up the stack, takes it in turn
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(running_);
    while (!waiting_.empty()) {
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}

}  // namespace zorv::shell
