// Private to engine/tween: owns every tween record and steps them. Records live in fixed-size
// chunks so their addresses stay put while callbacks make new tweens mid-update; a killed
// record is only marked dead and its slot is reused after the update that sees it.
//
// Sleep: after each step a top-level record works out how long nothing it shows, sounds or
// calls can change (its next callback, its next whole-number step, a child's start or end, its
// own end or the end of its delay). While every record sleeps (or is paused, or waits for an
// inactive owner) and the world's activity epoch stands, an update only notes its deltas; the
// next update that walks first adds them to each sleeper's time one by one, exactly as the
// walk would have, so every change lands on the same update with the same value.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/detail/tween_node.h"

namespace eng {

class TweenPool {
public:
    using Node = tween_detail::Node;

    explicit TweenPool(const World* world = nullptr) : world_(world) {}
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    Ease defaultEase() const { return defaultEase_; }
    void setDefaultEase(Ease curve) { defaultEase_ = curve; }

    // A fresh record, waiting for the next update to take its first step.
    std::uint32_t make(tween_detail::Kind kind, tween_detail::Property property);
    Node& at(std::uint32_t index) { return chunks_[index >> kChunkShift][index & kChunkMask]; }
    // The record a handle names, or nullptr once it has been freed and reused.
    Node* find(std::uint32_t index, std::uint32_t generation);
    static bool live(const Node& n) {
        return n.state == tween_detail::State::Waiting || n.state == tween_detail::State::Running;
    }
    enum class Owner : std::uint8_t { None, Active, Inactive, Gone };
    // One look at the owner (a tween that belongs to nothing reads None).
    static Owner ownerOf(const Node& n);
    static bool ownerGone(const Node& n) { return n.owned && ownerOf(n) == Owner::Gone; }

    // Advances every top-level tween by its delta (seconds). Records made during the call wait
    // for the next one.
    void update(double scaledDelta, double unscaledDelta);
    // An update in which every record sleeps (or holds still) and stays asleep: its deltas are
    // noted for the next walk. False when the update must walk.
    bool skip(double scaledDelta, double unscaledDelta) {
        // Asleep only ever in a pool with a world.
        if (!asleep_ || world_->activityEpoch() != epoch_ || skippedCount_ == kMaxSkipped) return false;
        const double scaled = skippedScaled_ + scaledDelta, unscaled = skippedUnscaled_ + unscaledDelta;
        if (!(scaled < roomScaled_) || !(unscaled < roomUnscaled_) || scaledDelta < 0 || unscaledDelta < 0)
            return false;
        skippedScaled_ = scaled;
        skippedUnscaled_ = unscaled;
        skipped_[skippedCount_++] = {scaledDelta, unscaledDelta};
        return true;
    }

    // Before a handle changes a record from outside the walk (pause, play, ease, owner, kill):
    // the sleepers catch up, the record's top-level record wakes and the next update walks.
    void wake(std::uint32_t index);

    // Ends a top-level record: with complete, it jumps to its end first (onComplete runs);
    // onKill runs either way.
    void kill(std::uint32_t index, bool complete);
    int killWhere(std::string_view id, bool anyId, bool complete);
    bool anyActive(std::string_view id) const;
    int activeCount() const;

    // Sequence building; false (with a log line) when the sequence has started or the child
    // cannot be owned.
    bool addChild(std::uint32_t sequence, double at, std::uint32_t child);
    bool addCallback(std::uint32_t sequence, double at, std::function<void()> callback);
    bool appendInterval(std::uint32_t sequence, double seconds);
    bool prependInterval(std::uint32_t sequence, double seconds);

private:
    static constexpr std::uint32_t kChunkShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

    const Node& at(std::uint32_t index) const { return chunks_[index >> kChunkShift][index & kChunkMask]; }
    bool buildable(std::uint32_t sequence, const char* what);
    void insertEntry(Node& sequence, tween_detail::Entry entry);
    void free(std::uint32_t index);
    std::uint64_t epoch() const { return world_ ? world_->activityEpoch() : tween_detail::kNoEpoch; }
    // The owner, read again only once the world's activity epoch has moved.
    Owner ownerNow(Node& n);

    // Sleep (tween_sleep.cpp).
    // Adds the noted deltas to every sleeper.
    void catchUp();
    // One update of a sleeper by `delta`, when it stays asleep through it.
    static bool rest(Node& n, double delta);
    // After a step: whether the record may sleep, and until when.
    void settleSleep(Node& n);
    // The room the next skipped updates have before this sleeper must step again.
    void noteSleep(const Node& n);
    // Sequence time before which nothing a forward pass shows can change; `time` or less when
    // something can change at once.
    // A child that moves on every update keeps it awake until its end: `busyUntil` says when.
    double quietBound(const Node& s, double& busyUntil) const;
    double childQuietBound(const tween_detail::Entry& e, double& busyUntil) const;

    // Playback (tween_playback.cpp).
    void step(std::uint32_t index, double delta);
    void complete(std::uint32_t index);
    // Marks it dead and runs its end callbacks (and its children's onKill).
    void end(std::uint32_t index, bool completed);
    // Shows a top-level record at its pos and loop; false once it is no longer alive.
    bool show(std::uint32_t index);
    bool showSequence(std::uint32_t index, double time, bool fire);
    void seekChild(std::uint32_t index, double local, bool fire, bool reachedEnd);
    void rewind(std::uint32_t index);
    void resetPass(std::uint32_t index);

    // A single-loop linear whole-number tween, and the stretch of its own time over which the
    // value it shows now cannot move (empty when the steps are too fine to tell).
    static bool holdable(const Node& c);
    static void setHold(Node& c);

    // Targets (tween_targets.cpp): capture start values; write an eased value. Both false when
    // the target is gone.
    static bool begin(Node& n);
    static bool apply(Node& n, float eased);

    struct Deltas {
        double scaled, unscaled;
    };
    static constexpr std::size_t kMaxSkipped = 1024;

    const World* world_;
    std::vector<std::unique_ptr<Node[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> waiting_;  // made since the last update, in order
    std::vector<std::uint32_t> running_;  // top-level, stepping, in order of their first step
    Ease defaultEase_ = Ease::OutQuad;
    std::size_t ended_ = 0;  // records ended since the last sweep of running_
    bool updating_ = false;
    // Sleep.
    bool asleep_ = false;      // every record sleeps or holds still: updates may be skipped
    bool planAsleep_ = false;  // what the walk under way has found so far
    // Running records that move on every update while they run (no delay, sequence or whole
    // number): while there is one, the pool walks.
    std::size_t restless_ = 0;
    std::uint64_t epoch_ = tween_detail::kNoEpoch;  // the activity epoch the sleep was planned in
    // (never kNoEpoch for a pool without a world: then it never sleeps)
    double roomScaled_ = 0, roomUnscaled_ = 0;  // time the skipped updates may add
    double skippedScaled_ = 0, skippedUnscaled_ = 0;
    std::unique_ptr<Deltas[]> skipped_ = std::make_unique<Deltas[]>(kMaxSkipped);
    std::size_t skippedCount_ = 0;
};

}  // namespace eng
