#include "game/sdk/promo/SuggestPicture.h"

#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/render/render.h"
#include "game/core/Platform.h"
#include "game/sdk/promo/SuggestVideoPlayer.h"

namespace decider {
namespace {

// Larger pictures are refused rather than decoded (a promotion picture is a few hundred
// pixels a side).
constexpr int kMaxSide = 4096;
constexpr std::uintmax_t kMaxFileBytes = 50u << 20;

}  // namespace

SpriteRef LoadSuggestPicture(const std::filesystem::path& file) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes == 0 || bytes > kMaxFileBytes) return nullptr;
    std::optional<eng::Image> picture = eng::loadImage(file);
    if (!picture || picture->width() <= 0 || picture->height() <= 0 || picture->width() > kMaxSide ||
        picture->height() > kMaxSide) {
        eng::logWarning("suggest: " + file.filename().string() + " is not a picture that can be shown");
        return nullptr;
    }
    auto texture = std::make_shared<eng::Texture>(std::move(*picture));
    return std::make_shared<eng::Sprite>(eng::Sprite::whole(texture));
}

std::unique_ptr<SuggestVideoPlayer> MakeSuggestVideoPlayer() {
    auto* p = Platform::Get();
    if (p && p->makeSuggestVideoPlayer)
        if (auto player = p->makeSuggestVideoPlayer()) return player;
    return std::make_unique<NullSuggestVideoPlayer>();
}

}  // namespace decider
