// The inputs of the icon tools: the ISO 3166-1 list shipped by iso-codes and the two tables of
// facts committed beside this file (continents of countries, the avatar emoji).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace icons {

struct Country {
    std::string alpha2;       // "DE"
    std::string displayName;  // common_name where iso-codes has one, else name
    std::string flag;         // the flag emoji, UTF-8
};

struct AvatarEntry {
    std::string group;  // filter caption: Faces, Animals, Sports
    std::string key;    // file name stem, unique
    std::string emoji;  // UTF-8
    std::string name;
};

// Entries without a flag are left out. nullopt (logged) when the file is missing or malformed.
std::optional<std::vector<Country>> readIsoCountries(const std::filesystem::path& json);
// alpha_2 -> continent.
std::optional<std::map<std::string, std::string>> readContinents(const std::filesystem::path& tsv);
// In file order.
std::optional<std::vector<AvatarEntry>> readAvatars(const std::filesystem::path& tsv);

// Lower-case file stem of a country's icon ("de").
std::string flagKey(const std::string& alpha2);
// A key for sorting names as a reader expects: accents folded, case ignored ("Åland" near "Al").
std::string sortKey(const std::string& utf8Name);

}  // namespace icons
