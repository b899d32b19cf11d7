/*
 * Copies and pastes text through SDL's clipboard, or through a string in memory that also counts
 * the successful copies. Reading gives nullopt for empty text in both cases.
 */
#include "engine/device/clipboard.h"

#include <SDL.h>

namespace eng {

bool DesktopClipboard::setText(std::string_view utf8) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const std::string text(utf8);  // SDL wants it terminated
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> DesktopClipboard::text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return std::nullopt;
    char* clip = SDL_GetClipboardText();
    if (!clip) return std::nullopt;
    std::string text(clip);
    SDL_free(clip);  // SDL returns "" on failure, also allocated
    if (text.empty()) return std::nullopt;
    return text;
}

bool RecordingClipboard::setText(std::string_view utf8) {
    if (unavailable) return false;
    // Empty text is stored and counted as a copy too, even though text() then reports none.
    contents_ = std::string(utf8);
    ++copies_;
    return true;
}

std::optional<std::string> RecordingClipboard::text() {
    if (unavailable || !contents_ || contents_->empty()) return std::nullopt;
    return contents_;
}

}  // namespace eng
