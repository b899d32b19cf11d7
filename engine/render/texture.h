// A picture that can be drawn. The texture keeps its pixels (so it can be read back, encoded
// or shared) and uploads them lazily to each render target that draws it; an uploaded copy
// dies with its target's SDL renderer and is made again if the target draws it later.
// Main thread only.
#pragma once

#include <SDL.h>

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

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter);

    // The copy for `target`, uploaded on first use. Null for an empty picture or when SDL
    // refuses (logged once per target).
    SDL_Texture* forTarget(RenderTarget& target);
    // How many uploads happened so far (tests check that caches hold).
    int uploadCount() const { return uploads_; }

private:
    struct Copy {
        std::weak_ptr<const void> owner;
        SDL_Texture* texture = nullptr;
    };
    void releaseCopies();
    void decodePending() const;

    // The pixels, or (while pending_) the file they will come from.
    mutable Image image_;
    mutable std::optional<std::filesystem::path> pending_;
    PixelSize pendingSize_{};
    TextureFilter filter_;
    std::vector<Copy> copies_;
    int uploads_ = 0;
};

}  // namespace eng
