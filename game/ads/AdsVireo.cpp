/*
 * Loads and shows interstitials and rewarded videos on the second simulated network; its banner
 * calls do nothing. Init copies the config and starts the network, and success requests both
 * kinds. Answers come back by unit ID and raise a loaded flag, which a show spends. The show's
 * outcome passes through the OnShow methods, which queue bus events for the main thread and
 * request a replacement. Until isInited is set, requests and shows return without effect.
 */
#include "game/ads/AdsVireo.h"

#include "game/ads/AdConsent.h"
#include "game/ads/SAdsManager.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/util/SLogger.h"

namespace decider {
namespace {

// The SDK calls back off the main thread: its events reach the bus through the queue.
void SendLater(SListenType type, BusValue value = {}) {
    // The value is moved into the queued action, which outlives this call. Whether a listener
    // manager exists is checked when the action runs, not when it is queued.
    SManager::RunOnMainThread([type, value = std::move(value)] {
        if (SListenerManager::HasInstance()) SListenerManager::Instance()->Broadcast(type, value);
    });
}

void Warn(const std::string& message) {
    SLogger::Log(Channel::Tessarin, Priority::Warning, message);
}

SAdsManager* Ads() {
    return SAdsManager::HasInstance() ? SAdsManager::Instance() : nullptr;
}

// True when the mediator has ads and this kind switched on and a config is present. App-open is
// refused outright, as this adapter has no path to load or show one.
bool KindOn(AdKind kind) {
    SAdsManager* a = Ads();
    if (!a || a->DisableAds() || !a->Data()) return false;
    switch (kind) {
        case AdKind::Interstitial:
            return !a->DisableIntersitial();
        case AdKind::Rewarded:
            return !a->DisableRewareded();
        case AdKind::Banner:
            return !a->DisableBanner();
        case AdKind::AppOpen:
            return false;
    }
    return false;
}

}  // namespace

void AdsVireo::Init() {
    SAdsManager* a = Ads();
    if (!a || !a->Data()) return;
    data = a->Data()->Vireo;
    data.GameId = TrimSpace(data.GameId);
    data.BannerID = TrimSpace(data.BannerID);
    data.IntersitialID = TrimSpace(data.IntersitialID);
    data.RewardedID = TrimSpace(data.RewardedID);
    // A repeated Init refreshes the IDs above but does not start a running network again. After a
    // failed start isInited is still false, so Init can be used to retry.
    if (isInited) return;
    const eng::Handle<AdsVireo> self(this);
    Network().Initialize(AdConsent::Stored().value_or(false), [self](bool ok, const std::string& error) {
        AdsVireo* v = self.get();
        if (!v) return;
        if (ok)
            v->OnInitializationComplete();
        else
            v->OnInitializationFailed("INTERNAL_ERROR", error);
    });
}

void AdsVireo::OnInitializationComplete() {
    // Must come before the two requests, which return at once while it is false.
    isInited = true;
    RequestAdsIntersitial();
    RequestAdsRewardVideo();
}

void AdsVireo::OnInitializationFailed(const std::string& error, const std::string& message) {
    isInited = false;
    Warn("Vireo Ads Initialization Failed: " + error + " - " + message);
}

void AdsVireo::Load(AdKind kind, const std::string& unitId) {
    const eng::Handle<AdsVireo> self(this);
    // Picks the counter that belongs to the kind. The callback works it out again from `kind`
    // instead of capturing this reference, which would dangle if the adapter were destroyed before
    // the answer.
    int& current = kind == AdKind::Rewarded ? rewardedRequest : interstitialRequest;
    current = Network().Load(
        kind, unitId, [self, kind, unitId](int request, bool filled, const std::string& error) {
            AdsVireo* v = self.get();
            if (!v) return;
            // An answer to a load that a newer one replaced is no longer wanted.
            if (request != (kind == AdKind::Rewarded ? v->rewardedRequest : v->interstitialRequest)) return;
            if (filled)
                v->OnAdLoaded(unitId);
            else
                v->OnAdFailedToLoad(unitId, "NO_FILL", error);
        });
}

void AdsVireo::RequestAdsBanner() {}

void AdsVireo::RequestAdsIntersitial() {
    if (!isInited || !KindOn(AdKind::Interstitial) || data.IntersitialID.empty()) return;
    // Cleared before the load, so a failed answer has nothing to undo and the mediator sees the
    // kind as not ready.
    isInterstitialLoaded = false;
    Load(AdKind::Interstitial, data.IntersitialID);
}

void AdsVireo::RequestAdsRewardVideo() {
    if (!isInited || !KindOn(AdKind::Rewarded) || data.RewardedID.empty()) return;
    isRewardedLoaded = false;
    Load(AdKind::Rewarded, data.RewardedID);
}

void AdsVireo::OnAdLoaded(const std::string& unitId) {
    // The unit ID alone tells the kinds apart, so the two IDs must differ: with equal ones an
    // interstitial's fill would mark the rewarded video as loaded.
    if (unitId == data.RewardedID)
        isRewardedLoaded = true;
    else if (unitId == data.IntersitialID)
        isInterstitialLoaded = true;
}

void AdsVireo::OnAdFailedToLoad(const std::string& unitId, const std::string& error,
                                const std::string& message) {
    Warn("Error loading Ad Unit: " + unitId + " - " + error + " - " + message);
}

void AdsVireo::Show(AdKind kind, const std::string& unitId) {
    const eng::Handle<AdsVireo> self(this);
    // One flag per show, shared by the reward and close callbacks and kept alive by them. The
    // reward has to arrive before the close to count: a rewarded video closed without it ends as
    // Skipped, while an interstitial's close is Completed either way.
    auto earned = std::make_shared<bool>(false);
    AdShowEvents events;
    events.shown = [self, unitId] {
        if (AdsVireo* v = self.get()) v->OnShowStart(unitId);
    };
    events.rewarded = [earned] { *earned = true; };
    events.closed = [self, unitId, kind, earned] {
        AdsVireo* v = self.get();
        if (!v) return;
        const bool completed = kind != AdKind::Rewarded || *earned;
        v->OnShowComplete(unitId, completed ? ShowState::Completed : ShowState::Skipped);
    };
    events.failed = [self, unitId](const std::string& error) {
        if (AdsVireo* v = self.get()) v->OnShowFailure(unitId, "INTERNAL_ERROR", error);
    };
    Network().Show(kind, std::move(events));
}

void AdsVireo::ShowInterstitial() {
    if (!isInited || !KindOn(AdKind::Interstitial) || data.IntersitialID.empty() || !isInterstitialLoaded)
        return;
    // Spent before the show, so a second call cannot use the same ad; OnShowComplete or
    // OnShowFailure requests the next.
    isInterstitialLoaded = false;
    Show(AdKind::Interstitial, data.IntersitialID);
}

void AdsVireo::ShowRewardVideo() {
    if (!isInited || !KindOn(AdKind::Rewarded) || data.RewardedID.empty()) return;
    if (!isRewardedLoaded) {
        Warn("Rewarded ad not ready at the moment! Please try again later!");
        return;
    }
    isRewardedLoaded = false;
    Show(AdKind::Rewarded, data.RewardedID);
}

void AdsVireo::ShowBanner() {}
void AdsVireo::HideBanner() {}

bool AdsVireo::IsLoadedBanner() {
    return isInited && isBannerLoaded;
}

bool AdsVireo::IsLoadedInterstitial() {
    // The mediator's switches are not consulted here; they are checked by its own methods and
    // again by KindOn when the ad is shown.
    return isInited && Ads() && Ads()->Data() && isInterstitialLoaded;
}

bool AdsVireo::IsLoadedRewardVideo() {
    return isInited && Ads() && Ads()->Data() && isRewardedLoaded;
}

void AdsVireo::OnShowStart(const std::string& unitId) {
    if (unitId == data.RewardedID) {
        // OnShowComplete raises this flag but does not lower it, so without the reset a skipped
        // video would report the reward of the one before.
        isRewarded = false;
        SendLater(SListenType::ADS_VIDEO_SHOWING);
    } else if (unitId == data.IntersitialID) {
        SendLater(SListenType::ADS_INTERSITITIAL_SHOW);
    } else if (unitId == data.BannerID) {
        SendLater(SListenType::ADS_BANNER_LOADED);
    }
}

void AdsVireo::OnShowComplete(const std::string& unitId, ShowState state) {
    if (state == ShowState::Completed) isRewarded = true;
    if (unitId == data.RewardedID) {
        // Listeners get the outcome, then the reward, then the close. A skipped video sends
        // ADS_VIDEO_SKIPED, ADS_VIDEO_REWARDED with false and ADS_VIDEO_CLOSED, so a listener must
        // read the reward event's value before granting anything.
        SendLater(state == ShowState::Skipped     ? SListenType::ADS_VIDEO_SKIPED
                  : state == ShowState::Completed ? SListenType::ADS_VIDEO_FINISHED
                                                  : SListenType::ADS_VIDEO_FAILED);
        SendLater(SListenType::ADS_VIDEO_REWARDED, BusValue(isRewarded));
        SendLater(SListenType::ADS_VIDEO_CLOSED);
        const eng::Handle<AdsVireo> self(this);
        // Queued behind the three events instead of called here, and the handle is checked when
        // the action runs.
        SManager::RunOnMainThread([self] {
            if (AdsVireo* v = self.get()) v->RequestAdsRewardVideo();
        });
    } else if (unitId == data.IntersitialID) {
        SendLater(SListenType::ADS_INTERSITITIAL_CLOSE);
        const eng::Handle<AdsVireo> self(this);
        SManager::RunOnMainThread([self] {
            if (AdsVireo* v = self.get()) v->RequestAdsIntersitial();
        });
    }
}

void AdsVireo::OnShowFailure(const std::string& unitId, const std::string& error,
                             const std::string& message) {
    Warn("Error showing Ad Unit " + unitId + " - " + error + " - " + message);
    // The ad that failed is spent: load another, so the mediator passes over this network
    // meanwhile instead of asking it again and again for one that cannot show.
    if (unitId == data.RewardedID)
        RequestAdsRewardVideo();
    else if (unitId == data.IntersitialID)
        RequestAdsIntersitial();
}

}  // namespace decider
