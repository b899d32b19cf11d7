// A match helper reads the user's own data folder while the app runs on it: it is not held up
// by the app's lock or an open change, plays with the user's settings, and writes nothing there.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/storage/storage.h"
#include "game/data/Constant.h"
#include "game/data/DataJson.h"
#include "game/data/DataManager.h"
#include "scenarios/match/match_play.h"
#include "support/TestFolder.h"

namespace decider {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(MatchDataFolder, AHelperReadsTheUsersFolderWhileTheAppHoldsIt) {
    const fs::path user = testing::freshFolder("user");
    eng::FolderLock app(user);
    ASSERT_EQ(app.state(), eng::FolderLock::State::Held);
    std::optional<eng::DataStore> store = eng::DataStore::open(user);
    ASSERT_TRUE(store);
    UDModelApp saved;
    saved.Time = 60;
    ASSERT_TRUE(store->saveFiles().save(Constant::ES3_UDM_APP, saved));
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((user / eng::DataStore::kFileName).c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::set<std::string> before = namesIn(user);

    scenarios::MatchRequest request;
    request.seed = 11;
    request.dataDir = user;
    request.readOnlyData = true;
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(request, &error);
    ASSERT_TRUE(session) << error.message;
    ASSERT_NE(DataManager::Instance()->UdmApp(), nullptr);
    EXPECT_EQ(DataManager::Instance()->UdmApp()->Time, 60);
    session.reset();

    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_EQ(namesIn(user), before);
    EXPECT_EQ(app.state(), eng::FolderLock::State::Held);
}

}  // namespace
}  // namespace decider
