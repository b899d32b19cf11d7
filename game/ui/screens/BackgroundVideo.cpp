#include "game/ui/screens/BackgroundVideo.h"

namespace decider {
namespace {

constexpr std::size_t kMaxFileNameBytes = 200;

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is broken.
std::size_t sequenceAt(const std::string& s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 0;
    return n;
}

// Whole characters only; separators, control characters and broken bytes become '_', and no
// two dots stand together. At most `budget` bytes, cut between characters.
std::string safePart(const std::string& name, std::size_t budget) {
    std::string out;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t n = sequenceAt(name, at);
        std::string piece = n ? name.substr(at, n) : std::string("_");
        at += n ? n : 1;
        const auto c = static_cast<unsigned char>(piece[0]);
        if (piece.size() == 1 && (c < 0x20 || c == 0x7F || c == '/' || c == '\\')) piece = "_";
        if (piece == "." && !out.empty() && out.back() == '.') piece = "_";
        if (out.size() + piece.size() > budget) break;
        out += piece;
    }
    return out.empty() ? "_" : out;
}

}  // namespace

std::string MatchVideoFileName(const std::string& home, const std::string& away, const std::string& code,
                               int n) {
    const std::string tail = safePart(code, 40) + (n > 1 ? "-" + std::to_string(n) : "") + ".mp4";
    const std::string head = "Decider-";
    const std::size_t left = kMaxFileNameBytes - head.size() - tail.size() - 2;  // two '-'
    const std::string first = safePart(home, left / 2);
    const std::string second = safePart(away, left - first.size());
    return head + first + "-" + second + "-" + tail;
}

}  // namespace decider
