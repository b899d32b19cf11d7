/*
 * Decides which network serves an ad request and whether it may be served now. OnInited turns the
 * config into disable flags and adds the adapters, and onStart asks for the first ads. A show
 * keeps the adapter picked before while that still has an ad, and otherwise walks the configured
 * order. Full-screen shows start a wait that holds back interstitials. The views owned here draw
 * the networks' ads and ask for consent.
 */
#include "game/ads/SAdsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/world.h"
#include "game/ads/AdConsent.h"
#include "game/ads/AdViews.h"
#include "game/ads/AdsAdMob.h"
#include "game/ads/AdsVireo.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/core/SManager.h"

namespace decider {
namespace {

// Makes config names forgiving: " AdMob " and "admob" give the same key.
std::string NetworkKey(const std::string& name) {
    std::string key = TrimSpace(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

SAdsManager::SAdsManager() : views_(std::make_unique<AdViews>()) {}
// Defined here, where AdViews is a complete type, as the owning pointer needs in order to delete
// it.
SAdsManager::~SAdsManager() = default;

template <class T>
T* SAdsManager::FindOrAdd() {
    // Reuses a component already on the object, so a second OnInited does not add another adapter.
    T* ads = object().getComponent<T>();
    return ads ? ads : object().addComponent<T>();
}

AdsAdMob* SAdsManager::AdmobAds() const {
    // The cast holds because OnInited fills admobAds with an AdsAdMob; an adapter of another type
    // must not be put there.
    return static_cast<AdsAdMob*>(admobAds.get());
}

AdsVireo* SAdsManager::VireoAds() const {
    return static_cast<AdsVireo*>(vireoAds.get());
}

void SAdsManager::OnInited() {
    SSingleton<SAdsManager>::OnInited();
    const SDataModel* config = SDataManager::HasInstance() && SDataManager::Instance()->Data
                                   ? &*SDataManager::Instance()->Data
                                   : nullptr;
    if (!config) return;
    // Has to be set before the adapters' Init, which reads the IDs from it. Without a config this
    // point is not reached and no adapter is added.
    data = config->AdsModel;
    // IsOn must be exactly 1. An empty order list switches its kind off, as does an OpenTime of 0
    // or less for app-open ads.
    disableAds = data->IsOn != 1;
    disableBanner = data->BannerOrder.empty();
    disableIntersitial = data->InterstitialOrder.empty();
    disableRewareded = data->RewardVideoOrder.empty();
    waitInterstitialAds = false;
    disableOpen = data->OpenTime <= 0;
    if (data->Admob.IsOn == 1) {
        AdsAdMob* a = FindOrAdd<AdsAdMob>();
        admobAds = a;
        a->Init();
    }
    if (data->Vireo.IsOn == 1) {
        AdsVireo* v = FindOrAdd<AdsVireo>();
        vireoAds = v;
        v->Init();
    }
}

void SAdsManager::onStart() {
    // The second network needs no call: its RequestAds is empty and it loads once its own start
    // succeeds.
    if (!disableAds && admobAds) admobAds->RequestAds();
    if (autoShowBanner) ShowBanner(false);
}

void SAdsManager::onDestroy() {
    if (views_) views_->Release();
    SSingleton<SAdsManager>::onDestroy();
}

// --- picking ---

IAds* SAdsManager::GetAdsByName(const std::string& name) {
    const std::string key = NetworkKey(name);
    if (key == "admob") return admobAds.get();
    if (key == "vireo") return vireoAds.get();
    return nullptr;
}

IAds* SAdsManager::GetAdsBanner(const std::vector<std::string>& list) {
    // Unlike the two picks below, this one does not ask an unloaded network for an ad.
    for (const std::string& name : list)
        if (IAds* ads = GetAdsByName(name); ads && ads->IsLoadedBanner()) return ads;
    return nullptr;
}

IAds* SAdsManager::GetAdsInterstitial(const std::vector<std::string>& list) {
    for (const std::string& name : list) {
        IAds* ads = GetAdsByName(name);
        if (!ads) continue;
        if (ads->IsLoadedInterstitial()) return ads;
        // Networks passed over are told to load for next time. With the order admob, vireo and
        // just vireo loaded, admob gets a request and vireo is returned; networks after the match
        // are not touched.
        ads->RequestAdsIntersitial();
    }
    return nullptr;
}

IAds* SAdsManager::GetAdsRewardVideo(const std::vector<std::string>& list) {
    for (const std::string& name : list) {
        IAds* ads = GetAdsByName(name);
        if (!ads) continue;
        if (ads->IsLoadedRewardVideo()) return ads;
        ads->RequestAdsRewardVideo();
    }
    return nullptr;
}

IAds* SAdsManager::GetAdsByArray(const std::vector<std::string>& list) {
    for (const std::string& name : list)
        if (IAds* ads = GetAdsByName(name)) return ads;
    return nullptr;
}

bool SAdsManager::NeedsRepick(IAds* held, bool (IAds::*loaded)()) {
    // A held adapter is kept while it has an ad, even if one earlier in the order has loaded
    // since.
    return !held || !(held->*loaded)();
}

// --- showing ---

void SAdsManager::Record(const std::string& prefix, IAds& ads) {
    if (SListenerManager::HasInstance())
        SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD,
                                                BusValue(prefix + ads.GetAdsName()));
}

void SAdsManager::HoldBackInterstitials() {
    // Held from now, not from the queue's next drain, so a second request in the same tick
    // cannot slip through; the wait itself runs from the queue.
    waitInterstitialAds = true;
    // Marks the newest wait. If a rewarded video raises it from 1 to 2 while the first wait runs,
    // that wait ends with 1, sees 2 and leaves the flag set.
    const int generation = ++holdBackGeneration;
    const eng::Handle<SAdsManager> self(this);
    SManager::Enqueue([self, generation]() -> eng::Routine {
        // The manager may be gone when the queue gets here; an empty action still gives the queue
        // a routine to run.
        if (SAdsManager* a = self.get()) return a->HoldBack(generation);
        return SManager::ActionWrapper({});
    });
}

eng::Routine SAdsManager::HoldBack(int generation) {
    // Used after the wait in place of `this`, since the manager can be destroyed while the routine
    // is suspended.
    const eng::Handle<SAdsManager> self(this);
    waitInterstitialAds = true;
    co_await eng::wait::seconds(TIME_WAIT_INTER);
    // A later full-screen ad restarted the wait.
    if (SAdsManager* a = self.get(); a && a->holdBackGeneration == generation) a->waitInterstitialAds = false;
}

void SAdsManager::ShowInterstitial(bool isFrequency) {
    // Noted before the refusals below, so these two record requests, not shows.
    lastIsFrequency_ = isFrequency;
    ++interstitialRequests_;
    if (disableAds || disableIntersitial || waitInterstitialAds || !data) return;
    // Rolled before the pick, so a request that loses the roll starts no loads.
    if (isFrequency && !PassesFrequency(data->InterstitialFrequency, world().random().range(0, 100))) return;
    if (NeedsRepick(myInterstitial.get(), &IAds::IsLoadedInterstitial))
        myInterstitial = GetAdsInterstitial(data->InterstitialOrder);
    IAds* ads = myInterstitial.get();
    if (!ads) return;
    ads->ShowInterstitial();
    Record("ads_in_", *ads);
    HoldBackInterstitials();
}

void SAdsManager::ShowInterstitialByAds(const std::string& adsName) {
    if (disableAds || disableIntersitial || waitInterstitialAds) return;
    IAds* ads = GetAdsByName(adsName);
    if (!ads) return;
    // A named network gets no substitute: if it has nothing, it is asked to load and this call
    // shows nothing.
    if (!ads->IsLoadedInterstitial()) {
        ads->RequestAdsIntersitial();
        return;
    }
    ads->ShowInterstitial();
    Record("ads_in_", *ads);
    HoldBackInterstitials();
}

void SAdsManager::ShowRewardVideo(const std::string& code) {
    // Rewarded videos ignore the interstitial wait but start one of their own below.
    if (disableAds || disableRewareded || !data) return;
    if (NeedsRepick(myRewarded.get(), &IAds::IsLoadedRewardVideo))
        myRewarded = GetAdsRewardVideo(data->RewardVideoOrder);
    IAds* ads = myRewarded.get();
    if (!ads) return;
    // Set before the show, so the code is in place when the video's events arrive.
    RewardCode = code;
    ads->ShowRewardVideo();
    Record("ads_rw_", *ads);
    HoldBackInterstitials();
}

void SAdsManager::ShowBanner(bool force) {
    // `force` skips these switches, but a config and a loaded banner are still needed, and the
    // adapter applies its own checks.
    if (!force && (disableAds || disableBanner)) return;
    if (!data) return;
    if (NeedsRepick(myBanner.get(), &IAds::IsLoadedBanner)) myBanner = GetAdsBanner(data->BannerOrder);
    IAds* ads = myBanner.get();
    if (!ads) return;
    ads->ShowBanner();
    Record("ads_ba_", *ads);
}

void SAdsManager::HideBanner() {
    if (IAds* a = admobAds.get()) a->HideBanner();
    if (IAds* v = vireoAds.get()) v->HideBanner();
}

// --- readiness ---

bool SAdsManager::IsReadyRewarded() {
    if (disableAds || disableRewareded || !data) return false;
    // Asking has side effects: it can change the held adapter and start loads on networks that
    // have nothing.
    if (NeedsRepick(myRewarded.get(), &IAds::IsLoadedRewardVideo))
        myRewarded = GetAdsRewardVideo(data->RewardVideoOrder);
    return myRewarded && myRewarded->IsLoadedRewardVideo();
}

bool SAdsManager::IsReadyIntersitital() {
    if (disableAds || disableIntersitial || !data) return false;
    if (NeedsRepick(myInterstitial.get(), &IAds::IsLoadedInterstitial))
        myInterstitial = GetAdsInterstitial(data->InterstitialOrder);
    return myInterstitial && myInterstitial->IsLoadedInterstitial();
}

bool SAdsManager::IsReadyOpen() {
    return IsReadyIntersitital();
}

bool SAdsManager::IsReadyBanner() {
    if (disableAds || disableBanner || !data) return false;
    if (!myBanner) myBanner = GetAdsBanner(data->BannerOrder);
    return myBanner && myBanner->IsLoadedBanner();
}

void SAdsManager::UpdateProgressAdsOpen() {
    // With an OpenTime of 3, the call that takes the count from 2 to 3 disables further app-open
    // ads.
    ++openAdsTime;
    disableOpen = !data || openAdsTime >= data->OpenTime;
}

// --- consent ---

void SAdsManager::AskConsent(std::function<void(bool)> answered) {
    views_->ShowConsent([answered = std::move(answered)](bool accepted) {
        // Stored before the callback, because the first network's start reads the stored choice.
        AdConsent::Store(accepted);
        if (answered) answered(accepted);
    });
}

void SAdsManager::AskConsentAgain() {
    const eng::Handle<SAdsManager> self(this);
    AskConsent([self](bool accepted) {
        SAdsManager* a = self.get();
        if (!a) return;
        // This path can also start the first network if it is not running; the second is started
        // by Init and just takes the new setting.
        if (AdsAdMob* m = a->AdmobAds()) m->OnConsentGiven(accepted);
        if (AdsVireo* v = a->VireoAds()) v->Network().SetPersonalised(accepted);
    });
}

// --- the simulated networks ---

SimAdNetwork* SAdsManager::Network(const std::string& adsName) {
    IAds* ads = GetAdsByName(adsName);
    return ads ? &ads->Network() : nullptr;
}

void SAdsManager::SetUpNetwork(SimAdNetwork& network) {
    // The network gets a plain pointer, so the views must outlive its use of them.
    network.SetPresenter(views_.get());
}

}  // namespace decider
