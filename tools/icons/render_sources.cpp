#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "tools/icons/canvas.h"
#include "tools/icons/font.h"
#include "tools/icons/glyph_shape.h"
#include "tools/icons/steps.h"
#include "tools/icons/svg_picture.h"
#include "tools/icons/tables.h"

namespace icons {
namespace {

// The colour bitmap strike of the emoji font: glyphs come out 136 x 128.
constexpr int kEmojiStrike = 109;

// Behind avatars, per filter: light enough for the emoji's outlines, distinct between groups.
eng::Rgba avatarBackground(const std::string& group) {
    if (group == "Faces") return {247, 231, 196, 255};
    if (group == "Animals") return {214, 237, 214, 255};
    if (group == "Sports") return {213, 229, 245, 255};
    return {236, 236, 230, 255};
}

// Behind a flag that is not a rectangle.
constexpr eng::Rgba kFlagBackground{242, 242, 236, 255};

// A flag whose regional indicators were not shaped into one glyph renders as two letters, as
// wide as two emoji; anything but the single-emoji width is refused.
std::optional<eng::Image> renderSingleGlyph(const Font& font, const std::string& text, int singleWidth) {
    auto glyph = font.render(text);
    if (!glyph) return std::nullopt;
    if (glyph->width() != singleWidth) {
        eng::logError("icons: '", text, "' rendered ", glyph->width(), " px wide, not as one emoji (",
                      singleWidth, ")");
        return std::nullopt;
    }
    return glyph;
}

bool makeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) eng::logError("icons: cannot make ", folder.string(), ": ", error.message());
    return !error;
}

}  // namespace

bool renderSources(const fs::path& isoJson, const fs::path& emojiFont, const fs::path& avatarTable,
                   const fs::path& flagsSvg, const fs::path& out) {
    const auto countries = readIsoCountries(isoJson);
    const auto avatars = readAvatars(avatarTable);
    if (!countries || !avatars) return false;
    TtfSession ttf;
    if (!ttf.ok()) return false;
    const auto font = Font::open(emojiFont, kEmojiStrike);
    if (!font) return false;
    const auto reference = font->render("\xF0\x9F\x98\x80");  // one plain emoji, for the glyph width
    if (!reference) return false;
    const int singleWidth = reference->width();

    if (!makeFolder(out / "Flags") || !makeFolder(out / "Avatars")) return false;
    int flattened = 0, drawn = 0;
    for (const Country& country : *countries) {
        const fs::path target = out / "Flags" / (flagKey(country.alpha2) + ".png");
        const fs::path svg = flagsSvg.empty() ? fs::path() : flagsSvg / (flagKey(country.alpha2) + ".svg");
        std::error_code missing;
        if (!svg.empty() && fs::is_regular_file(svg, missing)) {
            const auto picture = renderSvg(svg, kFlagSourceSide, kFlagBackground);
            if (!picture || !eng::savePng(*picture, target)) return false;
            ++drawn;
            continue;
        }
        const auto glyph = renderSingleGlyph(*font, country.flag, singleWidth);
        if (!glyph) return false;
        auto picture = flattenWavingFlag(*glyph);
        if (picture) {
            ++flattened;
        } else {
            eng::logInfo("icons: flag of ", country.alpha2, " is not a rectangle; kept as drawn");
            picture = onSquareBackground(*glyph, kFlagBackground, 0.1f);
        }
        if (!eng::savePng(*picture, target)) return false;
    }
    for (const AvatarEntry& avatar : *avatars) {
        const auto glyph = renderSingleGlyph(*font, avatar.emoji, singleWidth);
        if (!glyph) return false;
        // The emoji fills about three quarters of the disc, leaving a ring of its colour.
        const eng::Image picture = onSquareBackground(*glyph, avatarBackground(avatar.group), 0.14f);
        if (!eng::savePng(picture, out / "Avatars" / (avatar.key + ".png"))) return false;
    }
    eng::logInfo("icons: rendered ", countries->size(), " flags (", drawn, " from SVG, ", flattened,
                 " flattened emoji) and ", avatars->size(), " avatars");
    return true;
}

}  // namespace icons
