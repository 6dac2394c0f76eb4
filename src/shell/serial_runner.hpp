#pragma once
#include <deque>
#include <functional>

namespace zorv::shell {

// Runs tasks one at a time in the order they come. A task that arrives while
// another runs (a modal dialog spins the main loop, and the page keeps
// calling) waits its turn instead of running inside the first.
class SerialRunner {
  public:
    void submit(std::function<void()> task);

  private:
    std::deque<std::function<void()>> waiting_;
    bool running_ = false;
};

}  // namespace zorv::shell
