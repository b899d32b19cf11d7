// A picture that can be drawn. The texture keeps its pixels (so it can be read back, encoded
// or shared) and uploads them lazily to each render target that draws it; an uploaded copy
// dies with its target's SDL renderer and is made again if the target draws it later.
// Main thread only.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/result.h"
#include "engine/image/image.h"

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

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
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

    Image image_;
    TextureFilter filter_;
    std::vector<Copy> copies_;
    int uploads_ = 0;
};

}  // namespace eng
