// The build steps of the icon pipeline, each run as one subcommand of the tool. Every step
// reads only its inputs and writes only under its output folder, in a fixed order, so the same
// inputs give byte-identical outputs.
#pragma once

#include <filesystem>

namespace icons {

namespace fs = std::filesystem;

// Square source pictures: <out>/Flags/<alpha2 lower>.png and <out>/Avatars/<key>.png (emoji
// on a light square, coloured per group). A flag is drawn from <flagsSvg>/<alpha2 lower>.svg at
// kFlagSourceSide when there is one (flagsSvg may be empty), else flattened from its waving
// emoji glyph.
inline constexpr int kFlagSourceSide = 256;
bool renderSources(const fs::path& isoJson, const fs::path& emojiFont, const fs::path& avatarTable,
                   const fs::path& flagsSvg, const fs::path& out);

// <resources>/Catalogues/Country.json and Avatar.json, naming icons under
// <resources>/Textures/Flags and Textures/Avatars (which must exist).
bool buildCatalogues(const fs::path& isoJson, const fs::path& continentTable, const fs::path& avatarTable,
                     const fs::path& resources);

// The six menu-mode pictures, the placeholder icon and <resources>/Catalogues/Menu.json.
bool drawMenuPictures(const fs::path& emojiFont, const fs::path& resources);

// All flags and avatars as the app shows them, on one sheet.
bool drawContactSheet(const fs::path& resources, const fs::path& labelFont, const fs::path& out);

}  // namespace icons
