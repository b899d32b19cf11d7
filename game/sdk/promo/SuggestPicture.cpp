/*
 * Loads promotion pictures under size limits and makes the clip player. Failure is soft in both: a
 * bad picture gives null with a warning, a missing player gives one that stands in for it.
 */
#include "game/sdk/promo/SuggestPicture.h"

#include <memory>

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
// 52,428,800 bytes, the same as SSuggestApp::kMaxMediaBytes, so a download that was accepted is
// not refused here for its file size.
constexpr std::uintmax_t kMaxFileBytes = 50u << 20;

}  // namespace

SpriteRef LoadSuggestPicture(const std::filesystem::path& file) {
    eng::DecodeLimits limits;
    limits.maxSide = kMaxSide;
    // 4096 x 4096 / 1e6 is about 16.78, so a picture within the side limit also passes this one.
    limits.maxMegapixels = double(kMaxSide) * kMaxSide / 1e6;
    limits.maxFileBytes = kMaxFileBytes;
    eng::Result<eng::Image> picture = eng::decodeImageFile(file, limits);
    if (!picture) {
        eng::logWarning("suggest: " + picture.error().message);
        return nullptr;
    }
    auto texture = std::make_shared<eng::Texture>(std::move(picture.value()));
    return std::make_shared<eng::Sprite>(eng::Sprite::whole(texture));
}

// Never returns null, so callers may use the result unchecked: no platform, no factory or a
// factory that yields nothing all end in the null player.
std::unique_ptr<SuggestVideoPlayer> MakeSuggestVideoPlayer() {
    auto* p = Platform::Get();
    if (p && p->makeSuggestVideoPlayer)
        if (auto player = p->makeSuggestVideoPlayer()) return player;
    return std::make_unique<NullSuggestVideoPlayer>();
}

}  // namespace decider
