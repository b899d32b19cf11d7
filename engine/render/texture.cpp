/*
 * Keeps a picture in main memory and uploads it to SDL when a target first needs it. Pixels may
 * still be waiting on disk, so scaledAfter() and copyFor() call decodePending() before they touch
 * them. Resized versions are textures of their own, held in a short list with the latest used
 * first. setImage() discards everything derived from the old pixels. Each SDL copy carries its
 * target's life token, which tells whether the SDL texture still exists.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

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

namespace {

// Width and height from a PNG's header chunk, which the format puts first.
std::optional<PixelSize> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // Signature, chunk length, chunk type, width and height fill exactly 24 bytes. A shorter file
    // yields no size, and loadOnFirstUse() turns to load().
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // PNG stores integers with the high byte first: bytes 0, 0, 2, 0 make 512.
    auto big = [&](int at) {
        return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
    };
    const std::uint32_t w = big(16), h = big(20);
    // Beyond this no picture of ours goes, and an int must hold it.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

Result<std::shared_ptr<Texture>> Texture::loadOnFirstUse(const std::filesystem::path& path,
                                                         TextureFilter filter) {
    const auto size = pngSize(path);
    // Without a usable header the file is decoded now, so a missing file is reported to the
    // caller. Past this point a failed decode shows up only later, as a warning from
    // decodePending().
    if (!size) return load(path, filter);
    auto texture = std::make_shared<Texture>(Image(), filter);
    texture->pending_ = path;
    texture->pendingSize_ = *size;
    return texture;
}

void Texture::decodePending() const {
    if (!pending_) return;
    // The path is cleared before loading, so a failed decode is not repeated; the image stays
    // empty and copyFor() returns null.
    const std::filesystem::path path = std::move(*pending_);
    pending_.reset();
    auto image = loadImage(path);
    if (!image) {
        logWarning("render: cannot decode ", path.string(), "; drawn as nothing");
        return;
    }
    image_ = std::move(*image);
}

void Texture::releaseCopies() {
    // SDL frees a renderer's textures along with it, so destroying one whose owner has expired
    // would free it twice.
    for (Copy& c : copies_)
        if (c.texture && !c.owner.expired()) SDL_DestroyTexture(c.texture);
    copies_.clear();
}

// A load still waiting is cancelled, or it would later overwrite the new pixels. Textures handed
// out earlier by scaled() are destroyed here, so callers must not keep them.
void Texture::setImage(Image pixels) {
    pending_.reset();
    image_ = std::move(pixels);
    ++version_;
    releaseCopies();
    scaled_.clear();
    asked_.clear();
}

// Without a frame number each call counts as a frame of its own, so the second request makes the
// copy. The top bit keeps these counts apart from ordinary frame numbers.
Texture* Texture::scaled(const PixelRect& source, int width, int height) {
    return scaledAfter(source, width, height, ++calls_ | std::uint64_t{1} << 63, 2);
}

Texture* Texture::scaled(const PixelRect& source, int width, int height, std::uint64_t frame) {
    return scaledAfter(source, width, height, frame, kAskedFrames);
}

// One request is enough, so the copy is made in this very call.
Texture* Texture::scaledNow(const PixelRect& source, int width, int height) {
    return scaledAfter(source, width, height, ++calls_ | std::uint64_t{1} << 63, 1);
}

Texture* Texture::scaledAfter(const PixelRect& source, int width, int height, std::uint64_t frame, int asks) {
    decodePending();
    if (width < 1 || height < 1 || source.w < 1 || source.h < 1 || source.x < 0 || source.y < 0 ||
        source.x + source.w > image_.width() || source.y + source.h > image_.height())
        return nullptr;
    for (std::size_t i = 0; i < scaled_.size(); ++i)
        if (scaled_[i].source == source && scaled_[i].width == width && scaled_[i].height == height) {
            // The entry found moves to the front, so the pop_back() on `scaled_` below drops the
            // least recently used one. The list owns the returned texture, and a later call that
            // needs room may destroy it.
            if (i > 0)
                std::rotate(scaled_.begin(), scaled_.begin() + static_cast<std::ptrdiff_t>(i),
                            scaled_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return scaled_.front().texture.get();
        }
    // A size asked for once may be a step of an animation: copy only what is asked for again
    // in the next frames (which ask for the same pieces again, in the same order).
    const auto asked = std::find_if(asked_.begin(), asked_.end(), [&](const Scaled& s) {
        return s.source == source && s.width == width && s.height == height;
    });
    if (asks <= 1) {
        if (asked != asked_.end()) asked_.erase(asked);
    } else if (asked == asked_.end()) {
        if (asked_.capacity() < kAskedSizes) asked_.reserve(kAskedSizes);
        // New requests go in front, so the one first made longest ago gives way.
        if (asked_.size() >= kAskedSizes) asked_.pop_back();
        asked_.insert(asked_.begin(), Scaled{source, width, height, nullptr, frame, 1});
        return nullptr;
    } else {
        // Several draws in one frame count once. With asks = 3, requests in frames 10, 11 and 12
        // bring the count to 1, 2 and 3, and the third makes the copy.
        if (asked->frame == frame) return nullptr;
        // Asked for in three frames: an animation's steps seldom hold that long.
        asked->frame = frame;
        if (++asked->frames < asks) return nullptr;
        asked_.erase(asked);
    }
    // Cut out first, so that resizing cannot blend in pixels from outside `source`.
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
    // Existing copies are switched in place without a new upload; later ones take `filter_` in
    // copyFor().
    for (Copy& c : copies_)
        if (c.texture && !c.owner.expired()) SDL_SetTextureScaleMode(c.texture, mode);
}

SDL_Texture* Texture::forTarget(RenderTarget& target) {
    return copyFor(target, 0);
}

SDL_Texture* Texture::forTarget(RenderTarget& target, Rgba tint) {
    // Bit 1 marks a colour tint, bit 2 an alpha other than 255; r & g & b is 255 only when all
    // three are. On a software target (255, 128, 0, 128) gives 3, while other targets use copy 0
    // for every tint.
    const int tinting = !target.software()                  ? 0
                        : (tint.r & tint.g & tint.b) != 255 ? 1 | (tint.a != 255 ? 2 : 0)
                                                            : (tint.a != 255 ? 2 : 0);
    SDL_Texture* t = copyFor(target, tinting);
    if (t) {
        // Draws with different tints can share a copy, so both values are set at every call.
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
    }
    return t;
}

SDL_Texture* Texture::copyFor(RenderTarget& target, int tinting) {
    decodePending();
    if (image_.empty()) return nullptr;
    const auto token = target.lifeToken().lock();
    // Copies of targets that are gone: SDL freed their textures with the renderer.
    std::erase_if(copies_, [](const Copy& c) { return c.owner.expired(); });
    // A copy remembered as failed matches too and returns null, until setImage() clears the list.
    for (const Copy& c : copies_)
        if (c.tinting == tinting && c.owner.lock() == token) return c.texture;

    Copy copy{token, nullptr, tinting};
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
