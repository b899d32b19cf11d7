/*
 * Holds tween and sequence records in chunks of slots and takes them from creation to reuse. make
 * lists a record in waiting_; the next update moves it to running_, where later passes step it
 * until it ends and a sweep frees its slot. A record that joins a sequence leaves that path and is
 * freed with its sequence. Callbacks may call back into the pool during a pass, so nested updates
 * are refused and ended records stay in place until the sweep. A pass that finds nothing due to
 * move marks the pool asleep, and a new record wakes it.
 */
#include "engine/tween/detail/tween_pool.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"

namespace eng {

using tween_detail::Entry;
using tween_detail::Kind;
using tween_detail::kNoNode;
using tween_detail::Property;
using tween_detail::Sleep;
using tween_detail::State;

std::uint32_t TweenPool::make(Kind kind, Property property) {
    if (free_.empty()) {
        const auto base = static_cast<std::uint32_t>(chunks_.size()) * kChunkSize;
        // Each chunk is its own array, so adding one leaves the existing nodes where they are, and
        // references held across a callback that makes a tween stay valid.
        chunks_.push_back(std::make_unique<Node[]>(kChunkSize));
        // Room for every slot up front, so freeing never grows the list mid-update.
        free_.reserve(chunks_.size() * kChunkSize);
        // Pushed from high to low because slots are taken from the back: the first chunk hands out
        // 0, then 1, then 2.
        for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    Node& n = at(index);
    n.state = State::Waiting;
    n.kind = kind;
    n.property = property;
    n.curve = kind == Kind::Sequence ? Ease::Linear : defaultEase_;
    waiting_.push_back(index);
    asleep_ = planAsleep_ = false;  // takes its first step at the next update
    return index;
}

TweenPool::Owner TweenPool::ownerOf(const Node& n) {
    if (!n.owned) return Owner::None;
    if (const Object* o = n.ownerObject.get())
        return o->activeInHierarchy() ? Owner::Active : Owner::Inactive;
    if (const Component* c = n.ownerComponent.get())
        return c->isActiveAndEnabled() ? Owner::Active : Owner::Inactive;
    return Owner::Gone;
}

TweenPool::Node* TweenPool::find(std::uint32_t index, std::uint32_t generation) {
    if (generation == 0 || (index >> kChunkShift) >= chunks_.size()) return nullptr;
    Node& n = at(index);
    return n.generation == generation && n.state != State::Free ? &n : nullptr;
}

// Frees a sequence's children along with it, at any depth. The generation goes up before the slot
// is offered again, so old handles stop matching; past 4294967295 it wraps to 0 and is set to 1.
void TweenPool::free(std::uint32_t index) {
    Node& n = at(index);
    for (const Entry& e : n.entries)
        if (e.child != kNoNode) free(e.child);
    std::uint32_t generation = n.generation + 1;
    if (generation == 0) generation = 1;  // 0 means "no record" in a handle
    n = Node{};
    n.generation = generation;
    free_.push_back(index);
}

// Gives the same answer as ownerOf but keeps it in the record while the epoch stands still, so an
// unchanged world is not asked about the owner again on every update.
TweenPool::Owner TweenPool::ownerNow(Node& n) {
    if (!n.owned) return Owner::None;
    const std::uint64_t now = epoch();
    if (n.ownerEpoch == now && now != tween_detail::kNoEpoch) return static_cast<Owner>(n.ownerSeen);
    Owner owner = Owner::Gone;
    const World* home = world_;  // a gone owner stays gone
    if (const Object* o = n.ownerObject.get()) {
        owner = o->activeInHierarchy() ? Owner::Active : Owner::Inactive;
        home = &o->world();
    } else if (const Component* c = n.ownerComponent.get()) {
        owner = c->isActiveAndEnabled() ? Owner::Active : Owner::Inactive;
        home = &c->object().world();
    }
    // Only this world's epoch tells when an owner changes; another's keeps the pool awake.
    if (home == world_ && now != tween_detail::kNoEpoch) {
        n.ownerEpoch = now;
        n.ownerSeen = static_cast<std::uint8_t>(owner);
    } else {
        planAsleep_ = false;
    }
    return owner;
}

void TweenPool::update(double scaledDelta, double unscaledDelta) {
    if (updating_) {
        logWarning("tweens: update called from inside a tween callback; ignored");
        return;
    }
    if (skip(scaledDelta, unscaledDelta)) return;
    updating_ = true;
    catchUp();
    asleep_ = false;
    planAsleep_ = world_ != nullptr;  // until a record turns out awake, or a handle wakes one
    roomScaled_ = roomUnscaled_ = std::numeric_limits<double>::infinity();
    const std::uint64_t epochAtStart = epoch();
    for (std::uint32_t index : waiting_) {
        Node& n = at(index);
        // Owned by a sequence (which frees it), or already freed with a killed sequence.
        if (n.parent != kNoNode || n.state == State::Free) continue;
        if (n.state == State::Waiting) {
            n.state = State::Running;
            n.locked = true;
            // Only a delay, a sequence or a whole number can hold still for a while.
            n.mayRest = n.delayLeft > 0 || n.kind == Kind::Sequence || n.property == Property::Int ||
                        n.property == Property::Long;
            if (!n.mayRest) ++restless_;
            running_.push_back(index);
        } else {
            free(index);  // killed before its first step
        }
    }
    waiting_.clear();

    // Records made by callbacks during this pass land in waiting_, not here.
    const std::size_t count = running_.size();
    bool awake = false;  // a record that steps on the next update
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t index = running_[k];
        Node& n = at(index);
        // A callback run earlier in this pass may have killed this record; it stays in the list
        // until the sweep below.
        if (n.state != State::Running) continue;
        if (n.paused) {
            n.sleep = Sleep::None;  // holds still: no room to note
            continue;
        }
        if (n.owned) {
            const Owner owner = ownerNow(n);
            // A gone owner ends the record without completing it first, while an inactive one only
            // holds it still.
            if (owner == Owner::Gone) {
                end(index, false);
                continue;
            }
            if (owner == Owner::Inactive) {
                n.sleep = Sleep::None;
                continue;
            }
        }
        const double delta = n.unscaled ? unscaledDelta : scaledDelta;
        if (!n.mayRest) {
            step(index, delta);  // counted apart, in restless_
            continue;
        }
        if (n.sleep != Sleep::None && rest(n, delta)) {
            noteSleep(n);
            continue;
        }
        step(index, delta);
        if (n.state != State::Running) continue;
        if (n.pos < n.busyUntil)
            n.sleep = Sleep::None;  // a child moves on every update until then
        else
            settleSleep(n);
        if (n.sleep == Sleep::None)
            awake = true;
        else
            noteSleep(n);
    }
    // A callback that changed what owners see leaves the plan to the next walk.
    epoch_ = epoch();
    // All of these must hold: one record that needs a step, one restless record or a change of
    // epoch during the pass keeps the pool awake.
    asleep_ = planAsleep_ && !awake && restless_ == 0 && epoch_ == epochAtStart;

    if (ended_ == 0) {
        updating_ = false;
        return;
    }
    ended_ = 0;
    std::size_t kept = 0;
    // Closes the gaps in place and keeps the order: 4, 7, 9 with 7 dead becomes 4, 9. Running
    // records are freed only here because the loop above and the callbacks it runs still refer to
    // them by index.
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t index = running_[k];
        const Node& n = at(index);
        if (n.state == State::Running) {
            running_[kept++] = index;
            continue;
        }
        // mayRest has to be read before free, which resets the record and would lose the answer.
        if (!n.mayRest) --restless_;
        free(index);
    }
    running_.resize(kept);
    updating_ = false;
}

void TweenPool::kill(std::uint32_t index, bool completeFirst) {
    Node& n = at(index);
    if (!live(n)) return;
    if (n.parent != kNoNode) {
        logWarning("tweens: a sequence's child cannot be killed on its own; kill the sequence");
        return;
    }
    wake(index);
    if (completeFirst)
        complete(index);
    else
        end(index, false);
}

int TweenPool::killWhere(std::string_view id, bool anyId, bool completeFirst) {
    // Records made by the kill callbacks are not part of this kill.
    const std::size_t running = running_.size(), waiting = waiting_.size();
    int killed = 0;
    auto visit = [&](std::uint32_t index) {
        const Node& n = at(index);
        if (!live(n) || n.parent != kNoNode || (!anyId && n.id != id)) return;
        ++killed;
        kill(index, completeFirst);
    };
    // Positions are used, not iterators, because a kill callback may make a record and so grow
    // waiting_. A record already killed by an earlier callback is no longer live and is not
    // counted.
    for (std::size_t k = 0; k < running; ++k) visit(running_[k]);
    for (std::size_t k = 0; k < waiting; ++k) visit(waiting_[k]);
    return killed;
}

bool TweenPool::anyActive(std::string_view id) const {
    auto match = [&](std::uint32_t index) {
        const Node& n = at(index);
        return live(n) && n.parent == kNoNode && n.id == id;
    };
    return std::any_of(running_.begin(), running_.end(), match) ||
           std::any_of(waiting_.begin(), waiting_.end(), match);
}

// Children are left out, so a sequence counts as one however many it holds. update empties
// waiting_ before it steps anything, so a callback does not see a record counted in both lists.
int TweenPool::activeCount() const {
    auto top = [&](std::uint32_t index) {
        const Node& n = at(index);
        return live(n) && n.parent == kNoNode;
    };
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), top) +
                            std::count_if(waiting_.begin(), waiting_.end(), top));
}

// --- sequence building ---

bool TweenPool::buildable(std::uint32_t sequence, const char* what) {
    // locked is set at the first update or on joining a sequence; from then on the times of the
    // entries are relied on and must not move.
    const Node& s = at(sequence);
    if (s.kind != Kind::Sequence || !live(s)) return false;
    if (s.locked) {
        logWarning("tweens: ", what, " on a sequence that has started or is nested; ignored");
        return false;
    }
    return true;
}

void TweenPool::insertEntry(Node& s, Entry entry) {
    auto later = std::upper_bound(s.entries.begin(), s.entries.end(), entry.start,
                                  [](double t, const Entry& e) { return t < e.start; });
    s.duration = std::max(s.duration, entry.start + entry.length);
    s.entries.insert(later, std::move(entry));
}

bool TweenPool::addChild(std::uint32_t sequence, double time, std::uint32_t child) {
    if (!buildable(sequence, "add")) return false;
    Node& c = at(child);
    if (child == sequence || !live(c) || c.locked || c.parent != kNoNode) {
        logWarning("tweens: only a tween or sequence that has not started can join a sequence; ignored");
        return false;
    }
    if (c.loops < 0 || (c.kind == Kind::Sequence && c.loops != 1)) {
        logWarning("tweens: a nested ", c.kind == Kind::Sequence ? "sequence" : "tween",
                   c.loops < 0 ? " cannot loop forever" : " cannot loop", "; it runs once");
        c.loops = 1;
    }
    // Setting parent takes the child off the top-level path: it may still be listed in waiting_,
    // where update now passes over it. Being locked, it can take no more children itself, so two
    // sequences cannot end up inside each other.
    c.parent = sequence;
    c.locked = true;
    c.state = State::Running;
    Node& s = at(sequence);
    Entry e;
    e.start = std::max(0.0, time);
    // Measured after loops has been corrected above: a delay of 0.5 and three loops of 1 second
    // give 3.5.
    e.length = c.totalLength();
    e.child = child;
    s.lastInsert = e.start;
    insertEntry(s, std::move(e));
    return true;
}

bool TweenPool::addCallback(std::uint32_t sequence, double time, std::function<void()> callback) {
    if (!buildable(sequence, "a callback")) return false;
    Entry e;
    e.start = std::max(0.0, time);
    e.callback = std::move(callback);
    insertEntry(at(sequence), std::move(e));
    return true;
}

bool TweenPool::appendInterval(std::uint32_t sequence, double seconds) {
    if (!buildable(sequence, "an interval")) return false;
    // No entry is made; the gap is only the longer duration, 2 plus 0.5 giving 2.5.
    at(sequence).duration += std::max(0.0, seconds);
    return true;
}

bool TweenPool::prependInterval(std::uint32_t sequence, double seconds) {
    if (!buildable(sequence, "an interval")) return false;
    Node& s = at(sequence);
    const double shift = std::max(0.0, seconds);
    // The same shift for all entries keeps them sorted, and lastInsert moves along so that the
    // next join still lines up with the last child.
    for (Entry& e : s.entries) e.start += shift;
    s.duration += shift;
    s.lastInsert += shift;
    return true;
}

}  // namespace eng
