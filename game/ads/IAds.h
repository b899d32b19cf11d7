// One ad network as the mediator sees it. Each adapter keeps one ad of each kind loaded and
// broadcasts the ad life-cycle on the in-house bus. Adapters live on the mediator's object and
// drive a simulated network (SimAdNetwork), advanced here on unscaled ticks.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/ads/SimAdNetwork.h"

namespace decider {

class IAds : public eng::Component {
public:
    virtual void Init() = 0;
    virtual void RequestAds() = 0;
    virtual void RequestAdsBanner() = 0;
    virtual void RequestAdsIntersitial() = 0;
    virtual void RequestAdsRewardVideo() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardVideo() = 0;
    virtual bool IsLoadedBanner() = 0;
    virtual bool IsLoadedInterstitial() = 0;
    virtual bool IsLoadedRewardVideo() = 0;
    virtual std::string GetAdsName() = 0;

    // The network this adapter drives (settings for tests and the developer console).
    SimAdNetwork& Network();
    void onTick(float dt) override;

protected:
    std::unique_ptr<SimAdNetwork> network_;
};

}  // namespace decider
