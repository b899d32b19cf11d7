// Private to engine/render. The leading renderables of a frame whose pictures hold still,
// kept as one screen-sized picture: a frame then copies it (no blending, no clear) and draws
// only what follows. Arena floors, stripes, walls and their light are most of a frame's
// blended pixels and change only with the screen's size or the theme.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_target.h"
#include "engine/render/view_transform.h"

namespace eng {

class Renderable;

class StaticLayer {
public:
    // Fewer renderables than this are drawn as they are: a screen copy costs about as much.
    static constexpr std::size_t kMinRenderables = 4;
    // A renderable that changed is kept again after holding still this long, doubled for
    // each further change.
    static constexpr int kSettleFrames = 30;
    // Kept in the base picture (below) once it has been there unchanged this long.
    static constexpr int kSettledFrames = 120;

    StaticLayer() = default;
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;
    ~StaticLayer();

    // Draws the picture of the first renderables of `list` into `target`, remade by `draw`
    // (which draws the renderables it is given, after `target` is cleared to `background`)
    // when they changed. Returns how many of `list` it stands for; 0 when the frame draws
    // everything itself (and the target is then not cleared).
    using DrawList = std::function<void(std::span<Renderable* const>)>;
    std::size_t draw(RenderTarget& target, const ViewTransform& view, Color background,
                     std::span<Renderable* const> list, const DrawList& draw);

    // How many times the picture was made (tests check that a steady scene keeps it).
    int builds() const { return builds_; }

private:
    bool matches(const RenderTarget& target, const ViewTransform& view, Color background) const;
    bool build(RenderTarget& target, const ViewTransform& view, Color background, std::size_t count,
               std::span<Renderable* const> list, const DrawList& draw);
    // How many renderables the base picture stands for after this, made again if it must be
    // (0: the full picture is drawn from scratch).
    std::size_t prepareBase(RenderTarget& target, const ViewTransform& view, Color background,
                            std::size_t count, std::span<Renderable* const> list, const DrawList& draw);
    SDL_Texture* makeTexture(RenderTarget& target, PixelSize size);
    void release();

    // The frame's leading renderables with keys, and how long each held still; the last
    // frame's, to compare with.
    struct Seen {
        const Renderable* renderable = nullptr;
        std::uint64_t key = 0;
        int still = 0;    // frames its key held, this one included
        int changes = 0;  // times its key changed
    };
    std::vector<Seen> seen_, lastSeen_;

    // The picture and what it shows.
    SDL_Texture* texture_ = nullptr;
    std::weak_ptr<const void> owner_;
    PixelSize size_;
    ViewTransform view_;
    Color background_;
    std::vector<std::uint64_t> shown_;
    // The leading renderables that have been there unchanged for a while, as a picture of their
    // own: when one after them changes (a ball comes to rest and moves on), the picture is made
    // again from it, drawing only what follows.
    SDL_Texture* base_ = nullptr;
    ViewTransform baseView_;
    Color baseBackground_;
    std::vector<std::uint64_t> baseShown_;
    std::weak_ptr<const void> refused_;  // a target that cannot draw into textures
    int builds_ = 0;
};

}  // namespace eng
