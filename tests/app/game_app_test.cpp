#include <gtest/gtest.h>

#include <fstream>

#include "app/game_app.h"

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
