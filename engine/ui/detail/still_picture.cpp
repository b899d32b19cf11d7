#include "engine/ui/detail/still_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"

namespace eng::ui {
namespace {

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

float pixelArea(const UiNode& node) {
    return std::fabs(node.rect.size.x * node.placement.scale.x) *
           std::fabs(node.rect.size.y * node.placement.scale.y);
}

}  // namespace

StillPicture::~StillPicture() {
    release();
}

void StillPicture::release() {
    // A texture dies with its SDL renderer: only a live one is ours to free.
    if (texture_ && !owner_.expired()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_.reset();
    shown_.clear();
    holds_.clear();
}

std::size_t StillPicture::begin(RenderTarget& target, std::optional<std::uint64_t> below,
                                std::span<const Entry> entries) {
    keepAfter_ = 0;
    pendingHolds_.clear();
    std::swap(seen_, lastSeen_);
    seen_.clear();
    if (!below) {
        // Nothing over a moving picture is kept; forget it so nothing stale shows later.
        belowStill_ = 0;
        release();
        return 0;
    }
    belowStill_ = *below == below_ ? belowStill_ + 1 : 1;
    below_ = *below;

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const auto key = e.graphic->pictureKey(e.node);
        if (!key) break;
        Seen now{e.graphic, *key, 1, 0};
        const Seen* before =
            i < lastSeen_.size() && lastSeen_[i].graphic == e.graphic ? &lastSeen_[i] : nullptr;
        if (!before)
            for (const Seen& s : lastSeen_)
                if (s.graphic == e.graphic) before = &s;
        if (before) {
            const bool same = before->key == *key;
            now.still = same ? before->still + 1 : 1;
            // A run of changes frame after frame (a fade, a press) counts once: only a change
            // after holding still makes the graphic wait longer.
            now.changes = before->changes + (!same && before->still >= kStillFrames ? 1 : 0);
        }
        seen_.push_back(now);
    }
    // A graphic that changed waits longer each time: a pulsing mark stays out rather than
    // remaking the picture on every pulse.
    std::size_t stable = 0;
    if (belowStill_ >= kStillFrames)
        while (stable < seen_.size()) {
            const Seen& s = seen_[stable];
            if (s.still < (s.changes == 0 ? kStillFrames : kSettleFrames << std::min(s.changes, 5))) break;
            ++stable;
        }

    const PixelSize size = target.size();
    std::size_t count = 0;
    if (texture_ && !owner_.expired() && sameOwner(owner_, target.lifeToken()) && size_ == size &&
        shownBelow_ == *below && shown_.size() <= seen_.size() &&
        std::equal(shown_.begin(), shown_.end(), seen_.begin(),
                   [](std::uint64_t key, const Seen& s) { return key == s.key; }))
        count = shown_.size();
    // A picture belongs to the first target that keeps one, while it lives: a capture into
    // another target now and then paints whole rather than take it away.
    const bool ours = !texture_ || owner_.expired() || sameOwner(owner_, target.lifeToken());
    if (stable > count && ours && (refused_.expired() || !sameOwner(refused_, target.lifeToken()))) {
        float area = 0;
        for (std::size_t i = 0; i < stable; ++i) area += pixelArea(entries[i].node);
        if (area >= kMinScreens * static_cast<float>(size.width) * static_cast<float>(size.height)) {
            keepAfter_ = stable;
            for (std::size_t i = 0; i < stable; ++i)
                if (auto hold = entries[i].graphic->pictureHold()) pendingHolds_.push_back(std::move(hold));
        }
    }
    if (count == 0) return 0;
    SDL_Renderer* sdl = target.sdl();
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderCopy(sdl, texture_, nullptr, nullptr);
    return count;
}

void StillPicture::keep(RenderTarget& target) {
    const std::size_t count = keepAfter_;
    keepAfter_ = 0;
    SDL_Renderer* sdl = target.sdl();
    const PixelSize size = target.size();
    if (!sdl || count == 0 || size.empty() || count > seen_.size()) return;
    if (!texture_ || owner_.expired() || !sameOwner(owner_, target.lifeToken()) || size_ != size) {
        release();
        texture_ = SDL_CreateTexture(sdl, target.pixelFormat(), SDL_TEXTUREACCESS_STREAMING, size.width,
                                     size.height);
        if (!texture_) {
            logInfo("ui: popups are painted whole, the target cannot keep a picture: ", SDL_GetError());
            refused_ = target.lifeToken();
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        owner_ = target.lifeToken();
        size_ = size;
    }
    void* pixels = nullptr;
    int pitch = 0;
    bool read = false;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        SDL_RenderSetClipRect(sdl, nullptr);
        read = SDL_RenderReadPixels(sdl, nullptr, target.pixelFormat(), pixels, pitch) == 0;
        SDL_UnlockTexture(texture_);
    }
    if (!read) {
        logInfo("ui: popups are painted whole, the frame cannot be read back: ", SDL_GetError());
        release();
        refused_ = target.lifeToken();
        return;
    }
    shown_.clear();
    for (std::size_t i = 0; i < count; ++i) shown_.push_back(seen_[i].key);
    shownBelow_ = below_;
    holds_ = std::move(pendingHolds_);
    pendingHolds_.clear();
    ++builds_;
}

}  // namespace eng::ui
