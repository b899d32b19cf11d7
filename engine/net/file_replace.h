// Writing a file whole: the bytes go to a temporary file in the target's folder, which is then
// renamed over the target, so a crash or a full disk leaves either the old file or the new one.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.h"

namespace eng::net {

Result<void> replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace eng::net
