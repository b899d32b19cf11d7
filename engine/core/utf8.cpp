/*
 * Walks and rewrites UTF-8 text held as plain bytes, keeping no state between calls. Everything
 * rests on one length rule, which yields at least 1 for any input, so each forward loop advances
 * and ends even on broken text. Length checks look at lead and continuation bytes only; decoding
 * then rejects sequences whose shape is right but whose value is not. The cleaning functions
 * combine both steps and copy accepted sequences byte for byte.
 */
#include "engine/core/utf8.h"

namespace eng::utf8 {
namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Expected length from the lead byte; 0 for a byte that cannot start a sequence.
std::size_t leadLength(unsigned char c) {
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; the 0xF4
    // limit below excludes leads whose values would all exceed U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t sequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 1;
    const std::size_t n = leadLength(static_cast<unsigned char>(text[at]));
    // A sequence cut off by the end of the text counts as a single byte, which also keeps the loop
    // below in bounds.
    if (n <= 1 || at + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if (!continuation(static_cast<unsigned char>(text[at + i]))) return 1;
    return n;
}

std::size_t next(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    return at + sequenceLength(text, at);
}

std::size_t previous(std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    if (at > text.size()) return text.size();
    // Step back over up to three continuation bytes, then check that they belong together.
    std::size_t start = at - 1;
    for (int i = 0; i < 3 && start > 0 && continuation(static_cast<unsigned char>(text[start])); ++i) --start;
    // The forward step must land exactly on `at`. For "a" followed by a stray 0x80 and at = 2, the
    // walk reaches 0, but next gives 1, so the stray byte at 1 is returned alone.
    return next(text, start) == at ? start : at - 1;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); at = next(text, at)) ++n;
    return n;
}

char32_t decode(std::string_view text, std::size_t at) {
    const std::size_t n = sequenceLength(text, at);
    // Reads the byte directly, so `at` must be less than text.size().
    const auto c0 = static_cast<unsigned char>(text[at]);
    if (n == 1) return c0 < 0x80 ? c0 : 0xFFFD;
    // The shift leaves the lead's payload bits: for E2 82 AC, n = 3 gives mask 0x0F, and 0x2,
    // 0x02, 0x2C combine to 0x20AC.
    char32_t cp = c0 & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    // Overlong forms and surrogates are malformed.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0xFFFD;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string sanitize(std::string_view text, bool keepNewlines) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); at = next(text, at)) {
        const char32_t cp = decode(text, at);
        if (cp == '\n' || cp == '\t') {
            if (keepNewlines)
                out += static_cast<char>(cp);
            else
                out += ' ';
            continue;
        }
        // Carriage returns go here too, so "\r\n" ends up as one newline or one space.
        if (cp < 0x20 || cp == 0x7F) continue;
        if (cp == 0xFFFD && sequenceLength(text, at) == 1) {
            append(out, 0xFFFD);
            continue;
        }
        out.append(text.substr(at, sequenceLength(text, at)));
    }
    return out;
}

namespace {

bool malformedAt(std::string_view text, std::size_t at) {
    // A well-formed U+FFFD decodes to U+FFFD too; only a stray byte or a bad sequence is malformed.
    return decode(text, at) == 0xFFFD && text.substr(at, 3) != "\xEF\xBF\xBD";
}

}  // namespace

bool isValid(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at = next(text, at))
        if (malformedAt(text, at)) return false;
    return true;
}

std::string repaired(std::string_view text) {
    if (isValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    // A surrogate such as ED A0 80 is stepped over whole and becomes one U+FFFD, not three.
    for (std::size_t at = 0; at < text.size(); at = next(text, at)) {
        if (malformedAt(text, at))
            append(out, 0xFFFD);
        else
            out.append(text.substr(at, sequenceLength(text, at)));
    }
    return out;
}

}  // namespace eng::utf8
