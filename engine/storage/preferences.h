// Small typed values by key: switches, volumes, counters. Each value remembers the type it was
// written with, and a read of another type finds nothing and returns the reader's fallback, so
// a key that changed type between versions reads as "not set" instead of as a reinterpreted
// number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/detail/database.h"

namespace eng {

class Preferences {
public:
    // Prepares the statements on an open database whose schema exists; nullopt when they do
    // not prepare (the tables are not ours), with the reason in database.lastError().
    static std::optional<Preferences> create(Database& database);

    // Each change commits before it returns, so it survives a crash or power loss that
    // follows. False (and a log line) when the change could not be stored.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);  // NaN cannot be stored: false
    bool setString(std::string_view key, std::string_view value);

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    // Whatever the type of the stored value.
    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Changes are already stored when they return; kept so callers can mark the points where
    // they expect their values to be safe.
    void save() {}

private:
    explicit Preferences(Database& database) : database_(&database) {}
    bool finishWrite(std::string_view key, const char* action, int rc);

    Database* database_;
    Statement select_;
    Statement upsert_;
    Statement remove_;
    Statement removeAll_;
};

}  // namespace eng
