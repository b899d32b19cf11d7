// The first network: banners, interstitials, rewarded videos and app-open ads. It asks for the
// user's consent before its SDK starts (the consent dialog, once; the choice is stored), shows
// an app-open ad whenever the app comes back to the foreground, and shows the next app-open ad
// as soon as it has loaded.
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "game/ads/IAds.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {

class AdsAdMob : public IAds {
public:
    const char* typeName() const override { return "AdsAdMob"; }

    enum class InitState { NotStarted, InProgress, Done };
    // An app-open ad older than this (seconds) is replaced instead of shown.
    static constexpr double OPENAD_TIMEOUT = 4 * 60 * 60;
    // From an app-open ad's load to its show, seconds of unscaled time.
    static constexpr double kOpenShowDelay = 0.2;

    AdsAdmobModel data;

    void Init() override;
    void RequestAds() override;
    void RequestAdsBanner() override;
    void RequestAdsIntersitial() override;
    void RequestAdsRewardVideo() override;
    void RequestAdsOpen();
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardVideo() override;
    void ShowOpenAds();
    bool IsLoadedBanner() override { return hasBanner && loadedBanner; }
    bool IsLoadedInterstitial() override;
    bool IsLoadedRewardVideo() override;
    bool IsLoadedOpen() const { return heldOpen; }
    std::string GetAdsName() override { return "admob"; }

    InitState State() const { return initState; }
    bool ShowedOpen() const { return showedOpen; }
    // The stored choice was made (or made again): the SDK may start, personalised or not.
    void OnConsentGiven(bool accepted);

    void onAppPause(bool paused) override;

private:
    void GatherConsent();
    void InitializeSdk();
    eng::Routine ShowOpenLater();

    InitState initState = InitState::NotStarted;
    bool loadedBanner = false, hasBanner = false;
    bool heldInterstitial = false, heldRewarded = false, heldOpen = false;
    bool showedOpen = false;
    double openAdExpireTime = 0;
    // The current request of each kind; answers to any other are dropped.
    int bannerRequest = 0, interstitialRequest = 0, rewardedRequest = 0, openRequest = 0;
};

}  // namespace decider
