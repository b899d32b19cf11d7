// The second network: interstitials and rewarded videos (the mediator never asks it for a
// banner). Its SDK starts at once with the stored consent, non-personalised until the user
// has accepted; its show events reach the bus through the in-house main-thread queue.
#pragma once

#include <string>

#include "game/ads/IAds.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {

class AdsVireo : public IAds {
public:
    const char* typeName() const override { return "AdsVireo"; }

    // How a shown ad ended, as the SDK reports it.
    enum class ShowState { Skipped, Completed, Undetermined };

    AdsVireoModel data;
    bool isRewarded = false;
    bool isInterstitialLoaded = false;
    bool isRewardedLoaded = false;
    bool isBannerLoaded = false;
    bool isInited = false;

    void Init() override;
    void RequestAds() override {}
    void RequestAdsBanner() override;
    void RequestAdsIntersitial() override;
    void RequestAdsRewardVideo() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    void ShowRewardVideo() override;
    bool IsLoadedBanner() override;
    bool IsLoadedInterstitial() override;
    bool IsLoadedRewardVideo() override;
    std::string GetAdsName() override { return "vireo"; }

    // The SDK's listener.
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& error, const std::string& message);
    void OnAdLoaded(const std::string& unitId);
    void OnAdFailedToLoad(const std::string& unitId, const std::string& error, const std::string& message);
    void OnShowStart(const std::string& unitId);
    void OnShowComplete(const std::string& unitId, ShowState state);
    void OnShowFailure(const std::string& unitId, const std::string& error, const std::string& message);

private:
    void Load(AdKind kind, const std::string& unitId);
    void Show(AdKind kind, const std::string& unitId);
    int interstitialRequest = 0, rewardedRequest = 0;
};

}  // namespace decider
