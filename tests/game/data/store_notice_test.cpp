// The user is told once, over the menu, when the store had to be repaired or reset at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/storage/storage.h"
#include "game/data/DataManager.h"
#include "game/data/StoreNotice.h"
#include "game/ui/screens/NotifyToast.h"
#include "game/ui/screens/ScreenLoading.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

namespace fs = std::filesystem;

// A store holding the user's app data, with the page of its preferences table overwritten:
// the records can still be read, the preferences cannot.
void writeStoreWithLostPreferences(const fs::path& folder) {
    {
        std::optional<eng::DataStore> store = eng::DataStore::open(folder);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->preferences().setInt("PLAY_PREF_FIRST_PLAY", 1));
        ASSERT_TRUE(store->saveFiles().saveJson("ES3_UDM_APP", {{"Time", 60}}));
    }
    const fs::path file = folder / eng::DataStore::kFileName;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GE(bytes.size(), 2u * 4096);
    for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = '\x5a';  // page 2: preferences
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
}

// The toast's text once the loading screen has handed over; empty when none is shown.
std::string ToastOverTheMenu(testing::UiTestApp& a) {
    a.advance(ScreenLoading::kMaxDuration + 0.1);
    auto* toast = a.ui().GetExistNotify<NotifyToast>();
    if (!toast || toast->IsHided() || !toast->tmpMsg) return {};
    return toast->tmpMsg->text();
}

TEST(StoreNotice, TheToastSaysWhatBecameOfTheSettingsOnce) {
    struct Case {
        const char* name;
        void (*plant)(const fs::path&);
        const char* toast;
    };
    const Case cases[] = {
        {"sound store", [](const fs::path&) {}, ""},
        {"records readable", writeStoreWithLostPreferences, "Your settings were repaired"},
        {"nothing readable",
         [](const fs::path& folder) {
             std::ofstream(folder / eng::DataStore::kFileName) << "not a database";
         },
         "Your settings could not be read and were reset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = testing::freshFolder(testing::detail::fileSafe(c.name));
        ASSERT_NO_FATAL_FAILURE(c.plant(folder));
        testing::UiTestApp a(folder, testing::UiBoot::App);
        EXPECT_EQ(ToastOverTheMenu(a), c.toast);
        EXPECT_EQ(DataManager::Instance()->TakeStoreNotice(), std::nullopt) << "told once";
    }
}

TEST(StoreNotice, NoStoreMeansNothingIsKept) {
    EXPECT_EQ(StoreNoticeText(nullptr), "Your settings will not be kept this time");
}

}  // namespace
}  // namespace decider
