/*
 * Checks how SDK configuration JSON becomes an SDataModel, and how SDataManager chooses, merges
 * and applies that record when an app starts. The manager tests lay files out in an SdkFolder,
 * start an app over it, then read the resulting record or the saved preferences. The configuration
 * is read during the start, so files and f.config must be set up before the app is constructed.
 * Starts that share a folder see what earlier ones saved, and scoped blocks end one app before the
 * next begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/Platform.h"
#include "game/sdk/config/SConstant.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/config/SDataModel.h"
#include "sdk/SdkTestApp.h"

namespace decider {
namespace {

using testing::App;
using testing::SdkFolder;
using testing::SdkStart;
using testing::WriteAll;

// The defaults differ by field (-1, 0, 1 and 90), so a parser that merely zeroed absent numbers
// would fail here. Nested records that the text leaves out can still be read without a check.
TEST(SDataModel, AnEmptyObjectIsEveryDefaultAndAbsentRecordsAreEmpty) {
    auto m = ParseSDataModel("{}");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->ID, -1);
    EXPECT_EQ(m->IsDownload, 0);
    EXPECT_EQ(m->App.IsVertical, 1);
    EXPECT_EQ(m->App.ApplyLang, 1);
    EXPECT_EQ(m->AdsModel.InterstitialFrequency, 90);
    EXPECT_EQ(m->AdsModel.OpenTime, -1);
    EXPECT_EQ(m->Suggest.ShowFrequency, -1);
    EXPECT_EQ(m->Suggest.OpenAppCount, -1);
    EXPECT_EQ(m->ForceUpdate.IsOn, 0);
    EXPECT_TRUE(m->Suggest.Packages.empty());
    EXPECT_TRUE(m->PushNoti.Packpages.empty());
}

// A wrong type costs that one field its value and the rest of the record is still read, so a
// single bad entry can't discard a whole configuration.
TEST(SDataModel, ReadsTheExactKeysAndKeepsDefaultsForWrongTypes) {
    auto m = ParseSDataModel(R"({
        "ID": 7, "IsDownload": "1", "ConfigURL": 5,
        "ForceUpdate": {"IsOn": 1, "AppUrl": "https://x.test/new"},
        "AdsModel": {"Vireo": {"GameId": "g", "IntersitialID": "i"}, "BannerOrder": ["admob", 3, "vireo"],
                     "OpenTime": 1.5, "InterstitialFrequency": 4294967296},
        "PushNoti": {"Packpages": [{"Title": "t", "Content": "c", "IconNumber": 2}, 7]},
        "App": {"GameID": "me", "ApplyLang": 0, "IsVertical": 0},
        "Suggest": {"Packages": [{"GameID": "a", "ResW": 10, "ResH": 20}], "ForceID": null},
        "Social": []
    })");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->ID, 7);
    EXPECT_EQ(m->IsDownload, 0) << "a text is not a number";
    EXPECT_EQ(m->ConfigURL, "") << "a number is not a text";
    EXPECT_EQ(m->ForceUpdate.IsOn, 1);
    EXPECT_EQ(m->ForceUpdate.AppUrl, "https://x.test/new");
    EXPECT_EQ(m->AdsModel.Vireo.GameId, "g");
    EXPECT_EQ(m->AdsModel.Vireo.IntersitialID, "i");
    // The 3 is dropped and the texts around it keep their order, so the list closes up instead of
    // holding a blank entry.
    EXPECT_EQ(m->AdsModel.BannerOrder, (std::vector<std::string>{"admob", "vireo"}));
    EXPECT_EQ(m->AdsModel.OpenTime, -1) << "a fraction is not a whole number";
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits. Getting 90 shows the range is
    // checked before the value is narrowed.
    EXPECT_EQ(m->AdsModel.InterstitialFrequency, 90) << "beyond 32 bits";
    // The 7 is not an object, so it adds no entry at all, not even one made of defaults.
    ASSERT_EQ(m->PushNoti.Packpages.size(), 1u);
    EXPECT_EQ(m->PushNoti.Packpages[0].IconNumber, 2);
    EXPECT_EQ(m->App.GameID, "me");
    EXPECT_EQ(m->App.ApplyLang, 0);
    ASSERT_EQ(m->Suggest.Packages.size(), 1u);
    EXPECT_EQ(m->Suggest.Packages[0].ResW, 10);
    // An entry without ApplyLang reads as -1, unlike App.ApplyLang, whose default is 1.
    EXPECT_EQ(m->Suggest.Packages[0].ApplyLang, -1);
    // An array where an object belongs is treated like an absent record.
    EXPECT_EQ(m->Social.FanpageUrl, "");
}

// Valid JSON of another kind is refused just like broken text. The caller can therefore tell "no
// record" from "{}", which gives a record full of defaults.
TEST(SDataModel, OnlyAnObjectMakesARecord) {
    for (const char* text : {"", "[]", "3", "\"x\"", "null", "{", "{\"ID\": 1,}"})
        EXPECT_FALSE(ParseSDataModel(text).has_value()) << text;
}

TEST(SDataManager, PackagedConfigurationIsHonest) {
    SdkFolder f;
    f.config = nlohmann::json::parse(testing::ReadAll(std::filesystem::path(DECIDER_SOURCE_RESOURCES) /
                                                      "Tessarin/Files/config_app_local-android.json"));
    SdkStart s(f);
    ASSERT_NE(s.data(), nullptr);
    const SDataModel& d = *s.data();
    EXPECT_EQ(d.IsDownload, 0);
    EXPECT_EQ(d.ConfigURL, "");
    EXPECT_EQ(d.AdsModel.IsOn, 0);
    EXPECT_EQ(d.ForceUpdate.IsOn, 0);
    EXPECT_TRUE(d.Suggest.Packages.empty());
    EXPECT_EQ(d.Developer.AppID, "");
    EXPECT_EQ(d.Social.FanpageUrl, "");
    // With this configuration there is no suggest object, so code that calls Suggest() has to
    // allow for null.
    EXPECT_EQ(s.sdk().Suggest(), nullptr);
}

TEST(SDataManager, TheInstalledPackagedConfigurationLoadsWithoutConfigOption) {
    testing::UiTestApp a(testing::freshFolder("data"));
    ASSERT_NE(SManager::Instance()->Data(), nullptr);
    EXPECT_EQ(SManager::Instance()->Data()->App.GameID, "decider");
}

// The packaged record has ID 1, so the ID that comes out tells which of the two files was used.
TEST(SDataManager, DownloadedConfigurationWinsUnlessItPointsAtTheLegacyHost) {
    struct Case {
        std::string remote;
        int expectId;
    };
    // The row with ID 43 is a well-formed object, so its ConfigURL is the one thing that can rule
    // it out. The last three rows fail earlier, because they yield no record.
    const Case cases[] = {
        {R"({"ID": 42, "ConfigURL": "https://cfg.test/c.json"})", 42},
        {R"({"ID": 43, "ConfigURL": "https://legacy-config.tessarin.invalid/c.json"})", 1},
        {R"([1, 2])", 1},
        {"not json", 1},
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        SdkFolder f;
        f.config["ID"] = 1;
        WriteAll(f.RemoteConfig(), c.remote);
        SdkStart s(f);
        ASSERT_NE(s.data(), nullptr);
        EXPECT_EQ(s.data()->ID, c.expectId);
    }
}

TEST(SDataManager, NoConfigurationAtAllIsNoRecord) {
    SdkFolder f;
    WriteAll(f.packaged, "{broken");
    // f.config holds parsed JSON and can't carry broken text, so the packaged file is written by
    // hand and the app is started on it directly.
    testing::UiTestApp a(f.data, testing::UiBoot::Services, testing::UiTestApp::kScreen, f.packaged);
    EXPECT_EQ(SManager::Instance()->Data(), nullptr);
    EXPECT_TRUE(SManager::Instance()->IsEN());
    // Without a record the answer is false, although a parsed record that leaves IsVertical out
    // defaults to 1.
    EXPECT_FALSE(SManager::Instance()->IsVertical());
    EXPECT_EQ(SManager::Instance()->Suggest(), nullptr);
    EXPECT_EQ(SDataManager::Instance()->GetOpenAppCount(), 0) << "no record: the start is not counted";
}

// The merged item is the one whose ApplyLang equals the app's, and it goes in front of the app's
// own entries. With ApplyLang 1 the full list gives "en", then "own"; a list holding just the "vn"
// item adds nothing.
TEST(SDataManager, MergesOneItemOfTheGlobalListAndCleansIncompleteEntries) {
    struct Case {
        int applyLang;
        std::string global;
        std::string expectFirst;  // "" = nothing merged
    };
    const std::string list =
        R"({"Packages": [{"GameID": "vn", "GameName": "V", "AppID": "a.v", "ApplyLang": 0},
                         {"GameID": "en", "GameName": "E", "AppID": "a.e", "ApplyLang": 1}]})";
    const Case cases[] = {
        {1, list, "en"},
        {0, list, "vn"},
        {1, R"({"Packages": [{"GameID": "vn", "GameName": "V", "AppID": "a.v", "ApplyLang": 0}]})", ""},
        {1, "garbage", ""},
        {1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        SdkFolder f;
        f.config["App"]["ApplyLang"] = c.applyLang;
        f.config["Suggest"]["Packages"] = {App("own", "image", ""), App("blankname", "image", "")};
        // A name made of spaces counts as missing, so "blankname" is removed and "own" stays. The
        // push entry titled with one space goes the same way, leaving one of two.
        f.config["Suggest"]["Packages"][1]["GameName"] = "   ";
        f.config["PushNoti"]["Packpages"] = {{{"Title", "t"}, {"Content", "c"}},
                                             {{"Title", " "}, {"Content", "c"}}};
        WriteAll(f.GlobalList(), c.global);
        SdkStart s(f, false);
        const auto& apps = s.data()->Suggest.Packages;
        std::vector<std::string> ids;
        for (const auto& m : apps) ids.push_back(m.GameID);
        if (c.expectFirst.empty())
            EXPECT_EQ(ids, std::vector<std::string>{"own"});
        else
            EXPECT_EQ(ids, (std::vector<std::string>{c.expectFirst, "own"}));
        EXPECT_EQ(s.data()->PushNoti.Packpages.size(), 1u);
    }
}

TEST(SDataManager, OneShotsRunOnceAndTheStartIsCounted) {
    SdkFolder f;
    f.config["App"]["IsClearRate"] = 1;
    f.config["App"]["IsClearData"] = 1;
    {
        SdkStart s(f, false);
        // The start is counted after the clear-data has run; counted before it, the number would
        // have been wiped and this would read 0.
        EXPECT_EQ(SDataManager::Instance()->GetOpenAppCount(), 1);
        // Both values are set after this start's one-shots, so the next start shows which of them
        // ran again: the music value survives, the rated mark does not.
        SDataManager::Instance()->DoneRatedApp();
        Platform::Prefs()->setInt("PLAY_PREF_MUSIC", 3);
    }
    {
        SdkStart s(f, false);
        EXPECT_EQ(SDataManager::Instance()->GetOpenAppCount(), 2) << "the clear-data ran once only";
        EXPECT_EQ(Platform::Prefs()->getInt("PLAY_PREF_MUSIC", -1), 3);
        // The first clear-data wiped the clear-rate's own flag, so it ran once more.
        EXPECT_FALSE(SDataManager::Instance()->IsDoneRatedApp());
        SDataManager::Instance()->DoneRatedApp();
    }
    {
        SdkStart s(f, false);
        EXPECT_EQ(SDataManager::Instance()->GetOpenAppCount(), 3);
        EXPECT_TRUE(SDataManager::Instance()->IsDoneRatedApp()) << "and then never again";
    }
}

// Two ordinary starts come first, to show that the wipe depends on the option being switched on
// and not on the folder being new. The count then goes 1, 2, 1 instead of reaching 3.
TEST(SDataManager, ClearDataWipesThePreferencesOnTheFirstStartAfterItIsAsked) {
    SdkFolder f;
    { SdkStart s(f, false); }
    {
        SdkStart s(f, false);
        EXPECT_EQ(SDataManager::Instance()->GetOpenAppCount(), 2);
        SDataManager::Instance()->DoneRatedApp();
    }
    f.config["App"]["IsClearData"] = 1;
    SdkStart s(f, false);
    EXPECT_EQ(SDataManager::Instance()->GetOpenAppCount(), 1);
    EXPECT_FALSE(SDataManager::Instance()->IsDoneRatedApp());
    // The done flag must outlast the wipe it records, or the preferences would be cleared again at
    // the next start.
    EXPECT_TRUE(SDataManager::Instance()->IsDoneClearData());
}

TEST(SuggestFiles, AnIdThatIsNotAPlainNameNeverNamesAFile) {
    // The length 3 matters for the id with a NUL: built from the bare literal it would stop at
    // "a", which is a plain name.
    const std::string bad[] = {
        "..", ".",    "../x", "a/b", "a\\b", std::string("a\0b", 3), std::string(300, 'a'),
        "",   "/abs", "c:x",  "a b"};
    for (const std::string& id : bad) EXPECT_FALSE(IsPlainFileName(id)) << id;
    for (const char* id : {"decider", "game_2", "com.tessarin.x", "A-1"})
        EXPECT_TRUE(IsPlainFileName(id)) << id;

    SdkFolder f;
    SdkStart s(f, false);
    SSuggestApp* suggest = s.sdk().Suggest();
    ASSERT_NE(suggest, nullptr);
    // The path getters refuse the same ids by returning an empty optional, so a caller must check
    // the result before using it as a path.
    for (const std::string& id : bad) {
        EXPECT_FALSE(suggest->GetRemoteImagePath(id).has_value());
        EXPECT_FALSE(suggest->GetRemoteVideoPath(id).has_value());
        EXPECT_FALSE(suggest->GetRemoteGifPath(id).has_value());
    }
    // A good id does give a path, so getters that refused everything would not pass.
    EXPECT_EQ(*suggest->GetRemoteImagePath("g1"), f.Image("g1"));
}

}  // namespace
}  // namespace decider
