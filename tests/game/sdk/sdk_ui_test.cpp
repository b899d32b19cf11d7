// The in-house toast, forced-update dialog and cross-promotion popup as a user meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/promo/SuggestPopup.h"
#include "game/sdk/ui/ForceDialog.h"
#include "game/sdk/ui/ToastMessage.h"
#include "game/ui/screens/PopupSetting.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::App;
using testing::SdkFolder;
using testing::SdkStart;
using testing::WriteAll;

// Null while no toast object exists, which is the case during a forced update.
ToastMessage* ToastOf(SdkStart& s) {
    eng::Object* o = s.sdk().Toast();
    return o ? o->getComponent<ToastMessage>() : nullptr;
}

bool ToastUp(ToastMessage& t) {
    return t.pContainer->activeInHierarchy();
}

TEST(SdkToast, FloatsUpThenFadesAndGoes) {
    SdkFolder f;
    SdkStart s(f);
    // The message rises 50 units in 2 seconds and then fades. The checks fall at 1.0, 2.0, 3.2 and
    // 3.45 seconds.
    s.sdk().ShowMessage("  hello \n", 2, 50);
    ToastMessage* t = ToastOf(s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tmpMessage->text(), "hello") << "trimmed";
    const float y0 = t->DefaultPosY();
    EXPECT_FLOAT_EQ(t->pContainer->localPosition().y, y0);
    EXPECT_FALSE(t->Background()->raycastTarget()) << "the toast never takes a tap";
    s.a->advance(1.0);
    EXPECT_NEAR(t->pContainer->localPosition().y, y0 + 25, 1.0) << "halfway up";
    s.a->advance(1.0);
    EXPECT_NEAR(t->pContainer->localPosition().y, y0 + 50, 0.5);
    EXPECT_NEAR(t->tmpMessage->alpha(), 1, 0.05);
    s.a->advance(1.2);
    EXPECT_NEAR(t->tmpMessage->alpha(), 0, 0.02) << "the text is gone after 1.2 s";
    // At 3.2 seconds the panel still has 0.2 of its 1.4 seconds of fading left, while the text has
    // just finished its 1.2.
    EXPECT_GT(t->Background()->alpha(), 0.05f) << "the panel fades for 1.4 s";
    EXPECT_TRUE(ToastUp(*t));
    s.a->advance(0.25);
    EXPECT_FALSE(ToastUp(*t)) << "hidden 3.4 s after it appeared";
}

TEST(SdkToast, ASecondMessageRestartsTheOneToast) {
    SdkFolder f;
    SdkStart s(f);
    s.sdk().ShowMessage("one");
    ToastMessage* t = ToastOf(s);
    ASSERT_NE(t, nullptr);
    s.a->advance(2.0);
    // The second message comes 2 seconds into the first and must reset text, height and alpha on
    // the same element. The last check is 4 seconds after the first message but only 2 after the
    // second, so timing left from the first would show there.
    s.sdk().ShowMessage("two");
    EXPECT_EQ(ToastOf(s), t) << "one toast element";
    EXPECT_EQ(t->tmpMessage->text(), "two");
    EXPECT_FLOAT_EQ(t->pContainer->localPosition().y, t->DefaultPosY());
    EXPECT_FLOAT_EQ(t->tmpMessage->alpha(), 1);
    s.a->advance(2.0);
    EXPECT_TRUE(ToastUp(*t)) << "the first toast's end does not hide the second";
}

TEST(SdkToast, TextsFollowApplyLang) {
    struct Case {
        int lang;
        std::string disconnect, thanks;
    };
    // Only 1 gives English here; 0 and 2 both give the Vietnamese texts.
    for (const Case& c : {Case{1, "Unable to connect to the internet !", "Thanks for your support ^^"},
                          Case{0, "Không có kết nối mạng !", "Cảm ơn bạn nhiều ^^"},
                          Case{2, "Không có kết nối mạng !", "Cảm ơn bạn nhiều ^^"}}) {
        SCOPED_TRACE(c.lang);
        SdkFolder f;
        f.config["App"]["ApplyLang"] = c.lang;
        SdkStart s(f);
        s.sdk().ShowDisconnectMessage();
        EXPECT_EQ(ToastOf(s)->tmpMessage->text(), c.disconnect);
        s.sdk().ShowThankMessage();
        EXPECT_EQ(ToastOf(s)->tmpMessage->text(), c.thanks);
    }
}

// Starts the SDK in a forced update and collects the analytics events. The registered handler
// keeps a pointer to this object, so it must stay where it was built.
struct ForceStart {
    explicit ForceStart(const std::string& url) {
        f.config["ForceUpdate"] = {{"IsOn", 1}, {"AppUrl", url}};
        // A suggestion with a packaged path and a show frequency of 100 is configured as well, so
        // that the tests can check that a forced update keeps the cross-promotion away.
        f.config["Suggest"]["Packages"] = {App("p", "image", "")};
        f.config["Suggest"]["Packages"][0]["LocalPath"] = "Textures/UI/x";
        f.config["Suggest"]["ShowFrequency"] = 100;
        // The configuration has to be complete before this line, because the SDK starts from it
        // here.
        s = std::make_unique<SdkStart>(f);
        records = SListenerManager::Instance();
        SListenerManager::Instance()->Register(SListenType::ANALYTIS_RECORD,
                                               BusHandler::Make(this, &ForceStart::OnRecord));
    }
    // The cast needs a payload of exactly std::string and throws std::bad_any_cast for another
    // type.
    void OnRecord(const BusValue& v) { events.push_back(std::any_cast<std::string>(v)); }
    ForceDialog* dialog() {
        eng::Object* o = s->sdk().ForceDialogObject();
        return o ? o->getComponent<ForceDialog>() : nullptr;
    }
    // Declared before s, so the folder is destroyed after the app that runs on it.
    SdkFolder f;
    std::unique_ptr<SdkStart> s;
    SListenerManager* records = nullptr;
    std::vector<std::string> events;
};

TEST(ForceUpdate, BlocksEveryTouchAndOpensItsAddressOnlyThroughTheOpener) {
    ForceStart fs("  https://store.test/decider-2  ");
    SdkStart& s = *fs.s;
    ForceDialog* d = fs.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsHide());
    EXPECT_TRUE(s.sdk().IsFocreUpdate);
    EXPECT_EQ(s.sdk().Suggest(), nullptr) << "no other service in a forced update";
    EXPECT_EQ(s.sdk().SuggestPopupObject(), nullptr);

    // The settings popup is opened under the dialog to give touches and Back something they could
    // reach if the dialog let them through.
    auto* settings = s.a->ui().ShowPopup<PopupSetting>();
    s.a->tick();
    EXPECT_FALSE(s.a->hittable(*settings, "Panel/BtnClose")) << "the dialog covers the app";
    EXPECT_TRUE(s.a->hittable(*d, "Panel/BtnDownload"));

    s.a->driver->input().pressBack();
    s.a->tick();
    EXPECT_FALSE(settings->IsHided()) << "Back does not pass through the dialog";
    EXPECT_FALSE(d->IsHide());

    s.sdk().ShowDisconnectMessage();
    EXPECT_EQ(s.sdk().Toast(), nullptr) << "no toast in a forced update";

    ASSERT_TRUE(s.a->click(*d, "Panel/BtnDownload").ok());
    ASSERT_EQ(s.a->device.urlOpener->opened().size(), 1u);
    // The spaces around the configured address are gone by the time the opener gets it.
    EXPECT_EQ(s.a->device.urlOpener->opened()[0], "https://store.test/decider-2");
    EXPECT_FALSE(d->IsHide()) << "no way out";
    EXPECT_EQ(fs.events, std::vector<std::string>{"s_force_download"});
}

// An empty or all-space address hides the dialog and leaves the settings popup within reach.
// "javascript:alert(1)" is not blank, so the dialog stays and covers the app, and the refusal
// comes only from the opener when the button is pressed.
TEST(ForceUpdate, ABlankOrRefusedAddressLeavesTheAppUsable) {
    for (const char* url : {"", "   ", "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        ForceStart fs(url);
        SdkStart& s = *fs.s;
        ForceDialog* d = fs.dialog();
        ASSERT_NE(d, nullptr);
        // find_first_not_of gives npos for the empty string as well as for "   ", so both count as
        // blank.
        const bool blank = std::string(url).find_first_not_of(' ') == std::string::npos;
        EXPECT_EQ(d->IsHide(), blank);
        auto* settings = s.a->ui().ShowPopup<PopupSetting>();
        s.a->tick();
        EXPECT_EQ(s.a->hittable(*settings, "Panel/BtnClose"), blank);
        if (!blank) {
            ASSERT_TRUE(s.a->click(*d, "Panel/BtnDownload").ok());
            EXPECT_TRUE(s.a->device.urlOpener->opened().empty()) << "refused by the opener";
        }
    }
}

TEST(ForceUpdate, VietnameseDialogWhenTheConfigurationSaysSo) {
    SdkFolder f;
    f.config["ForceUpdate"] = {{"IsOn", 1}, {"AppUrl", "https://store.test/x"}};
    f.config["App"]["ApplyLang"] = 0;
    SdkStart s(f);
    ASSERT_NE(s.sdk().ForceDialogObject(), nullptr);
    // The caption is read from the element the user sees, found by its path under the dialog.
    auto* title = s.a->find(*s.sdk().ForceDialogObject()->getComponent<ForceDialog>(), "Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getComponent<eng::ui::Text>()->text(), "Cần cập nhật");
}

}  // namespace
}  // namespace decider
