#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zorv::devhost {

struct Event {
    std::string name;
    std::string payload_json;
};

// Hands the core's events to every open event stream. A subscriber gets the
// events published after it subscribed, each once, in order.
class EventHub {
    using Queue = std::deque<Event>;

  public:
    // Unsubscribes when it goes.
    class Subscription {
      public:
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&&) = delete;
        ~Subscription();

        // The next event; nullopt when `limit` passed without one or the
        // hub is closed.
        std::optional<Event> next(std::chrono::milliseconds limit);
        bool closed() const;

      private:
        friend class EventHub;
        Subscription(EventHub& hub, std::list<Queue>::iterator queue) : hub_(&hub), queue_(queue) {}

        EventHub* hub_;
        std::list<Queue>::iterator queue_;
    };

    Subscription subscribe();
    void publish(std::string_view name, std::string_view payload_json);
    // Wakes every subscriber for good, so the streams end.
    void close();

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::list<Queue> queues_;
    bool closed_ = false;
};

}  // namespace zorv::devhost
