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
    scaled_.clear();
    pending_ = {};
}

Texture* Texture::scaled(const PixelRect& source, int width, int height) {
    if (width < 1 || height < 1 || source.w < 1 || source.h < 1 || source.x < 0 || source.y < 0 ||
        source.x + source.w > image_.width() || source.y + source.h > image_.height())
        return nullptr;
    for (std::size_t i = 0; i < scaled_.size(); ++i)
        if (scaled_[i].source == source && scaled_[i].width == width && scaled_[i].height == height) {
            if (i > 0)
                std::rotate(scaled_.begin(), scaled_.begin() + static_cast<std::ptrdiff_t>(i),
                            scaled_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return scaled_.front().texture.get();
        }
    // A size asked for once may be a step of an animation: copy only what is asked for twice
    // running.
    if (pending_.source != source || pending_.width != width || pending_.height != height) {
        pending_ = {source, width, height, nullptr};
        return nullptr;
    }
    Image part(source.w, source.h);
    for (int y = 0; y < source.h; ++y)
        for (int x = 0; x < source.w; ++x) part.at(x, y) = image_.at(source.x + x, source.y + y);
    if (scaled_.size() >= kScaledSizes) scaled_.pop_back();
    scaled_.insert(scaled_.begin(), Scaled{source, width, height,
                                           std::make_unique<Texture>(resize(part, width, height), filter_)});
    return scaled_.front().texture.get();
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
