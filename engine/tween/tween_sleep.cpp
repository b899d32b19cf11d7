// Sleeping records: a running tween or sequence whose shown values, callbacks and end cannot
// change before some time of its own sits out the updates until then. The walk still steps it
// through them in order, but only its time moves (exactly as in a step: the same additions on
// the same updates); while every record sleeps an update just notes its deltas for the next
// walk to add. Waking early is always safe: the step that follows finds nothing to do and the
// record sleeps again.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/detail/tween_pool.h"

namespace eng {

using tween_detail::Entry;
using tween_detail::Kind;
using tween_detail::kNoEpoch;
using tween_detail::kNoNode;
using tween_detail::Sleep;
using tween_detail::State;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A bound is brought this much earlier (relative) so that the rounding of the sums that led to
// it, and of a child's local time, can never put a change before it.
constexpr double kBoundSlack = 1.0 / (1ull << 30);
// Skipped updates add their deltas into one sum while each sleeper adds them into its own time;
// over at most kMaxSkipped additions the two part by far less than this (relative).
constexpr double kSumDrift = 1.0 / (1ull << 36);

}  // namespace

void TweenPool::wake(std::uint32_t index) {
    catchUp();
    asleep_ = planAsleep_ = false;
    std::uint32_t top = index;
    while (at(top).parent != kNoNode) top = at(top).parent;
    at(top).sleep = Sleep::None;
}

void TweenPool::catchUp() {
    if (skippedCount_ == 0) return;
    const Deltas* first = skipped_.get();
    const Deltas* last = first + skippedCount_;
    for (std::uint32_t index : running_) {
        Node& n = at(index);
        if (n.state != State::Running || n.sleep == Sleep::None) continue;
        double& time = n.sleep == Sleep::Quiet ? n.pos : n.delayLeft;
        const double sign = n.sleep == Sleep::Quiet ? 1.0 : -1.0;
        if (n.unscaled)
            for (const Deltas* d = first; d != last; ++d) time += sign * d->unscaled;
        else
            for (const Deltas* d = first; d != last; ++d) time += sign * d->scaled;
    }
    skippedCount_ = 0;
    skippedScaled_ = skippedUnscaled_ = 0;
}

bool TweenPool::rest(Node& n, double delta) {
    if (n.sleep == Sleep::Quiet) {
        // As in step: the time moves by delta when it stays short of the end.
        if (!(delta >= 0) || !(delta < n.duration - n.pos)) return false;
        const double next = n.pos + delta;
        if (!(next < n.quietUntil)) return false;
        n.pos = next;
        return true;
    }
    if (n.sleep == Sleep::Delay) {
        if (!(delta >= 0) || !(delta < n.delayLeft)) return false;
        n.delayLeft -= delta;
        return true;
    }
    return false;
}

void TweenPool::settleSleep(Node& n) {
    n.sleep = Sleep::None;
    if (n.delayLeft > 0) {
        n.sleep = Sleep::Delay;
        return;
    }
    if (!n.begun || n.pos < n.busyUntil) return;
    double bound = 0;
    if (n.kind == Kind::Sequence) {
        // A yoyo's return pass runs time backwards: it steps every update.
        if (n.loopType == LoopType::Yoyo && (n.loop & 1) != 0) return;
        bound = quietBound(n, n.busyUntil);
    } else {
        if (n.loops != 1 || !holdable(n)) return;
        setHold(n);
        if (n.holdFrom > n.holdTo) return;
        bound = n.holdTo;
    }
    bound = std::min(bound, n.duration);
    bound -= kBoundSlack * (1 + std::abs(bound));
    if (bound > n.pos) {
        n.sleep = Sleep::Quiet;
        n.quietUntil = bound;
    }
}

void TweenPool::noteSleep(const Node& n) {
    const bool quiet = n.sleep == Sleep::Quiet;
    const double left = quiet ? n.quietUntil - n.pos : n.delayLeft;
    const double size = quiet ? n.duration : n.delayLeft;
    double& room = n.unscaled ? roomUnscaled_ : roomScaled_;
    room = std::min(room, left - kSumDrift * (1 + size));
}

// Mirrors showSequence on a forward pass: from the first entry not yet settled, a callback
// fires once time reaches it, a child changes at its start, at the end of its delay, when its
// value moves and at its end.
double TweenPool::quietBound(const Node& s, double& busyUntil) const {
    const double time = s.seqTime;
    if (s.backward) return -kNever;
    double bound = kNever;
    for (std::size_t k = s.settled; k < s.entries.size(); ++k) {
        const Entry& e = s.entries[k];
        if (time < e.start) return std::min(bound, e.start);  // sorted: nothing later comes sooner
        if (!e.touched) return -kNever;
        if (e.child == kNoNode || e.last >= e.length) continue;
        bound = std::min(bound, childQuietBound(e, busyUntil));
        if (bound <= time) {
            // Tweens that take over from the moving one without a gap keep it busy too.
            for (std::size_t j = k + 1; j < s.entries.size() && s.entries[j].start <= busyUntil; ++j) {
                const Entry& next = s.entries[j];
                if (next.child == kNoNode) continue;
                const Node& c = at(next.child);
                if (c.kind == Kind::Tween && !holdable(c) && next.start + c.delay <= busyUntil)
                    busyUntil = std::max(busyUntil, next.start + next.length);
            }
            return bound;
        }
    }
    return bound;
}

double TweenPool::childQuietBound(const Entry& e, double& busyUntil) const {
    const Node& c = at(e.child);
    const double end = e.start + e.length;
    if (!live(c)) return end;
    if (!c.begun) {
        // Within its delay; past it only a child whose owner is gone stays unbegun, and it
        // never shows anything.
        if (e.last < c.delay) return e.start + c.delay;
        return ownerGone(c) ? end : -kNever;
    }
    if (c.kind == Kind::Sequence) {
        double innerBusy = 0;
        const double inner = quietBound(c, innerBusy);
        if (innerBusy > 0) busyUntil = std::max(busyUntil, e.start + c.delay + innerBusy);
        return std::min(end, e.start + c.delay + inner);
    }
    // The seek skips a whole number that holds (tween_playback.cpp), even when its owner is
    // gone; the window is the one of the value shown last.
    if (holdable(c) && c.holdFrom <= c.holdTo)
        return std::min(end, e.start + c.delay + std::min(c.holdTo, c.duration));
    // Moves on every update (or, rarely, has lost its owner) until its end.
    busyUntil = std::max(busyUntil, end);
    return -kNever;
}

}  // namespace eng
