/*
 * Walks one level of sub-folders and writes a round icon for each picture found there.
 * CovertCircleImage lists the folders, picks the side for each and passes every loaded picture to
 * roundIcon, which does the geometry and touches no files. The first error ends the run, and icons
 * already saved remain.
 */
#include "tools/icons/resizer_flag_image.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace icons {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no guaranteed order, so the paths are sorted to make runs repeatable. An
// error part way drops the partial list; an empty folder gives an empty list, not nullopt.
std::optional<std::vector<fs::path>> sortedEntries(const fs::path& folder, bool directories) {
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory() == directories) entries.push_back(it->path());
    }
    if (error) {
        eng::logError("ResizerFlagImage: cannot list ", folder.string(), ": ", error.message());
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

eng::Image ResizerFlagImage::roundIcon(const eng::Image& picture, int side) const {
    // Rounded up so that a fractional rim still fits: a thickness of 1.5 gives a band of 2, and a
    // side of 128 an inner square of 124. The side must be more than twice the band.
    const int band = static_cast<int>(std::ceil(antiAliasThickness));
    const int inner = side - 2 * band;
    const eng::Image cut =
        eng::circleCut(eng::resize(eng::stretchedSquare(picture), inner, inner), antiAliasThickness);
    eng::Image icon(side, side);
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) icon.at(x + band, y + band) = cut.at(x, y);
    return icon;
}

std::optional<int> ResizerFlagImage::CovertCircleImage() const {
    eng::logDebug(" root folder: ", folderPath.string());
    const auto folders = sortedEntries(folderPath, true);
    if (!folders) return std::nullopt;
    int written = 0;
    for (const fs::path& folder : *folders) {
        const fs::path out = outFolderPath / folder.filename();
        std::error_code error;
        fs::create_directories(out, error);
        if (error) {
            eng::logError("ResizerFlagImage: cannot make ", out.string(), ": ", error.message());
            return std::nullopt;
        }
        const auto files = sortedEntries(folder, false);
        if (!files) return std::nullopt;
        // Matched on the exact folder name; folders without an entry use iconSide.
        const auto own = sideOfFolder.find(folder.filename().string());
        const int side = own == sideOfFolder.end() ? iconSide : own->second;
        for (const fs::path& file : *files) {
            if (file.string().find(".meta") != std::string::npos) continue;
            const auto picture = eng::loadImage(file);
            if (!picture) return std::nullopt;
            const fs::path target = out / file.filename();
            if (!eng::savePng(roundIcon(*picture, side), target)) return std::nullopt;
            eng::logDebug("Saved ", target.string());
            ++written;
        }
    }
    eng::logDebug(" ===== Image conversion complete.");
    return written;
}

}  // namespace icons
