// The cross-promotion popup: what it shows for each kind of item, and its two buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/render.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/promo/SuggestPopup.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::App;
using testing::SdkFolder;
using testing::SdkStart;
using testing::WriteAll;

// The parent folders are created first because saving needs an existing folder. A failed ASSERT
// leaves only this helper, and the calling test runs on.
void WritePng(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    eng::Image img(48, 32, eng::Rgba{200, 40, 40, 255});
    ASSERT_TRUE(eng::savePng(img, file.string()));
}

// The alive() check turns a popup that has been destroyed into null, so callers can treat "never
// built" and "already gone" alike.
SuggestPopup* PopupOf(SdkStart& s) {
    eng::Object* o = s.sdk().SuggestPopupObject();
    return o && o->alive() ? o->getComponent<SuggestPopup>() : nullptr;
}

// True once the item is used up and will not be offered again.
bool Done(const std::string& id) {
    return SDataManager::Instance()->IsDoneSuggestApp(id);
}

TEST(SuggestPopup, ShowsTheDownloadedPictureAndItsTexts) {
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang);
        SdkFolder f;
        f.config["App"]["ApplyLang"] = lang;
        f.config["Suggest"]["Packages"] = {App("p", "image", "")};
        // The picture is in place before the SDK starts. An item with neither a file nor a
        // packaged path is not ready, and then no popup is built.
        WritePng(f.Image("p"));
        SdkStart s(f);
        s.sdk().ShowSuggestPopup();
        SuggestPopup* p = PopupOf(s);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsShowed());
        EXPECT_FALSE(p->IsHide());
        EXPECT_TRUE(s.sdk().IsShowedSuggest());
        EXPECT_EQ(p->tmpNameGame->text(), "Game p");
        // ApplyLang 1 selects the English captions and 0 the Vietnamese ones.
        EXPECT_EQ(p->tmpTitle->text(), lang ? "BEST NEW GAME" : "GAME HOT");
        EXPECT_EQ(p->tmpPlay->text(), lang ? "DOWNLOAD" : "CHƠI NGAY");
        EXPECT_TRUE(p->imgGame->object().activeSelf());
        EXPECT_TRUE(p->imgGame->sprite() != nullptr);
        EXPECT_FALSE(p->videoGame->object().activeSelf());
    }
}

TEST(SuggestPopup, MediaThatCannotBeShown) {
    struct Case {
        const char* what;
        std::string type;
        std::string file;  // "" none, "empty", "junk"
        std::string localPath;
        bool shown;
        bool picture;
        bool done;
    };
    // An unreadable picture or a gif with only a packaged path still shows the popup, without a
    // picture, and the item stays available. An empty picture file, or a clip that cannot be
    // played, hides the popup and marks the item done.
    const Case cases[] = {
        {"empty picture file", "image", "empty", "", false, false, true},
        {"picture that does not decode", "image", "junk", "", true, false, false},
        {"gif with a packaged path", "gif", "", "Textures/none", true, false, false},
        {"clip without a player", "video", "clip", "", false, false, true},
        {"clip missing, no packaged one", "video", "", "Videos/none", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdkFolder f;
        f.config["Suggest"]["Packages"] = {App("x", c.type, "")};
        f.config["Suggest"]["Packages"][0]["LocalPath"] = c.localPath;
        if (c.file == "empty") WriteAll(f.Image("x"), "");
        if (c.file == "junk") WriteAll(f.Image("x"), "not a png at all");
        // Clips are written to the Video path, pictures to the Image path.
        if (c.file == "clip") WriteAll(f.Video("x"), "not really a clip");
        SdkStart s(f);
        std::vector<bool> shows;
        struct Rec {
            std::vector<bool>* out;
            // The payload must be exactly a bool, or the cast throws.
            void On(const BusValue& v) { out->push_back(std::any_cast<bool>(v)); }
        } rec{&shows};
        // Registered before the show so that both events of a failed show are caught.
        SListenerManager::Instance()->Register(SListenType::SUGGEST_APP_SHOW,
                                               BusHandler::Make(&rec, &Rec::On));
        s.sdk().ShowSuggestPopup();
        // Looked up before the next tick: a popup that could not show its media must already count
        // as gone here.
        SuggestPopup* p = PopupOf(s);
        if (c.shown) {
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->IsShowed());
            EXPECT_EQ(p->imgGame->sprite() != nullptr, c.picture);
            EXPECT_FALSE(p->videoGame->object().activeSelf());
        } else {
            EXPECT_EQ(p, nullptr) << "hidden at once, and so destroyed";
            EXPECT_FALSE(s.sdk().IsShowedSuggest());
        }
        EXPECT_EQ(Done("x"), c.done);
        if (!c.shown) {
            // The first false comes from hiding the popup and the second from the show reporting
            // its result.
            EXPECT_EQ(shows, (std::vector<bool>{false, false})) << "hidden, then the show says false";
        }
        s.a->tick();
        EXPECT_EQ(PopupOf(s) != nullptr, c.shown) << "a hidden popup is gone";
        // The handler points at rec, which is destroyed before s at the end of the pass, so it is
        // removed while both still exist. The second Make with the same object and method
        // identifies the one to remove.
        SListenerManager::Instance()->Unregister(SListenType::SUGGEST_APP_SHOW,
                                                 BusHandler::Make(&rec, &Rec::On));
    }
}

// With two ready items, closing "a" brings "a" back on the next show, while pressing Play marks it
// done, so the show after that moves on to "b".
TEST(SuggestPopup, PlayOpensTheStorePageAndCloseComesBackLater) {
    SdkFolder f;
    f.config["Suggest"]["Packages"] = {App("a", "image", ""), App("b", "image", "")};
    WritePng(f.Image("a"));
    WritePng(f.Image("b"));
    {
        SdkStart s(f);
        s.sdk().ShowSuggestPopup();
        ASSERT_NE(PopupOf(s), nullptr);
        ASSERT_TRUE(s.a->click(*PopupOf(s), "Panel/BtnClose").ok());
        s.a->tick();
        EXPECT_EQ(PopupOf(s), nullptr);
        EXPECT_FALSE(Done("a")) << "closing does not use it up";
        s.sdk().ShowSuggestPopup();
        ASSERT_NE(PopupOf(s), nullptr) << "built afresh";
        EXPECT_EQ(PopupOf(s)->App()->GameID, "a");
        ASSERT_TRUE(s.a->click(*PopupOf(s), "Panel/BtnPlay").ok());
        ASSERT_EQ(s.a->device.urlOpener->opened().size(), 1u);
        EXPECT_EQ(s.a->device.urlOpener->opened()[0],
                  "https://play.google.com/store/apps/details?id=com.tessarin.a");
        EXPECT_TRUE(Done("a"));
        // The tick lets the popup that was just played finish closing before the next one is asked
        // for.
        s.a->tick();
        s.sdk().ShowSuggestPopup();
        ASSERT_NE(PopupOf(s), nullptr);
        EXPECT_EQ(PopupOf(s)->App()->GameID, "b");
    }
}

// No test code calls ShowSuggestPopup here: the popup, if there is one, was opened during
// start-up.
TEST(SuggestPopup, StartUpPopupFollowsFrequencyCountAndForceId) {
    struct Case {
        int frequency, openCount;
        std::string forceId;
        std::string expect;  // "" = no popup
    };
    // Frequency -1 gives no popup and 100 gives one. An open count of 2 holds it back on this
    // first start, while 1 and -1 do not. ForceID "b" picks b, and the unknown "zz" falls back to
    // the usual choice, "a".
    const Case cases[] = {
        {-1, -1, "", ""}, {100, -1, "", "a"}, {100, 2, "", ""}, {100, 1, "b", "b"}, {100, 1, "zz", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frequency) + " " + std::to_string(c.openCount) + " " + c.forceId);
        SdkFolder f;
        f.config["Suggest"]["ShowFrequency"] = c.frequency;
        f.config["Suggest"]["OpenAppCount"] = c.openCount;
        f.config["Suggest"]["ForceID"] = c.forceId;
        // "decider" stands first and has a picture like the others, yet the expected default is
        // "a", so it must be passed over.
        f.config["Suggest"]["Packages"] = {App("decider", "image", ""), App("a", "image", ""),
                                           App("b", "image", "")};
        for (const char* id : {"decider", "a", "b"}) WritePng(f.Image(id));
        SdkStart s(f);
        SuggestPopup* p = PopupOf(s);
        EXPECT_EQ(p ? p->App()->GameID : std::string(), c.expect);
    }
}

TEST(SuggestPopup, NoReadySuggestionBuildsNothing) {
    SdkFolder f;
    // The item has neither a downloaded picture nor a packaged path, so it is not ready.
    f.config["Suggest"]["Packages"] = {App("a", "image", "")};
    SdkStart s(f);
    s.sdk().ShowMessage("keep");
    s.sdk().ShowSuggestPopup();
    EXPECT_EQ(s.sdk().SuggestPopupObject(), nullptr);
    EXPECT_FALSE(s.sdk().IsShowedSuggest());
}

}  // namespace
}  // namespace decider

namespace decider {
namespace {

// Stands in for the app's clip player: takes every clip and shows one frame.
class FramePlayer : public SuggestVideoPlayer {
public:
    // The list belongs to the test and is only pointed to, so it has to outlive the player.
    explicit FramePlayer(std::vector<std::filesystem::path>* played) : played_(played) {}
    // Sets the sprite straight away, so the test sees a picture without waiting for Advance, and
    // returns true to accept the clip.
    bool Play(const std::filesystem::path& file, eng::ui::Image& screen) override {
        played_->push_back(file);
        auto texture = std::make_shared<eng::Texture>(eng::Image(16, 9, eng::Rgba{20, 160, 60, 255}));
        screen.setSprite(eng::Sprite::whole(texture));
        return true;
    }
    void Advance(double) override {}
    bool Failed() const override { return false; }
    void Stop() override { ++stops; }
    int stops = 0;

private:
    std::vector<std::filesystem::path>* played_;
};

// The same kind of item without a player is hidden and marked done in MediaThatCannotBeShown; with
// one bound it is shown and stays available.
TEST(SuggestPopup, PlaysTheDownloadedClipWithTheBoundPlayer) {
    SdkFolder f;
    f.config["Suggest"]["Packages"] = {App("v", "video", "")};
    WriteAll(f.Video("v"), "clip bytes");
    // Declared before s, so it is destroyed after the app and any player that still points to it.
    std::vector<std::filesystem::path> played;
    SdkStart s(f, false);
    // The factory is bound before the test makes its first tick, so the player is in place when
    // the popup asks for one.
    s.a->app.platform.makeSuggestVideoPlayer = [&played] { return std::make_unique<FramePlayer>(&played); };
    s.a->tick();
    s.sdk().ShowSuggestPopup();
    SuggestPopup* p = PopupOf(s);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsShowed());
    // The player gets the path of the downloaded file, and exactly once.
    EXPECT_EQ(played, std::vector<std::filesystem::path>{f.Video("v")});
    EXPECT_TRUE(p->videoGame->object().activeSelf());
    EXPECT_NE(p->videoGame->sprite(), nullptr);
    EXPECT_FALSE(p->imgGame->object().activeSelf());
    EXPECT_FALSE(Done("v"));

    // Back must leave the popup open, so the Close button is what ends it, and closing does not
    // use the item up.
    s.a->driver->input().pressBack();
    s.a->tick();
    EXPECT_TRUE(p->IsShowed()) << "Back does not close it";
    ASSERT_TRUE(s.a->click(*p, "Panel/BtnClose").ok());
    EXPECT_FALSE(Done("v"));
}

}  // namespace
}  // namespace decider
