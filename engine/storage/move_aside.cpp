/*
 * Moves a damaged database file and its side files to an unused name. The main file's new name is
 * settled first, then the side files are renamed to match it, and the main file goes last. The
 * first rename that fails ends the move.
 */
#include "engine/storage/move_aside.h"

#include <array>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr std::array<const char*, 3> kSideEndings{"-wal", "-shm", "-journal"};

std::filesystem::path withEnding(const std::filesystem::path& file, const char* ending) {
    std::filesystem::path result = file;
    result += ending;
    return result;
}

// A base name counts as taken if even one side file uses it, since a rename would silently replace
// that file. Reading the link's own status makes a dangling symlink count too.
bool taken(const std::filesystem::path& base) {
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ignored))) return true;
    for (const char* ending : kSideEndings) {
        if (std::filesystem::exists(std::filesystem::symlink_status(withEnding(base, ending), ignored))) {
            return true;
        }
    }
    return false;
}

bool renameLogged(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error) return true;
    logError("storage: could not move ", from, " to ", to, ": ", error.message());
    return false;
}

}  // namespace

std::string fileStamp(std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Each try starts again from `base`, so a second clash gives "-3" and not "-2-3".
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, const std::string& stamp) {
    std::filesystem::path base = file;
    base += ".corrupt-" + stamp;
    std::filesystem::path target = base;
    for (int n = 2; taken(target); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }

    std::error_code ignored;
    for (const char* ending : kSideEndings) {
        std::filesystem::path side = withEnding(file, ending);
        // Side files exist only in some journal states, so a missing one is skipped and is no
        // failure.
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ignored))) continue;
        if (!renameLogged(side, withEnding(target, ending))) return std::nullopt;
    }
    if (!renameLogged(file, target)) return std::nullopt;
    return target;
}

}  // namespace eng
