#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_target.h"

namespace eng {

Texture::Texture(Image pixels, TextureFilter filter) : image_(std::move(pixels)), filter_(filter) {}

Texture::~Texture() {
    releaseCopies();
}

Result<std::shared_ptr<Texture>> Texture::load(const std::filesystem::path& path, TextureFilter filter) {
    auto image = loadImage(path);
    if (!image) return Error{"cannot load texture " + path.string()};
    return std::make_shared<Texture>(std::move(*image), filter);
}

void Texture::releaseCopies() {
    for (Copy& c : copies_)
        if (c.texture && !c.owner.expired()) SDL_DestroyTexture(c.texture);
    copies_.clear();
}

void Texture::setImage(Image pixels) {
    image_ = std::move(pixels);
    releaseCopies();
}

void Texture::setFilter(TextureFilter filter) {
    filter_ = filter;
    const SDL_ScaleMode mode = filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    for (Copy& c : copies_)
        if (c.texture && !c.owner.expired()) SDL_SetTextureScaleMode(c.texture, mode);
}

SDL_Texture* Texture::forTarget(RenderTarget& target) {
    if (image_.empty()) return nullptr;
    const auto token = target.lifeToken().lock();
    // Copies of targets that are gone: SDL freed their textures with the renderer.
    std::erase_if(copies_, [](const Copy& c) { return c.owner.expired(); });
    for (const Copy& c : copies_)
        if (c.owner.lock() == token) return c.texture;

    Copy copy{token, nullptr};
    SDL_Texture* texture = SDL_CreateTexture(target.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image_.width(), image_.height());
    if (texture && SDL_UpdateTexture(texture, nullptr, image_.pixels().data(),
                                     image_.width() * static_cast<int>(sizeof(Rgba))) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        logWarning("render: cannot upload a ", image_.width(), "x", image_.height(),
                   " texture: ", SDL_GetError());
        copies_.push_back(copy);  // remembered as failed: no retry, no log spam every frame
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture,
                            filter_ == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    copy.texture = texture;
    copies_.push_back(copy);
    ++uploads_;
    return texture;
}

}  // namespace eng
