/*
 * Checks the generated catalogues, their icons and the menu against the rules the game's data must
 * keep. The fixture parses the three catalogue files once, and the tests read them through shared
 * static pointers. Sprite names found in that data become PNG paths, which are loaded and probed
 * pixel by pixel. The flag list is compared with an ISO 3166 JSON file instead of a list kept
 * here, while the filter names are spelled out in the test that checks them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/image/image.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = DECIDER_CONTENT_RESOURCES;

// Sprites are named as resources are: relative path without the extension.
fs::path spriteFile(const json& name) {
    // The extension is appended to the string, not set through the path, so a dot inside a name
    // survives. "Textures/Flags/fr" becomes Textures/Flags/fr.png under the resource root.
    return kResources / (name.get<std::string>() + ".png");
}

json readJson(const fs::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    // With exceptions turned off, malformed text gives a discarded value. The failure then shows
    // up at the first at() call on it, which throws.
    return json::parse(in, nullptr, false);
}

class Content : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once before the first test of the suite, so the tests share one parsed copy and
        // must treat it as read-only.
        country_ = new json(readJson(kResources / "Catalogues" / "Country.json"));
        avatar_ = new json(readJson(kResources / "Catalogues" / "Avatar.json"));
        menu_ = new json(readJson(kResources / "Catalogues" / "Menu.json"));
    }
    static void TearDownTestSuite() {
        delete country_;
        delete avatar_;
        delete menu_;
    }
    // Any name other than "Country" yields the avatar catalogue. The menu has another layout and
    // is read through menu_ directly.
    static const json& catalogue(const std::string& name) { return name == "Country" ? *country_ : *avatar_; }

    static inline json* country_ = nullptr;
    static inline json* avatar_ = nullptr;
    static inline json* menu_ = nullptr;
};

// A round icon, side x side (flags 256, drawn from their SVG; avatars 128, the emoji's own
// size): nothing in the corners, and the whole disc inside the rim opaque (a hole there is a
// flag whose waving glyph was not flattened, or a bad cut).
void expectRoundIcon(const fs::path& path, int side) {
    // The ASSERT checks in this helper leave only the helper, so a caller looping over icons goes
    // on to the next one after a bad icon.
    const auto icon = eng::loadImage(path);
    ASSERT_TRUE(icon) << path;
    ASSERT_EQ(icon->width(), side) << path;
    ASSERT_EQ(icon->height(), side) << path;
    const double half = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance is measured from the pixel's centre, hence the 0.5, which keeps the test
            // symmetric for an even side. With side 128, half is 64, and pixel (0,0) lies about
            // 89.8 away, so it must be clear.
            const double d = std::hypot(x + 0.5 - half, y + 0.5 - half);
            const int a = icon->at(x, y).a;
            // The ring between half - 6 and half is left unchecked because the antialiased rim may
            // have any alpha there. For a 256 icon, opaque is required up to 122 and clear from
            // 128.
            if (d <= half - 6) {
                ASSERT_EQ(a, 255) << path << " at " << x << "," << y;
            } else if (d >= half) {
                ASSERT_EQ(a, 0) << path << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Content, CatalogueIconsAreRound) {
    int checked = 0;
    for (const char* name : {"Country", "Avatar"}) {
        const int side = std::string(name) == "Country" ? 256 : 128;
        for (const auto& item : catalogue(name).at("Items")) {
            expectRoundIcon(spriteFile(item.at("sprIcon")), side);
            ++checked;
        }
    }
    expectRoundIcon(spriteFile(menu_->at("sprNoneIcon")), 128);
    // Empty lists would pass the loops above without checking anything. The smallest sizes the
    // other tests accept, 241 flags and 60 avatars, give 301.
    EXPECT_GT(checked, 300);
}

TEST_F(Content, OneFlagPerIsoEntryUnderItsName) {
    const json iso = readJson(DECIDER_ISO_3166_JSON);
    std::map<std::string, std::string> expected;  // icon path -> name
    for (const auto& entry : iso.at("3166-1")) {
        // Entries without a flag have no icon to expect, so they stay out of the map.
        if (!entry.contains("flag")) continue;
        std::string key = entry.at("alpha_2").get<std::string>();
        // tolower is undefined for negative values, which a plain char can hold, so the character
        // goes through unsigned char first.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The common name wins over the formal one when both exist. The fallback argument is
        // evaluated either way, so every flagged entry needs a "name". An alpha_2 of "FR" gives
        // the key Textures/Flags/fr.
        expected["Textures/Flags/" + key] = entry.value("common_name", entry.at("name").get<std::string>());
    }
    // Guards against a truncated ISO file, which would shrink the expected set.
    ASSERT_GT(expected.size(), 240u);
    std::map<std::string, std::string> found;
    for (const auto& item : country_->at("Items")) {
        const auto path = item.at("sprIcon").get<std::string>();
        // emplace never overwrites, so a second entry with the same icon path returns false here
        // and the first name is kept.
        EXPECT_TRUE(found.emplace(path, item.at("Name").get<std::string>()).second)
            << "listed twice: " << path;
    }
    // Comparing whole maps catches a missing flag, an extra flag and a wrong name at once.
    EXPECT_EQ(found, expected);
}

// The game reads these files straight into its data model, so the keys are exactly its fields.
void expectOnlyKeys(const json& object, const std::set<std::string>& allowed, const std::string& where) {
    // Only stray keys are reported. A missing key surfaces where a test reads it with at().
    for (const auto& [key, value] : object.items())
        EXPECT_TRUE(allowed.count(key)) << where << " has stray key " << key;
}

TEST_F(Content, CataloguesHaveTheirTypesAndUniqueIds) {
    for (const char* name : {"Country", "Avatar"}) {
        expectOnlyKeys(catalogue(name), {"Type", "Name", "Items", "Filters"}, name);
        for (const auto& item : catalogue(name).at("Items"))
            expectOnlyKeys(item, {"Id", "Name", "sprIcon"}, name);
        for (const auto& filter : catalogue(name).at("Filters")) {
            expectOnlyKeys(filter, {"Name", "ItemIDs", "IndexRange"}, name);
        }
    }
    EXPECT_EQ(country_->at("Type"), 1);
    EXPECT_EQ(avatar_->at("Type"), 2);
    EXPECT_GE(avatar_->at("Items").size(), 60u);
    for (const char* name : {"Country", "Avatar"}) {
        std::set<int> ids;
        for (const auto& item : catalogue(name).at("Items")) {
            // Ids must be unique within one catalogue only, since the set starts afresh for each
            // name.
            EXPECT_TRUE(ids.insert(item.at("Id").get<int>()).second)
                << name << " repeats id " << item.at("Id");
            EXPECT_FALSE(item.at("Name").get<std::string>().empty()) << name << " " << item.at("Id");
        }
    }
}

// Filters name only entries that exist, and together reach every entry: the editor's grid
// shows only the union of the selected filters, so an entry outside all of them is lost.
TEST_F(Content, FiltersNameExistingEntriesAndCoverAll) {
    const std::map<std::string, std::set<std::string>> filterNames = {
        {"Country", {"Africa", "Americas", "Asia", "Europe", "Oceania"}},
        {"Avatar", {"Faces", "Animals", "Sports"}}};
    for (const auto& [name, names] : filterNames) {
        const json& items = catalogue(name).at("Items");
        std::set<int> ids;
        for (const auto& item : items) ids.insert(item.at("Id").get<int>());
        std::set<int> reached;
        std::set<std::string> seenNames;
        for (const auto& filter : catalogue(name).at("Filters")) {
            seenNames.insert(filter.at("Name").get<std::string>());
            // A filter may list ids, give a range, or do both. The two blocks are independent and
            // feed the same reached set.
            if (filter.contains("ItemIDs")) {
                for (int id : filter.at("ItemIDs").get<std::vector<int>>()) {
                    EXPECT_TRUE(ids.count(id))
                        << name << "/" << filter.at("Name") << " names missing id " << id;
                    reached.insert(id);
                }
            }
            if (filter.contains("IndexRange")) {
                const auto range = filter.at("IndexRange").get<std::vector<int>>();
                // These checks must come before the loop, because indexing a const JSON array past
                // its end is undefined. A failure ends the whole test.
                ASSERT_EQ(range.size(), 2u);
                ASSERT_LE(0, range[0]);
                ASSERT_LE(range[0], range[1]);
                ASSERT_LT(range[1], static_cast<int>(items.size()));
                // The range holds positions in Items, not ids, and both ends are included: [2, 4]
                // reaches the third, fourth and fifth items, whatever their ids are.
                for (int p = range[0]; p <= range[1]; ++p)
                    reached.insert(items[static_cast<std::size_t>(p)].at("Id").get<int>());
            }
        }
        EXPECT_EQ(seenNames, names) << name;
        EXPECT_EQ(reached, ids) << name;
    }
}

TEST_F(Content, MenuHasSixModesWithPictures) {
    const json& items = menu_->at("menuItems");
    ASSERT_EQ(items.size(), 6u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Ids follow the order of the list and count from 1, so the entry at index 0 must have Id
        // 1 and the last one Id 6.
        EXPECT_EQ(items[i].at("Id").get<int>(), static_cast<int>(i) + 1);
        const auto picture = eng::loadImage(spriteFile(items[i].at("SprIcon")));
        ASSERT_TRUE(picture) << items[i];
        EXPECT_EQ(picture->width(), picture->height());
        EXPECT_EQ(picture->at(picture->width() / 2, picture->height() / 2).a, 255);
        EXPECT_EQ(picture->at(0, 0).a, 0) << "rounded card corners";
    }
}

}  // namespace
