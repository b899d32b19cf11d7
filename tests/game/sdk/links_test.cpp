// The packaged configuration names no store, publisher or social page: the buttons that
// would open one say so instead of opening an empty address.
#include <gtest/gtest.h>

#include "game/ui/screens/NativeFeedback.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/PopupSetting.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

TEST(SdkLinks, BlankAddressesShowThatTheLinkIsNotAvailable) {
    testing::UiTestApp a(testing::freshFolder("data"));
    a.tick();
    for (const char* button : {"Panel/BtnRate", "Panel/BtnLike", "Panel/BtnMore"}) {
        SCOPED_TRACE(button);
        auto* settings = a.ui().ShowPopup<PopupSetting>();
        a.tick();
        ASSERT_TRUE(a.click(*settings, button).ok());
        a.tick();
        auto* toast = a.ui().GetExistNotify<NotifyToast>();
        ASSERT_NE(toast, nullptr);
        EXPECT_FALSE(toast->IsHided());
        EXPECT_EQ(toast->tmpMsg->text(), kToastLinkUnavailable);
    }
    EXPECT_TRUE(a.device.urlOpener->opened().empty());
}

}  // namespace
}  // namespace decider
