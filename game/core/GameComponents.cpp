/*
 * Ties the names used in template data to C++ types and their members, so objects can be built
 * from text names. Each add links a type name to a class, and each chained field links a name to a
 * member pointer. The core services are registered directly, and the calls at the end pass the
 * same registry to other modules for their own types.
 */
#include "game/core/GameComponents.h"

#include "game/ads/AdsComponents.h"
#include "game/audio/AudioManager.h"
#include "game/cheat/CheatComponents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ListenerManager.h"
#include "game/data/DataManager.h"
#include "game/data/PackagedData.h"
#include "game/scenes/SceneComponents.h"
#include "game/scenes/SceneController.h"
#include "game/sdk/SdkComponents.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UiComponents.h"
#include "game/ui/participants/ParticipantComponents.h"
#include "game/ui/screens/ElementComponents.h"

namespace decider {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
    // AlreadyCreated is exposed so that a placed service can have it set: with it on, the service
    // initialises itself in its creation hook; with it off, it waits for an Init call.
    registry.add<GameManager>("GameManager").field("AlreadyCreated", &GameManager::AlreadyCreated);
    registry.add<LevelManager>("LevelManager").field("AlreadyCreated", &LevelManager::AlreadyCreated);
    registry.add<ListenerManager>("ListenerManager")
        .field("AlreadyCreated", &ListenerManager::AlreadyCreated);
    registry.add<SManager>("SManager")
        .field("AlreadyCreated", &SManager::AlreadyCreated)
        .field("HttpConnectTimeout", &SManager::HttpConnectTimeout)
        .field("HttpTextTimeout", &SManager::HttpTextTimeout)
        .field("HttpMediaTimeout", &SManager::HttpMediaTimeout);
    // The strings are the names templates use. A C++ member can be renamed freely, but changing
    // its string cuts off the templates that still use the old one.
    registry.add<DataManager>("DataManager")
        .field("AlreadyCreated", &DataManager::AlreadyCreated)
        .field("AppConfigSO", &DataManager::AppConfigSO)
        .field("defaultUDMApp", &DataManager::defaultUDMApp)
        .field("defaultUserListDefaultSO", &DataManager::defaultUserListDefaultSO);
    registry.add<AudioManager>("AudioManager")
        .field("AlreadyCreated", &AudioManager::AlreadyCreated)
        .field("sounds", &AudioManager::sounds)
        .field("musics", &AudioManager::musics);
    registry.add<SceneController>("SceneController")
        .field("AlreadyCreated", &SceneController::AlreadyCreated)
        .field("gContainer", &SceneController::gContainer);
    RegisterUiFrameworkComponents(registry);  // the UI manager with its containers, and the widgets
    RegisterSceneComponents(registry);
    RegisterScreenComponents(registry);
    RegisterNoticeComponents(registry);
    RegisterPlayComponents(registry);
    RegisterSdkComponents(registry);
    RegisterParticipantComponents(registry);
    RegisterAdsComponents(registry);
    RegisterCheatComponents(registry);
}

}  // namespace decider
