// ResizerFlagImage: turns every picture in the sub-folders of a folder into a round icon of the
// same file name under the output folder (sub-folder names kept): stretched to a square, scaled
// to the icon side, cut to a circle with an anti-aliased rim.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/image/image.h"

namespace icons {

struct ResizerFlagImage {
    std::filesystem::path folderPath;
    std::filesystem::path outFolderPath;
    float antiAliasThickness = eng::kDefaultAntiAliasThickness;
    int iconSide = 128;
    // Sub-folders whose icons get a side of their own ("Flags" -> 256).
    std::map<std::string, int> sideOfFolder;

    // The number of icons written, or nullopt (logged) when a folder cannot be read or a
    // picture cannot be loaded or saved. Files are taken in name order.
    std::optional<int> CovertCircleImage() const;

    // One picture's conversion. The rim band lies outside the circle's radius, so the circle is
    // cut on a square inset by the band's width and centred on the full icon: cut at full
    // size, the band would fall off the four edges and flatten the circle there.
    eng::Image roundIcon(const eng::Image& picture) const { return roundIcon(picture, iconSide); }
    eng::Image roundIcon(const eng::Image& picture, int side) const;
};

}  // namespace icons
