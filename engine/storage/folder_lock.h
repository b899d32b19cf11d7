// One running app per data folder. Two apps on one folder each keep their own copy of the
// settings in memory and overwrite each other's changes, so the second one must not start.
// The lock is an advisory lock on a file in the folder: the kernel drops it when the process
// ends, however it ends, so a crash never leaves the folder locked.
#pragma once

#include <filesystem>
#include <string_view>

namespace eng {

class FolderLock {
public:
    static constexpr std::string_view kFileName = "decider.lock";

    enum class State {
        Held,           // this process has the folder
        HeldElsewhere,  // another process has it
        Unavailable,    // no lock file can be made (a read-only folder): nobody can write there
    };

    // Takes the lock at once or not at all; it is held until this object ends.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace eng
