// Private to engine/core: the world's lists of components that take a per-tick or per-step
// call. Only components that are active and enabled are listed, in the order they were
// attached, so a pass costs nothing for the many that sit inactive. Entries are nulled when
// they leave and compacted between passes; one that leaves and comes back keeps its place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

namespace core_detail {

class RunList {
public:
    // `order` is the component's attach number: unique, and the list stays sorted by it. An
    // entry listed during a pass is visited by that pass when it lands after the one being
    // visited, like an entry that was there all along.
    void insert(Component* component, std::uint64_t order) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, std::uint64_t o) { return e.order < o; });
        if (at != entries_.end() && at->order == order) {
            at->component = component;  // its own place, nulled when it left
            return;
        }
        const auto index = static_cast<std::size_t>(at - entries_.begin());
        entries_.insert(at, Entry{component, order});
        if (cursor_ != kIdle && index <= cursor_) ++cursor_;
    }

    void remove(std::uint64_t order) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, std::uint64_t o) { return e.order < o; });
        if (at != entries_.end() && at->order == order && at->component) {
            at->component = nullptr;
            holes_ = true;
        }
    }

    // Visits every listed component whose order is below `before` (those attached during the
    // pass wait for the next one). The end mark's order stops the walk at the end as well.
    template <class Visit>
    void pass(std::uint64_t before, Visit&& visit) {
        for (cursor_ = 0;; ++cursor_) {
            const Entry e = entries_[cursor_];
            if (e.order >= before) break;
            if (e.component) visit(*e.component);
        }
        cursor_ = kIdle;
    }

    // Drops the holes; not during a pass.
    void compact() {
        if (!holes_) return;
        const auto last = entries_.end() - 1;  // the end mark stays
        entries_.erase(
            std::remove_if(entries_.begin(), last, [](const Entry& e) { return e.component == nullptr; }),
            last);
        holes_ = false;
    }

    std::size_t size() const { return entries_.size() - 1; }
    bool empty() const { return entries_.size() == 1; }
    bool hasHoles() const { return holes_; }

private:
    static constexpr std::size_t kIdle = ~std::size_t{0};
    struct Entry {
        Component* component;
        std::uint64_t order;
    };
    // Sorted by order and closed by an empty end mark whose order no component reaches.
    std::vector<Entry> entries_{Entry{nullptr, ~std::uint64_t{0}}};
    std::size_t cursor_ = kIdle;
    bool holes_ = false;
};

}  // namespace core_detail
}  // namespace eng
