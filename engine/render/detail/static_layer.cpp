/*
 * Keeps the motionless bottom of the draw order as a texture, so that it is copied rather than
 * drawn again. Each draw() call compares the renderables' picture keys with those of the previous
 * call, finds how long a leading run has settled, and then reuses the texture or has build()
 * remake it. build() can start from a second, smaller picture that prepareBase() keeps of the part
 * that has been still longest. Both textures belong to one SDL renderer and one screen size, and
 * release() drops them together with the keys that describe them.
 */
#include "engine/render/detail/static_layer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/renderable.h"

namespace eng {
namespace {

bool sameView(const ViewTransform& a, const ViewTransform& b) {
    return a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.orthographicSize == b.orthographicSize &&
           a.screen == b.screen;
}

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    // Neither ordering before the other means the same control block. This works on expired
    // pointers too, and a held weak_ptr keeps its block from being reused for a new owner.
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

StaticLayer::~StaticLayer() {
    release();
}

void StaticLayer::release() {
    // A texture dies with its SDL renderer: only a live one is ours to free.
    if (!owner_.expired()) {
        if (texture_) SDL_DestroyTexture(texture_);
        if (base_) SDL_DestroyTexture(base_);
    }
    texture_ = nullptr;
    base_ = nullptr;
    owner_.reset();
    shown_.clear();
    baseShown_.clear();
}

SDL_Texture* StaticLayer::makeTexture(RenderTarget& target, PixelSize size) {
    SDL_Renderer* sdl = target.sdl();
    SDL_Texture* t =
        SDL_RenderTargetSupported(sdl)
            ? SDL_CreateTexture(sdl, target.pixelFormat(), SDL_TEXTUREACCESS_TARGET, size.width, size.height)
            : nullptr;
    // Without blending the copy overwrites what is on the target, alpha included, so a transparent
    // background stays transparent.
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

bool StaticLayer::matches(const RenderTarget& target, const ViewTransform& view, Color background) const {
    return texture_ && !owner_.expired() && sameOwner(owner_, target.lifeToken()) && size_ == view.screen &&
           sameView(view_, view) && background_ == background;
}

std::size_t StaticLayer::draw(RenderTarget& target, const ViewTransform& view, Color background,
                              std::span<Renderable* const> list, const DrawList& draw) {
    // The leading run of renderables with keys, and how long each held still.
    std::swap(seen_, lastSeen_);
    seen_.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto key = list[i]->pictureKey();
        // The first renderable without a key ends the run even if later ones have keys, because
        // the picture goes underneath everything drawn after it.
        if (!key) break;
        Seen now{list[i], *key, 1, 0};
        const Seen* before =
            i < lastSeen_.size() && lastSeen_[i].renderable == list[i] ? &lastSeen_[i] : nullptr;
        // Something inserted or removed earlier in the list shifts the rest, so they are looked up
        // by address and keep their counts. One that was missing from the previous run starts
        // again at 1.
        if (!before)
            for (const Seen& s : lastSeen_)
                if (s.renderable == list[i]) before = &s;
        if (before) {
            now.still = before->key == *key ? before->still + 1 : 1;
            now.changes = before->changes + (before->key == *key ? 0 : 1);
        }
        seen_.push_back(now);
    }
    // Kept once it held still for two frames; one that changed waits longer each time (a
    // border that pulses on every hit stays out rather than remaking the picture each hit).
    std::size_t stable = 0;
    while (stable < seen_.size()) {
        const Seen& s = seen_[stable];
        // The wait doubles with each change: 2 * kSettleFrames after one, 4 * kSettleFrames after
        // two, and 32 * kSettleFrames from the fifth on.
        if (s.still < (s.changes == 0 ? 2 : kSettleFrames << std::min(s.changes, 5))) break;
        ++stable;
    }

    std::size_t count = 0;
    // The size test has to come before std::equal, which would otherwise read past the end of
    // seen_ when the run has become shorter.
    if (matches(target, view, background) && shown_.size() <= seen_.size() &&
        std::equal(shown_.begin(), shown_.end(), seen_.begin(),
                   [](std::uint64_t key, const Seen& s) { return key == s.key; }))
        count = shown_.size();
    // A picture that still matches is remade only to take in more: with 5 kept and 8 stable it is
    // rebuilt and 8 is returned.
    if (stable >= kMinRenderables && stable > count) {
        // A failed build may have released the texture that count referred to, so the whole list
        // is reported as not yet drawn.
        if (!build(target, view, background, stable, list, draw)) return 0;
        count = stable;
    }
    if (count == 0) return 0;
    SDL_Renderer* sdl = target.sdl();
    // A clip rectangle left over from earlier drawing would crop the full-screen copy.
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderCopy(sdl, texture_, nullptr, nullptr);
    return count;
}

bool StaticLayer::build(RenderTarget& target, const ViewTransform& view, Color background, std::size_t count,
                        std::span<Renderable* const> list, const DrawList& draw) {
    SDL_Renderer* sdl = target.sdl();
    if (!sdl || view.screen.empty()) return false;
    // A renderer that failed once is not tried again, which also keeps the message below from
    // being logged every frame. A different renderer gets its own attempt.
    if (!refused_.expired() && sameOwner(refused_, target.lifeToken())) return false;
    if (!texture_ || owner_.expired() || !sameOwner(owner_, target.lifeToken()) || size_ != view.screen) {
        release();
        texture_ = makeTexture(target, view.screen);
        if (!texture_) {
            logInfo("render: frames are drawn whole, the target cannot draw into a texture: ",
                    SDL_GetError());
            refused_ = target.lifeToken();
            return false;
        }
        owner_ = target.lifeToken();
        size_ = view.screen;
    }
    // This must come before texture_ becomes the render target, since prepareBase() may switch the
    // target to base_ and then back to the default.
    const std::size_t based = prepareBase(target, view, background, count, list, draw);
    if (SDL_SetRenderTarget(sdl, texture_) != 0) {
        release();
        refused_ = target.lifeToken();
        return false;
    }
    if (based > 0) {
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_RenderCopy(sdl, base_, nullptr, nullptr);
    } else {
        target.clear(background);
    }
    // Only what the base lacks is drawn: with 6 in the base and a count of 10, the last 4.
    draw(list.subspan(based, count - based));
    SDL_SetRenderTarget(sdl, nullptr);
    view_ = view;
    background_ = background;
    shown_.clear();
    for (std::size_t i = 0; i < count; ++i) shown_.push_back(seen_[i].key);
    ++builds_;
    return true;
}

std::size_t StaticLayer::prepareBase(RenderTarget& target, const ViewTransform& view, Color background,
                                     std::size_t count, std::span<Renderable* const> list,
                                     const DrawList& draw) {
    // Still there, for the same view, and a prefix of what is kept now.
    const std::size_t held = baseShown_.size();
    // held <= count also keeps std::equal within seen_, as count is never more than its size.
    if (base_ && held <= count && sameView(baseView_, view) && baseBackground_ == background &&
        std::equal(baseShown_.begin(), baseShown_.end(), seen_.begin(),
                   [](std::uint64_t key, const Seen& s) { return key == s.key; }))
        return held;
    baseShown_.clear();
    // Up to the first that changed or appeared lately (and may well do so again): only once
    // such a one is kept is a second picture worth it.
    std::size_t unchanged = 0;
    while (unchanged < count && seen_[unchanged].still >= kSettledFrames) ++unchanged;
    if (unchanged < kMinRenderables || unchanged == count) return 0;
    if (!base_) base_ = makeTexture(target, view.screen);
    SDL_Renderer* sdl = target.sdl();
    // Failing here costs only the shortcut: on 0, build() clears its texture and draws all count
    // renderables.
    if (!base_ || SDL_SetRenderTarget(sdl, base_) != 0) return 0;
    target.clear(background);
    draw(list.first(unchanged));
    SDL_SetRenderTarget(sdl, nullptr);
    baseView_ = view;
    baseBackground_ = background;
    for (std::size_t i = 0; i < unchanged; ++i) baseShown_.push_back(seen_[i].key);
    return unchanged;
}

}  // namespace eng
