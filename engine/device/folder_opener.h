// Showing a folder of ours (where a picture was just saved) in the desktop's file manager. Only
// an absolute path to an existing folder, free of control characters, is handed over, as the
// single argument of the system's opener and never through a shell.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace eng {

// Why `folder` may not be shown, or nullopt when it may.
std::optional<std::string> folderRefusal(const std::filesystem::path& folder);

class FolderOpener {
public:
    virtual ~FolderOpener() = default;
    // Refused folders are an error (and a warning in the log), never opened.
    virtual Result<void> openFolder(const std::filesystem::path& folder) = 0;
};

// Starts xdg-open with the folder as its only argument; the opener's exit is collected later,
// so a slow file manager never holds the app.
class DesktopFolderOpener : public FolderOpener {
public:
    // Takes the accepted folder; true when it was handed over. Tests replace the launch with it.
    using Launcher = std::function<bool(const std::filesystem::path& folder)>;

    DesktopFolderOpener();
    explicit DesktopFolderOpener(Launcher launcher) : launch_(std::move(launcher)) {}
    ~DesktopFolderOpener() override;
    // The default launcher keeps this opener's children: one place, never copied.
    DesktopFolderOpener(const DesktopFolderOpener&) = delete;
    DesktopFolderOpener& operator=(const DesktopFolderOpener&) = delete;
    Result<void> openFolder(const std::filesystem::path& folder) override;

private:
    void reapFinished();

    Launcher launch_;
    std::vector<int> children_;
};

class RecordingFolderOpener : public FolderOpener {
public:
    // Applies the same refusal as the desktop.
    Result<void> openFolder(const std::filesystem::path& folder) override;
    const std::vector<std::filesystem::path>& opened() const { return opened_; }
    // Makes every accepted folder fail to open, as a desktop without a file manager.
    bool unavailable = false;

private:
    std::vector<std::filesystem::path> opened_;
};

}  // namespace eng
