// The one database file in the data folder that holds both the preferences and the save files.
//
// Journal: write-ahead log with synchronous=FULL. FULL makes SQLite flush the log to disk at
// every commit, so a change that has returned survives power loss as well as a crash (NORMAL
// would only survive a crash of the app). With the log a commit is one append and one flush,
// where a rollback journal needs a journal file written, flushed and removed per change.
//
// The usage events are the one exception: a record of use, not the user's data, written in any
// frame of a match. They commit through a second connection with synchronous=NORMAL, which
// does not wait for the disk. With the log that is still safe for the file and survives a
// crash of the app; only a power loss can drop the newest events, and the next FULL commit,
// or the checkpoint when the store closes, puts them on the disk too. Without the log, or in a
// read-only store, the events share the one FULL connection.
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
#include "engine/storage/tournament_log.h"

namespace eng {

// What opening the store had to do to the file that was there.
enum class StoreRecovery {
    None,      // the file was sound, or there was none yet
    Salvaged,  // it was damaged; what could still be read was copied into a fresh store
    Reset,     // it was damaged and nothing in it could be read: the store starts from defaults
};

class DataStore {
public:
    static constexpr std::string_view kFileName = "decider.db";

    // Opens (or creates) dataFolder/decider.db; the folder must exist. The whole file is
    // checked first, indexes included; one that is damaged, truncated, not a database or not
    // ours is moved aside (see moveAside) and a fresh store gets every preference and record
    // that can still be read from it (recovery() says which way it went, the log says more).
    // nullopt (logged) when no store can be had at all: the folder is missing or read-only,
    // the file is locked for longer than 2 s, the disk fails; such a file is left where it is,
    // to be tried again at the next open.
    static std::optional<DataStore> open(const std::filesystem::path& dataFolder);

    // Writes a consistent copy of dataFolder's store to `copy` (a file that must not exist yet)
    // without writing to the folder or waiting for the app that may be running on it: how a
    // helper process takes the user's settings. While the app runs the store is read through a
    // read-only connection; a closed store is copied as it is. False (logged) when the store
    // cannot be read; a closed store is only checked by whoever opens the copy.
    static bool copyReadOnly(const std::filesystem::path& dataFolder, const std::filesystem::path& copy);

    Preferences& preferences() { return preferences_; }
    const Preferences& preferences() const { return preferences_; }
    SaveFiles& saveFiles() { return saveFiles_; }
    const SaveFiles& saveFiles() const { return saveFiles_; }

    const std::filesystem::path& file() const { return file_; }
    StoreRecovery recovery() const { return recovery_; }

    // A store written by a newer app: everything reads, every change fails.
    bool readOnly() const { return readOnly_; }
    // The recorded usage events and the leaderboard scores; none when their tables cannot be
    // used. The events' connection opens at the first call.
    EventLog* events();
    ScoreTable* scores();
    // The tournaments being played and their scores; none when their tables cannot be used.
    TournamentLog* tournaments();

private:
    Database& eventsConnection();

    DataStore(std::filesystem::path file, std::unique_ptr<Database> database, Preferences preferences,
              SaveFiles saveFiles);
    friend struct DataStoreOpener;

    std::filesystem::path file_;
    // On the heap so the stores' pointers to it stay valid when the DataStore moves.
    std::unique_ptr<Database> database_;
    // The events' own connection; none until events() is first called, or when they use
    // database_.
    std::unique_ptr<Database> eventsDatabase_;
    Preferences preferences_;
    SaveFiles saveFiles_;
    StoreRecovery recovery_ = StoreRecovery::None;
    bool readOnly_ = false;
    std::optional<EventLog> events_;
    std::optional<ScoreTable> scores_;
    std::optional<TournamentLog> tournaments_;
};

}  // namespace eng
