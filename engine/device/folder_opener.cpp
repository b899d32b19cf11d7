/*
 * Checks a folder path, then starts xdg-open on it as a child process or, in the recording double,
 * adds it to a list. Both openers apply the same check, so they refuse the same paths. The default
 * launcher keeps the pid of each child, and later calls and the destructor collect the finished
 * ones without waiting for the rest.
 */
#include "engine/device/folder_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <system_error>

#include "engine/core/log.h"

extern char** environ;

namespace eng {

std::optional<std::string> folderRefusal(const std::filesystem::path& folder) {
    const std::string& text = folder.native();
    if (text.empty()) return "empty";
    // Absolute, so it can never be read as one of the opener's options.
    if (!folder.is_absolute()) return "not an absolute path";
    // The unsigned type matters: as negative chars, UTF-8 bytes from 0x80 up would compare below
    // 0x20 and be refused.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return "control character in the path";
    std::error_code ec;
    // With the error code this overload doesn't throw; a failed lookup gives false, so the folder
    // is refused.
    if (!std::filesystem::is_directory(folder, ec)) return "not an existing folder";
    return std::nullopt;
}

namespace {

// posix_spawnp runs the opener directly: its argument list is the folder alone.
std::optional<pid_t> spawnOpener(const std::filesystem::path& folder) {
    std::string program = "xdg-open";
    std::string argument = folder.native();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number rather than setting errno, so the message is made from
    // its result.
    const int failed = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        logWarning("device: cannot start xdg-open: ", std::generic_category().message(failed));
        return std::nullopt;
    }
    return pid;
}

}  // namespace

DesktopFolderOpener::DesktopFolderOpener()
    : launch_([this](const std::filesystem::path& folder) {
          const auto pid = spawnOpener(folder);
          // Only this launcher fills the list; with a launcher passed in, there is nothing to
          // reap.
          if (pid) children_.push_back(*pid);
          return pid.has_value();
      }) {}

DesktopFolderOpener::~DesktopFolderOpener() {
    reapFinished();
}

void DesktopFolderOpener::reapFinished() {
    // With WNOHANG, waitpid gives 0 while the child still runs, and that pid is kept. The pid
    // itself (collected) or -1 (an error) drops it from the list.
    std::erase_if(children_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

Result<void> DesktopFolderOpener::openFolder(const std::filesystem::path& folder) {
    reapFinished();
    if (auto why = folderRefusal(folder)) {
        logWarning("device: folder refused (", *why, ")");
        return Error{"folder refused: " + *why};
    }
    logInfo("device: showing the folder ", folder.string());
    // With the default launcher, success means the opener was started; its exit status is not
    // looked at.
    if (!launch_(folder)) return Error{"the folder could not be opened"};
    return {};
}

Result<void> RecordingFolderOpener::openFolder(const std::filesystem::path& folder) {
    if (auto why = folderRefusal(folder)) return Error{"folder refused: " + *why};
    if (unavailable) return Error{"the folder could not be opened"};
    opened_.push_back(folder);
    return {};
}

}  // namespace eng
