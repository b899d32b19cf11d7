/*
 * Turns catalogue records into JSON and back, and moves JSON to and from disk. toJson and
 * catalogueFromJson use the same keys, so a key changed in one has to change in the other.
 * readJson checks only that a file is JSON; catalogueFromJson then checks that the fields it needs
 * are there and of the right kind. Failures are logged here and come back as nullopt or false, so
 * callers need only pass them on.
 */
#include "tools/icons/catalogue_model.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace icons {

nlohmann::ordered_json toJson(const ListDefaultSO& catalogue) {
    // The ordered type keeps keys in the order they are first assigned, so the order of these
    // statements is the order in the file.
    nlohmann::ordered_json out;
    out["Type"] = static_cast<int>(catalogue.Type);
    out["Name"] = catalogue.Name;
    if (catalogue.Items) {
        // Made an array before the loop so that a present but empty list is written as [] and
        // reads back as present, not absent.
        out["Items"] = nlohmann::ordered_json::array();
        for (const auto& item : *catalogue.Items) {
            out["Items"].push_back({{"Id", item.Id}, {"Name", item.Name}, {"sprIcon", item.sprIcon}});
        }
    }
    if (catalogue.Filters) {
        out["Filters"] = nlohmann::ordered_json::array();
        for (const auto& filter : *catalogue.Filters) {
            nlohmann::ordered_json f;
            f["Name"] = filter.Name;
            if (filter.ItemIDs) f["ItemIDs"] = *filter.ItemIDs;
            if (filter.IndexRange) f["IndexRange"] = *filter.IndexRange;
            out["Filters"].push_back(std::move(f));
        }
    }
    return out;
}

std::optional<ListDefaultSO> catalogueFromJson(const nlohmann::json& json) {
    try {
        ListDefaultSO catalogue;
        // The cast takes any integer, including ones ParticipantType does not list; at() throws on
        // a missing key, which the catch below turns into nullopt.
        catalogue.Type = static_cast<ParticipantType>(json.at("Type").get<int>());
        catalogue.Name = json.at("Name").get<std::string>();
        if (json.contains("Items")) {
            catalogue.Items.emplace();
            for (const auto& item : json.at("Items")) {
                catalogue.Items->push_back({item.at("Id").get<int>(), item.at("Name").get<std::string>(),
                                            item.at("sprIcon").get<std::string>()});
            }
        }
        if (json.contains("Filters")) {
            catalogue.Filters.emplace();
            for (const auto& filter : json.at("Filters")) {
                FilterItemModel f;
                f.Name = filter.at("Name").get<std::string>();
                if (filter.contains("ItemIDs")) f.ItemIDs = filter.at("ItemIDs").get<std::vector<int>>();
                if (filter.contains("IndexRange"))
                    f.IndexRange = filter.at("IndexRange").get<std::vector<int>>();
                catalogue.Filters->push_back(std::move(f));
            }
        }
        return catalogue;
    } catch (const nlohmann::json::exception& error) {
        eng::logError("icons: bad catalogue: ", error.what());
        return std::nullopt;
    }
}

bool writeJson(const nlohmann::ordered_json& json, const std::filesystem::path& path) {
    std::error_code error;
    // The result is not tested here: a directory that could not be made shows up as a failed open
    // below, and rename overwrites the error code.
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path partial = path;
    partial += ".part";
    {
        // The inner block closes the stream before the rename, so the file is no longer open when
        // it takes the target's name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        if (!out) {
            eng::logError("icons: cannot write ", partial.string());
            return false;
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        eng::logError("icons: cannot move ", partial.string(), " to ", path.string(), ": ", error.message());
        return false;
    }
    return true;
}

std::optional<nlohmann::json> readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        eng::logError("icons: cannot read ", path.string());
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before use.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        eng::logError("icons: ", path.string(), " is not JSON");
        return std::nullopt;
    }
    return json;
}

}  // namespace icons
