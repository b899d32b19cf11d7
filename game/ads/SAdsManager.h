// The advertising service: reads the configuration's advertising record, creates one adapter
// per network switched on, and for each request of the game picks the first network in the
// configured order that has an ad of that kind loaded. It holds interstitials back for 30 s of
// game time after any full-screen ad, caps app-open ads per run and reports every shown ad to
// analytics. Its house ads and the consent dialog are drawn by AdViews in the in-house
// container; a full-screen ad over a match freezes the match until it closes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/core/SSingleton.h"
#include "game/sdk/config/SDataModel.h"

namespace decider {

class IAds;
class AdsAdMob;
class AdsVireo;
class AdViews;
class SimAdNetwork;

class SAdsManager : public SSingleton<SAdsManager> {
public:
    SAdsManager();
    ~SAdsManager() override;

    const char* typeName() const override { return "SAdsManager"; }

    // Seconds of scaled game time that interstitials wait after a full-screen ad.
    static constexpr float TIME_WAIT_INTER = 30;

    std::string RewardCode;

    void OnInited() override;
    void onStart() override;
    void onDestroy() override;

    void ShowBanner(bool force);
    void HideBanner();
    // The game's call at screen changes; isFrequency: roll the configured chance first.
    void ShowInterstitial(bool isFrequency);
    void ShowInterstitialByAds(const std::string& adsName);
    void ShowRewardVideo(const std::string& code);
    bool IsReadyRewarded();
    bool IsReadyIntersitital();
    bool IsReadyOpen();
    bool IsReadyBanner();

    IAds* GetAdsByName(const std::string& name);
    IAds* GetAdsBanner(const std::vector<std::string>& list);
    IAds* GetAdsInterstitial(const std::vector<std::string>& list);
    IAds* GetAdsRewardVideo(const std::vector<std::string>& list);
    IAds* GetAdsByArray(const std::vector<std::string>& list);
    // Counts one shown app-open ad; the cap turns app-open ads off.
    void UpdateProgressAdsOpen();
    // Whether a frequency-limited request with this draw (0 to 99) may show.
    static bool PassesFrequency(int frequency, int draw) { return frequency >= draw; }

    // --- state ---
    const AdsModel* Data() const { return data ? &*data : nullptr; }
    AdsAdMob* AdmobAds() const;
    AdsVireo* VireoAds() const;
    bool WaitInterstitialAds() const { return waitInterstitialAds; }
    bool DisableAds() const { return disableAds; }
    bool DisableBanner() const { return disableBanner; }
    bool DisableIntersitial() const { return disableIntersitial; }
    bool DisableRewareded() const { return disableRewareded; }
    bool DisableOpen() const { return disableOpen; }
    bool AutoShowBanner() const { return autoShowBanner; }
    void SetAutoShowBanner(bool on) { autoShowBanner = on; }
    int OpenAdsTime() const { return openAdsTime; }
    void SetOpenAdsTime(int shown) { openAdsTime = shown; }
    // BannerPosition of the configuration: 0 bottom, 1 top.
    int BannerPosition() const { return data ? data->BannerPosition : 0; }

    // --- consent ---
    // Shows the consent dialog; `answered(accepted)` runs once the user has tapped a choice,
    // which is stored. Without anything to draw on, nothing is asked.
    void AskConsent(std::function<void(bool accepted)> answered);
    // The developer console's "ask for consent again": the dialog once more; the new choice
    // is stored and both networks follow it from then on.
    void AskConsentAgain();

    // --- the simulated networks (tests and the developer console) ---
    // The network of an adapter by its name ("admob", "vireo"), or none when it is not created.
    SimAdNetwork* Network(const std::string& adsName);
    // Called by each adapter when it makes its network: hands it the house-ad views.
    void SetUpNetwork(SimAdNetwork& network);
    AdViews& Views() { return *views_; }

    // How often the game asked for an interstitial, and the isFrequency of the last ask.
    int InterstitialRequests() const { return interstitialRequests_; }
    bool LastIsFrequency() const { return lastIsFrequency_; }

private:
    template <class T>
    T* FindOrAdd();
    void HoldBackInterstitials();
    eng::Routine HoldBack(int generation);
    void Record(const std::string& prefix, IAds& ads);
    bool NeedsRepick(IAds* held, bool (IAds::*loaded)());

    std::optional<AdsModel> data;
    eng::Handle<IAds> admobAds, vireoAds;
    eng::Handle<IAds> myBanner, myInterstitial, myRewarded;
    bool autoShowBanner = true;
    bool disableAds = true;
    bool disableBanner = true, disableIntersitial = true, disableRewareded = true, disableOpen = true;
    bool waitInterstitialAds = false;
    int holdBackGeneration = 0;
    int openAdsTime = 0;
    std::unique_ptr<AdViews> views_;
    int interstitialRequests_ = 0;
    bool lastIsFrequency_ = false;
};

}  // namespace decider
