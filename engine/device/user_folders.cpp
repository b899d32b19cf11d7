/*
 * Finds the user's pictures or videos folder and reserves new files without replacing existing
 * ones. The short userFolder reads the environment and passes the paths to the longer one, which
 * tries the user-dirs file and then the default folder name. claimNewFile works separately on
 * whatever folder it is given.
 */
#include "engine/device/user_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string unquote(std::string v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::optional<fs::path> userFolder(UserFolder kind, const fs::path& home, const fs::path& configHome) {
    const std::string key = kind == UserFolder::Pictures ? "XDG_PICTURES_DIR=" : "XDG_VIDEOS_DIR=";
    std::error_code ec;
    std::ifstream dirs(configHome / "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        // Matches at the start of the line only, so commented-out entries are skipped.
        if (line.rfind(key, 0) != 0) continue;
        std::string v = unquote(line.substr(key.size()));
        // With home "/home/u", "$HOME/Photos" becomes "/home/u/Photos"; 5 is the length of
        // "$HOME".
        if (v.rfind("$HOME", 0) == 0) v = home.string() + v.substr(5);
        const fs::path p(v);
        // A folder that is the home folder itself is what user-dirs writes for "none".
        if (p.is_absolute() && fs::is_directory(p, ec) &&
            fs::path(p).lexically_normal() != home.lexically_normal())
            return p;
    }
    const fs::path fallback = home / (kind == UserFolder::Pictures ? "Pictures" : "Videos");
    if (fs::is_directory(fallback, ec)) return fallback;
    return std::nullopt;
}

std::optional<fs::path> userFolder(UserFolder kind) {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset.
    if (!home || !*home) return std::nullopt;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return userFolder(kind, home, config && *config ? fs::path(config) : fs::path(home) / ".config");
}

std::optional<fs::path> claimNewFile(const fs::path& folder, const std::function<std::string(int n)>& nameFor,
                                     int maxTries) {
    for (int n = 1; n <= maxTries; ++n) {
        const fs::path candidate = folder / nameFor(n);
        // O_EXCL with O_CREAT makes the existence test and the creation one step, so two processes
        // cannot claim the same name.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        // Only a taken name is worth another try; other errors, such as a missing folder, end the
        // search.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace eng
