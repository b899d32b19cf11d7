// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace eng::crypto {

std::string base64Encode(std::span<const std::uint8_t> bytes);
// Strict: a length that is not a multiple of 4, a character outside the alphabet, padding
// anywhere but the end, or stray bits under the padding is an error.
Result<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace eng::crypto
