// The desktop's gallery and cropping view inside the app's world, pressed as a user would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/ui/ui.h"
#include "game/ui/participants/CustomPhoto.h"
#include "support/UiTestApp.h"

namespace decider::testing {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders, so a test can write straight into a sub-folder. A failed
// ASSERT_TRUE leaves only this helper, not the test that called it.
void WritePng(const fs::path& file, int w, int h) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(eng::savePng(eng::Image(w, h, {30, 120, 200, 255}), file));
}

// Ticks until the gallery's worker has delivered what `done` waits for (bounded: a stuck
// worker fails the test instead of hanging it).
template <class F>
bool TickUntil(UiTestApp& a, F done) {
    // Up to 20000 rounds with a pause of at least 1 ms each, so the wait gives up after 20 seconds
    // or somewhat more. The pause leaves the worker time to run between ticks.
    for (int i = 0; i < 20000 && !done(); ++i) {
        a.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(DesktopGallery, ListsNewestFirstWithSubFoldersAndSkipsLoops) {
    const fs::path dir = freshFolder("pictures");
    WritePng(dir / "old.png", 4, 4);
    WritePng(dir / "new.png", 4, 4);
    WritePng(dir / "mid.png", 4, 4);
    const auto now = fs::file_time_type::clock::now();
    // The times are set by hand because files written this close together may share a time stamp.
    // The files are also created in a different order from the expected new, mid, old, so creation
    // order cannot pass for sorting.
    fs::last_write_time(dir / "old.png", now - std::chrono::hours(3));
    fs::last_write_time(dir / "mid.png", now - std::chrono::hours(2));
    fs::last_write_time(dir / "new.png", now - std::chrono::hours(1));
    std::ofstream(dir / "notes.txt") << "not a picture";
    fs::create_directories(dir / "Trip");
    // With an error code the link calls do not throw, so the test still runs where links may not
    // be created.
    std::error_code ec;
    // These two links point at each other and never resolve to a file or folder; the third, inside
    // Trip, leads back to its own parent. None may add an entry or keep the listing from ending.
    fs::create_symlink(dir / "b", dir / "a", ec);
    fs::create_symlink(dir / "a", dir / "b", ec);
    fs::create_directory_symlink(dir, dir / "Trip/back", ec);
    const auto listing = eng::ui::listPictureFolder(dir);
    ASSERT_EQ(listing.pictures.size(), 3u);
    EXPECT_EQ(listing.pictures[0].filename(), "new.png");
    EXPECT_EQ(listing.pictures[2].filename(), "old.png");
    EXPECT_EQ(listing.folders, std::vector<fs::path>{dir / "Trip"});
    // A folder that does not exist gives an empty listing, not an exception.
    EXPECT_TRUE(eng::ui::listPictureFolder(dir / "missing").pictures.empty());
}

TEST(DesktopGallery, PicksAShownPictureMarksBrokenOnesAndBackCancels) {
    UiTestApp a(freshFolder("data"));
    const fs::path dir = freshFolder("pictures");
    WritePng(dir / "good.png", 64, 48);
    // Has a picture's name but not its content, so it is listed and only found to be broken when
    // the worker tries to decode it.
    std::ofstream(dir / "broken.png") << "garbage";
    fs::create_directories(dir / "Trip");
    WritePng(dir / "Trip/inner.png", 8, 8);
    eng::ui::DesktopGalleryPicker gallery(a.world(), true, a.world().system<eng::InputSystem>(), dir);
    ASSERT_TRUE(gallery.canPick());

    // One entry per answer: a path for a picked picture, an empty optional for a cancel. The size
    // checks therefore also catch an answer given twice.
    std::vector<std::optional<fs::path>> answers;
    gallery.pickImage("Select A Photo", "image/*", [&](std::optional<fs::path> p) { answers.push_back(p); });
    a.tick();
    ASSERT_TRUE(gallery.overlay());
    // Waits for both outcomes, as the worker may finish the two files in either order.
    ASSERT_TRUE(
        TickUntil(a, [&] { return gallery.thumbnailsReady() >= 1 && gallery.isBroken(dir / "broken.png"); }));
    gallery.pick(dir / "good.png");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], dir / "good.png");
    a.tick();
    EXPECT_FALSE(gallery.overlay()) << "closed after the answer";

    // The same picker is opened again after its answer, so it must be reusable.
    gallery.pickImage("Select A Photo", "image/*", [&](std::optional<fs::path> p) { answers.push_back(p); });
    a.tick();
    gallery.openFolder(dir / "Trip");
    EXPECT_EQ(gallery.listing().pictures.size(), 1u);
    gallery.goUp();
    EXPECT_EQ(gallery.currentFolder(), dir);
    a.driver->input().pressBack();
    a.tick();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1]) << "Back is Cancel";

    gallery.pickImage("Select A Photo", "image/*", [&](std::optional<fs::path> p) { answers.push_back(p); });
    // A file dropped on the window, as SDL reports it.
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // SDL hands over a dropped file's name as memory from its own allocator, to be released with
    // SDL_free by whoever handles the event. A pointer into the temporary string would be invalid.
    drop.drop.file = SDL_strdup((dir / "Trip/inner.png").string().c_str());
    a.renderer->handleEvent(drop);
    // The drop is answered while the event is handled, without a tick, and the file need not lie
    // in the folder on show.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], dir / "Trip/inner.png");
}

TEST(DesktopCropper, CutsTheCentredSquareMovesZoomsAndCancelsOnBack) {
    UiTestApp a(freshFolder("data"));
    eng::ui::DesktopImageCropper cropper(a.world(), a.world().system<eng::InputSystem>());
    eng::Image picture(400, 300, {200, 50, 50, 255});
    int answers = 0;
    bool accepted = false;
    eng::Image result;
    // Ignores the middle image and keeps the cropped one, which is what the pixel checks need.
    auto answer = [&](bool ok, const eng::Image&, const eng::Image& cropped) {
        ++answers;
        accepted = ok;
        result = cropped;
    };
    cropper.crop(picture, PhotoCropSettings(), answer, {});
    a.tick();
    ASSERT_TRUE(cropper.overlay());
    // The window starts as the largest centred square: the side is the shorter edge, 300, and x is
    // (400 - 300) / 2 = 50.
    const eng::CropRect start = cropper.selection();
    EXPECT_EQ(start.width, 300);
    EXPECT_EQ(start.height, 300);
    EXPECT_EQ(start.x, 50);
    // Dragging the picture far left moves the window right over it until it meets the edge, at 400
    // - 300 = 100.
    cropper.move({-10000, 0});
    EXPECT_EQ(cropper.selection().x, 100) << "the picture always covers the window";
    cropper.zoom(2);
    EXPECT_EQ(cropper.selection().width, 150);
    // Zooming out stops where the window would outgrow the picture's shorter edge, so the
    // selection returns to 300.
    cropper.zoom(0.01f);
    EXPECT_EQ(cropper.selection().width, 300) << "no smaller than the picture";
    cropper.accept();
    ASSERT_EQ(answers, 1);
    EXPECT_TRUE(accepted);
    ASSERT_EQ(result.width(), 300);
    // The corner is about 212 pixels from the centre and the circle's radius is 150, so it must be
    // transparent; the centre keeps the picture's colour.
    EXPECT_EQ(result.at(0, 0).a, 0) << "outside the circle";
    EXPECT_EQ(result.at(150, 150), (eng::Rgba{200, 50, 50, 255}));
    EXPECT_FALSE(cropper.overlay());

    cropper.crop(picture, PhotoCropSettings(), answer, {});
    a.driver->input().pressBack();
    a.tick();
    EXPECT_EQ(answers, 2);
    // The flag was true after the first crop, so false shows that Back really called the answer
    // with a refusal.
    EXPECT_FALSE(accepted);
}

}  // namespace
}  // namespace decider::testing
