/*
 * Prepares app-wide settings and then brings up the shared services one after another through
 * their Init calls.
 */
#include "game/core/GameManager.h"

#include "engine/tween/tween.h"
#include "game/analytics/AnalyticManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ListenerManager.h"
#include "game/core/Platform.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneController.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"

namespace decider {

void GameManager::OnInited() {
    SSingleton<GameManager>::OnInited();
    // Platform, device and multi-touch support may each be absent; the input mode is then left
    // alone.
    if (auto* p = Platform::Get(); p && p->device && p->device->multiTouch)
        p->device->multiTouch->setMultiTouchEnabled(false);
    world().clock().setTargetFrameRate(60);
    world().systemOrAdd<eng::TweenManager>().setDefaultEase(eng::Ease::Linear);
    // Passing false skips a service that is already initialised, such as a placed one that did so
    // at creation.
    ListenerManager::Instance()->Init(false);
    SManager::Instance()->Init(false);
    DataManager::Instance()->Init(false);
    AudioManager::Instance()->Init(false);
    SceneController::Instance()->Init(false);
    UIManager::Instance()->Init(false);
    AnalyticManager::Instance()->Init(false);
}

}  // namespace decider
