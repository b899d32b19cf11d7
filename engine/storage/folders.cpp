#include "engine/storage/folders.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr const char* kAppFolder = "decider";

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The XDG base for one kind of folder: its variable when absolute, else home + fallback.
std::optional<std::filesystem::path> xdgBase(const std::string& variable, const std::string& home,
                                             const char* homeFallback) {
    std::filesystem::path fromVariable(variable);
    if (!variable.empty() && fromVariable.is_absolute()) return fromVariable;
    if (home.empty()) return std::nullopt;
    return std::filesystem::path(home) / homeFallback;
}

bool makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories reports no error when the path exists as a file, so check the result.
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    logError("storage: cannot create folder ", folder, ": ",
             error ? error.message() : std::string("something else is in the way"));
    return false;
}

}  // namespace

FolderSource FolderSource::fromEnvironment(std::optional<std::filesystem::path> dataDir) {
    return FolderSource{std::move(dataDir), environmentValue("XDG_DATA_HOME"),
                        environmentValue("XDG_CACHE_HOME"), environmentValue("HOME")};
}

std::optional<Folders> resolveFolders(const FolderSource& source) {
    if (source.dataDir) {
        if (source.dataDir->empty()) return std::nullopt;
        std::error_code error;
        std::filesystem::path data = std::filesystem::absolute(*source.dataDir, error);
        if (error) return std::nullopt;
        return Folders{data, data / "cache"};
    }
    auto dataBase = xdgBase(source.xdgDataHome, source.home, ".local/share");
    auto cacheBase = xdgBase(source.xdgCacheHome, source.home, ".cache");
    if (!dataBase || !cacheBase) return std::nullopt;
    return Folders{*dataBase / kAppFolder, *cacheBase / kAppFolder};
}

std::optional<Folders> prepareFolders(const FolderSource& source) {
    std::optional<Folders> folders = resolveFolders(source);
    if (!folders) {
        logError("storage: no data folder: give --data-dir, or set XDG_DATA_HOME and XDG_CACHE_HOME or HOME");
        return std::nullopt;
    }
    if (!makeFolder(folders->data)) return std::nullopt;
    // The cache may be missing at any time anyway (the system may empty it); the data folder is
    // what the app cannot do without.
    if (!makeFolder(folders->cache))
        logWarning("storage: going on without the cache folder ", folders->cache);
    return folders;
}

}  // namespace eng
