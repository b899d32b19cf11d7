/*
 * Rasterises a run of text through SDL_ttf when it is first asked for and hands out the same
 * texture while its entry lasts. Requests are looked up by font key and text; a miss renders and
 * stores the result, and once the map passes its limit the stalest runs held by nobody else are
 * trimmed.
 */
#include "engine/ui/text_run_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/sdl_surface.h"

namespace eng::ui {

std::shared_ptr<Texture> TextRunCache::get(const FontFace& face, const std::string& fontKey,
                                           std::string_view text) {
    if (!face.font || text.empty()) return nullptr;
    auto key = std::make_pair(fontKey, std::string(text));
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.texture;
    }
    ++renders_;
    if (face.syntheticBold) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    SurfacePtr surface(TTF_RenderUTF8_Blended(face.font, key.second.c_str(), SDL_Color{255, 255, 255, 255}));
    if (face.syntheticBold) TTF_SetFontStyle(face.font, TTF_STYLE_NORMAL);
    std::shared_ptr<Texture> texture;
    if (!surface) {
        logWarning("ui: cannot render text: ", TTF_GetError());
    } else if (auto image = imageFromSurface(*surface); image && !image->empty()) {
        texture = std::make_shared<Texture>(std::move(*image));
    }
    // A failed render is stored as null too, so the same text is not tried and logged again on
    // each request.
    entries_[std::move(key)] = {texture, ++uses_};
    if (entries_.size() > kMaxEntries) trim();
    return texture;
}

void TextRunCache::trim() {
    std::vector<std::pair<std::uint64_t, decltype(entries_)::iterator>> unused;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (!it->second.texture || it->second.texture.use_count() == 1)
            unused.emplace_back(it->second.lastUse, it);
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Trims to half the limit, not just below it: at 1025 entries the excess is 1025 - 512 = 513,
    // so up to 513 unused runs go, oldest first.
    const std::size_t excess = entries_.size() - kMaxEntries / 2;
    for (std::size_t i = 0; i < unused.size() && i < excess; ++i) entries_.erase(unused[i].second);
}

}  // namespace eng::ui
