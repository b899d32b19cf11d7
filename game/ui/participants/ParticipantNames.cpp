/*
 * Trims and shortens names by stepping through code points instead of bytes, so multi-byte
 * characters stay whole. Both functions return new strings and keep no state.
 */
#include "game/ui/participants/ParticipantNames.h"

#include "engine/core/utf8.h"

namespace decider {
namespace {

bool IsSpace(char32_t c) {
    switch (c) {
        case U' ':
        case U'\t':
        case U'\n':
        case U'\r':
        case U'\v':
        case U'\f':
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0xFEFF:
            return true;
        default:
            // Covers the run of typographic spaces from U+2000 to U+200A. The zero-width space
            // U+200B lies just outside and is kept.
            return c >= 0x2000 && c <= 0x200A;
    }
}

}  // namespace

std::string TrimName(std::string_view raw) {
    // Repaired first so that the decoding below walks well-formed text; the view points into this
    // local string, hence the copy on return.
    const std::string text = eng::utf8::sanitize(raw, false);
    const std::string_view view(text);
    std::size_t begin = 0;
    while (begin < view.size() && IsSpace(eng::utf8::decode(view, begin)))
        begin = eng::utf8::next(view, begin);
    std::size_t end = view.size();
    // Stops at begin, so a name made only of blanks yields an empty string.
    while (end > begin) {
        const std::size_t prev = eng::utf8::previous(view, end);
        if (!IsSpace(eng::utf8::decode(view, prev))) break;
        end = prev;
    }
    return std::string(view.substr(begin, end - begin));
}

std::string FitName(std::string_view text, std::size_t maxCodePoints) {
    if (eng::utf8::codePointCount(text) <= maxCodePoints) return std::string(text);
    if (maxCodePoints == 0) return {};
    std::size_t at = 0;
    // Keeps one code point fewer than the limit to leave room for the ellipsis: with a limit of
    // 16, a 20-letter name keeps 15 letters. A limit of 1 gives the ellipsis alone.
    for (std::size_t i = 0; i + 1 < maxCodePoints && at < text.size(); ++i) at = eng::utf8::next(text, at);
    std::string out(text.substr(0, at));
    // No blank before the ellipsis: "Alexander …" reads as two words.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    eng::utf8::append(out, U'\u2026');
    return out;
}

}  // namespace decider
