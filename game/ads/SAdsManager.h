// The advertising service: for now it takes the game's requests and counts them.
#pragma once

#include "game/core/SSingleton.h"

namespace decider {

class SAdsManager : public SSingleton<SAdsManager> {
public:
    const char* typeName() const override { return "SAdsManager"; }

    // isFrequency false: show at once when one is loaded, else ask for one; returns at once.
    void ShowInterstitial(bool isFrequency) {
        lastIsFrequency_ = isFrequency;
        ++interstitialRequests_;
    }
    int InterstitialRequests() const { return interstitialRequests_; }
    // The isFrequency of the last request.
    bool LastIsFrequency() const { return lastIsFrequency_; }

private:
    int interstitialRequests_ = 0;
    bool lastIsFrequency_ = false;
};

}  // namespace decider
