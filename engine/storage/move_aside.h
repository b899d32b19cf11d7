// Keeping a damaged store file out of the way without losing it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// "20261223-010203" in UTC, so names sort by time and do not depend on the machine's zone.
std::string fileStamp(std::chrono::system_clock::time_point when);

// Renames `file` to "<file>.corrupt-<stamp>", with "-2", "-3"... added when that name is taken,
// so an earlier moved-aside file is never replaced. SQLite's side files ("-wal", "-shm",
// "-journal") go along under the new name with the same endings, so the moved-aside copy opens
// with everything it had; they move first so a fresh database can never pick up an old one.
// Returns the file's new path; nullopt (logged) when a rename failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, const std::string& stamp);

}  // namespace eng
