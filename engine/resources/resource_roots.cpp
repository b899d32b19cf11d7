/*
 * Maps a relative resource path to a real file by searching the resource roots in order, and reads
 * files found that way. Paths are first normalized as plain text, without touching the disk, and
 * one that could climb out of its root is refused. readBytes builds on readText, which builds on
 * locate, so all three follow the same search rules and pass the same errors on.
 */
#include "engine/resources/resource_roots.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

// Drops empty and "." segments, so "./a//b/" becomes "a/b". Any ".." is refused, even in "a/../b"
// which would stay inside, and so is a path with nothing left, such as ".".
std::optional<std::string> normalizeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string out;
    std::size_t start = 0;
    // start may equal the size after a trailing slash; substr then gives an empty segment, which
    // is skipped. After the last segment start is size + 1, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "..") return std::nullopt;
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        start = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

#ifndef DECIDER_INSTALLED_RESOURCES
#define DECIDER_INSTALLED_RESOURCES "../share/decider/resources"
#endif

std::optional<fs::path> installedResourcesBeside(const fs::path& program) {
    std::error_code ec;
    // For a program at /opt/app/bin/run the default gives /opt/app/share/decider/resources.
    const fs::path root = (program.parent_path() / DECIDER_INSTALLED_RESOURCES).lexically_normal();
    if (program.empty() || !fs::is_directory(root, ec)) return std::nullopt;
    return root;
}

ResourceRoots ResourceRoots::installed() {
    // An installed program uses only what was installed with it: a file missing there is an
    // honest error, not one quietly taken from a build tree that happens to be around.
    std::error_code ec;
    // If the link cannot be read, the path comes back empty and installedResourcesBeside returns
    // nothing, which leads to the source and build folders below. Of those the source folder is
    // searched first.
    if (auto root = installedResourcesBeside(fs::read_symlink("/proc/self/exe", ec)); root && !ec)
        return ResourceRoots({*root});
    return ResourceRoots({fs::path(DECIDER_SOURCE_RESOURCES), fs::path(DECIDER_BUILD_RESOURCES)});
}

namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool endsWithAny(std::string_view path, const std::vector<std::string>& extensions) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const std::string& e) { return path.ends_with(e); });
}

// The first file by name in `folder` whose stem is `stem`.
std::optional<fs::path> findByStem(const fs::path& folder, const std::string& stem) {
    std::error_code ec;
    std::vector<fs::path> matches;
    // A folder that cannot be opened sets ec, so the loop never runs and there is no match. stem()
    // removes just the last extension: "fr.png" matches "fr", but "fr.tar.gz" matches "fr.tar".
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().stem() == stem && isFile(it->path())) matches.push_back(it->path());
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so taking the smallest path keeps the choice the same from
    // run to run.
    return *std::min_element(matches.begin(), matches.end());
}

std::string describeTried(const std::vector<std::string>& extensions) {
    if (extensions.empty()) return "";
    std::string s = " (tried ";
    for (std::size_t i = 0; i < extensions.size(); ++i) s += (i ? ", " : "") + extensions[i];
    return s + ")";
}

}  // namespace

Result<fs::path> ResourceRoots::locate(std::string_view path,
                                       const std::vector<std::string>& extensions) const {
    const auto normal = normalizeResourcePath(path);
    if (!normal)
        return Error{std::string(path) +
                     ": refused: a resource path must be relative and stay inside its root"};
    const fs::path relative(*normal);
    // Every rule is tried in one root before the next root is looked at, so an earlier root wins
    // even if a later one has a file with a preferred extension.
    for (const fs::path& root : roots_) {
        for (const std::string& ext : extensions) {
            fs::path candidate = root / relative;
            // Appends the text to the name rather than replacing an extension: "a.b" with ".png"
            // becomes "a.b.png".
            candidate += ext;
            if (isFile(candidate)) return candidate;
        }
        // With extensions given, the path as written counts only if it already ends in one of
        // them, so a file of another type is not returned.
        if (extensions.empty() || endsWithAny(*normal, extensions)) {
            if (isFile(root / relative)) return root / relative;
        }
        if (extensions.empty())
            if (auto found = findByStem((root / relative).parent_path(), relative.filename().string()))
                return *found;
    }
    return Error{*normal + ": not found in the resources" + describeTried(extensions)};
}

Result<std::string> ResourceRoots::readText(std::string_view path,
                                            const std::vector<std::string>& extensions) const {
    auto file = locate(path, extensions);
    if (!file) return file.error();
    std::ifstream in(*file, std::ios::binary);
    if (!in.is_open()) return Error{std::string(path) + ": could not be opened"};
    // In blocks: a character at a time costs as much as parsing what is read.
    std::string text;
    char block[16384];
    while (in) {
        in.read(block, sizeof block);
        // The last, short read puts the stream in a failed state, yet gcount still tells how much
        // arrived: 20000 bytes come as 16384 and then 3616. Hence bad() is tested afterwards and
        // not fail(), which the normal end of file sets too.
        text.append(block, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return Error{std::string(path) + ": could not be read"};
    return text;
}

Result<std::vector<std::uint8_t>> ResourceRoots::readBytes(std::string_view path,
                                                           const std::vector<std::string>& extensions) const {
    auto text = readText(path, extensions);
    if (!text) return text.error();
    // The text was read in binary mode, so the bytes are those of the file; a char of -1 becomes
    // 255.
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace eng
