#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.hpp"
#include "call_envelope.hpp"
#include "second_launch.hpp"

namespace zorv::devhost {

// The application behind the HTTP routes. Requests arrive on many threads,
// but the commands run one at a time, as they do on the program's main
// thread.
class SerialCore {
  public:
    explicit SerialCore(app::Application& app) : app_(app) {}

    app::Reply call(std::string_view name, std::string_view args_json) {
        std::lock_guard lock(mutex_);
        return app_.call(name, args_json);
    }

    // A call in the tools' envelope, answered in it (see answer_call).
    json::TextParts answer(std::string_view call_json) {
        std::lock_guard lock(mutex_);
        return tools::answer_call(app_, "zorv-devhost", call_json);
    }

    // What a second launch of the program hands over.
    void second_launch(const tools::SecondLaunch& launch) {
        std::lock_guard lock(mutex_);
        app_.on_second_instance(launch.args, launch.folder);
    }

  private:
    std::mutex mutex_;
    app::Application& app_;
};

}  // namespace zorv::devhost
