// Private to engine/tween: owns every tween record and steps them. Records live in fixed-size
// chunks so their addresses stay put while callbacks make new tweens mid-update; a killed
// record is only marked dead and its slot is reused after the update that sees it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/detail/tween_node.h"

namespace eng {

class TweenPool {
public:
    using Node = tween_detail::Node;

    TweenPool() = default;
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

    // Targets (tween_targets.cpp): capture start values; write an eased value. Both false when
    // the target is gone.
    static bool begin(Node& n);
    static bool apply(Node& n, float eased);

    std::vector<std::unique_ptr<Node[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> waiting_;  // made since the last update, in order
    std::vector<std::uint32_t> running_;  // top-level, stepping, in order of their first step
    Ease defaultEase_ = Ease::OutQuad;
    std::size_t ended_ = 0;  // records ended since the last sweep of running_
    bool updating_ = false;
};

}  // namespace eng
