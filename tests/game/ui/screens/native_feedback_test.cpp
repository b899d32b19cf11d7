// The store, social and share buttons tell the user what really happened, with a toast; the
// share's toast comes after the screen capture, so it is never in the shared picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/sdk/core/SManager.h"
#include "game/ui/screens/NativeFeedback.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupSetting.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ScreensTestApp;

// The share sheet as a double: takes the share or not, and notes whether a toast was up when
// the picture was taken (the capture and the sheet come in the same frame).
class ShareSheetDouble : public SNativeMobile {
public:
    bool takes = true;
    int shares = 0;
    bool toastUpAtCapture = false;

protected:
    bool OpenShareSheet(const ShareRequest&) override {
        ++shares;
        auto* toast = UIManager::Instance()->GetExistNotify<NotifyToast>();
        toastUpAtCapture = toast && !toast->IsHided();
        return takes;
    }
};

std::string Toast(ScreensTestApp& t) {
    auto* toast = t.a.ui().GetExistNotify<NotifyToast>();
    if (!toast || toast->IsHided()) return "<no toast>";
    return toast->tmpMsg->text();
}

ShareSheetDouble& InstallDouble() {
    auto native = std::make_unique<ShareSheetDouble>();
    ShareSheetDouble& d = *native;
    SManager::Instance()->SetNative(std::move(native));
    return d;
}

struct ButtonCase {
    const char* element;  // "settings" or "result"
    const char* button;
    std::function<void(SNativeMobile::Links&)> links;  // what the configuration gives
    const char* toast;
};

TEST(NativeFeedback, EachPageButtonSaysWhatHappened) {
    const auto asIs = [](SNativeMobile::Links&) {};
    const ButtonCase cases[] = {
        {"settings", "Panel/BtnRate", asIs, kToastStoreOpening},
        {"settings", "Panel/BtnLike", asIs, kToastPageOpening},
        {"settings", "Panel/BtnMore", asIs, kToastStoreOpening},
        {"result", "Panel/BtnRate", asIs, kToastStoreOpening},
        {"result", "Panel/BtnMore", asIs, kToastStoreOpening},
        {"settings", "Panel/BtnLike", [](auto& l) { l.FanpageUrl = ""; }, kToastLinkUnavailable},
        {"settings", "Panel/BtnLike", [](auto& l) { l.FanpageUrl = "javascript:alert(1)"; },
         kToastLinkUnavailable},
        {"settings", "Panel/BtnMore", [](auto& l) { l.DeveloperID = ""; }, kToastLinkUnavailable},
        {"result", "Panel/BtnRate", [](auto& l) { l.AppID = ""; }, kToastLinkUnavailable},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.button + " -> " + c.toast);
        ScreensTestApp t("feedback");
        t.ToMenu();
        c.links(SManager::Instance()->Native()->data);
        BaseUIElement* popup = std::string(c.element) == "settings"
                                   ? static_cast<BaseUIElement*>(t.a.ui().ShowPopup<PopupSetting>())
                                   : t.a.ui().ShowPopup<PopupComplete>(BusValue(t.Board(1, 0)));
        t.a.tick();
        ASSERT_TRUE(t.Tap(popup, c.button));
        EXPECT_EQ(Toast(t), c.toast);
        EXPECT_FALSE(popup->IsHided()) << "the popup stays up";
    }
}

TEST(NativeFeedback, ShareToastComesAfterTheCaptureAndSaysWhatHappened) {
    struct Case {
        bool sheetTakes;
        const char* appId;
        const char* toast;
        int shares;
    };
    // A sheet that came up says itself what its buttons did; a picture goes without a link.
    for (const Case c :
         {Case{true, "com.tessarin.decider", "<no toast>", 1},
          Case{false, "com.tessarin.decider", kToastShareUnavailable, 1}, Case{true, "", "<no toast>", 1}}) {
        SCOPED_TRACE(c.toast);
        ScreensTestApp t("share-feedback");
        t.ToMenu();
        ShareSheetDouble& sheet = InstallDouble();
        sheet.takes = c.sheetTakes;
        sheet.data.AppID = c.appId;
        auto* p = t.a.ui().ShowPopup<PopupComplete>(BusValue(t.Board(2, 1)));
        t.a.tick();
        ASSERT_TRUE(t.Tap(p, "Panel/BtnRate"));  // leaves a toast up
        ASSERT_NE(Toast(t), "<no toast>");

        ASSERT_TRUE(t.a.click(*p, "Panel/BtnShare").ok());
        EXPECT_EQ(Toast(t), "<no toast>") << "the earlier toast leaves before the capture";
        t.a.tick();
        t.a.tick();  // the capture comes with the frame after the tap
        EXPECT_EQ(sheet.shares, c.shares);
        EXPECT_FALSE(sheet.toastUpAtCapture) << "no toast in the shared picture";
        EXPECT_EQ(Toast(t), c.toast);
    }
}

}  // namespace
}  // namespace decider
