#include <gtest/gtest.h>

#include <fstream>

#include "boot/game_app.h"

namespace {

TEST(AppGeneratedContent, MissingContentIsOneLineThatSaysWhatToRun) {
    app::TempFolder root("decider-content-test");
    ASSERT_FALSE(root.path().empty());
    const eng::ResourceRoots roots({root.path()});

    auto missing = app::missingGeneratedContent(roots);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->find('\n'), std::string::npos) << *missing;
    EXPECT_NE(missing->find("Catalogues/Country.json"), std::string::npos) << *missing;
    EXPECT_NE(missing->find("Sounds/Music/musics.json"), std::string::npos) << *missing;
    EXPECT_NE(missing->find(root.path().string()), std::string::npos) << "says where it looked";
    EXPECT_NE(missing->find("./run"), std::string::npos) << *missing;

    for (const char* index : {"Catalogues/Country.json", "Catalogues/Avatar.json", "Catalogues/Menu.json",
                              "Sounds/sounds.json", "Sounds/Music/musics.json"}) {
        const auto file = root.path() / index;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
    }
    EXPECT_FALSE(app::missingGeneratedContent(roots));
}

}  // namespace

#include "engine/render/render.h"

namespace {

TEST(AppHeadlessRun, StopsEarlyWhenAsked) {
    eng::World world(1);
    int asked = 0;
    auto frame = eng::runHeadless(world, {{90, 160}, 1000, {}}, [&asked] { return ++asked > 3; });
    ASSERT_TRUE(frame.ok()) << frame.error().message;
    EXPECT_EQ(world.clock().tickCount(), 3u) << "the frame is still drawn after the last tick";
}

}  // namespace

#include "engine/render/texture.h"
#include "game/data/DataManager.h"

namespace {

// The catalogues list hundreds of icons; the first screens show a handful, so start-up
// decodes only those.
TEST(AppStart, DecodesCatalogueIconsOnlyWhenShown) {
    app::TempFolder data("decider-start-test");
    ASSERT_FALSE(data.path().empty());
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = data.path().string();
    auto created = app::GameApp::create(cl, 7, true);
    ASSERT_TRUE(created.ok()) << created.error().message;
    app::GameApp& game = *created.value();
    ASSERT_TRUE(game.boot().ok());
    auto frame = eng::runHeadless(game.world(), {{90, 160}, 2, {}});
    ASSERT_TRUE(frame.ok());

    int icons = 0, decoded = 0;
    for (const auto& catalogue : decider::DataManager::Instance()->AppConfigSO.ListDefaults) {
        if (!catalogue || !catalogue->Items) continue;
        for (const auto& item : *catalogue->Items) {
            if (!item->sprIcon || !item->sprIcon->texture) continue;
            ++icons;
            decoded += item->sprIcon->texture->decoded() ? 1 : 0;
            EXPECT_GT(item->sprIcon->texture->width(), 0) << "the size is known before decoding";
        }
    }
    EXPECT_GT(icons, 300);
    EXPECT_LE(decoded, 2) << "at most the two participants' icons";
}

}  // namespace

#include <csignal>

#include "boot/stop_signals.h"

namespace {

TEST(AppStopSignals, SigintAndSigtermAskToStopInsteadOfKilling) {
    app::installStopSignals();
    EXPECT_EQ(app::stopSignal(), 0);
    std::raise(SIGTERM);
    EXPECT_EQ(app::stopSignal(), SIGTERM) << "still running, with the request noted";
    EXPECT_STREQ(app::stopSignalName(), "SIGTERM");
    std::raise(SIGINT);
    EXPECT_EQ(app::stopSignal(), SIGINT);
}

}  // namespace

#include "game/sdk/core/SManager.h"

namespace {

// --config reads another in-house configuration in place of the packaged one; a missing
// file is refused before anything starts.
TEST(AppStart, ConfigOptionReplacesThePackagedConfiguration) {
    app::TempFolder data("decider-config-test");
    ASSERT_FALSE(data.path().empty());
    const auto file = data.path() / "mine.json";
    std::ofstream(file) << R"({"ID": 77, "App": {"ApplyLang": 0}})";
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = (data.path() / "d").string();
    cl.config = (data.path() / "missing.json").string();
    auto refused = app::GameApp::create(cl, 7, true);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("--config"), std::string::npos);

    cl.config = file.string();
    auto created = app::GameApp::create(cl, 7, true);
    ASSERT_TRUE(created.ok()) << created.error().message;
    ASSERT_TRUE(created.value()->boot().ok());
    decider::SDataModel* d = decider::SManager::Instance()->Data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ID, 77);
    EXPECT_FALSE(decider::SManager::Instance()->IsEN());
}

}  // namespace

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A second app on one data folder would overwrite the first one's changes: it is refused
// while the first runs, and the folder is free again once the first is gone, even killed.
TEST(AppOneInstance, ASecondAppOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    app::TempFolder data("decider-instance-test");
    ASSERT_FALSE(data.path().empty());
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = data.path().string();

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first app: holds the folder until it is killed.
        eng::FolderLock lock(data.path());
        const char state = lock.state() == eng::FolderLock::State::Held ? 'y' : 'n';
        if (::write(ready[1], &state, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(state, 'y');

    auto refused = app::GameApp::create(cl, 7, true);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("another Decider is running"), std::string::npos)
        << refused.error().message;

    ::kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    auto second = app::GameApp::create(cl, 7, true);
    EXPECT_TRUE(second) << second.error().message;

    // While this one runs, a third is refused in turn.
    EXPECT_EQ(eng::FolderLock(data.path()).state(), eng::FolderLock::State::HeldElsewhere);
}

}  // namespace

namespace {

// A store that cannot be opened (here a folder where the file should be) does not stop the
// app: it runs without keeping settings and has that to tell the user.
TEST(AppStore, AStoreThatCannotBeOpenedLeavesTheAppRunningAndSaysSo) {
    app::TempFolder data("decider-nostore-test");
    ASSERT_FALSE(data.path().empty());
    std::filesystem::create_directory(data.path() / eng::DataStore::kFileName);
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = data.path().string();
    auto created = app::GameApp::create(cl, 7, true);
    ASSERT_TRUE(created.ok()) << created.error().message;
    ASSERT_TRUE(created.value()->boot().ok());
    EXPECT_EQ(decider::DataManager::Instance()->TakeStoreNotice(),
              "Your settings will not be kept this time");
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / eng::DataStore::kFileName)) << "left as it was";
}

}  // namespace
