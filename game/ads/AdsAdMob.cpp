/*
 * Drives one simulated network through four kinds of ad, from consent to reload. RequestAds leads
 * to InitializeSdk, at once or after the consent answer, and a successful start queues the first
 * loads. A load keeps its request number and its answer raises a held or loaded flag. Showing a
 * full-screen ad spends that flag, and the show's events broadcast on the listener bus and, in
 * most cases, ask for a replacement. Callbacks carry a handle and check it, since an answer can
 * come after the adapter has gone.
 */
#include "game/ads/AdsAdMob.h"

#include "game/ads/AdConsent.h"
#include "game/ads/SAdsManager.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/util/SLogger.h"

namespace decider {
namespace {

void Send(SListenType type, const BusValue& value = {}) {
    if (SListenerManager::HasInstance()) SListenerManager::Instance()->Broadcast(type, value);
}

void Warn(const std::string& message) {
    SLogger::Log(Channel::Tessarin, Priority::Warning, message);
}

SAdsManager* Ads() {
    return SAdsManager::HasInstance() ? SAdsManager::Instance() : nullptr;
}

// Shared gate of the loads and the app-open show: a manager, ads switched on and a config to read.
bool AdsOn() {
    SAdsManager* a = Ads();
    return a && !a->DisableAds() && a->Data();
}

}  // namespace

void AdsAdMob::Init() {
    SAdsManager* a = Ads();
    if (a && a->Data()) data = a->Data()->Admob;
    // Trimmed first, because an empty ID is what InitializeSdk takes to mean that the kind has no
    // ad unit to load.
    data.BannerID = TrimSpace(data.BannerID);
    data.InterstitialID = TrimSpace(data.InterstitialID);
    data.AppID = TrimSpace(data.AppID);
    data.OpenID = TrimSpace(data.OpenID);
    data.RewardedID = TrimSpace(data.RewardedID);
    loadedBanner = false;
    showedOpen = false;
}

void AdsAdMob::RequestAds() {
    // With a stored choice both calls reach InitializeSdk, and initState lets the second one
    // through only if the first attempt has already failed. With no choice stored, the start waits
    // for the dialog's answer.
    if (AdConsent::Stored()) InitializeSdk();
    GatherConsent();
}

void AdsAdMob::GatherConsent() {
    if (std::optional<bool> stored = AdConsent::Stored()) return OnConsentGiven(*stored);
    SAdsManager* a = Ads();
    if (!a) return;
    const eng::Handle<AdsAdMob> self(this);
    a->AskConsent([self](bool accepted) {
        if (AdsAdMob* m = self.get()) m->OnConsentGiven(accepted);
    });
}

void AdsAdMob::OnConsentGiven(bool accepted) {
    // When the user answers again after a successful start, this is the part that takes effect, as
    // InitializeSdk then returns early. After a failed start the same answer also retries it.
    Network().SetPersonalised(accepted);
    InitializeSdk();
}

void AdsAdMob::InitializeSdk() {
    // Failure puts the state back to NotStarted, so a start can be tried again; InProgress and
    // Done both block a second one.
    if (initState != InitState::NotStarted) return;
    initState = InitState::InProgress;
    const eng::Handle<AdsAdMob> self(this);
    // The manager stores the answer before it runs the consent callback, so a fresh choice is
    // already readable here. With none stored, ads are not personalised.
    const bool personalised = AdConsent::Stored().value_or(false);
    Network().Initialize(personalised, [self](bool ok, const std::string& error) {
        AdsAdMob* m = self.get();
        if (!m) return;
        if (!ok) {
            m->initState = InitState::NotStarted;
            Warn("admob: initialisation failed: " + error);
            return;
        }
        m->initState = InitState::Done;
        // The loads go through the main-thread queue, so the handle is resolved a second time when
        // the queued action runs.
        SManager::RunOnMainThread([self] {
            AdsAdMob* a = self.get();
            if (!a) return;
            if (!a->data.OpenID.empty()) a->RequestAdsOpen();
            if (!a->data.BannerID.empty()) a->RequestAdsBanner();
            if (!a->data.InterstitialID.empty()) a->RequestAdsIntersitial();
            if (!a->data.RewardedID.empty()) a->RequestAdsRewardVideo();
        });
    });
}

// --- banner ---

void AdsAdMob::RequestAdsBanner() {
    SAdsManager* a = Ads();
    if (!AdsOn() || a->DisableBanner()) return;
    Network().HideBanner();
    loadedBanner = false;
    // Set at the request, not at the answer, so HideBanner reaches the network even while the load
    // is pending.
    hasBanner = true;
    const eng::Handle<AdsAdMob> self(this);
    // The callback compares its number with this field when it runs. If a reload has moved
    // bannerRequest from 3 to 4, a late answer to 3 is dropped and cannot mark the new banner as
    // loaded.
    bannerRequest = Network().Load(
        AdKind::Banner, data.BannerID, [self](int request, bool filled, const std::string& error) {
            AdsAdMob* m = self.get();
            if (!m || request != m->bannerRequest) return;
            if (!filled) return Warn("admob: banner failed to load: " + error);
            // Stays set when the banner is hidden behind an app-open ad, so ShowBanner can bring
            // it back without another load.
            m->loadedBanner = true;
            // The network shows a banner as soon as it has loaded, unless an app-open ad is up.
            if (m->showedOpen)
                m->Network().HideBanner();
            else
                m->Network().ShowBanner(SAdsManager::Instance()->BannerPosition());
            SManager::RunOnMainThread([] { Send(SListenType::ADS_BANNER_LOADED); });
        });
}

void AdsAdMob::ShowBanner() {
    SAdsManager* a = Ads();
    if (!a || a->DisableBanner() || !hasBanner || showedOpen) return;
    if (loadedBanner) Network().ShowBanner(a->BannerPosition());
}

void AdsAdMob::HideBanner() {
    if (hasBanner) Network().HideBanner();
}

// --- interstitial ---

void AdsAdMob::RequestAdsIntersitial() {
    SAdsManager* a = Ads();
    if (!AdsOn() || a->DisableIntersitial()) return;
    // Dropped before the load, so a failed one leaves the kind unready. There is no retry here:
    // the mediator asks again when a later pick finds nothing loaded.
    heldInterstitial = false;
    const eng::Handle<AdsAdMob> self(this);
    interstitialRequest = Network().Load(AdKind::Interstitial, data.InterstitialID,
                                         [self](int request, bool filled, const std::string& error) {
                                             AdsAdMob* m = self.get();
                                             if (!m || request != m->interstitialRequest) return;
                                             if (!filled)
                                                 return Warn("admob: interstitial failed to load: " + error);
                                             m->heldInterstitial = true;
                                         });
}

bool AdsAdMob::IsLoadedInterstitial() {
    SAdsManager* a = Ads();
    return heldInterstitial && a && !a->DisableIntersitial();
}

void AdsAdMob::ShowInterstitial() {
    if (!IsLoadedInterstitial()) return;
    // Spent before the network is asked to show, so a second call stops at the check above. Both
    // ways a show can end request the next ad.
    heldInterstitial = false;
    const eng::Handle<AdsAdMob> self(this);
    AdShowEvents events;
    events.shown = [] { Send(SListenType::ADS_INTERSITITIAL_SHOW); };
    events.closed = [self] {
        Send(SListenType::ADS_INTERSITITIAL_CLOSE);
        if (AdsAdMob* m = self.get()) m->RequestAdsIntersitial();
    };
    events.failed = [self](const std::string& error) {
        Warn("admob: interstitial failed to show: " + error);
        if (AdsAdMob* m = self.get()) m->RequestAdsIntersitial();
    };
    Network().Show(AdKind::Interstitial, std::move(events));
}

// --- rewarded ---

void AdsAdMob::RequestAdsRewardVideo() {
    SAdsManager* a = Ads();
    if (!AdsOn() || a->DisableRewareded()) return;
    heldRewarded = false;
    const eng::Handle<AdsAdMob> self(this);
    rewardedRequest = Network().Load(AdKind::Rewarded, data.RewardedID,
                                     [self](int request, bool filled, const std::string& error) {
                                         AdsAdMob* m = self.get();
                                         if (!m || request != m->rewardedRequest) return;
                                         if (!filled)
                                             return Warn("admob: rewarded video failed to load: " + error);
                                         m->heldRewarded = true;
                                     });
}

bool AdsAdMob::IsLoadedRewardVideo() {
    SAdsManager* a = Ads();
    return heldRewarded && a && !a->DisableRewareded();
}

void AdsAdMob::ShowRewardVideo() {
    if (!IsLoadedRewardVideo()) return;
    heldRewarded = false;
    const eng::Handle<AdsAdMob> self(this);
    AdShowEvents events;
    // Both events go out together, so a listener to ADS_VIDEO_FINISHED must not take it as the end
    // of the video or as the reward.
    events.shown = [] {
        Send(SListenType::ADS_VIDEO_SHOWING);
        // The house ad is paid for as soon as it shows.
        Send(SListenType::ADS_VIDEO_FINISHED);
    };
    events.closed = [] { Send(SListenType::ADS_VIDEO_CLOSED); };
    events.rewarded = [self] {
        Send(SListenType::ADS_VIDEO_REWARDED, BusValue(true));
        // The reload hangs on the reward, not on the close. After a close without one,
        // heldRewarded stays false and a later pick by the mediator asks for a load.
        if (AdsAdMob* m = self.get()) m->RequestAdsRewardVideo();
    };
    events.failed = [self](const std::string& error) {
        Warn("admob: rewarded video failed to show: " + error);
        Send(SListenType::ADS_VIDEO_FAILED);
        if (AdsAdMob* m = self.get()) m->RequestAdsRewardVideo();
    };
    Network().Show(AdKind::Rewarded, std::move(events));
}

// --- app-open ---

void AdsAdMob::RequestAdsOpen() {
    SAdsManager* a = Ads();
    if (!AdsOn() || a->DisableOpen()) return;
    heldOpen = false;
    showedOpen = false;
    const eng::Handle<AdsAdMob> self(this);
    openRequest = Network().Load(AdKind::AppOpen, data.OpenID,
                                 [self](int request, bool filled, const std::string& error) {
                                     AdsAdMob* m = self.get();
                                     if (!m || request != m->openRequest) return;
                                     if (!filled) return Warn("admob: app-open ad failed to load: " + error);
                                     m->heldOpen = true;
                                     // OPENAD_TIMEOUT is 4 * 60 * 60 = 14400 seconds. An ad loaded
                                     // at 100 can be shown before 14500; at 14500 exactly
                                     // ShowOpenAds already replaces it.
                                     m->openAdExpireTime = m->Network().Now() + OPENAD_TIMEOUT;
                                     m->startRoutine(m->ShowOpenLater());
                                 });
}

eng::Routine AdsAdMob::ShowOpenLater() {
    co_await eng::wait::unscaledSeconds(kOpenShowDelay);
    // The checks are made after the wait, since a switch or the show state may have changed
    // meanwhile.
    ShowOpenAds();
}

void AdsAdMob::ShowOpenAds() {
    SAdsManager* a = Ads();
    if (!AdsOn() || a->DisableOpen() || showedOpen) return;
    // Loading is enough here: a filled answer starts ShowOpenLater, which comes back to this
    // method.
    if (!heldOpen || Network().Now() >= openAdExpireTime) return RequestAdsOpen();
    heldOpen = false;
    HideBanner();
    // Counted when the show is asked for, so a failed show uses up the allowance too. Reaching the
    // limit sets DisableOpen, and the reload after the close then does nothing.
    a->UpdateProgressAdsOpen();
    const eng::Handle<AdsAdMob> self(this);
    // Run after showedOpen is cleared, because ShowBanner refuses while an app-open ad is up.
    auto afterOpen = [](SListenType type) {
        Send(type);
        SAdsManager* ads = Ads();
        if (ads && !ads->DisableAds() && !ads->DisableBanner()) ads->ShowBanner(false);
    };
    AdShowEvents events;
    events.shown = [self] {
        if (AdsAdMob* m = self.get()) {
            // Hidden a second time because a banner load may have been answered since the call
            // above, while showedOpen was still false.
            m->HideBanner();
            m->showedOpen = true;
        }
        Send(SListenType::ADS_OPEN_SHOW);
    };
    events.closed = [self, afterOpen] {
        if (AdsAdMob* m = self.get()) {
            // Cleared here as well as in RequestAdsOpen, which returns before its own reset once
            // app-open ads are disabled.
            m->showedOpen = false;
            m->RequestAdsOpen();
        }
        afterOpen(SListenType::ADS_OPEN_CLOSE);
    };
    events.failed = [self, afterOpen](const std::string& error) {
        Warn("admob: app-open ad failed to show: " + error);
        // No load is started from here; the next return to the foreground finds nothing held and
        // requests one.
        if (AdsAdMob* m = self.get()) m->showedOpen = false;
        afterOpen(SListenType::ADS_OPEN_FAILED);
    };
    Network().Show(AdKind::AppOpen, std::move(events));
}

void AdsAdMob::onAppPause(bool paused) {
    // The showedOpen check in ShowOpenAds keeps a resume from putting a second ad over one that is
    // still up.
    if (!paused) ShowOpenAds();
}

}  // namespace decider
