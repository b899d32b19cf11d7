// The usage events the app records, kept on the machine: a name and the time it happened,
// the newest kCapacity only. Written in batches, one transaction each.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/storage/detail/database.h"

namespace eng {

struct StoredEvent {
    double time = 0;  // seconds since the Unix epoch
    std::string name;
};

class EventLog {
public:
    static constexpr std::size_t kCapacity = 10000;

    // nullopt when the events table is missing or not ours.
    static std::optional<EventLog> create(Database& database);
    // The events of a store file, oldest first, read without changing the file (for showing
    // them while the app may be running). None when there is no file yet.
    static eng::Result<std::vector<StoredEvent>> readFile(const std::filesystem::path& file);

    // Appends the batch and drops the oldest beyond kCapacity, in one transaction. False (and a
    // log line) when it cannot be stored; nothing of the batch is kept then.
    bool append(const std::vector<StoredEvent>& batch);
    // Oldest first.
    std::vector<StoredEvent> list() const;
    bool clear();
    // Transactions committed by append, for checking that writes are batched.
    int commits() const { return commits_; }

private:
    explicit EventLog(Database& database) : database_(&database) {}

    Database* database_;
    Statement insert_;
    Statement trim_;
    Statement select_;
    Statement remove_;
    int commits_ = 0;
};

}  // namespace eng
