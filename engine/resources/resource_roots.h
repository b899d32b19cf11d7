// Packaged resources found by path over an ordered list of root folders.
//
// A resource path is relative and uses '/' ("Prefabs/UI/Popup/PopupMusic"); it names a file
// without its extension, and the caller says which extensions fit (".json", ".png"). Roots are
// searched in the order they were added and the first match wins, so the installed resources
// come first and test fixtures after them. Paths may come from configuration: one that is
// absolute or has a ".." segment is refused, never resolved (the check is lexical; the roots
// themselves are trusted).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace eng {

// The installed resources of the program at `program` (an executable's path), when that
// folder exists.
std::optional<std::filesystem::path> installedResourcesBeside(const std::filesystem::path& program);

// The path with "." and empty segments dropped ("a//./b" -> "a/b"), or nullopt when it could
// leave its root (absolute, "..", a NUL byte) or names nothing (empty).
std::optional<std::string> normalizeResourcePath(std::string_view path);

class ResourceRoots {
public:
    ResourceRoots() = default;
    explicit ResourceRoots(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
    // An installed program's own resources (beside it, in ../share/decider/resources); else,
    // run from a build tree, the source tree's resources/ then the build's generated ones.
    static ResourceRoots installed();

    // Searched after the roots already there.
    void add(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The file for `path`: in each root, `path` plus each extension in turn (".png"), then
    // `path` as given when it already ends in one of them. With no extensions: `path` as given,
    // else the first file (by name) in its folder whose name without extension matches.
    Result<std::filesystem::path> locate(std::string_view path,
                                         const std::vector<std::string>& extensions = {}) const;
    Result<std::string> readText(std::string_view path,
                                 const std::vector<std::string>& extensions = {}) const;
    Result<std::vector<std::uint8_t>> readBytes(std::string_view path,
                                                const std::vector<std::string>& extensions = {}) const;

private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace eng
