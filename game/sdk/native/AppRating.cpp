/*
 * Sends a request to rate the app to the store's rating page: RateAndReview resets fallback_,
 * InitReview stores the attempt's outcome there, and that outcome is returned.
 */
#include "game/sdk/native/AppRating.h"

#include "engine/core/log.h"
#include "game/sdk/core/SManager.h"

namespace decider {

bool AppRating::InitReview(bool force) {
    eng::logInfo("rating: no in-app review on this platform");
    SManager* sdk = SManager::Instance();
    if (force && sdk && sdk->Native()) fallback_ = sdk->Native()->GotoRateAppByUrl();
    return false;
}

NativeResult AppRating::RateAndReview() {
    fallback_ = NativeResult::Unavailable;
    if (!InitReview(true)) return fallback_;
    return NativeResult::Opened;
}

}  // namespace decider
