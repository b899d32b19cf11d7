// The one database file in the data folder that holds both the preferences and the save files.
//
// Journal: write-ahead log with synchronous=FULL. FULL makes SQLite flush the log to disk at
// every commit, so a change that has returned survives power loss as well as a crash (NORMAL
// would only survive a crash of the app). With the log a commit is one append and one flush,
// where a rollback journal needs a journal file written, flushed and removed per change.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/storage/detail/database.h"
#include "engine/storage/event_log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_files.h"
#include "engine/storage/score_table.h"

namespace eng {

class DataStore {
public:
    static constexpr std::string_view kFileName = "decider.db";

    // Opens (or creates) dataFolder/decider.db; the folder must exist. The whole file is
    // checked first; one that is damaged, truncated, not a database or not ours is moved aside
    // (see moveAside) and a fresh store starts from defaults, with a warning in the log.
    // nullopt (logged) when no store can be had at all: the folder is missing or read-only,
    // the file is locked, the disk fails; such a file is left where it is.
    static std::optional<DataStore> open(const std::filesystem::path& dataFolder);

    Preferences& preferences() { return preferences_; }
    const Preferences& preferences() const { return preferences_; }
    SaveFiles& saveFiles() { return saveFiles_; }
    const SaveFiles& saveFiles() const { return saveFiles_; }

    const std::filesystem::path& file() const { return file_; }

    // A store written by a newer app: everything reads, every change fails.
    bool readOnly() const { return readOnly_; }
    // The recorded usage events and the leaderboard scores; none when their tables cannot be
    // used.
    EventLog* events();
    ScoreTable* scores();

private:
    DataStore(std::filesystem::path file, std::unique_ptr<Database> database, Preferences preferences,
              SaveFiles saveFiles);
    friend struct DataStoreOpener;

    std::filesystem::path file_;
    // On the heap so the stores' pointers to it stay valid when the DataStore moves.
    std::unique_ptr<Database> database_;
    Preferences preferences_;
    SaveFiles saveFiles_;
    bool readOnly_ = false;
    std::optional<EventLog> events_;
    std::optional<ScoreTable> scores_;
};

}  // namespace eng
