// The tour's pictures of the in-house layer: its toast, the cross-promotion popup and the
// forced-update dialog, each in English and Vietnamese (the configuration's ApplyLang), over
// the menu. Each stage reads its own configuration in place of the packaged one.
#include <string>

#include <nlohmann/json.hpp>

#include "app/tour/tour.h"
#include "game/sdk/core/SManager.h"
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
        {"sdk_force_en.png", "The forced-update dialog in English: it covers the app and takes every touch",
         [](Context& c) { force(c); }, forceConfig(1)},
        {"sdk_force_vn.png", "The forced-update dialog in Vietnamese", [](Context& c) { force(c); },
         forceConfig(0)},
    };
}

}  // namespace app::tour
