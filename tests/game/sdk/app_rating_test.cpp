// Without a review service the review is never ready, and asking for one opens the store's
// rating page, marking the app as rated first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SManager.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

TEST(SdkAppRating, TheReviewFallsBackToTheStoreRatingPage) {
    testing::UiTestApp a(testing::freshFolder("data"));
    a.tick();
    SManager* sdk = SManager::Instance();
    AppRating* rating = sdk->GetAppRating();
    ASSERT_NE(rating, nullptr);
    EXPECT_FALSE(rating->IsReady());
    ASSERT_TRUE(SDataManager::HasInstance());
    EXPECT_FALSE(SDataManager::Instance()->IsDoneRatedApp());

    sdk->Native()->data.AppID = "com.example.game";
    EXPECT_EQ(rating->RateAndReview(), NativeResult::Opened);
    EXPECT_FALSE(rating->IsReady());
    EXPECT_TRUE(SDataManager::Instance()->IsDoneRatedApp());
    EXPECT_EQ(a.device.urlOpener->opened(),
              (std::vector<std::string>{"market://details?id=com.example.game"}));

    sdk->Native()->data.AppID = "";
    EXPECT_EQ(rating->RateAndReview(), NativeResult::Unavailable);
    EXPECT_EQ(a.device.urlOpener->opened().size(), 1u);
}

}  // namespace
}  // namespace decider
