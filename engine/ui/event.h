// Event<Args...>: the listeners of a widget's event (a click, a changed value). Listeners are
// called in the order they were added, synchronously, on the main thread. Adding or removing
// listeners while the event is being raised is safe: a removed listener is not called again,
// an added one is called from the next raise on.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    bool empty() const { return listeners_.empty(); }

    void invoke(Args... args) const {
        if (listeners_.empty()) return;
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                           [&](const Entry& now) { return now.id == e.id; });
            if (still && e.call) e.call(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace eng::ui
