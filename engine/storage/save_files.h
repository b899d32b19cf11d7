// Whole records by key, stored as JSON text. A record type T takes part through nlohmann's
// to_json / from_json; nlohmann::json itself works as T for raw documents.
#pragma once

#include <exception>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/detail/database.h"

namespace eng {

class SaveFiles {
public:
    // Prepares the statements on an open database whose schema exists; nullopt when they do
    // not prepare (the tables are not ours), with the reason in database.lastError().
    static std::optional<SaveFiles> create(Database& database);

    bool keyExists(std::string_view key) const;

    // Replaces the record under key; committed before it returns. False (and a log line) when
    // the value cannot be encoded (a string that is not UTF-8) or cannot be stored; the record
    // stored before is then unchanged.
    template <class T>
    bool save(std::string_view key, const T& value) {
        nlohmann::json encoded;
        try {
            encoded = value;
        } catch (const std::exception& error) {
            reportUnencodable(key, error.what());
            return false;
        }
        return saveJson(key, encoded);
    }

    // nullopt when there is no record, and also when the stored record does not decode as T;
    // that case is logged and the record is left as it is, for whoever can still read it.
    template <class T>
    std::optional<T> load(std::string_view key) const {
        std::optional<nlohmann::json> document = loadJson(key);
        if (!document) return std::nullopt;
        try {
            return document->template get<T>();
        } catch (const std::exception& error) {
            reportUndecodable(key, error.what());
            return std::nullopt;
        }
    }

    bool saveJson(std::string_view key, const nlohmann::json& document);
    std::optional<nlohmann::json> loadJson(std::string_view key) const;

    bool deleteKey(std::string_view key);
    // Moves the record under `from` to `to`, replacing what `to` held, with its text untouched
    // (for keeping an unreadable record aside). False when `from` has no record.
    bool renameKey(std::string_view from, std::string_view to);

private:
    explicit SaveFiles(Database& database) : database_(&database) {}
    static void reportUnencodable(std::string_view key, const char* reason);
    static void reportUndecodable(std::string_view key, const char* reason);

    Database* database_;
    Statement select_;
    Statement upsert_;
    Statement remove_;
    Statement copy_;
};

}  // namespace eng
