// The in-house service root. When initialised it brings up the in-house bus and the
// configuration, makes the SDK container above the app's UI, decides whether a forced update
// is in force and creates the services the configuration switches on. It makes the toast, the
// cross-promotion popup and the forced-update dialog on first use, and owns the queue through
// which any thread hands work to the main thread (drained on the tick after something is posted).
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/analytics/SGameCenter.h"
#include "game/core/SSingleton.h"
#include "game/sdk/config/SDataModel.h"
#include "game/sdk/native/AppRating.h"
#include "game/sdk/native/SNativeMobile.h"
#include "game/sdk/notify/SPushNotification.h"
#include "game/sdk/promo/SSuggestApp.h"

namespace decider {

class SdkBackGuard;

class SManager : public SSingleton<SManager> {
public:
    SManager();
    ~SManager() override;

    const char* typeName() const override { return "SManager"; }

    void OnInited() override;
    void onStart() override;
    void onTick(float dt) override;
    void onDestroy() override;

    // Run flag: a rating prompt was already offered in this run (or the app was rated before).
    bool IsRated = false;
    // The configuration's ForceUpdate.IsOn is 1: decided once at start.
    bool IsFocreUpdate = false;
    // Editor-set: the downloads' time-outs in seconds (connecting; a whole configuration or
    // list; a whole media file).
    float HttpConnectTimeout = 10;
    float HttpTextTimeout = 30;
    float HttpMediaTimeout = 120;
    // The SDK container; a scene may supply one.
    eng::Handle<eng::Object> containerUI;

    SNativeMobile* Native() { return native_.get(); }
    void SetNative(std::unique_ptr<SNativeMobile> native) { native_ = std::move(native); }
    AppRating* GetAppRating() { return &appRating_; }
    SSuggestApp* Suggest() const { return suggest.get(); }
    // The reminder planner; none unless the configuration switches it on.
    SPushNotification* Noti() const { return noti.get(); }
    // The local leaderboards: made at start when the configuration turns them on, or here on
    // request (the developer console), whatever it says.
    SGameCenter* CreateGameCenter();
    SGameCenter* GameCenter() const { return gameCenter.get(); }
    // The configuration record, or none when nothing was loaded.
    SDataModel* Data() const;

    bool IsEN() const;
    bool IsVertical() const;

    void ShowMessage(const std::string& mess, float dt, float dtMove);
    void ShowMessage(const std::string& mess);
    void ShowDisconnectMessage();
    void ShowThankMessage();
    void ShowForceUpdate();
    void ShowSuggestPopup();
    bool IsShowedSuggest() const;
    // The share sheet over the app with `request`; false when it could not be built (no canvas,
    // or a forced update holds the app).
    bool ShowShareSheet(const SNativeMobile::ShareRequest& request);
    // The leaderboard popup with a leaderboard's places, highest first.
    void ShowLeaderboard(const std::string& leaderboardID, const std::vector<eng::ScoreEntry>& places);
    void RateUs(bool force);

    // The SDK container, made on first use; none without a UI canvas.
    eng::Object* Container();
    // The created elements (none until first use, or after the popup destroyed itself).
    eng::Object* Toast() const { return pToast.get(); }
    eng::Object* SuggestPopupObject() const { return pSuggest.get(); }
    eng::Object* ForceDialogObject() const { return pForce.get(); }
    eng::Object* ShareSheetObject() const { return pShare.get(); }
    eng::Object* LeaderboardObject() const { return pLeaderboard.get(); }

    // --- the main-thread queue: any thread may call these ---
    static void Enqueue(std::function<eng::Routine()> routine);
    static void RunOnMainThread(std::function<void()> action);
    // The handle completes with true after `action` ran on the main thread, or holds what it threw.
    static std::future<bool> EnqueueAsync(std::function<void()> action);
    static eng::Routine ActionWrapper(std::function<void()> action);
    // Drains the queue now (the tick does it); main thread only. Returns how many ran.
    int DrainQueue();
    static std::size_t QueuedActions();

private:
    bool IsDoneRated() const;
    // The encryption utility's settings: packaged, overridden by the user's file.
    void LoadCipherSettings();
    void CreateSDKContainer();
    eng::Object* GetRootCanvas() const;
    void HideAllPopup();
    eng::Object* CreateElement(eng::Handle<eng::Object>& field, const char* path);

    std::unique_ptr<SNativeMobile> native_ = std::make_unique<SNativeMobile>();
    AppRating appRating_;
    eng::Handle<SSuggestApp> suggest;
    eng::Handle<SPushNotification> noti;
    eng::Handle<SGameCenter> gameCenter;
    eng::Handle<eng::Object> pToast, pSuggest, pForce, pShare, pLeaderboard;
    std::unique_ptr<SdkBackGuard> backGuard_;

    static std::recursive_mutex& QueueLock();
    static std::deque<std::function<void()>>& ExecutionQueue();
    // Set under the lock with the first action queued, cleared under it once the queue is
    // empty: the tick reads it without the lock, so an idle tick costs one load.
    static std::atomic<bool>& QueueHasWork();
};

}  // namespace decider
