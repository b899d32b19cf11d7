// The store's schema version (SQLite's user_version) and the steps that bring an older file up
// to it. Each step adds what a later version needs; all pending steps run in one transaction,
// so a file is either wholly upgraded or left as it was.
#pragma once

#include "engine/storage/detail/database.h"

namespace eng {

inline constexpr int kSchemaVersion = 3;

enum class SchemaState {
    Current,  // at kSchemaVersion (upgraded if it was older)
    Newer,    // written by a newer app: to be used read-only, never rewritten
    Failed,   // the version could not be read or an upgrade failed (rolled back)
};

// Reads the file's version without changing anything.
int readSchemaVersion(Database& database);

// Brings an older file up to kSchemaVersion; a newer one is left untouched (with a notice in
// the log). Runs inside the caller's write transaction, so the upgrade commits or rolls back
// with whatever else the caller does there.
SchemaState upgradeSchema(Database& database);

}  // namespace eng
