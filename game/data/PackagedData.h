// Loading the packaged data assets: the app configuration, the catalogues, the default user
// data, the sound and music lists. Each is a resource type of its own, loaded and cached
// through eng::Resources, and each can be named by path in a template field.
#pragma once

#include <memory>
#include <vector>

#include "engine/image/image.h"
#include "engine/resources/resources.h"
#include "game/audio/AudioManager.h"
#include "game/data/Constant.h"
#include "game/data/DataModel.h"

namespace eng {
class AudioSystem;
}

namespace decider {

// The sound and music lists of the packaged audio index.
struct SoundLibrary {
    std::vector<SoundAssetModel> sounds;
};
struct MusicLibrary {
    std::vector<MusicAssetModel> musics;
};

// Registers the loaders for sprites, catalogues, the app configuration and the default user
// data. A catalogue or configuration that names a missing picture still loads (the picture is
// none, with a log line); a file that is not the expected JSON is an error.
void RegisterDataLoaders(eng::Resources& resources);
// Registers the loaders of the audio lists; clips are decoded by `audio`, which must outlive
// the resources' use of them.
void RegisterAudioLoaders(eng::Resources& resources, eng::AudioSystem& audio);

// Stored custom icons are 128 x 128; one declaring more than the picture they are first loaded
// into (Constant::SIZE_TEXTURE_CUSTOM square) is damaged, and is refused before decoding.
inline constexpr eng::DecodeLimits kStoredIconLimits{
    .maxSide = Constant::SIZE_TEXTURE_CUSTOM,
    .maxMegapixels = double{Constant::SIZE_TEXTURE_CUSTOM} * Constant::SIZE_TEXTURE_CUSTOM / 1e6,
    .maxFileBytes = 8u << 20};

// A stored icon file as a sprite of the whole picture, pivot at its centre, 100 pixels per
// unit, decoded now (the user's own photos: their loading rules say when) through the bounded
// decoder. Null, with one log line naming the file and the cause, when it is refused.
SpriteRef LoadSpriteFile(const std::filesystem::path& file);
// The same for a packaged picture, whose pixels are decoded when it is first shown: the
// catalogues list hundreds of icons and the first screens show a handful.
SpriteRef LoadPackagedSprite(const std::filesystem::path& file);

}  // namespace decider

namespace eng {

// Template fields that name a packaged asset by path and take a copy of it (or, for a
// catalogue, share the packaged one).
template <>
struct FieldValue<decider::AppConfigSO> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, decider::AppConfigSO& out);
};
template <>
struct FieldValue<decider::UDModelApp> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, decider::UDModelApp& out);
};
template <>
struct FieldValue<decider::CatalogueRef> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, decider::CatalogueRef& out);
};
template <>
struct FieldValue<std::vector<decider::SoundAssetModel>> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b,
                     std::vector<decider::SoundAssetModel>& out);
};
template <>
struct FieldValue<std::vector<decider::MusicAssetModel>> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b,
                     std::vector<decider::MusicAssetModel>& out);
};

}  // namespace eng
