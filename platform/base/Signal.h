#pragma once
// A small signal: listeners subscribe with a callback and get an id back,
// unsubscribe by that id, and emit() calls every listener subscribed at the
// moment of the call, in the order they subscribed. A listener may subscribe
// or unsubscribe anyone (itself included) while it is being called: emit
// walks a snapshot and skips the ones gone meanwhile, so a screen that leaves
// while it hears the signal is never called again.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tolvane {

template <typename... Args>
class Signal {
public:
    using Id = uint64_t;
    using Listener = std::function<void(Args...)>;

    // Adds a listener; the id it answers is never 0 and never reused.
    Id subscribe(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    // Removes the listener with this id; an unknown id (or 0) does nothing.
    void unsubscribe(Id id) {
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& entry) { return entry.id == id; }),
            listeners_.end());
    }
    void emit(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (isSubscribed(entry.id)) entry.listener(args...);
        }
    }
    bool isSubscribed(Id id) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& entry) { return entry.id == id; });
    }
    std::size_t size() const { return listeners_.size(); }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace tolvane
