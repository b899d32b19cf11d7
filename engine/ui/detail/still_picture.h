// Private to engine/ui. The leading graphics of a canvas whose pictures hold still, kept with
// the frame beneath them as one screen-sized picture: a frame then copies it (no blending)
// and paints only what follows. Under a popup that is the whole scene, the dim and the
// popup's panel, shadow and titles, most of a frame's blended pixels; only what moves (a
// scrolled grid) is painted again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/picture_key.h"
#include "engine/render/render_target.h"
#include "engine/ui/detail/ui_walk.h"

namespace eng::ui {

class Graphic;

// Where a node's own space lands and what it is clipped to, into a picture key.
inline void addNode(PictureKey& key, const UiNode& node) {
    key.add(node.rect.min).add(node.rect.size);
    key.add(node.placement.position).add(node.placement.rotation).add(node.placement.scale);
    key.add(node.group.alpha).add(node.clip.active);
    if (node.clip.active) key.add(node.clip.rect.min).add(node.clip.rect.size);
}

class StillPicture {
public:
    // A graphic holds still this long before it is kept (the texture and text caches settle
    // on what two or three frames ask for); one that changed again after holding still (a
    // pulse) waits kSettleFrames, doubled for each such change.
    static constexpr int kStillFrames = 3;
    static constexpr int kSettleFrames = 30;
    // Kept only when the graphics cover this much of the screen: a copy of the whole screen
    // costs about as much as blending half of it.
    static constexpr float kMinScreens = 0.5f;

    struct Entry {
        Graphic* graphic = nullptr;
        UiNode node;
    };

    StillPicture() = default;
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;
    ~StillPicture();

    // Before a frame paints `entries` (in paint order) over a picture that holds still under
    // the key `below` (nullopt: it moves). Copies the kept picture into `target` when it
    // still stands for the first entries and returns how many; 0: paint them all.
    std::size_t begin(RenderTarget& target, std::optional<std::uint64_t> below,
                      std::span<const Entry> entries);
    // When the frame should keep a new picture: right after painting this many entries
    // (0: none). Then call keep().
    std::size_t keepAfter() const { return keepAfter_; }
    // Reads the frame back as the picture of the first keepAfter() entries.
    void keep(RenderTarget& target);

    // The frame's graphics, filled by the canvas; the storage is kept from frame to frame.
    std::vector<Entry>& entries() { return entries_; }

    // How many times a picture was kept (tests check that a steady screen keeps one).
    int builds() const { return builds_; }

private:
    void release();

    struct Seen {
        const Graphic* graphic = nullptr;
        std::uint64_t key = 0;
        int still = 0;
        int changes = 0;
    };
    std::vector<Entry> entries_;
    std::vector<Seen> seen_, lastSeen_;
    std::uint64_t below_ = 0;
    int belowStill_ = 0;
    std::size_t keepAfter_ = 0;
    std::vector<std::shared_ptr<const void>> pendingHolds_;

    // The picture and what it shows.
    SDL_Texture* texture_ = nullptr;
    std::weak_ptr<const void> owner_;
    PixelSize size_;
    std::uint64_t shownBelow_ = 0;
    std::vector<std::uint64_t> shown_;
    std::vector<std::shared_ptr<const void>> holds_;  // what the shown keys name by address
    std::weak_ptr<const void> refused_;
    int builds_ = 0;
};

}  // namespace eng::ui
