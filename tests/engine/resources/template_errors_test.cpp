/*
 * Checks that a broken JSON template fails as a whole: the build returns an error that says where
 * the fault is, and the world is left as it was. The first test goes through a table of faulty
 * fixtures, building each in a new world and then looking for the expected message parts, leftover
 * objects and hooks that ran. The second feeds a directory of malformed JSON files through the
 * same loader, all into one world that must stay empty throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/engine/resources/test_components.h"

namespace {

using eng::Object;
using eng::World;

// One faulty template, its path given without the .json extension, and the message parts to look
// for. A fault inside an included template has two parts: the place of the fault itself and the
// place that included it.
struct BadTemplate {
    const char* path;
    std::vector<std::string> expected;  // each must appear in the message
};

// Every fixture has hook-recording components on objects built before the fault is met, so a
// half-built tree that was kept, or a hook that ran, shows.
const BadTemplate kBadTemplates[] = {
    {"Prefabs/Bad/Missing", {"Prefabs/Bad/Missing.json: not found"}},
    {"Prefabs/Bad/Malformed", {"Prefabs/Bad/Malformed.json: ", "line 5"}},
    {"Prefabs/Bad/UnknownType",
     {"Prefabs/Bad/UnknownType.json: /children/1/components/0/type: unknown component type 'Nope'"}},
    {"Prefabs/Bad/UnknownField",
     {"Prefabs/Bad/UnknownField.json: /components/0/fields/sped: unknown field 'sped' of Mover"}},
    {"Prefabs/Bad/UnknownKey", {"Prefabs/Bad/UnknownKey.json: /children/0/positon: unknown key"}},
    {"Prefabs/Bad/WrongType",
     {"Prefabs/Bad/WrongType.json: /children/1/components/0/fields/speed: expected a number"}},
    {"Prefabs/Bad/WrongListItem",
     {"Prefabs/Bad/WrongListItem.json: /components/0/fields/numbers/1: expected an integer"}},
    {"Prefabs/Bad/DanglingRef",
     {"Prefabs/Bad/DanglingRef.json: /children/0/components/0/fields/target: no object at 'A/Nowhere'"}},
    {"Prefabs/Bad/WrongComponentRef",
     {"Prefabs/Bad/WrongComponentRef.json: /components/0/fields/peer: 'Plain' has no Mover component"}},
    {"Prefabs/Bad/BadEnum", {"Prefabs/Bad/BadEnum.json: /components/0/fields/side: unknown name 'Up'"}},
    {"Prefabs/Bad/MissingResource",
     {"Prefabs/Bad/MissingResource.json: /components/0/fields/text: Texts/absent: not found"}},
    {"Prefabs/Bad/IncludesBroken",
     {"Prefabs/Bad/BrokenPart.json: /components/1/fields/count: expected an integer",
      "included from Prefabs/Bad/IncludesBroken.json: /children/0/template"}},
    {"Prefabs/Bad/IncludesMissing",
     {"Prefabs/Bad/Gone.json: not found",
      "included from Prefabs/Bad/IncludesMissing.json: /children/1/template"}},
    {"Prefabs/Bad/SelfInclude",
     {"Prefabs/Bad/SelfInclude.json: /children/0/template: template 'Prefabs/Bad/SelfInclude.json' includes "
      "itself"}},
    {"../templates/Prefabs/Good/Player", {"refused"}},
};

TEST(TemplateErrors, EachFaultNamesFileAndPlaceAndLeavesNothingBehind) {
    const auto registry = restest::makeRegistry();
    auto resources = restest::makeResources();
    // Twice: a file's second build is where its plan would be made.
    for (int round = 0; round < 2; ++round)
        for (const BadTemplate& bad : kBadTemplates) {
            // All cases fail on the same lines, so the trace adds the template and which of the
            // two builds it was.
            SCOPED_TRACE(std::string(bad.path) + " build " + std::to_string(round + 1));
            World world;
            // Added before the build, so that hooks run during the build would be recorded as well
            // as later ones.
            auto& log = world.addSystem<restest::HookLog>(world);
            Object* scene = world.createObject("Scene");
            restest::QuietLog quiet;

            auto built = eng::instantiate(world, registry, *resources, bad.path, scene);
            // Stops the test here on an unexpected success, since the lines below read the error.
            ASSERT_FALSE(built.ok());
            for (const std::string& part : bad.expected)
                EXPECT_NE(built.error().message.find(part), std::string::npos) << built.error().message;
            EXPECT_EQ(quiet.errors, 1);  // logged once, not thrown

            // Leftovers are sought in three places: under the requested parent, beside it as extra
            // roots, and anywhere in the world as a Recorder component.
            EXPECT_EQ(scene->childCount(), 0);
            EXPECT_EQ(world.roots(), (std::vector<Object*>{scene}));
            EXPECT_EQ(world.findObjectsOfType<restest::Recorder>().size(), 0u);
            // Ticking gives a component that wrongly survived the chance to run hooks after the
            // build. The front() in the message is evaluated only when the check fails, so an
            // empty log is no problem.
            world.runTicks(2);
            EXPECT_TRUE(log.calls.empty()) << log.calls.front();
        }
}

// The parser's reject corpus through the template loader: each file refused cleanly, the world
// left empty. A crash or a hang here fails the run.
TEST(TemplateErrors, MalformedJsonCorpusIsRefused) {
    const std::filesystem::path corpus =
        std::filesystem::path(DECIDER_TESTDATA) / "json-test-suite" / "test_parsing";
    const auto registry = restest::makeRegistry();
    eng::Resources resources(eng::ResourceRoots({corpus}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        // Only names starting with n_ are taken. The loader adds the extension itself, so the five
        // characters of ".json" are cut: "n_x.json" becomes "n_x".
        if (name.starts_with("n_") && name.ends_with(".json"))
            names.push_back(name.substr(0, name.size() - 5));
    }
    // Directory iteration has no specified order; sorting makes every run go through the files
    // alike.
    std::sort(names.begin(), names.end());
    // Guards against a wrong or nearly empty directory, where the loop below would pass having
    // checked little or nothing.
    ASSERT_GT(names.size(), 100u);

    restest::QuietLog quiet;
    World world;
    for (const std::string& name : names) {
        auto built = eng::instantiate(world, registry, resources, name);
        ASSERT_FALSE(built.ok()) << name;
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to begin with the file's name.
        EXPECT_EQ(built.error().message.rfind(name + ".json: ", 0), 0u) << built.error().message;
        // No parent is passed, so a tree left behind would be a root. Checking after each file,
        // and stopping there, pins the leftover on the file that caused it.
        ASSERT_TRUE(world.roots().empty()) << name;
    }
}

}  // namespace
