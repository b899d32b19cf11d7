/*
 * Turns packaged JSON files into catalogues, configuration, user data and sound lists by
 * registering a loader per type with eng::Resources, and lets templates name such a file by path
 * through the FieldValue readers. Loaders call back into Resources for what a file refers to, so
 * loading the configuration loads its catalogues and menu too. A structural error makes a loader
 * log and return null, while a missing picture or clip only leaves that entry's reference null.
 */
#include "game/data/PackagedData.h"

#include <fstream>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/data/DataJson.h"

namespace decider {
namespace {

using nlohmann::json;

// A file that can't be opened gives nullopt without a log line; bad JSON is logged. The parse
// itself does not throw, so callers need a try block only for decoding the content.
std::optional<json> readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    json j = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        eng::logError("data: ", file.string(), " is not JSON");
        return std::nullopt;
    }
    return j;
}

// A key that is absent or not a string means no picture and isn't logged; a path that fails to
// load is. Either way the result is null and the caller goes on.
SpriteRef spriteAt(eng::Resources& resources, const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return nullptr;
    auto loaded = resources.load<eng::Sprite>(it->get<std::string>());
    if (!loaded) {
        eng::logWarning("data: picture '", it->get<std::string>(), "': ", loaded.error().message);
        return nullptr;
    }
    return loaded.value();
}

std::shared_ptr<ListDefaultSO> loadCatalogue(eng::Resources& resources, const std::filesystem::path& file) {
    auto j = readJsonFile(file);
    if (!j) return nullptr;
    try {
        auto catalogue = std::make_shared<ListDefaultSO>(j->get<ListDefaultSO>());
        if (catalogue->Items) {
            // The record's decoder does not read pictures, so they are taken from the raw JSON in
            // a second pass. Index i matches because from_json adds exactly one entry per array
            // element.
            const auto& items = j->at("Items");
            for (std::size_t i = 0; i < catalogue->Items->size(); ++i)
                (*catalogue->Items)[i]->sprIcon = spriteAt(resources, items[i], "sprIcon");
        }
        return catalogue;
    } catch (const std::exception& e) {
        eng::logError("data: catalogue ", file.string(), ": ", e.what());
        return nullptr;
    }
}

// The result is all or nothing: a missing number, catalogue or menu throws and the catch returns
// null, so no half-filled configuration gets out. Only pictures may fail to load.
std::shared_ptr<AppConfigSO> loadConfig(eng::Resources& resources, const std::filesystem::path& file) {
    auto j = readJsonFile(file);
    if (!j) return nullptr;
    try {
        auto config = std::make_shared<AppConfigSO>();
        config->TimeMax = j->at("TimeMax").get<int>();
        config->TimeMin = j->at("TimeMin").get<int>();
        config->TimeDelta = j->at("TimeDelta").get<int>();
        // The order of the paths is kept and matters, since a participant is looked up only in the
        // first catalogue of its type.
        for (const auto& path : j->at("ListDefaults")) {
            auto catalogue = resources.load<ListDefaultSO>(path.get<std::string>());
            if (!catalogue) throw std::runtime_error(catalogue.error().message);
            config->ListDefaults.push_back(catalogue.value());
        }
        auto menuText = resources.readText(j->at("menu").get<std::string>(), {".json"});
        if (!menuText) throw std::runtime_error(menuText.error().message);
        // Unlike readJsonFile, this parse throws on bad text, and the catch below turns that into
        // null.
        const json menu = json::parse(menuText.value());
        for (const auto& m : menu.at("menuItems")) {
            MenuItemModel item;
            item.Id = m.at("Id").get<int>();
            item.Name = m.at("Name").get<std::string>();
            // The path is required, yet the picture it names may fail to load, leaving SprIcon
            // null beside it.
            item.IconPath = m.at("SprIcon").get<std::string>();
            item.SprIcon = spriteAt(resources, m, "SprIcon");
            config->menuItems.push_back(std::move(item));
        }
        config->sprNoneIcon = spriteAt(resources, menu, "sprNoneIcon");
        return config;
    } catch (const std::exception& e) {
        eng::logError("data: configuration ", file.string(), ": ", e.what());
        return nullptr;
    }
}

template <class T>
std::shared_ptr<T> loadRecord(const std::filesystem::path& file) {
    auto j = readJsonFile(file);
    if (!j) return nullptr;
    try {
        return std::make_shared<T>(j->get<T>());
    } catch (const std::exception& e) {
        eng::logError("data: ", file.string(), ": ", e.what());
        return nullptr;
    }
}

// Compares the name with that of each value from 0 to 44, so a sound numbered above 44 is found
// only once the bound is raised. An unknown name throws, which makes the sound list loader reject
// the whole file.
SoundGame soundByName(const std::string& name) {
    for (int v = 0; v <= 44; ++v) {
        const auto s = static_cast<SoundGame>(v);
        if (name == SoundGameName(s)) return s;
    }
    throw std::invalid_argument("unknown sound '" + name + "'");
}

// Both a path that can't be located and a clip that can't be loaded give null; only the first is
// logged here.
eng::ClipRef clipAt(eng::Resources& resources, eng::AudioSystem& audio, const std::string& path) {
    auto located = resources.roots().locate(path, {});
    if (!located) {
        eng::logWarning("audio: clip '", path, "': ", located.error().message);
        return nullptr;
    }
    auto clip = audio.loadClip(located.value());
    return clip ? clip.value() : nullptr;
}

// Shared by the FieldValue readers. `out` is set only on success, and a failure is reported at the
// field's own position.
template <class T>
bool readPathField(const eng::Json& j, const eng::JsonPointer& at, eng::TemplateBuild& b,
                   std::shared_ptr<T>& out) {
    if (!j.is_string()) return b.fail(at, "expected a resource path");
    auto loaded = b.resources().template load<T>(j.get<std::string>());
    if (!loaded) return b.fail(at, loaded.error().message);
    out = loaded.value();
    return true;
}

}  // namespace

// Decodes the picture at once, within kStoredIconLimits, so a bad file shows up here as null.
// LoadPackagedSprite instead asks for a texture loaded on first use.
SpriteRef LoadSpriteFile(const std::filesystem::path& file) {
    auto image = eng::decodeImageFile(file, kStoredIconLimits);
    if (!image) {
        eng::logWarning("data: custom icon refused: ", image.error().message);
        return nullptr;
    }
    auto texture = std::make_shared<eng::Texture>(std::move(*image));
    return std::make_shared<eng::Sprite>(eng::Sprite::whole(std::move(texture)));
}

SpriteRef LoadPackagedSprite(const std::filesystem::path& file) {
    auto texture = eng::Texture::loadOnFirstUse(file);
    if (!texture) return nullptr;
    return std::make_shared<eng::Sprite>(eng::Sprite::whole(texture.value()));
}

void RegisterDataLoaders(eng::Resources& resources) {
    // A sprite loader registered earlier stays in place; the other types are registered
    // unconditionally.
    if (!resources.hasLoader<eng::Sprite>())
        resources.registerLoader<eng::Sprite>(
            [](const std::filesystem::path& f) { return LoadPackagedSprite(f); }, {".png"});
    // The lambda keeps `resources` by reference for its nested loads, so that object must outlive
    // it.
    resources.registerLoader<ListDefaultSO>(
        [&resources](const std::filesystem::path& f) { return loadCatalogue(resources, f); }, {".json"});
    resources.registerLoader<AppConfigSO>(
        [&resources](const std::filesystem::path& f) { return loadConfig(resources, f); }, {".json"});
    resources.registerLoader<UDModelApp>(
        [](const std::filesystem::path& f) { return loadRecord<UDModelApp>(f); }, {".json"});
}

void RegisterAudioLoaders(eng::Resources& resources, eng::AudioSystem& audio) {
    resources.registerLoader<SoundLibrary>(
        [&resources, &audio](const std::filesystem::path& f) -> std::shared_ptr<SoundLibrary> {
            auto j = readJsonFile(f);
            if (!j) return nullptr;
            try {
                auto lib = std::make_shared<SoundLibrary>();
                // An unknown SoundName or a missing key drops the whole list, while a clip that
                // can't be loaded keeps its entry with a null clip.
                for (const auto& s : j->at("sounds"))
                    lib->sounds.push_back({soundByName(s.at("SoundName").get<std::string>()),
                                           clipAt(resources, audio, s.at("AudioClip").get<std::string>())});
                return lib;
            } catch (const std::exception& e) {
                eng::logError("audio: sound list ", f.string(), ": ", e.what());
                return nullptr;
            }
        },
        {".json"});
    resources.registerLoader<MusicLibrary>(
        [&resources, &audio](const std::filesystem::path& f) -> std::shared_ptr<MusicLibrary> {
            auto j = readJsonFile(f);
            if (!j) return nullptr;
            try {
                auto lib = std::make_shared<MusicLibrary>();
                // The list may be the root array itself or sit under "musics"; binding a reference
                // avoids copying it.
                const json& list = j->is_array() ? *j : j->at("musics");
                for (const auto& m : list)
                    lib->musics.push_back({m.at("Name").get<std::string>(),
                                           clipAt(resources, audio, m.at("AudioClip").get<std::string>()),
                                           m.at("Volume").get<float>()});
                return lib;
            } catch (const std::exception& e) {
                eng::logError("audio: music list ", f.string(), ": ", e.what());
                return nullptr;
            }
        },
        {".json"});
}

}  // namespace decider

namespace eng {

bool FieldValue<decider::AppConfigSO>::read(const Json& j, const JsonPointer& at, TemplateBuild& b,
                                            decider::AppConfigSO& out) {
    std::shared_ptr<decider::AppConfigSO> asset;
    if (!decider::readPathField(j, at, b, asset)) return false;
    out = *asset;  // the run's own copy: the user's catalogue is appended to it, not to the asset
    return true;
}

bool FieldValue<decider::UDModelApp>::read(const Json& j, const JsonPointer& at, TemplateBuild& b,
                                           decider::UDModelApp& out) {
    std::shared_ptr<decider::UDModelApp> asset;
    if (!decider::readPathField(j, at, b, asset)) return false;
    // Copied, so changes made to the participants during a run stay out of the loaded asset.
    out = *asset;
    return true;
}

// Unlike the two readers above, this hands over the loaded catalogue itself, not a copy.
// DataManager::OnInited clones it before it becomes the user's.
bool FieldValue<decider::CatalogueRef>::read(const Json& j, const JsonPointer& at, TemplateBuild& b,
                                             decider::CatalogueRef& out) {
    return decider::readPathField(j, at, b, out);
}

bool FieldValue<std::vector<decider::SoundAssetModel>>::read(const Json& j, const JsonPointer& at,
                                                             TemplateBuild& b,
                                                             std::vector<decider::SoundAssetModel>& out) {
    std::shared_ptr<decider::SoundLibrary> lib;
    if (!decider::readPathField(j, at, b, lib)) return false;
    // The entries are copied out, so the field does not depend on the library object afterwards.
    out = lib->sounds;
    return true;
}

bool FieldValue<std::vector<decider::MusicAssetModel>>::read(const Json& j, const JsonPointer& at,
                                                             TemplateBuild& b,
                                                             std::vector<decider::MusicAssetModel>& out) {
    std::shared_ptr<decider::MusicLibrary> lib;
    if (!decider::readPathField(j, at, b, lib)) return false;
    out = lib->musics;
    return true;
}

}  // namespace eng
