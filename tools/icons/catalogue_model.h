// The catalogue records as the tools write them: field names are the game's, so the packaged
// JSON reads straight into its data model. Sprites are written as resource paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace icons {

enum class ParticipantType : int { Any = 0, Country = 1, Avatar = 2, Custom = 51 };

struct ListDefaultItem {
    int Id = 0;
    std::string Name;
    std::string sprIcon;  // resource path without extension, e.g. "Textures/Flags/de"
};

struct FilterItemModel {
    std::string Name;
    std::optional<std::vector<int>> ItemIDs;
    std::optional<std::vector<int>> IndexRange;
};

struct ListDefaultSO {
    ParticipantType Type = ParticipantType::Any;
    std::string Name;
    std::optional<std::vector<ListDefaultItem>> Items;
    std::optional<std::vector<FilterItemModel>> Filters;
};

struct MenuItemModel {
    int Id = 0;
    std::string SprIcon;
    std::string Name;
};

// Absent optionals are left out of the JSON rather than written as null.
nlohmann::ordered_json toJson(const ListDefaultSO& catalogue);
// nullopt (logged) when a field is missing or of the wrong kind.
std::optional<ListDefaultSO> catalogueFromJson(const nlohmann::json& json);

// Pretty-printed, newline-terminated, written beside the target and renamed over it.
[[nodiscard]] bool writeJson(const nlohmann::ordered_json& json, const std::filesystem::path& path);
std::optional<nlohmann::json> readJson(const std::filesystem::path& path);

}  // namespace icons
