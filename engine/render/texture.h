// A picture that can be drawn. The texture keeps its pixels (so it can be read back, encoded
// or shared) and uploads them lazily to each render target that draws it; an uploaded copy
// dies with its target's SDL renderer and is made again if the target draws it later.
// Main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/result.h"
#include "engine/image/image.h"
#include "engine/render/pixel_types.h"

namespace eng {

class RenderTarget;

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    explicit Texture(Image pixels, TextureFilter filter = TextureFilter::Linear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Any format SDL_image decodes. Missing or corrupt files are an error, never a crash.
    static Result<std::shared_ptr<Texture>> load(const std::filesystem::path& path,
                                                 TextureFilter filter = TextureFilter::Linear);
    // A PNG whose pixels are decoded when first drawn or read, not now: start-up reads only
    // the sizes of the hundreds of icons it lists. The size comes from the file's header; a
    // file that turns out not to decode becomes an empty picture then (logged once). Files
    // that are not PNG are loaded at once, as load() does.
    static Result<std::shared_ptr<Texture>> loadOnFirstUse(const std::filesystem::path& path,
                                                           TextureFilter filter = TextureFilter::Linear);

    int width() const { return pending_ ? pendingSize_.width : image_.width(); }
    int height() const { return pending_ ? pendingSize_.height : image_.height(); }
    const Image& image() const {
        decodePending();
        return image_;
    }
    // Still waiting for its first use (tests and benchmarks check that start-up decodes none).
    bool decoded() const { return !pending_; }
    // Replaces the pixels; every target uploads them again on its next draw.
    void setImage(Image pixels);
    // Counts setImage calls: with the texture's address it names the pixels it shows.
    std::uint64_t version() const { return version_; }

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter);

    // The copy for `target`, uploaded on first use. Null for an empty picture or when SDL
    // refuses (logged once per target).
    SDL_Texture* forTarget(RenderTarget& target);
    // The copy for drawing tinted by `tint` (colour and alpha modulation set to it). SDL's
    // software renderer remaps a picture, allocating, each time its modulation turns on or
    // off: there each kind of tint (none, colour, alpha, both) gets a copy of its own.
    SDL_Texture* forTarget(RenderTarget& target, Rgba tint);
    // How many uploads happened so far (tests check that caches hold).
    int uploadCount() const { return uploads_; }

    // The pixels of `source` resampled to width x height (area-averaged when shrinking), made
    // when the same size is asked for twice running and kept with the last few sizes: drawn
    // at its own size it is a plain blit, where SDL's software stretch of a blended texture
    // makes temporary surfaces on every call. Null the first time a size is asked for (a size
    // that changes every frame is left to SDL) and for an empty or out-of-bounds request.
    Texture* scaled(const PixelRect& source, int width, int height);
    // The same, but a copy is made once the size was asked for in three different frames
    // (numbered by the caller) of late: a nine-slice picture asks for its pieces in turn, and
    // an animation's step may be drawn twice in one frame or last two frames.
    Texture* scaled(const PixelRect& source, int width, int height, std::uint64_t frame);
    // The same, made on the first ask: for pictures that are drawn once and kept.
    Texture* scaledNow(const PixelRect& source, int width, int height);

private:
    struct Copy {
        std::weak_ptr<const void> owner;
        SDL_Texture* texture = nullptr;
        int tinting = 0;  // which modulation it is drawn with: bit 0 colour, bit 1 alpha
    };
    SDL_Texture* copyFor(RenderTarget& target, int tinting);
    void releaseCopies();
    Texture* scaledAfter(const PixelRect& source, int width, int height, std::uint64_t frame, int asks);
    void decodePending() const;

    // The pixels, or (while pending_) the file they will come from.
    mutable Image image_;
    mutable std::optional<std::filesystem::path> pending_;
    PixelSize pendingSize_{};
    struct Scaled {
        PixelRect source;
        int width = 0, height = 0;
        std::unique_ptr<Texture> texture;
        std::uint64_t frame = 0;  // when it was last asked for, for one without a copy
        int frames = 1;           // in how many frames
    };
    // A nine-slice picture asks for several pieces of one texture every frame.
    static constexpr std::size_t kScaledSizes = 12;
    static constexpr std::size_t kAskedSizes = 16;
    static constexpr int kAskedFrames = 3;

    TextureFilter filter_;
    std::vector<Scaled> scaled_;  // most recently used first
    std::vector<Scaled> asked_;   // sizes asked for once lately, without a copy; latest first
    std::uint64_t calls_ = 0;     // frames for callers that give none: each call is one
    std::vector<Copy> copies_;
    int uploads_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace eng
