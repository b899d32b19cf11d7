// The share sheet as a user meets it after a match: the result popup's Share brings it up over
// the app; Copy puts the text and link on the clipboard, Save picture writes a numbered copy into
// the pictures folder and never over a file there, Open folder shows that folder, and Cancel,
// Escape or a failure leave nothing behind but a word in a toast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/device/device.h"
#include "engine/image/image.h"
#include "engine/render/render.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/ui/ShareSheet.h"
#include "game/sdk/ui/ToastMessage.h"
#include "game/ui/screens/PopupComplete.h"
#include "sdk/SdkTestApp.h"
#include "ui/screens/ScreensTestApp.h"

namespace decider {
namespace {

using testing::ReadAll;
using testing::ScreensTestApp;

// A fixed day makes the saved names predictable, such as "Decider-2026-12-24-1.png".
constexpr const char* kDay = "2026-12-24";

// Returns bare file names. A missing path, or one that is a file, gives an empty set instead of an
// exception, which the failure cases below rely on.
std::set<std::string> Listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// The app on its result popup, the share sheet brought up by its Share button.
struct SheetRun {
    // The constructor uses EXPECT because GoogleTest's ASSERT macros return from the function and
    // cannot be used in a constructor. Setup therefore goes on after a failed tap, and most tests
    // check up() themselves before using the sheet.
    explicit SheetRun(const std::string& appId = "com.tessarin.decider") {
        t.ToMenu();
        native().data.AppID = appId;
        // The folder is read through this when the hook is called, so a SheetRun must not be moved
        // or copied after construction.
        native().PicturesFolder = [this]() -> std::optional<std::filesystem::path> { return pictures; };
        native().Today = [] { return std::string(kDay); };
        result = t.a.ui().ShowPopup<PopupComplete>(BusValue(t.Board(2, 1)));
        t.a.tick();
        EXPECT_TRUE(t.Tap(result, "Panel/BtnShare"));
        t.a.tick();  // the capture comes with the frame after the tap
    }
    SNativeMobile& native() { return *SManager::Instance()->Native(); }
    // Null until the share sheet object exists. up() allows for that, but enabled() and press()
    // use the result directly and need a sheet that has been built.
    ShareSheet* sheet() {
        eng::Object* o = SManager::Instance()->ShareSheetObject();
        return o ? o->getComponent<ShareSheet>() : nullptr;
    }
    bool up() { return sheet() && !sheet()->IsHide(); }
    // A button that cannot be found also counts as not enabled.
    bool enabled(const char* button) {
        eng::Object* o = t.a.find(*sheet(), button);
        auto* b = o ? o->getComponent<eng::ui::Button>() : nullptr;
        return b && b->interactable();
    }
    ::testing::AssertionResult press(const char* button) { return t.Tap(sheet(), button); }
    // The marker text lets one string comparison cover both a wrong message and a toast that is
    // absent or already hidden.
    std::string toast() {
        eng::Object* o = SManager::Instance()->Toast();
        auto* toast = o ? o->getComponent<ToastMessage>() : nullptr;
        if (!toast || !toast->pContainer->activeInHierarchy()) return "<no toast>";
        return toast->tmpMessage->text();
    }
    // The captured PNG in the cache folder; the tests compare the saved copy with it and delete it
    // to provoke a failure.
    std::filesystem::path captured() const { return t.a.app.platform.folders.cache / "screenshot.png"; }

    ScreensTestApp t{"share"};
    std::filesystem::path pictures = testing::freshFolder("pictures");
    PopupComplete* result = nullptr;
};

TEST(ShareSheet, ResultShareShowsTheSheetOverTheAppAndCopyPutsTheTextOnTheClipboard) {
    struct Case {
        const char* appId;
        std::string copyLabel, toast;
        bool link;
    };
    // With an app ID the share carries a link and the labels mention it; with an empty ID the
    // sheet still comes up but offers only the text.
    for (const Case& c : {Case{"com.tessarin.decider", "Copy text and link", "Text and link copied", true},
                          Case{"", "Copy text", "Text copied", false}}) {
        SCOPED_TRACE(c.appId);
        SheetRun s(c.appId);
        ASSERT_TRUE(s.up()) << "a picture is worth sharing with or without a link";
        EXPECT_TRUE(s.t.a.hittable(*s.sheet(), "Panel/BtnCopy"));
        EXPECT_FALSE(s.t.a.hittable(*s.result, "Panel/BtnPlay")) << "the sheet covers the app";
        EXPECT_TRUE(s.t.Shown(*s.sheet(), "Panel/Well/Picture")) << "the captured picture is shown";
        EXPECT_EQ(s.t.TextAt(*s.sheet(), "Panel/BtnCopy/Label"), c.copyLabel);
        EXPECT_TRUE(s.enabled("Panel/BtnSave"));
        EXPECT_FALSE(s.enabled("Panel/BtnFolder")) << "nothing saved yet";
        EXPECT_EQ(s.t.a.device.clipboard->copies(), 0) << "nothing copied before Copy";

        ASSERT_TRUE(s.press("Panel/BtnCopy"));
        const SNativeMobile::ShareRequest& r = *s.native().LastShare();
        // The clipboard holds title, text and link on separate lines, and without a link there is
        // no trailing line break.
        const std::string expected =
            r.title + "\n" + r.text + (c.link ? "\n" + s.native().GetAppUrl(c.appId) : "");
        EXPECT_EQ(s.t.a.device.clipboard->contents(), expected);
        EXPECT_FALSE(s.up()) << "Copy closes the sheet";
        EXPECT_EQ(s.toast(), c.toast);
        EXPECT_FALSE(s.result->IsHided()) << "the result popup stays";
        EXPECT_TRUE(Listing(s.pictures).empty());
    }
}

TEST(ShareSheet, SavePictureNeverOverwritesAndOpenFolderShowsWhereItWent) {
    SheetRun s;
    ASSERT_TRUE(s.up());
    const std::filesystem::path mine = s.pictures / (std::string("Decider-") + kDay + "-1.png");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // Save looks at the folder.
    std::ofstream(mine) << "the user's own";

    ASSERT_TRUE(s.press("Panel/BtnSave"));
    // Number 1 is taken by the user's file, so the first save must get number 2.
    const std::string second = std::string("Decider-") + kDay + "-2.png";
    // The whole listing is compared, so a leftover temporary file would fail here too.
    EXPECT_EQ(Listing(s.pictures), (std::set<std::string>{mine.filename().string(), second}))
        << "nothing but the picture is left in the folder";
    EXPECT_EQ(ReadAll(mine), "the user's own");
    EXPECT_EQ(ReadAll(s.pictures / second), ReadAll(s.captured())) << "the captured PNG, whole";
    EXPECT_EQ(s.t.TextAt(*s.sheet(), "Panel/Status"), "Saved as " + second);
    EXPECT_EQ(s.toast(), "<no toast>") << "the line under the picture says it; Open folder stays in view";
    EXPECT_TRUE(s.up()) << "the sheet stays, so the folder can be opened";
    EXPECT_FALSE(s.enabled("Panel/BtnSave")) << "one copy per share";
    EXPECT_TRUE(s.enabled("Panel/BtnFolder"));

    ASSERT_TRUE(s.press("Panel/BtnFolder"));
    // The opener gets the folder, not the saved file.
    EXPECT_EQ(s.t.a.device.folderOpener->opened(), std::vector<std::filesystem::path>{s.pictures});
    EXPECT_FALSE(s.up());

    // The next share saves the next number.
    ASSERT_TRUE(s.t.Tap(s.result, "Panel/BtnShare"));
    // The capture needs this frame, as in the SheetRun constructor.
    s.t.a.tick();
    ASSERT_TRUE(s.up());
    EXPECT_FALSE(s.enabled("Panel/BtnFolder")) << "a new share starts unsaved";
    ASSERT_TRUE(s.press("Panel/BtnSave"));
    // Numbers 1 and 2 are both taken now, which leads to 3. The number comes after the files
    // present, although this share has saved nothing yet.
    EXPECT_TRUE(std::filesystem::exists(s.pictures / (std::string("Decider-") + kDay + "-3.png")));
}

TEST(ShareSheet, FailuresSaySoAndLeaveNothingHalfWritten) {
    struct Case {
        const char* name;
        std::function<void(SheetRun&)> breakIt;
        const char* button;
        std::string toast;
    };
    // Each entry breaks one thing, presses one button and names the toast that must follow.
    const Case cases[] = {
        {"no pictures folder",
         [](SheetRun& s) {
             s.native().PicturesFolder = [] { return std::optional<std::filesystem::path>(); };
         },
         "Panel/BtnSave", "There is no pictures folder to save in"},
        {"the folder is a file",
         [](SheetRun& s) {
             // A plain file takes the folder's name, so a path exists but nothing can be created
             // inside it. Listing reports it as empty because it is not a directory.
             std::filesystem::remove_all(s.pictures);
             std::ofstream(s.pictures) << "x";
         },
         "Panel/BtnSave", "The picture could not be saved"},
        {"the captured picture is gone", [](SheetRun& s) { std::filesystem::remove(s.captured()); },
         "Panel/BtnSave", "The picture could not be saved"},
        {"no clipboard", [](SheetRun& s) { s.t.a.device.clipboard->unavailable = true; }, "Panel/BtnCopy",
         "Nothing could be copied to the clipboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetRun s;
        ASSERT_TRUE(s.up());
        // The fault is introduced once the sheet is up, so the capture has already succeeded and
        // the failure belongs to the button press.
        c.breakIt(s);
        ASSERT_TRUE(s.press(c.button));
        EXPECT_EQ(s.toast(), c.toast);
        EXPECT_TRUE(s.up()) << "the user may try something else";
        EXPECT_TRUE(Listing(s.pictures).empty());
        EXPECT_FALSE(s.enabled("Panel/BtnFolder"));
    }

    // The folder failure needs its own run: Open folder is enabled only after a successful save,
    // and the opener is made unavailable between the two presses.
    SheetRun s;
    ASSERT_TRUE(s.press("Panel/BtnSave"));
    s.t.a.device.folderOpener->unavailable = true;
    ASSERT_TRUE(s.press("Panel/BtnFolder"));
    EXPECT_EQ(s.toast(), "The folder could not be opened");
    EXPECT_TRUE(s.up());
}

TEST(ShareSheet, CancelAndEscapeCloseItAndDoNothingElse) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        SheetRun s;
        ASSERT_TRUE(s.up());
        if (escape) {
            // Back is queued as input and takes effect on the next tick.
            s.t.a.driver->input().pressBack();
            s.t.a.tick();
        } else {
            ASSERT_TRUE(s.press("Panel/BtnCancel"));
        }
        EXPECT_FALSE(s.up());
        EXPECT_FALSE(s.result->IsHided()) << "Escape stops at the sheet: the result popup stays";
        EXPECT_EQ(s.t.a.device.clipboard->copies(), 0);
        EXPECT_TRUE(Listing(s.pictures).empty());
        EXPECT_EQ(s.toast(), "<no toast>");
        // The sheet must also stop covering the app, not just report itself hidden.
        EXPECT_TRUE(s.t.a.hittable(*s.result, "Panel/BtnPlay")) << "the app takes touches again";
    }
}

// The link-only and picture shares go through the same sheet; a picture is written to the cache
// folder as "sharetmp.png", and without a sprite or texture nothing is shared.
TEST(ShareSheet, LinkAndPictureSharesUseTheSameSheet) {
    SheetRun s;
    // The constructor leaves a sheet open. It is closed first so that the next up() can only come
    // from ShareWithUrl.
    ASSERT_TRUE(s.press("Panel/BtnCancel"));
    SNativeMobile& n = s.native();

    EXPECT_EQ(n.ShareWithUrl(), NativeResult::Shown);
    ASSERT_TRUE(s.up());
    EXPECT_FALSE(s.enabled("Panel/BtnSave")) << "no picture to save";
    ASSERT_TRUE(s.press("Panel/BtnCopy"));
    // A link share has title and link only, with no text line between them.
    EXPECT_EQ(s.t.a.device.clipboard->contents(), n.LastShare()->title + "\n" + n.GetAppUrl(n.data.AppID));

    eng::Image pixels(4, 3);
    // The coloured pixel is looked up again after the file is read back, so pixel positions and
    // values must survive the writing as well as the size.
    pixels.at(1, 2) = {200, 30, 40, 255};
    const eng::Sprite sprite = eng::Sprite::whole(std::make_shared<eng::Texture>(pixels));
    EXPECT_EQ(n.ShareWithSprite(&sprite), NativeResult::Shown);
    ASSERT_TRUE(s.up());
    const std::filesystem::path written = s.t.a.app.platform.folders.cache / "sharetmp.png";
    EXPECT_EQ(n.LastShare()->picture, written);
    auto back = eng::loadPickedImage(written, 64);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value().width(), 4);
    EXPECT_EQ(back.value().at(1, 2).r, 200);
    ASSERT_TRUE(s.press("Panel/BtnSave"));
    // Nothing was saved earlier in this run, so the number is 1, and the copy matches the cache
    // file byte for byte.
    EXPECT_EQ(ReadAll(s.pictures / (std::string("Decider-") + kDay + "-1.png")), ReadAll(written));
    // Saving leaves the sheet open, so it has to be cancelled here or the final check that the
    // refused shares show nothing would fail.
    ASSERT_TRUE(s.press("Panel/BtnCancel"));

    // A default sprite has no texture, which is refused in the same way as a null pointer.
    const eng::Sprite empty;
    EXPECT_EQ(n.ShareWithSprite(&empty), NativeResult::NotShared);
    EXPECT_EQ(n.ShareWithSprite(nullptr), NativeResult::NotShared);
    EXPECT_EQ(n.ShareWithTexture(nullptr), NativeResult::NotShared);
    EXPECT_FALSE(s.up());
}

}  // namespace
}  // namespace decider
