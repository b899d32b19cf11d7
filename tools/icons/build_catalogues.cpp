/*
 * Builds the country and avatar catalogues from three input tables and writes each as JSON under
 * the resources folder. Each entry names a sprite that must already exist there, so the images
 * have to be in place before this runs. A missing sprite, a country without a known continent or
 * an avatar in an unknown group stops the build. Both catalogues are complete in memory before the
 * first is written, so such errors leave the existing files alone.
 */
#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "tools/icons/catalogue_model.h"
#include "tools/icons/icon_maker.h"
#include "tools/icons/steps.h"
#include "tools/icons/tables.h"

namespace icons {
namespace {

// Serves both as the list of accepted spellings for the continent table and as the order of the
// country filters.
constexpr std::array<const char*, 5> kContinents = {"Africa", "Americas", "Asia", "Europe", "Oceania"};

// Avatar ids: each group owns a block of 100, in the order of its lines in the table.
struct AvatarGroup {
    const char* name;
    int startId;
};
// Names must match the table's group column exactly. Start ids must stay at least one block apart
// and above the highest country id, which is 1675 for "ZZ".
constexpr std::array<AvatarGroup, 3> kAvatarGroups = {{{"Faces", 2001}, {"Animals", 2101}, {"Sports", 2201}}};
constexpr int kGroupBlock = 100;

// A country's id comes from its code, not its place in any list, so it never changes when
// iso-codes adds, drops or renames an entry: 1000 + (first letter) * 26 + (second letter).
int countryId(const std::string& alpha2) {
    // Needs two capital letters A to Z, or ids could collide. "FR" gives 1000 + 5 * 26 + 17 =
    // 1147.
    return 1000 + (alpha2[0] - 'A') * 26 + (alpha2[1] - 'A');
}

// Sprites are named as resources are: relative path, no extension.
bool iconExists(const fs::path& resources, const std::string& sprIcon) {
    const fs::path file = resources / (sprIcon + ".png");
    if (fs::exists(file)) return true;
    eng::logError("icons: catalogue names ", sprIcon, " but ", file.string(), " is missing");
    return false;
}

std::optional<ListDefaultSO> countryCatalogue(const std::vector<Country>& isoCountries,
                                              const std::map<std::string, std::string>& continents,
                                              const fs::path& resources) {
    std::vector<Country> countries = isoCountries;
    // Sorted by key for display; the stable sort keeps countries with equal keys in their input
    // order, so the output does not vary between runs.
    std::stable_sort(countries.begin(), countries.end(), [](const Country& a, const Country& b) {
        return sortKey(a.displayName) < sortKey(b.displayName);
    });
    ListDefaultSO catalogue{ParticipantType::Country, "Countries", std::nullopt, std::nullopt};
    std::map<std::string, std::vector<int>> idsByContinent;
    for (const Country& country : countries) {
        const std::string sprIcon = "Textures/Flags/" + flagKey(country.alpha2);
        if (!iconExists(resources, sprIcon)) return std::nullopt;
        // One picture per call, each at the id its code gives.
        IconMaker maker{&catalogue, {{sprIcon, country.displayName}}, countryId(country.alpha2), ""};
        maker.CreateData();
        const auto continent = continents.find(country.alpha2);
        // The spelling is checked as well as the presence: ids filed under an unlisted name would
        // never be read when the filters are built, and the country would be missing from all of
        // them.
        if (continent == continents.end() ||
            std::find(kContinents.begin(), kContinents.end(), continent->second) == kContinents.end()) {
            eng::logError("icons: ", country.alpha2, " (", country.displayName,
                          ") has no known continent in the table");
            return std::nullopt;
        }
        // Countries are visited in display order, so each filter's ids follow that order too.
        idsByContinent[continent->second].push_back(countryId(country.alpha2));
    }
    // The reverse check only warns, because a surplus table row is never looked up and cannot
    // affect the catalogue.
    for (const auto& [code, continent] : continents) {
        const bool listed = std::any_of(countries.begin(), countries.end(),
                                        [&](const Country& c) { return c.alpha2 == code; });
        if (!listed) eng::logWarning("icons: continent table lists ", code, ", which iso-codes does not");
    }
    catalogue.Filters.emplace();
    for (const char* continent : kContinents) {
        // Indexing the map creates an empty list for a continent without countries, so all five
        // filters are written regardless.
        catalogue.Filters->push_back({continent, idsByContinent[continent], std::nullopt});
    }
    return catalogue;
}

std::optional<ListDefaultSO> avatarCatalogue(const std::vector<AvatarEntry>& avatars,
                                             const fs::path& resources) {
    ListDefaultSO catalogue{ParticipantType::Avatar, "Avatars", std::nullopt, std::nullopt};
    std::set<std::string> known;
    for (const AvatarGroup& group : kAvatarGroups) {
        known.insert(group.name);
        IconMaker maker{&catalogue, {}, group.startId, group.name};
        for (const AvatarEntry& avatar : avatars) {
            // Rows are picked by group on each pass, so the table may interleave groups; only the
            // order within a group matters.
            if (avatar.group != group.name) continue;
            const std::string sprIcon = "Textures/Avatars/" + avatar.key;
            if (!iconExists(resources, sprIcon)) return std::nullopt;
            maker.listIcon.push_back({sprIcon, avatar.name});
        }
        if (maker.listIcon.empty()) continue;
        // A full block is allowed: 100 faces from 2001 end at 2100, just before the animals at
        // 2101. One more would run into the next group.
        if (maker.listIcon.size() > static_cast<std::size_t>(kGroupBlock)) {
            eng::logError("icons: avatar group ", group.name, " outgrew its block of ", kGroupBlock, " ids");
            return std::nullopt;
        }
        maker.CreateData();
    }
    // No pass above picks up an avatar whose group is unknown, so without this check it would
    // silently drop out of the catalogue.
    for (const AvatarEntry& avatar : avatars) {
        if (!known.count(avatar.group)) {
            eng::logError("icons: avatar ", avatar.key, " is in unknown group ", avatar.group);
            return std::nullopt;
        }
    }
    return catalogue;
}

}  // namespace

bool buildCatalogues(const fs::path& isoJson, const fs::path& continentTable, const fs::path& avatarTable,
                     const fs::path& resources) {
    const auto countries = readIsoCountries(isoJson);
    const auto continents = readContinents(continentTable);
    const auto avatars = readAvatars(avatarTable);
    if (!countries || !continents || !avatars) return false;
    // Both catalogues are built before either result is tested, so one run can log a problem in
    // each.
    const auto country = countryCatalogue(*countries, *continents, resources);
    const auto avatar = avatarCatalogue(*avatars, resources);
    if (!country || !avatar) return false;
    if (!writeJson(toJson(*country), resources / "Catalogues" / "Country.json")) return false;
    // The country file is already written by now and stays in place if this write fails.
    if (!writeJson(toJson(*avatar), resources / "Catalogues" / "Avatar.json")) return false;
    eng::logInfo("icons: catalogues: ", country->Items->size(), " countries, ", avatar->Items->size(),
                 " avatars");
    return true;
}

}  // namespace icons
