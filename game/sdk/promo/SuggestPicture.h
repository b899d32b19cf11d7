// Decoding a cross-promotion picture (downloaded, so outside input) into a sprite: bounded in
// size, none when the file does not decode.
#pragma once

#include <filesystem>

#include "game/data/DataModel.h"

namespace decider {

SpriteRef LoadSuggestPicture(const std::filesystem::path& file);

}  // namespace decider
