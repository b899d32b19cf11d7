// Rendered runs of text (one font, size and style each) shared by every Text of a world, so a
// label shown again, or the same word in many cells, is rasterised once. Pictures are white on
// transparent; texts tint them. Least recently used runs that nothing holds any more are
// dropped past a fixed count.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/texture.h"
#include "engine/ui/detail/text_layout.h"

namespace eng::ui {

class TextRunCache {
public:
    static constexpr std::size_t kMaxEntries = 1024;

    // `fontKey` names the face (file, size, style); null when SDL_ttf cannot render the text.
    std::shared_ptr<Texture> get(const FontFace& face, const std::string& fontKey, std::string_view text);

    // How many runs were rasterised so far (tests check that texts cache).
    int renderCount() const { return renders_; }
    std::size_t size() const { return entries_.size(); }

private:
    void trim();

    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse = 0;
    };
    std::map<std::pair<std::string, std::string>, Entry, std::less<>> entries_;
    std::uint64_t uses_ = 0;
    int renders_ = 0;
};

}  // namespace eng::ui
