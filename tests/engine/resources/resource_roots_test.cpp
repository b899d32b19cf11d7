#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game/support/TestFolder.h"
#include "tests/engine/resources/test_components.h"

namespace {

using eng::ResourceRoots;
using eng::Resources;
using restest::fixtureRoot;

ResourceRoots twoRoots() {
    return ResourceRoots({fixtureRoot() / "roots" / "first", fixtureRoot() / "roots" / "second"});
}

TEST(ResourceRoots, EarlierRootsWinAndLaterOnesFillIn) {
    const ResourceRoots roots = twoRoots();
    EXPECT_EQ(roots.readText("Texts/hello", {".txt"}).valueOr(""), "first");
    EXPECT_EQ(roots.readText("Texts/only", {".txt"}).valueOr(""), "only in second");
    // No extension asked for: the file whose name without extension matches.
    EXPECT_EQ(roots.readText("Texts/hello").valueOr(""), "first");
    EXPECT_EQ(roots.readBytes("Blobs/fr").valueOr({}), (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
    // A path that already carries one of the extensions is taken as given.
    EXPECT_EQ(roots.readText("Texts/only.txt", {".txt"}).valueOr(""), "only in second");
    EXPECT_FALSE(roots.readText("Texts/hello", {".json"}).ok());
    EXPECT_FALSE(roots.readText("Texts/absent").ok());
}

// Files are read in blocks: one that spans several, ends mid-block and holds every byte value
// (NUL included) comes back whole.
TEST(ResourceRoots, ALargeFileIsReadWhole) {
    const std::filesystem::path root = decider::testing::freshFolder("roots-large");
    std::string bytes;
    for (int i = 0; i < 40000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    std::ofstream(root / "big.bin", std::ios::binary) << bytes;
    const ResourceRoots roots({root});
    EXPECT_EQ(roots.readText("big").valueOr(""), bytes);
    EXPECT_EQ(roots.readBytes("big").valueOr({}).size(), bytes.size());
}

// An installed program finds its resources beside it; one without them (run from a build tree)
// gets none from there.
TEST(ResourceRoots, AnInstalledProgramsResourcesAreFoundBesideIt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "decider-roots-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path prefix = pattern;
    std::filesystem::create_directories(prefix / "bin");
    EXPECT_EQ(eng::installedResourcesBeside(prefix / "bin" / "decider"), std::nullopt);
    std::filesystem::create_directories(prefix / "share" / "decider" / "resources");
    EXPECT_EQ(eng::installedResourcesBeside(prefix / "bin" / "decider"),
              (prefix / "share" / "decider" / "resources").lexically_normal());
    EXPECT_EQ(eng::installedResourcesBeside({}), std::nullopt);
    std::filesystem::remove_all(prefix);
}

TEST(ResourceRoots, PathsThatCouldLeaveTheirRootAreRefused) {
    const ResourceRoots roots({fixtureRoot() / "roots" / "second"});
    // All but "" and "." would reach a real file if they were resolved as given.
    const std::string outside = (fixtureRoot() / "roots" / "first" / "Texts" / "hello").string();
    const std::vector<std::string> paths{"../first/Texts/hello",
                                         "Texts/../../first/Texts/hello",
                                         outside,
                                         "",
                                         ".",
                                         std::string("Texts/hello.txt\0x", 17)};
    for (const std::string& path : paths) {
        auto text = roots.readText(path, {".txt"});
        ASSERT_FALSE(text.ok()) << path;
        if (!path.empty() && path != ".") {
            EXPECT_NE(text.error().message.find("refused"), std::string::npos) << path;
        }
    }
    EXPECT_EQ(eng::normalizeResourcePath("Textures//Flags/./fr").value_or(""), "Textures/Flags/fr");
}

TEST(ResourceCache, LoadsOnceSharesAndReportsFailures) {
    Resources resources(twoRoots());
    int loads = 0;
    resources.registerLoader<restest::TextAsset>(
        [&loads](const std::filesystem::path& file) -> std::shared_ptr<restest::TextAsset> {
            ++loads;
            if (file.filename() == "only.txt") return nullptr;  // "not a valid resource"
            return std::make_shared<restest::TextAsset>(
                restest::TextAsset{file.parent_path().parent_path().filename().string()});
        },
        {".txt"});

    auto a = resources.load<restest::TextAsset>("Texts/hello");
    auto b = resources.load<restest::TextAsset>("Texts//hello");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(a.value()->text, "first");
    EXPECT_EQ(loads, 1);

    auto invalid = resources.load<restest::TextAsset>("Texts/only");
    ASSERT_FALSE(invalid.ok());
    EXPECT_NE(invalid.error().message.find("Texts/only"), std::string::npos);
    EXPECT_FALSE(resources.load<restest::TextAsset>("Texts/absent").ok());
    EXPECT_FALSE(resources.load<restest::TextAsset>("../first/Texts/hello").ok());
    EXPECT_FALSE(resources.load<int>("Texts/hello").ok());  // no loader for this type

    // Released only once nobody holds it.
    resources.releaseUnused();
    EXPECT_EQ(resources.cachedCount(), 1u);
    a = eng::Error{"dropped"};
    b = eng::Error{"dropped"};
    resources.releaseUnused();
    EXPECT_EQ(resources.cachedCount(), 0u);
}

}  // namespace
