// The few UTF-8 steps text editing, line breaking and the content tools need. Byte offsets
// always fall on code point boundaries; malformed bytes count as one code point each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::utf8 {

// Bytes of the code point starting at text[at] (1 for a stray byte or at the end).
std::size_t sequenceLength(std::string_view text, std::size_t at);
std::size_t next(std::string_view text, std::size_t at);
std::size_t previous(std::string_view text, std::size_t at);
std::size_t codePointCount(std::string_view text);
// The code point at text[at], or U+FFFD for malformed bytes.
char32_t decode(std::string_view text, std::size_t at);
void append(std::string& out, char32_t codePoint);
// Replaces malformed bytes and control characters (tabs and newlines kept when asked).
std::string sanitize(std::string_view text, bool keepNewlines);
// True when every byte belongs to a well-formed code point (no overlong forms, no surrogates).
bool isValid(std::string_view text);
// Malformed bytes become U+FFFD; everything else, control characters too, is kept.
std::string repaired(std::string_view text);

}  // namespace eng::utf8
