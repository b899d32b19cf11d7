/*
 * Plays one clip file into a UI image: Play opens it, Advance moves its clock and shows the frame,
 * and Stop closes it and takes the picture off the screen.
 */
#include "game/sdk/promo/ClipSuggestVideoPlayer.h"

#include <system_error>

namespace decider {

bool ClipSuggestVideoPlayer::Play(const std::filesystem::path& file, eng::ui::Image& screen) {
    // Comes before the file check, so a Play that returns false has still ended the previous clip.
    Stop();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    screen_ = eng::Handle<eng::ui::Image>(&screen);
    // True means only that the file was there; a clip that cannot be decoded shows up later
    // through Failed().
    clip_.open(file);
    return true;
}

void ClipSuggestVideoPlayer::Advance(double seconds) {
    if (clip_.state() == eng::video::ClipPlayer::State::Closed) return;
    clip_.advance(seconds);
    ShowFrame();
}

bool ClipSuggestVideoPlayer::WaitUntilCurrent() {
    if (clip_.state() == eng::video::ClipPlayer::State::Closed) return false;
    const bool current = clip_.waitUntilCurrent();
    ShowFrame();
    return current;
}

void ClipSuggestVideoPlayer::ShowFrame() {
    const auto& texture = clip_.frameTexture();
    eng::ui::Image* screen = screen_.get();
    // The sprite is set again only when the clip hands out a different texture.
    if (!screen || !texture || texture.get() == shown_) return;
    screen->setSprite(eng::Sprite::whole(texture));
    shown_ = texture.get();
}

void ClipSuggestVideoPlayer::Stop() {
    clip_.close();
    if (eng::ui::Image* screen = screen_.get(); screen && shown_) screen->clearSprite();
    screen_ = {};
    shown_ = nullptr;
}

}  // namespace decider
