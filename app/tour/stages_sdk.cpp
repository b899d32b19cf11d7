// The tour's pictures of the in-house layer: its toast, the cross-promotion popup (with a
// picture and with a clip) and the forced-update dialog, each in English and Vietnamese (the
// configuration's ApplyLang), over the menu. Each stage reads its own configuration in place of the packaged
// one.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/tour/tour.h"
#include "engine/image/image.h"
#include "engine/video/video.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/promo/ClipSuggestVideoPlayer.h"
#include "game/sdk/promo/SSuggestApp.h"
#include "game/sdk/promo/SuggestPopup.h"
#include "game/ui/screens/ScreenLoading.h"

namespace app::tour {
namespace {

using namespace decider;

void toMenu(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
}

// This app in one language; `extra` is merged over it.
std::string config(int applyLang, const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json c = {{"ID", 1},
                        {"App", {{"GameID", "decider"}, {"GameName", "Decider"}, {"ApplyLang", applyLang}}}};
    c.merge_patch(extra);
    return c.dump();
}

// A demonstration suggestion whose picture is packaged with the app (no download).
std::string suggestConfig(int applyLang) {
    nlohmann::json item = {{"GameID", "demo"},
                           {"GameName", applyLang == 1 ? "Fall (demo)" : "Bóng rơi (demo)"},
                           {"AppID", "com.tessarin.demo"},
                           {"Type", "image"},
                           {"LocalPath", "Textures/Menu/mode_6"},
                           {"ResW", 512},
                           {"ResH", 512}};
    return config(applyLang, {{"Suggest", {{"IsOn", 1}, {"Packages", {item}}}}});
}

// A demonstration suggestion with a clip, which the stage makes where a download would have put it.
constexpr const char* kClipId = "demo-clip";

std::string suggestClipConfig(int applyLang) {
    nlohmann::json item = {{"GameID", kClipId},
                           {"GameName", applyLang == 1 ? "Penalty (demo clip)" : "Đá phạt (video demo)"},
                           {"AppID", "com.tessarin.democlip"},
                           {"Type", "video"},
                           {"ResW", 480},
                           {"ResH", 480}};
    return config(applyLang, {{"Suggest", {{"IsOn", 1}, {"Packages", {item}}}}});
}

// A ball rolling over a striped pitch for the first second, then resting on the spot: the
// stage's picture falls in the rest, so it is the same on every run.
eng::Image clipFrame(int side, double t) {
    eng::Image frame(side, side);
    const double s = std::clamp(t, 0.0, 1.0);
    const double eased = 1 - (1 - s) * (1 - s);
    const double bx = side * (0.15 + 0.35 * eased),
                 by = side * (0.8 - 0.45 * eased - 0.25 * std::sin(std::numbers::pi * s));
    const double r = side * 0.05;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool stripe = (y * 8 / side) % 2 == 0;
            eng::Rgba c = stripe ? eng::Rgba{46, 140, 62, 255} : eng::Rgba{38, 122, 54, 255};
            const double cx = x - side / 2.0, cy = y - side * 0.35;
            const double ring = std::sqrt(cx * cx + cy * cy);
            if (std::abs(ring - side * 0.12) < 2 || std::abs(y - side * 0.35) < 2) c = {230, 240, 230, 255};
            const double sx = (x - bx - r * 0.3) / r, sy = (y - by - r * 0.8) / (r * 0.4);
            if (s >= 1 && sx * sx + sy * sy < 1) c = {24, 80, 36, 255};
            const double dx = x - bx, dy = y - by;
            if (dx * dx + dy * dy < r * r)
                c = dx + dy < -r * 0.3 ? eng::Rgba{255, 255, 255, 255} : eng::Rgba{215, 220, 225, 255};
            frame.at(x, y) = c;
        }
    return frame;
}

void writeClip(const std::filesystem::path& file) {
    constexpr int kSide = 480, kFps = 30, kFrames = 2 * kFps;
    std::filesystem::create_directories(file.parent_path());
    // Lossless, so the frames of the rest are the same pixels whichever the worker has ready.
    auto encoder =
        eng::video::VideoEncoder::create(file, {.size = {kSide, kSide}, .frameRate = kFps, .quality = 0});
    if (!encoder) throw std::runtime_error(encoder.error().message);
    for (int i = 0; i < kFrames; ++i)
        if (auto added = encoder.value()->addFrame(clipFrame(kSide, double(i) / kFps)); !added)
            throw std::runtime_error(added.error().message);
    if (auto done = encoder.value()->finish(); !done) throw std::runtime_error(done.error().message);
}

std::string forceConfig(int applyLang) {
    return config(applyLang, {{"ForceUpdate", {{"IsOn", 1}, {"AppUrl", "https://decider.invalid/update"}}}});
}

void toast(Context& c, bool thanks) {
    toMenu(c);
    SManager* sdk = SManager::Instance();
    if (thanks)
        sdk->ShowThankMessage();
    else
        sdk->ShowDisconnectMessage();
    c.advance(0.8);  // floating up
}

void suggest(Context& c) {
    toMenu(c);
    SManager::Instance()->ShowSuggestPopup();
    c.advance(1.2);  // the pop has settled
}

void suggestClip(Context& c) {
    toMenu(c);
    SManager* sdk = SManager::Instance();
    // Without its configuration (cross-promotion off) there is no popup, as for the picture.
    SSuggestApp* suggest = sdk->Suggest();
    auto file = suggest ? suggest->GetRemoteVideoPath(kClipId) : std::nullopt;
    if (!file) return;
    writeClip(*file);
    sdk->ShowSuggestPopup();
    c.advance(1.2);  // the pop has settled and the ball has come to rest
    eng::Object* o = sdk->SuggestPopupObject();
    auto* popup = o ? o->getComponent<SuggestPopup>() : nullptr;
    auto* player = popup ? dynamic_cast<ClipSuggestVideoPlayer*>(popup->Player()) : nullptr;
    if (!player || !player->WaitUntilCurrent()) throw std::runtime_error("the clip does not play");
}

void force(Context& c) {
    toMenu(c);
    c.advance(1.2);
}

}  // namespace

std::vector<Stage> sdkStages() {
    return {
        {"sdk_toast_en.png",
         "The in-house toast in English (\"Thanks for your support\"), floating up over the menu",
         [](Context& c) { toast(c, true); }, config(1)},
        {"sdk_toast_vn.png", "The in-house toast in Vietnamese (no internet connection)",
         [](Context& c) { toast(c, false); }, config(0)},
        {"sdk_suggest_en.png", "The cross-promotion popup in English with a packaged picture",
         [](Context& c) { suggest(c); }, suggestConfig(1)},
        {"sdk_suggest_vn.png", "The cross-promotion popup in Vietnamese", [](Context& c) { suggest(c); },
         suggestConfig(0)},
        {"sdk_suggest_video_en.png",
         "The cross-promotion popup in English playing a clip (made by the stage, as if downloaded)",
         [](Context& c) { suggestClip(c); }, suggestClipConfig(1)},
        {"sdk_suggest_video_vn.png", "The cross-promotion popup in Vietnamese playing a clip",
         [](Context& c) { suggestClip(c); }, suggestClipConfig(0)},
        {"sdk_force_en.png", "The forced-update dialog in English: it covers the app and takes every touch",
         [](Context& c) { force(c); }, forceConfig(1)},
        {"sdk_force_vn.png", "The forced-update dialog in Vietnamese", [](Context& c) { force(c); },
         forceConfig(0)},
    };
}

}  // namespace app::tour
