/*
 * Fans each published event out to one queue per subscriber, all under the hub's single mutex, and
 * wakes the readers through one shared condition variable. A subscription locks the hub when it
 * reads and when it goes, so the hub must outlive it.
 */
#include "devhost/event_hub.hpp"

namespace zorv::devhost {

EventHub::Subscription::Subscription(Subscription&& other) noexcept
    : hub_(other.hub_), queue_(other.queue_) {
    // Marks the source as empty, so that only one destructor erases the queue.
    other.hub_ = nullptr;
}

EventHub::Subscription::~Subscription() {
    if (!hub_) return;
    std::lock_guard lock(hub_->mutex_);
    hub_->queues_.erase(queue_);
}

std::optional<Event> EventHub::Subscription::next(std::chrono::milliseconds limit) {
    std::unique_lock lock(hub_->mutex_);
    hub_->changed_.wait_for(lock, limit, [&] { return hub_->closed_ || !queue_->empty(); });
    // Closing wins over waiting events: whatever is still queued is not delivered.
    if (hub_->closed_ || queue_->empty()) return std::nullopt;
    Event event = std::move(queue_->front());
    queue_->pop_front();
    return event;
}

bool EventHub::Subscription::closed() const {
    std::lock_guard lock(hub_->mutex_);
    return hub_->closed_;
}

EventHub::Subscription EventHub::subscribe() {
    std::lock_guard lock(mutex_);
    queues_.emplace_back();
    return Subscription(*this, std::prev(queues_.end()));
}

void EventHub::publish(std::string_view name, std::string_view payload_json) {
    {
        std::lock_guard lock(mutex_);
        for (auto& queue : queues_)
            queue.push_back(Event{std::string(name), std::string(payload_json)});
    }
    changed_.notify_all();
}

void EventHub::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

}  // namespace zorv::devhost
