// Stepping and showing tweens and sequences. A sequence shows its children by seeking each to
// its own local time, walking its entries in time order (backwards on a yoyo's return pass);
// a callback fires once per pass, when the pass reaches it.
#include <algorithm>
#include <cstdint>

#include "engine/tween/detail/tween_pool.h"

namespace eng {

using tween_detail::Entry;
using tween_detail::Kind;
using tween_detail::kNoNode;
using tween_detail::State;

namespace {

bool odd(int loop) {
    return (loop & 1) != 0;
}

float progress(const TweenPool::Node& n) {
    float t = n.duration > 0 ? static_cast<float>(n.pos / n.duration) : 1.0f;
    if (n.loopType == LoopType::Yoyo && odd(n.loop)) t = 1 - t;
    return ease(n.curve, t);
}

}  // namespace

// The eased progress is a float of pos / duration, off from the exact ratio by at most 2^-24:
// a margin well beyond that keeps every time inside the window rounding to the value shown.
constexpr double kHoldMargin = 1.0 / (1 << 20);

bool TweenPool::holdable(const Node& c) {
    return c.curve == Ease::Linear && c.loops <= 1 && c.duration > 0 &&
           (c.property == tween_detail::Property::Int || c.property == tween_detail::Property::Long);
}

// The local times over which a single-loop linear tween from fromInt to toInt rounds to the
// value it shows now (empty when the steps are too fine to tell).
void TweenPool::setHold(Node& c) {
    const std::int64_t span = c.toInt - c.fromInt;
    if (!c.wholeShown || span == 0 || span >= (std::int64_t{1} << 29) || span <= -(std::int64_t{1} << 29)) {
        c.holdFrom = 1;
        c.holdTo = 0;
        return;
    }
    const double k = static_cast<double>(c.shownWhole - c.fromInt);
    const double a = (k - 0.5) / static_cast<double>(span), b = (k + 0.5) / static_cast<double>(span);
    c.holdFrom = (std::min(a, b) + kHoldMargin) * c.duration;
    c.holdTo = (std::max(a, b) - kHoldMargin) * c.duration;
}

void TweenPool::step(std::uint32_t index, double delta) {
    Node& n = at(index);
    if (n.delayLeft > 0) {
        if (delta < n.delayLeft) {
            n.delayLeft -= delta;
            return;
        }
        delta -= n.delayLeft;
        n.delayLeft = 0;
    }
    if (!n.begun) {
        n.begun = true;
        if (!begin(n)) {
            end(index, false);
            return;
        }
    }
    for (;;) {
        const double room = n.duration - n.pos;
        if (delta < room) {
            n.pos += delta;
            show(index);
            return;
        }
        delta -= room;
        n.pos = n.duration;
        if (!show(index)) return;
        if (n.loops >= 0 && n.loop + 1 >= n.loops) {
            end(index, true);
            return;
        }
        n.loop = n.loops < 0 ? (n.loop ^ 1) : n.loop + 1;  // looping forever: only parity matters
        n.pos = 0;
        if (n.kind == Kind::Sequence && n.loopType == LoopType::Restart) {
            rewind(index);
            if (!live(n)) return;
        }
        if (n.duration <= 0) return;  // a zero-length loop: one per update, not a hang
    }
}

void TweenPool::complete(std::uint32_t index) {
    Node& n = at(index);
    n.delayLeft = 0;
    if (!n.begun) {
        n.begun = true;
        if (!begin(n)) {
            end(index, false);
            return;
        }
    }
    const int last = n.loops < 0 ? n.loop : n.loops - 1;
    if (last != n.loop) {
        if (n.kind == Kind::Sequence && n.loopType == LoopType::Restart) {
            rewind(index);
            if (!live(n)) return;
        }
        n.loop = last;
    }
    n.pos = n.duration;
    if (!show(index)) return;
    end(index, true);
}

void TweenPool::end(std::uint32_t index, bool completed) {
    Node& n = at(index);
    if (!live(n)) return;
    // Dead first: a callback that kills or completes it again finds nothing to do.
    n.state = State::Dead;
    ++ended_;
    if (completed && n.onComplete) n.onComplete();
    for (const Entry& e : n.entries)
        if (e.child != kNoNode) end(e.child, false);
    if (n.onKill) n.onKill();
}

bool TweenPool::show(std::uint32_t index) {
    Node& n = at(index);
    if (n.kind == Kind::Sequence) {
        const bool back = n.loopType == LoopType::Yoyo && odd(n.loop);
        return showSequence(index, back ? n.duration - n.pos : n.pos, true);
    }
    if (!apply(n, progress(n))) {
        end(index, false);  // the target is gone: ends untouched, without completing
        return false;
    }
    return live(n);
}

bool TweenPool::showSequence(std::uint32_t index, double time, bool fire) {
    Node& s = at(index);
    // Going forward with every entry done for this pass, there is nothing to show.
    if (!s.backward && time >= s.seqTime && s.settled == s.entries.size()) {
        s.seqTime = time;
        return true;
    }
    const bool backward = time < s.seqTime || (time == s.seqTime && s.backward);
    if (backward != s.backward) {
        for (Entry& e : s.entries) e.touched = false;  // a new pass
        s.backward = backward;
        s.settled = 0;
    }
    s.seqTime = time;
    // A started sequence is locked, so its entries cannot change under the callbacks.
    const std::size_t count = s.entries.size();
    // Going forward, time only grows: an entry done for this pass stays done.
    auto settle = [&s, backward](std::size_t k, const Entry& e) {
        if (!backward && k == s.settled && e.touched && (e.child == kNoNode || e.last >= e.length))
            ++s.settled;
    };
    for (std::size_t k = backward ? 0 : s.settled; k < count; ++k) {
        Entry& e = s.entries[backward ? count - 1 - k : k];
        if (!backward && time < e.start) break;  // sorted by start: nothing further is due
        if (e.child == kNoNode) {
            if (e.touched || (backward && time > e.start)) {
                settle(k, e);
                continue;
            }
            e.touched = true;
            if (fire && e.callback) {
                e.callback();
                if (!live(s)) return false;
            }
            settle(k, e);
            continue;
        }
        const double local = std::clamp(time - e.start, 0.0, e.length);
        if (local == e.last && (e.touched || backward)) {
            settle(k, e);
            continue;
        }
        const bool reachedEnd = !backward && local >= e.length && !(e.touched && e.last >= e.length);
        e.touched = true;
        e.last = local;
        seekChild(e.child, local, fire, reachedEnd);
        if (!live(s)) return false;
        settle(k, e);
    }
    return true;
}

void TweenPool::seekChild(std::uint32_t index, double local, bool fire, bool reachedEnd) {
    Node& c = at(index);
    if (!live(c)) return;
    // A whole-number value that holds writes nothing and is short of its end: no need to look
    // further, not even at its owner.
    const double held = std::max(0.0, local - c.delay);
    if (held >= c.holdFrom && held <= c.holdTo && held < c.duration && !reachedEnd) return;
    if (c.owned && ownerNow(c) == Owner::Gone) return;
    double inner = local - c.delay;
    if (inner < 0) {
        if (!c.begun) return;
        inner = 0;  // back inside its delay: show its start
    }
    if (!c.begun) {
        c.begun = true;
        begin(c);  // a destroyed target fails here and again in apply: skipped, the sequence goes on
    }
    if (c.kind == Kind::Sequence) {
        showSequence(index, std::min(inner, c.duration), fire);
    } else {
        const int loops = std::max(1, c.loops);
        if (c.duration <= 0 || inner >= c.duration * loops) {
            c.loop = loops - 1;
            c.pos = c.duration;
        } else {
            c.loop = std::min(loops - 1, static_cast<int>(inner / c.duration));
            c.pos = inner - c.loop * c.duration;
        }
        apply(c, progress(c));
        if (holdable(c)) setHold(c);
    }
    if (reachedEnd && fire && live(c) && c.onComplete) c.onComplete();
}

void TweenPool::rewind(std::uint32_t index) {
    showSequence(index, 0, false);  // children back to their start values, callbacks silent
    resetPass(index);
}

void TweenPool::resetPass(std::uint32_t index) {
    Node& s = at(index);
    s.seqTime = 0;
    s.backward = false;
    s.settled = 0;
    for (Entry& e : s.entries) {
        e.touched = false;
        e.last = 0;
        if (e.child != kNoNode && at(e.child).kind == Kind::Sequence) resetPass(e.child);
    }
}

}  // namespace eng
