/*
 * Loads the shipped data through the real loaders and checks that its parts agree with each other.
 * The first test reads the assets one by one: configuration, default user data and the user's own
 * catalogue. The second instantiates the boot prefab and looks at what the data and audio managers
 * ended up holding. In both, loaders are registered before anything is loaded, and the managers
 * are reached through their static instances once the prefab exists.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "game/data/DataManager.h"
#include "game/data/PackagedData.h"

namespace decider {
namespace {

// The data the app ships, as the boot scene loads it.
TEST(PackagedData, ConfigurationCataloguesAndDefaultsLoadWithPictures) {
    eng::Resources resources;
    RegisterDataLoaders(resources);
    auto config = resources.load<AppConfigSO>("Data/AppConfigSO");
    ASSERT_TRUE(config) << config.error().message;
    const AppConfigSO& c = *config.value();
    // Sizes are asserted, not just expected, because the indexing that follows would run past the
    // end of a shorter list.
    ASSERT_EQ(c.menuItems.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // Menu Ids run 1 to 6 in list order, so reordering or renumbering the packaged entries
        // fails here.
        EXPECT_EQ(c.menuItems[static_cast<std::size_t>(i)].Id, i + 1);
        EXPECT_TRUE(c.menuItems[static_cast<std::size_t>(i)].SprIcon);
    }
    EXPECT_GT(c.TimeMin, 2.5);
    EXPECT_LE(c.TimeMin, c.TimeMax);
    ASSERT_TRUE(c.sprNoneIcon);
    ASSERT_EQ(c.ListDefaults.size(), 2u);
    EXPECT_EQ(c.ListDefaults[0]->Type, ParticipantType::Country);
    EXPECT_EQ(c.ListDefaults[1]->Type, ParticipantType::Avatar);
    for (const auto& item : *c.ListDefaults[0]->Items)
        ASSERT_TRUE(item->sprIcon && !item->sprIcon->empty()) << item->Name;

    auto user = resources.load<UDModelApp>("Data/UDModelApp");
    ASSERT_TRUE(user);
    ASSERT_GE(user.value()->Participants.size(), 2u);
    // The lookups run on a copy, as c is a const view of the loaded configuration.
    AppConfigSO copy = c;
    for (auto& p : user.value()->Participants) {
        ASSERT_NE(p.DefaultItem(copy), nullptr) << p.Name << " resolves in the shipped catalogue";
        // The entry is found by Id, so comparing names catches a catalogue that was renumbered
        // without updating the default participants.
        EXPECT_EQ(p.DefaultItem(copy)->Name, p.Name);
    }
    auto custom = resources.load<ListDefaultSO>("Data/UserListDefaultSO");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom.value()->Type, ParticipantType::Custom);
}

}  // namespace
}  // namespace decider

#include "engine/audio/audio.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameComponents.h"
#include "game/ui/framework/UIManager.h"
#include "support/TestApp.h"

namespace decider {
namespace {

TEST(PackagedData, BootScenePlacesTheServicesWithTheirData) {
    testing::TestApp app(testing::freshFolder("data"));
    // The audio system has to exist before the loaders are registered, as the audio loaders are
    // given a reference to it.
    auto& audio = app.world->addSystem<eng::AudioSystem>(*app.world);
    eng::Resources resources;
    eng::ComponentRegistry registry;
    RegisterDataLoaders(resources);
    RegisterAudioLoaders(resources, audio);
    RegisterGameComponents(registry);
    // Components must be in the registry and loaders in the resources by now, since the prefab is
    // built from both. The assertion after it guards the instance pointers used below.
    auto boot = eng::instantiate(*app.world, registry, resources, "Prefabs/Boot", nullptr);
    ASSERT_TRUE(boot) << boot.error().message;

    DataManager* data = DataManager::Instance();
    ASSERT_TRUE(data->IsInited());
    EXPECT_EQ(data->AppConfigSO.ListDefaults.size(), 3u) << "the user's catalogue joins the packaged two";
    // The store folder is new, so these are starting values: two participants and a time of 45.
    EXPECT_EQ(data->UdmApp()->Participants.size(), 2u);
    EXPECT_EQ(data->UdmApp()->Time, 45);
    AudioManager* sound = AudioManager::Instance();
    EXPECT_EQ(sound->musics.size(), 3u);
    for (const auto& s : sound->sounds) EXPECT_TRUE(s.AudioClip) << SoundGameName(s.SoundName);
    EXPECT_NE(app.world->findObject("Boot/UIManager/Popups"), nullptr)
        << "the manager keeps its placed containers, whatever its object was renamed to";
}

}  // namespace
}  // namespace decider
