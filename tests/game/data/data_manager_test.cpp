/*
 * Runs DataManager against a store on disk and checks what start-up writes, reads, repairs and
 * decodes. A test first prepares records, icon files and the sprite loader, then calls boot, which
 * places the packaged defaults and initialises the manager. Saved state is mostly read back
 * through app.store, so that a value held in memory is not mistaken for one that was stored. Icons
 * may be decoded during boot or on the next tick, depending on how many there are.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "engine/render/sprite.h"
#include "game/data/Constant.h"
#include "game/data/DataJson.h"
#include "game/data/DataManager.h"
#include "game/data/PackagedData.h"
#include "support/TestApp.h"

namespace decider {
namespace {

using testing::TestApp;

// The packaged data a boot scene gives the store, small enough to read in a test.
void placeDefaults(DataManager& dm) {
    auto countries = std::make_shared<ListDefaultSO>();
    countries->Type = ParticipantType::Country;
    countries->Name = "Countries";
    countries->Items =
        std::vector<ItemRef>{std::make_shared<ListDefaultItem>(ListDefaultItem{1, "Brazil", nullptr}),
                             std::make_shared<ListDefaultItem>(ListDefaultItem{2, "Italy", nullptr})};
    FilterItemModel all;
    all.Name = "All";
    // These are positions in Items, not ids: 0 and 1 pick Brazil and Italy, whose ids are 1 and 2.
    all.IndexRange = std::vector<int>{0, 1};
    countries->Filters = std::vector<FilterItemModel>{all};
    dm.AppConfigSO.ListDefaults = {countries};
    // Tests recognise the none-icon by comparing pointers, so this one object has to be kept and
    // shared.
    dm.AppConfigSO.sprNoneIcon = std::make_shared<eng::Sprite>();
    dm.defaultUDMApp.Participants = {ParticipantItemModel{}, ParticipantItemModel{}};
    // Id and Type match the Brazil entry above, which lets the first participant find its
    // DefaultItem again after a reload.
    dm.defaultUDMApp.Participants[0].Id = 1;
    dm.defaultUDMApp.Participants[0].Type = ParticipantType::Country;
    dm.defaultUDMApp.Participants[0].Name = "Brazil";
    // Serves as a mark: 45 means the default was used, while the first-run test saves 60 to show
    // that a stored value was read.
    dm.defaultUDMApp.Time = 45;
    // Items is not set here, yet the first-run test expects the user's catalogue to hold an empty
    // list after Init.
    dm.defaultUserListDefaultSO = std::make_shared<ListDefaultSO>();
    dm.defaultUserListDefaultSO->Type = ParticipantType::Custom;
    dm.defaultUserListDefaultSO->Name = "My photos";
}

// Defaults go in before Init, which reads them. The unnamed parameter makes the caller have a
// TestApp alive, since the service lives in its world.
DataManager* boot(TestApp&) {
    DataManager* dm = DataManager::Instance();
    placeDefaults(*dm);
    dm->Init(false);
    return dm;
}

// The loader hands out a distinct (empty) sprite per file it could read.
void useFakeSprites(TestApp& app, int& decoded) {
    // The counter is captured by reference, so it has to outlive the last tick that may decode an
    // icon.
    app.platform.loadSprite = [&decoded](const std::filesystem::path& p) -> SpriteRef {
        std::ifstream in(p);
        std::string text;
        in >> text;
        // Accepts the exact text that writeCatalogue puts in its files. A missing file leaves the
        // text empty, so it gives null and is not counted.
        if (text != "png") return nullptr;
        ++decoded;
        return std::make_shared<eng::Sprite>();
    };
}

// Stores a catalogue with ids from 51001 up and one icon file for each, so 7 entries give 51001 to
// 51007. It has to run before boot, and it makes the photo folder itself because no first run has
// done so yet.
void writeCatalogue(TestApp& app, int entries) {
    ListDefaultSO c;
    c.Type = ParticipantType::Custom;
    c.Items = std::vector<ItemRef>{};
    for (int i = 0; i < entries; ++i)
        c.Items->push_back(std::make_shared<ListDefaultItem>(ListDefaultItem{51001 + i, "Player", nullptr}));
    app.store->saveFiles().save(Constant::ES3_USER_LIST_DEFAULT, c);
    std::filesystem::create_directories(app.platform.folders.data / "data/user");
    for (int i = 0; i < entries; ++i)
        std::ofstream(app.platform.folders.data / ("data/user/" + std::to_string(51001 + i) + ".png"))
            << "png";
}

// Tells whether anyone else committed to a database file since the last look.
struct StoreWatcher {
    // The connection stays open for the watcher's whole life, because SQLite's data_version can be
    // compared only between reads on the same connection.
    explicit StoreWatcher(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        initial = version();
    }
    ~StoreWatcher() { sqlite3_close(db); }
    // A copy would close the same database handle twice.
    StoreWatcher(const StoreWatcher&) = delete;
    StoreWatcher& operator=(const StoreWatcher&) = delete;
    // Returns -1 when the query fails. Two failed reads would look like "no change", which is why
    // the test first requires the marker to change the number.
    std::int64_t version() const {
        sqlite3_stmt* statement = nullptr;
        std::int64_t v = -1;
        if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            v = sqlite3_column_int64(statement, 0);
        // Runs on failure as well; SQLite accepts a null statement here.
        sqlite3_finalize(statement);
        return v;
    }
    sqlite3* db = nullptr;
    std::int64_t initial = -1;
};

// The inner block ends the first app before the second opens the same folder, so the second run
// knows only what reached the disk.
TEST(DataManager, FirstRunWritesDefaultsAndASecondRunOnlyReads) {
    const auto folder = testing::freshFolder("data");
    {
        TestApp app(folder);
        DataManager* dm = boot(app);
        auto& prefs = app.store->preferences();
        EXPECT_TRUE(dm->IsDoneFirstPlay());
        EXPECT_EQ(prefs.getInt("PLAY_PREF_SOUND", 0), 1);
        EXPECT_EQ(prefs.getFloat("PLAY_PREF_SOUND", -1.f), -1.f)
            << "an int reads as absent for a float reader";
        EXPECT_TRUE(std::filesystem::is_directory(folder / "data/user"));
        EXPECT_TRUE(app.store->saveFiles().keyExists(Constant::ES3_UDM_APP));
        EXPECT_TRUE(app.store->saveFiles().keyExists(Constant::ES3_USER_LIST_DEFAULT));
        // One packaged list from placeDefaults plus the user's own.
        ASSERT_EQ(dm->AppConfigSO.ListDefaults.size(), 2u);
        EXPECT_EQ(dm->AppConfigSO.ListDefaults.back(), dm->UserListDefaultSO())
            << "the user's catalogue is listed last";
        EXPECT_TRUE(dm->UserListDefaultSO()->Items->empty());
        EXPECT_EQ(dm->AppConfigSO.ListDefaults[0]->Filters->at(0).FilterItems()->size(), 2u);
        dm->UdmApp()->Time = 60;
        dm->SaveUserData();
    }
    // Removed so that a first-run step repeated by the second run would show by bringing the
    // folder back.
    std::filesystem::remove_all(folder / "data/user");
    TestApp app(folder);
    // The user muted the sounds since: a first-run default written again would show.
    ASSERT_TRUE(app.store->preferences().setInt("PLAY_PREF_SOUND", 0));
    // A second connection sees every commit of the store that changes the file; the marker
    // shows that it does.
    StoreWatcher watcher(app.store->file());
    // Written before boot, so that the version read after it is the baseline for the second run.
    ASSERT_TRUE(app.store->saveFiles().saveJson("marker", 1));
    const auto afterMarker = watcher.version();
    ASSERT_NE(afterMarker, watcher.initial);
    DataManager* dm = boot(app);
    EXPECT_EQ(watcher.version(), afterMarker) << "a second run reads and writes nothing";
    EXPECT_EQ(dm->UdmApp()->Time, 60) << "read, not replaced by the default";
    EXPECT_FALSE(std::filesystem::exists(folder / "data/user"))
        << "the photo folder is made only on the first run";
    EXPECT_EQ(dm->UdmApp()->Participants[0].DefaultItem()->Name, "Brazil");
}

// Whatever a match plays in the slots (a swapped replay, a tournament's entrants, both), what is
// saved is the user's own two in their own order, and they are back once it is over.
TEST(DataManager, SwapsAndStandInsNeverReachTheStore) {
    const auto folder = testing::freshFolder("slots");
    TestApp app(folder);
    DataManager* dm = boot(app);
    const auto names = [&](const UDModelApp& m) {
        return m.Participants[0].Name + "," + m.Participants[1].Name;
    };
    // Reads the record afresh on every call, and gives "none" when there is no readable one.
    const auto stored = [&] {
        auto saved = app.store->saveFiles().load<UDModelApp>(Constant::ES3_UDM_APP);
        return saved ? names(*saved) : std::string("none");
    };
    const std::string own = names(*dm->UdmApp());
    // These are copies, so renaming them leaves the live participants alone.
    ParticipantItemModel ada = dm->UdmApp()->Participants[0], grace = dm->UdmApp()->Participants[1];
    ada.Name = "Ada";
    grace.Name = "Grace";

    dm->SetSlotsSwapped(true);
    dm->SaveUserData();
    EXPECT_EQ(stored(), own);
    dm->PlayStandIns(ada, grace);
    EXPECT_EQ(names(*dm->UdmApp()), "Ada,Grace");
    dm->SetSlotsSwapped(true);
    EXPECT_EQ(names(*dm->UdmApp()), "Grace,Ada");
    dm->SaveUserData();
    EXPECT_EQ(stored(), own) << "a swap of stand-ins saves the user's own";
    dm->EndStandIns();
    EXPECT_FALSE(dm->SlotsSwapped()) << "the swap went with the stand-ins";
    EXPECT_EQ(names(*dm->UdmApp()), own);
    // The swap has already ended here. Exchanging the slots once more would put the user's own two
    // in the wrong order.
    dm->SetSlotsSwapped(false);
    EXPECT_EQ(names(*dm->UdmApp()), own) << "nothing left to swap back";
}

// Six entries are decoded during boot, seven on the first tick. With one file deleted, six entries
// give 5 decoded at once and still 5 after the tick; seven give 0 and then 6.
TEST(DataManager, SixIconsLoadAtOnceSevenOneTickLater) {
    for (int entries : {6, 7}) {
        SCOPED_TRACE(entries);
        TestApp app(testing::freshFolder(std::to_string(entries)));
        int decoded = 0;
        useFakeSprites(app, decoded);
        writeCatalogue(app, entries);
        std::filesystem::remove(app.platform.folders.data / "data/user/51002.png");  // a deleted icon
        DataManager* dm = boot(app);
        const bool inline_ = entries < 7;
        EXPECT_EQ(decoded, inline_ ? entries - 1 : 0);
        // The packaged list's filter items become available together with the icons, so with seven
        // entries they have no value until the tick.
        EXPECT_EQ(dm->AppConfigSO.ListDefaults[0]->Filters->at(0).FilterItems().has_value(), inline_);
        app.world->tick();
        EXPECT_EQ(decoded, entries - 1);
        EXPECT_TRUE(dm->AppConfigSO.ListDefaults[0]->Filters->at(0).FilterItems().has_value());
        EXPECT_EQ((*dm->UserListDefaultSO()->Items)[1]->sprIcon, dm->AppConfigSO.sprNoneIcon)
            << "missing file: the none-icon";
        EXPECT_NE((*dm->UserListDefaultSO()->Items)[0]->sprIcon, dm->AppConfigSO.sprNoneIcon);
    }
}

// Through the real loader, deferred (seven icons): a cut file, one declaring 30000 x 30000 and
// a folder in a file's place each get the none-icon and one log line, and start-up goes on.
TEST(DataManager, DamagedIconsGetTheNoneIconWithOneLineEach) {
    TestApp app(testing::freshFolder("damaged"));
    app.platform.loadSprite = [](const std::filesystem::path& f) { return LoadSpriteFile(f); };
    writeCatalogue(app, 7);
    const auto user = app.platform.folders.data / "data/user";
    // writeCatalogue leaves plain text in the icon files, which the real loader would refuse, so
    // the four sound ones are replaced with real pictures.
    for (int id : {51001, 51005, 51006, 51007})
        ASSERT_TRUE(eng::savePng(eng::Image(128, 128, eng::Rgba{9, 9, 9, 255}),
                                 user / (std::to_string(id) + ".png")));
    std::ifstream in(std::filesystem::path(DECIDER_TESTDATA) / "pngsuite/png/ct1n0g04.png", std::ios::binary);
    const std::string suite((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(user / "51002.png", std::ios::binary) << suite.substr(0, 300);
    // Bytes 16 to 23 of a PNG hold the width and height, each as four bytes with the highest
    // first; 0x7530 is 30000. The length 8 is passed because the text contains zero bytes, which
    // would otherwise end it at once.
    std::ofstream(user / "51003.png", std::ios::binary)
        << suite.substr(0, 16) << std::string("\0\0\x75\x30\0\0\x75\x30", 8) << suite.substr(24);
    std::filesystem::remove(user / "51004.png");
    std::filesystem::create_directory(user / "51004.png");
    int lines = 0;
    // Installed after the files are prepared, so it counts lines from boot and the tick alone. It
    // is taken out again before lines goes out of scope.
    auto prev = eng::setLogSink([&lines](eng::LogLevel, std::string_view) { ++lines; });
    DataManager* dm = boot(app);
    app.world->tick();
    eng::setLogSink(prev);
    EXPECT_EQ(lines, 3);
    const auto& items = *dm->UserListDefaultSO()->Items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Positions 1 to 3 are the ids 51002 to 51004: the cut file, the oversized one and the
        // folder.
        const bool damaged = i >= 1 && i <= 3;
        EXPECT_EQ(items[i]->sprIcon == dm->AppConfigSO.sprNoneIcon, damaged) << items[i]->Id;
        if (!damaged) {
            EXPECT_EQ(items[i]->sprIcon->rect.w, 128);
        }
    }
}

TEST(DataManager, UnreadableRecordIsKeptAsideAndTheDefaultUsed) {
    TestApp app(testing::freshFolder("data"));
    auto prev = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    // Text where a list is expected makes the record valid JSON that still cannot be read as the
    // model. Start-up then moves on with the default, whose Time is 45, and keeps the old content
    // under a second key.
    app.store->saveFiles().saveJson(Constant::ES3_UDM_APP, nlohmann::json{{"Participants", "not a list"}});
    DataManager* dm = boot(app);
    eng::setLogSink(prev);
    EXPECT_EQ(dm->UdmApp()->Time, 45);
    ASSERT_TRUE(app.store->saveFiles().keyExists("ES3_UDM_APP.unreadable"));
    EXPECT_EQ(app.store->saveFiles().loadJson("ES3_UDM_APP.unreadable")->at("Participants"), "not a list");
    EXPECT_TRUE(app.store->saveFiles().load<UDModelApp>(Constant::ES3_UDM_APP).has_value())
        << "the default was saved";
}

TEST(DataManager, CustomIdsStayUniqueAfterThePreferencesAreCleared) {
    TestApp app(testing::freshFolder("data"));
    DataManager* dm = boot(app);
    EXPECT_EQ(dm->GetUserListDefaultId(), 51001);
    dm->IncreaseUserListDefaultId();
    EXPECT_EQ(app.store->preferences().getInt(Constant::PLAY_PREF_USER_ID), 51002);

    // Added straight to the catalogue, without moving the stored counter on. Once the preferences
    // are gone, the next id has to come from the catalogue: the highest is 51003, so 51004 is
    // next.
    for (int id : {51001, 51002, 51003})
        dm->UserListDefaultSO()->Items->push_back(
            std::make_shared<ListDefaultItem>(ListDefaultItem{id, "Player", nullptr}));
    app.store->preferences().deleteAll();
    EXPECT_EQ(dm->GetUserListDefaultId(), 51004);
    dm->UserListDefaultSO()->Items->push_back(
        std::make_shared<ListDefaultItem>(ListDefaultItem{51004, "Player", nullptr}));
    // With 51004 now taken, the next id is 51005.
    dm->IncreaseUserListDefaultId();
    EXPECT_EQ(dm->GetUserListDefaultId(), 51005);
}

// Reads each switch before setting it, so the test covers the values after a first run as well:
// vibration on, music index 0 and the tutorial not done.
TEST(DataManager, PreferenceSwitchesDefaults) {
    TestApp app(testing::freshFolder("data"));
    DataManager* dm = boot(app);
    EXPECT_TRUE(dm->IsVibrated());
    dm->SetVibrate(false);
    EXPECT_FALSE(dm->IsVibrated());
    EXPECT_EQ(dm->GetMusicIndex(), 0);
    dm->SetMusicIndex(2);
    EXPECT_EQ(dm->GetMusicIndex(), 2);
    EXPECT_FALSE(dm->IsDoneTutorial());
    dm->SetDoneTutorial(1);
    EXPECT_TRUE(dm->IsDoneTutorial());
}

}  // namespace
}  // namespace decider
