/*
 * Shows one suggested app with its clip or picture and reports what the user did with it. Show
 * copies the item into `app`, which the media methods, the tick and the buttons then work from.
 * Downloaded media is preferred over packaged files; when neither can be used, the item is marked
 * done and the popup hides itself. Every way out goes through Hide, which frees the media,
 * destroys the popup's object and broadcasts that it is gone.
 */
#include "game/sdk/promo/SuggestPopup.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "game/audio/AudioManager.h"
#include "game/core/Platform.h"
#include "game/sdk/config/SDataManager.h"
#include "game/sdk/core/SListenerManager.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/promo/SSuggestApp.h"
#include "game/sdk/promo/SuggestPicture.h"
#include "game/ui/framework/ClickBinding.h"

namespace decider {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void record(const std::string& event) {
    SListenerManager::Instance()->Broadcast(SListenType::ANALYTIS_RECORD, BusValue(event));
}

void buttonSound() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
}

// A file system error counts as no file rather than throwing.
bool isFile(const std::filesystem::path& f) {
    std::error_code ec;
    return std::filesystem::is_regular_file(f, ec);
}

// A packaged file named by the configuration: found through the resources only (a path that
// leaves the resource roots is refused there).
std::optional<std::filesystem::path> packaged(const std::string& path, std::vector<std::string> extensions) {
    auto* p = Platform::Get();
    if (!p || !p->resources || TrimSpace(path).empty()) return std::nullopt;
    auto found = p->resources->roots().locate(TrimSpace(path), extensions);
    if (!found) return std::nullopt;
    return found.value();
}

}  // namespace

void SuggestPopup::Init() {
    SDKBasePopup::Init();
    isShowed = false;
    BindClickTo(btnPlay, this, &SuggestPopup::OnClickedPlayButton);
    BindClickTo(btnClose, this, &SuggestPopup::OnClickedCloseButton);
}

void SuggestPopup::Show(const BusValue& data) {
    SDKBasePopup::Show(data);
    // Set before the payload is checked, because Hide destroys the object and broadcasts only
    // while this is true.
    isShowed = true;
    if (eng::ui::Text* t = tmpNameGame.get()) t->setText("");
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    const auto* item = std::any_cast<SuggestItemModel>(&data);
    if (!item) {
        Hide();
        return;
    }
    const SDataModel* d = SManager::Instance()->Data();
    const bool english = !d || d->App.ApplyLang != 0;
    if (eng::ui::Text* t = tmpTitle.get()) t->setText(english ? "BEST NEW GAME" : "GAME HOT");
    if (eng::ui::Text* t = tmpPlay.get()) t->setText(english ? "DOWNLOAD" : "CHƠI NGAY");
    // A copy, since the ticks and clicks that need the item come after `data` may be gone.
    app = *item;
    if (eng::ui::Text* t = tmpNameGame.get()) t->setText(TrimSpace(app->GameName));
    record("s_suggest_show_" + app->GameID);
    const std::string type = lower(app->Type);
    if (type == "video")
        ShowVideo();
    else if (type == "image")
        ShowImage();
    else
        ClearMedia();
    // Sends isShowed rather than true: when the media was missing, Hide has already run inside
    // ShowVideo or ShowImage and the value is false.
    if (SListenerManager::HasInstance())
        SListenerManager::Instance()->Broadcast(SListenType::SUGGEST_APP_SHOW, BusValue(isShowed));
}

// Done items are skipped by SSuggestApp::GetReadySuggest, so marking one with broken media keeps
// it from being picked again.
void SuggestPopup::MarkDone() {
    if (app && SDataManager::HasInstance()) SDataManager::Instance()->DoneSuggestApp(app->GameID);
}

// Needs `app` to be set. Tries the downloaded clip first and the packaged one only when there is
// no such file; a downloaded clip that fails to play does not fall back to the packaged one.
void SuggestPopup::ShowVideo() {
    ClearMedia();
    SSuggestApp* s = SManager::Instance()->Suggest();
    std::optional<std::filesystem::path> clip;
    if (s)
        if (auto f = s->GetRemoteVideoPath(app->GameID); f && isFile(*f)) clip = f;
    if (!clip) clip = packaged(app->LocalPath, {".mp4"});
    eng::ui::Image* screen = videoGame.get();
    if (clip && screen) {
        player_ = MakeSuggestVideoPlayer();
        screen->object().setActive(true);
        // True only says that playing began; onTick watches for a failure after that.
        if (player_->Play(*clip, *screen)) return;
        eng::logInfo("suggest: the clip of " + app->GameID + " does not play");
    }
    DropClip();
}

void SuggestPopup::DropClip() {
    MarkDone();
    Hide();
}

void SuggestPopup::onTick(float dt) {
    if (!player_) return;
    player_->Advance(dt);
    // Opening and decoding happen after Play returned; a clip found broken there counts as missing.
    if (!player_->Failed()) return;
    eng::logInfo("suggest: the clip of " + (app ? app->GameID : std::string()) + " does not play");
    // Has to stay last: Hide runs ClearMedia, which frees player_.
    DropClip();
}

bool SuggestPopup::ShowSprite(const SpriteRef& sprite) {
    eng::ui::Image* img = imgGame.get();
    if (!sprite || !img) return false;
    img->setSprite(*sprite);
    img->object().setActive(true);
    return true;
}

void SuggestPopup::ShowImage() {
    ClearMedia();
    SSuggestApp* s = SManager::Instance()->Suggest();
    if (s)
        if (auto f = s->GetRemoteImagePath(app->GameID); f && isFile(*f)) {
            std::error_code ec;
            // Both tests are needed: on an error file_size returns the largest uintmax_t, which
            // passes "> 0". An empty or unreadable file ends the popup below without trying the
            // packaged picture.
            if (std::filesystem::file_size(*f, ec) > 0 && !ec) {
                // A picture that does not decode leaves the popup without one.
                ShowSprite(LoadSuggestPicture(*f));
                return;
            }
            MarkDone();
            Hide();
            return;
        }
    std::optional<std::filesystem::path> picture = packaged(app->LocalPath, {".png", ".jpg"});
    if (!picture) {
        const SDataModel* d = SManager::Instance()->Data();
        // Last resort, a default picture chosen by the developer's AccID. The name set by Show is
        // blanked along with it, as the picture is not this app's own.
        picture =
            packaged("Textures/Suggest/game_default_" + (d ? d->Developer.AccID : std::string()), {".png"});
        if (picture)
            if (eng::ui::Text* t = tmpNameGame.get()) t->setText("");
    }
    if (picture) {
        ShowSprite(LoadSuggestPicture(*picture));
        return;
    }
    MarkDone();
    Hide();
}

// Stops the player while the screen image is still set up, then frees it and hides both images.
// Can be called with nothing showing, which is why both Show paths start with it and Hide and
// Clear reuse it.
void SuggestPopup::ClearMedia() {
    if (player_) player_->Stop();
    player_.reset();
    if (eng::ui::Image* v = videoGame.get()) {
        v->clearSprite();
        v->object().setActive(false);
    }
    if (eng::ui::Image* img = imgGame.get()) {
        img->clearSprite();
        img->object().setActive(false);
    }
}

void SuggestPopup::Hide() {
    SDKBasePopup::Hide();
    ClearMedia();
    // Keeps a second Hide from destroying the object or broadcasting again.
    if (isShowed) {
        world().destroy(&object());
        isShowed = false;
        if (SListenerManager::HasInstance())
            SListenerManager::Instance()->Broadcast(SListenType::SUGGEST_APP_SHOW, BusValue(false));
    }
}

void SuggestPopup::Clear() {
    SDKBasePopup::Clear();
    ClearMedia();
}

void SuggestPopup::OnClickedPlayButton() {
    if (!app) return;
    buttonSound();
    // Done as soon as the button is pressed, whether or not the store page then opens; the
    // opener's result is ignored.
    MarkDone();
    if (SManager::HasInstance())
        if (SNativeMobile* native = SManager::Instance()->Native()) {
            const std::string url = native->GetAppUrl(TrimSpace(app->AppID));
            auto* p = Platform::Get();
            if (p && p->device && p->device->urlOpener) (void)p->device->urlOpener->openUrl(url);
        }
    // The id is copied before Hide destroys the popup's object, so the record below does not read
    // `app` afterwards.
    const std::string id = app->GameID;
    Hide();
    record("s_suggest_choose_" + id);
}

// Closing does not mark the item done, so it may be suggested again.
void SuggestPopup::OnClickedCloseButton() {
    buttonSound();
    const std::string id = app ? app->GameID : std::string();
    Hide();
    record("s_suggest_cancel_" + id);
}

}  // namespace decider
