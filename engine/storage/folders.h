// Where the app keeps its files. Data is persistent (preferences, saves, the user's photos);
// the cache may be emptied by the system at any time and holds only what can be fetched again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

struct Folders {
    std::filesystem::path data;
    std::filesystem::path cache;
};

// What the folders are made from. fromEnvironment fills it for the running process; tests
// build one by hand.
struct FolderSource {
    std::optional<std::filesystem::path> dataDir;  // --data-dir: data = it, cache = it/cache
    std::string xdgDataHome;                       // empty when unset
    std::string xdgCacheHome;
    std::string home;

    static FolderSource fromEnvironment(std::optional<std::filesystem::path> dataDir);
};

// The folders the source names, without touching the disk: $XDG_DATA_HOME/decider (else
// ~/.local/share/decider) and $XDG_CACHE_HOME/decider (else ~/.cache/decider). A relative XDG
// value is ignored, as the XDG rules say; a relative --data-dir is taken from the working
// folder. nullopt when there is no base to build on (no --data-dir, no XDG value, no home).
std::optional<Folders> resolveFolders(const FolderSource& source);

// Resolves the folders and creates any that are missing. nullopt (logged) when they cannot be
// resolved or the data folder cannot be made (no permission, a file in the way); a cache
// folder that cannot be made is logged and left missing.
std::optional<Folders> prepareFolders(const FolderSource& source);

}  // namespace eng
