// The user's own photos: from the upload button through the gallery and the cropping view
// (recording doubles answering as a user would) to a 128 x 128 icon file and a new entry of
// the user's catalogue; and everything that must change nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/ui/participants/CustomPhoto.h"
#include "game/ui/screens/NotifyCommon2Button.h"
#include "ui/participants/EditorTestApp.h"

namespace decider::testing {
namespace {

namespace fs = std::filesystem;

// A picture of `w` x `h` with a gradient, written as a PNG under the test's folder.
fs::path WritePicture(EditorTestApp& t, const std::string& name, int w, int h) {
    // Red grows with x and green with y. The quotient stays under 255 (for w = 4000 the last
    // column gives 3999 * 255 / 4000 = 254), so it fits a byte. Every pixel is opaque, so
    // transparency in an icon can only come from the crop.
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.at(x, y) = {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                              90, 255};
    const fs::path file = t.dataFolder() / "gallery" / name;
    fs::create_directories(file.parent_path());
    // The ASSERT_ macros return without a value and cannot stand in a function with a result. The
    // path is therefore returned even if the save failed.
    EXPECT_TRUE(eng::savePng(image, file));
    return file;
}

// Opens the editor on the user's catalogue.
void OpenCustom(EditorTestApp& t) {
    t.Open(0);
    // A failed ASSERT_ in a helper like this one leaves only the helper; the calling test carries
    // on with its next line.
    ASSERT_TRUE(t.PickCatalogue(ParticipantType::Custom));
}

// One upload the whole way: tap, pick `file`, accept the centred square.
void Upload(EditorTestApp& t, const fs::path& file) {
    // The order is fixed: the tap opens the picker, its answer opens the cropper, and accepting
    // there finishes the upload. Each step is asserted because the next has nothing to act on
    // without it.
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/Custom/BtnUpload"));
    ASSERT_TRUE(t.gallery().answer(file));
    ASSERT_TRUE(t.cropper().accept());
    t.a.tick();
}

std::size_t CustomCount(EditorTestApp& t) {
    // A catalogue whose list was never made counts as empty, so callers need no check of their
    // own.
    return t.custom()->Items ? t.custom()->Items->size() : 0;
}

TEST(CustomPhoto, TheFirstPhotoIs51001AndItsIconIsWrittenShownAndLoadedAgainAtTheNextStart) {
    fs::path folder;
    {
        // The inner block ends the first app before the second starts on the same folder. The path
        // is copied out because it is needed after `t` is gone.
        EditorTestApp t("first");
        folder = t.dataFolder();
        OpenCustom(t);
        EXPECT_TRUE(t.editor()->tmpGuide->object().activeSelf()) << "the empty catalogue's hint";
        Upload(t, WritePicture(t, "a.png", 4000, 3000));

        EXPECT_EQ(t.gallery().requests().at(0).title, "Select A Photo");
        EXPECT_EQ(t.gallery().requests().at(0).mimeFilter, "image/*");
        EXPECT_LE(std::max(t.cropper().picture().width(), t.cropper().picture().height()), 1024);
        // The longer side, 4000, is brought down to exactly 1024 before the cropper sees the
        // picture.
        EXPECT_EQ(t.cropper().picture().width(), 1024);
        EXPECT_TRUE(t.cropper().settings().ovalSelection);
        // With the lowest and highest ratio both at 1, only a square can be chosen, which makes
        // the oval selection a circle.
        EXPECT_EQ(t.cropper().settings().minAspectRatio, 1.0f);
        EXPECT_EQ(t.cropper().settings().maxAspectRatio, 1.0f);

        ASSERT_EQ(CustomCount(t), 1u);
        const ItemRef entry = t.custom()->Items->back();
        EXPECT_EQ(entry->Id, 51001);
        EXPECT_EQ(entry->Name, "Player 51001");
        const auto icon = eng::loadImage(folder / "data/user/51001.png");
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), 128);
        EXPECT_EQ(icon->height(), 128);
        // The corner lies about 90 pixels from the centre of a 128 pixel icon, well outside the
        // circle's radius of 64; the centre pixel must stay opaque.
        EXPECT_EQ(icon->at(0, 0).a, 0) << "outside the circle is transparent";
        EXPECT_EQ(icon->at(64, 64).a, 255);
        EXPECT_FALSE(t.editor()->tmpGuide->object().activeSelf());
        EXPECT_EQ(t.editor()->detailListController->Data().size(), 1u) << "the grid shows the new icon";
        EXPECT_EQ(t.records().back(), "photo_1");
        // The next free id moves on once an upload has succeeded: 51001 is taken, so 51002 is up.
        EXPECT_EQ(DataManager::Instance()->GetUserListDefaultId(), 51002);
    }
    // Starting again on the same folder shows that both the entry and its picture come back from
    // disk, not from memory.
    UiTestApp next(folder);
    CatalogueRef custom = DataManager::Instance()->UserListDefaultSO();
    ASSERT_TRUE(custom && custom->Items && custom->Items->size() == 1u);
    const ItemRef entry = custom->Items->front();
    EXPECT_EQ(entry->Id, 51001);
    ASSERT_TRUE(entry->sprIcon);
    EXPECT_EQ(entry->sprIcon->rect.w, 128);
}

TEST(CustomPhoto, IdsAreNeverReusedAfterARemoval) {
    EditorTestApp t("ids");
    OpenCustom(t);
    const fs::path picture = WritePicture(t, "a.png", 300, 200);
    Upload(t, picture);
    ASSERT_TRUE(t.PickIcon(0, 0));
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/BtnApply"));
    t.a.tick(2);
    EXPECT_EQ(t.stored().Participants[0].Id, 51001);

    t.Open(0);
    // The Row0/Item0 path below means the uploaded photo only if the editor reopened on the user's
    // own catalogue, so that is asserted first.
    ASSERT_TRUE(t.editor()->CurTitle() && t.editor()->CurTitle()->Data()->Type == ParticipantType::Custom);
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/Grid/Content/Row0/Item0/BtnRemove"));
    // The remove button only asks. The entry and its file go once Ok is tapped in this dialog.
    auto* confirm = t.a.ui().GetExistNotify<NotifyCommon2Button>();
    ASSERT_TRUE(confirm && !confirm->IsHided());
    EXPECT_EQ(confirm->tmpMsg->text(), "Do you want to remove it?");
    ASSERT_TRUE(t.Tap(confirm, "Panel/BtnOke"));
    EXPECT_EQ(CustomCount(t), 0u);
    EXPECT_FALSE(fs::exists(t.dataFolder() / "data/user/51001.png"));
    EXPECT_TRUE(t.editor()->tmpGuide->object().activeSelf());
    // Removal leaves participants alone. Their id then matches no entry, and the icon lookup falls
    // back to the none icon.
    EXPECT_EQ(t.user().Participants[0].Id, 51001) << "the slot keeps pointing at the removed id";
    EXPECT_EQ(t.user().Participants[0].Icon(t.config()), t.config().sprNoneIcon) << "and shows the none icon";

    Upload(t, picture);
    ASSERT_EQ(CustomCount(t), 1u);
    // The list holds one entry again, yet the id moves on. An id worked out from the list's size
    // or last entry would be 51001 once more, and the participant still holding 51001 would
    // suddenly show the new photo.
    EXPECT_EQ(t.custom()->Items->back()->Id, 51002);
    EXPECT_TRUE(fs::exists(t.dataFolder() / "data/user/51002.png"));
}

TEST(CustomPhoto, EventNamesCountUpToSixThenSay66) {
    const std::pair<std::size_t, const char*> cases[] = {
        {1, "photo_1"}, {5, "photo_5"}, {6, "photo_6"}, {7, "photo_66"}, {101, "photo_66"}};
    // Counts 1 to 6 have a name of their own and everything above shares one. 6 and 7 are the two
    // sides of that border, and 101 is the count a full catalogue reaches.
    for (auto [count, name] : cases) EXPECT_EQ(PhotoEventName(count), name) << count;
}

TEST(CustomPhoto, UploadIsOfferedUpTo100EntriesSoTheCatalogueReaches101) {
    EditorTestApp t("limit");
    const fs::path picture = WritePicture(t, "a.png", 64, 64);
    for (int i = 0; i < 100; ++i) {
        auto entry = std::make_shared<ListDefaultItem>();
        // Ids from 60000 keep clear of 51001, the id the upload below will take.
        entry->Id = 60000 + i;
        t.custom()->Items->push_back(entry);
    }
    // The entries were pushed straight into the list, so the catalogue is told to take them in
    // before the editor opens on it.
    t.custom()->SetData();
    OpenCustom(t);
    // The button looks at the count before the upload: 100 still passes, the upload makes it 101,
    // and only then does the button go dead.
    EXPECT_TRUE(t.Interactable(*t.editor(), "Panel/Custom/BtnUpload"));
    Upload(t, picture);
    EXPECT_EQ(CustomCount(t), 101u);
    EXPECT_FALSE(t.Interactable(*t.editor(), "Panel/Custom/BtnUpload"));
    EXPECT_EQ(t.records().back(), "photo_66");
    EXPECT_EQ(t.editor()->detailListController->Data().size(), 21u) << "101 entries in rows of five";
}

TEST(CustomPhoto, CancelInThePickerOrTheCropperChangesNothing) {
    EditorTestApp t("cancel");
    OpenCustom(t);
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/Custom/BtnUpload"));
    // An empty answer stands for a user who closes the picker without choosing.
    ASSERT_TRUE(t.gallery().answer(std::nullopt));
    EXPECT_FALSE(t.cropper().open());
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/Custom/BtnUpload"));
    ASSERT_TRUE(t.gallery().answer(WritePicture(t, "a.png", 50, 80)));
    ASSERT_TRUE(t.cropper().cancel());
    t.a.tick();
    EXPECT_EQ(CustomCount(t), 0u);
    EXPECT_TRUE(t.Toast().empty());
    // The id is taken only by a finished upload; a cancelled crop leaves 51001 for the next one.
    EXPECT_EQ(DataManager::Instance()->GetUserListDefaultId(), 51001);

    t.gallery().available = false;
    ASSERT_TRUE(t.Tap(t.editor(), "Panel/Custom/BtnUpload"));
    EXPECT_FALSE(t.gallery().open()) << "no gallery: nothing happens";
}

TEST(CustomPhoto, PicturesThatCannotBeLoadedChangeNothingAndSayNothing) {
    EditorTestApp t("hostile");
    const fs::path dir = t.dataFolder() / "hostile";
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    // Besides files with bad contents, the list holds a path that does not exist and the folder
    // itself, so failing to open and failing to decode are both covered.
    std::vector<fs::path> files = {
        write("empty.png", ""),
        write("text.png", "this is not a picture\n"),
        write("header-only.png", std::string("\x89PNG\r\n\x1a\n", 8)),
        write("fake.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(100, '\0')),
        dir / "missing.png",
        dir,
    };
    {
        // Half of a good PNG starts correctly and then breaks off, so the failure comes only while
        // the pixel data is being read.
        std::ifstream good(WritePicture(t, "good.png", 40, 40), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(good)), {});
        files.push_back(write("truncated.png", bytes.substr(0, bytes.size() / 2)));
    }
    std::error_code ec;
    // Each link points at the other, so following them never reaches a file. The error code keeps
    // a system that refuses links from throwing; the path is then simply missing.
    fs::create_symlink(dir / "loop-b.png", dir / "loop-a.png", ec);
    fs::create_symlink(dir / "loop-a.png", dir / "loop-b.png", ec);
    files.push_back(dir / "loop-a.png");
    for (const auto& entry : fs::directory_iterator(fs::path(DECIDER_TESTDATA) / "pngsuite/png"))
        if (entry.path().filename().string().rfind('x', 0) == 0) files.push_back(entry.path());

    OpenCustom(t);
    // The files taken from PngSuite by their leading x are the set's deliberately corrupt ones.
    // All files go through one open editor, so a failed load must also leave the upload button
    // working for the next.
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_TRUE(t.Tap(t.editor(), "Panel/Custom/BtnUpload"));
        ASSERT_TRUE(t.gallery().answer(file));
        EXPECT_FALSE(t.cropper().open());
    }
    // The total over the whole run is checked as well, which would catch a cropper that opened and
    // closed again at once.
    EXPECT_EQ(t.cropper().requests(), 0);
    EXPECT_EQ(CustomCount(t), 0u);
    EXPECT_TRUE(t.Toast().empty());
}

TEST(CustomPhoto, TheOddValidPngsLoad) {
    EditorTestApp t("odd");
    OpenCustom(t);
    // Between them these cover an interlaced one-bit grey picture, a palette, a transparent
    // colour, a single pixel and 16-bit RGBA.
    for (const char* name :
         {"basi0g01.png", "basn3p02.png", "tbrn2c08.png", "s01n3p01.png", "basn6a16.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.Tap(t.editor(), "Panel/Custom/BtnUpload"));
        ASSERT_TRUE(t.gallery().answer(fs::path(DECIDER_TESTDATA) / "pngsuite/png" / name));
        ASSERT_TRUE(t.cropper().open());
        ASSERT_TRUE(t.cropper().accept());
    }
    EXPECT_EQ(CustomCount(t), 5u);
}

TEST(CustomPhoto, AnUnwritableDataFolderGivesErrorAndLeavesNoFileAndNoEntry) {
    EditorTestApp t("unwritable");
    OpenCustom(t);
    const fs::path picture = WritePicture(t, "a.png", 100, 100);
    // The photo folder replaced by a file: nothing can be written under it, even as root.
    const fs::path photos = t.dataFolder() / "data/user";
    // Done only after the editor is open, and the path is then taken by a plain file, so creating
    // an icon beneath it must fail.
    fs::remove_all(photos);
    std::ofstream(photos) << "in the way";
    Upload(t, picture);
    EXPECT_EQ(t.Toast(), "Error!!!");
    EXPECT_EQ(CustomCount(t), 0u);
    // A failed write uses up no id, and the button stays live so the user can try again.
    EXPECT_EQ(DataManager::Instance()->GetUserListDefaultId(), 51001);
    EXPECT_TRUE(t.Interactable(*t.editor(), "Panel/Custom/BtnUpload"));
    // Other events may have been recorded, so only the last one is examined. Searching backwards
    // from position 0 tests whether the name starts with the prefix.
    EXPECT_TRUE(t.records().empty() || t.records().back().rfind("photo_", 0) != 0);
}

TEST(CustomPhoto, AFailedCatalogueSaveUndoesTheUpload) {
    EditorTestApp t("savefail");
    OpenCustom(t);
    const fs::path picture = WritePicture(t, "a.png", 100, 100);
    // A failed write of the store: the platform's store is gone.
    t.a.app.platform.store = nullptr;
    Upload(t, picture);
    EXPECT_EQ(t.Toast(), "Error!!!");
    EXPECT_EQ(CustomCount(t), 0u);
    // The photo folder itself is usable here, so it is saving the catalogue that fails. The upload
    // must then take back both the entry and the icon file, or a picture that no entry names would
    // stay on disk.
    EXPECT_FALSE(fs::exists(t.dataFolder() / "data/user/51001.png")) << "no icon file without its entry";
}

TEST(CustomPhoto, ResizeFillsTheAskedSize) {
    // A single colour stays the same under any averaging of neighbours, so the exact comparison at
    // the centre does not depend on how the scaling is done.
    eng::Image square(300, 300, {200, 10, 10, 255});
    const eng::Image icon = ResizeTexture(square, 128, 128);
    EXPECT_EQ(icon.width(), 128);
    EXPECT_EQ(icon.height(), 128);
    EXPECT_EQ(icon.at(64, 64), (eng::Rgba{200, 10, 10, 255}));
}

}  // namespace
}  // namespace decider::testing
