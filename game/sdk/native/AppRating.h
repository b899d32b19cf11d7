// The store's in-app review. A desktop has no review service, so no review information is ever
// obtained: `IsReady` stays false and a review falls back to the store's rating page.
#pragma once

#include "game/sdk/native/SNativeMobile.h"

namespace decider {

class AppRating {
public:
    bool IsReady() const { return isReady; }
    // Asks for review information once more, with the fallback on: here it always falls back.
    NativeResult RateAndReview();

private:
    // False when no review information could be obtained; `force` then opens the rating page.
    bool InitReview(bool force);

    bool isReady = false;
    NativeResult fallback_ = NativeResult::Unavailable;
};

}  // namespace decider
