// The tour's pictures of the share sheet (over the result popup, just opened, after Save
// picture, in Vietnamese) and of the leaderboard popup (with places, and empty). Saved pictures
// go into the stage's own data folder, never the user's pictures folder.
#include <string>

#include <nlohmann/json.hpp>

#include "app/tour/tour.h"
#include "game/core/LevelManager.h"
#include "game/core/Platform.h"
#include "game/scenes/SceneController.h"
#include "game/sdk/core/SManager.h"
#include "game/sdk/ui/ShareSheet.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/PopupComplete.h"
#include "game/ui/screens/PopupOption.h"
#include "game/ui/screens/ScreenLoading.h"
#include "game/ui/screens/ScreenMenu.h"

namespace app::tour {
namespace {

using namespace decider;

// Used both as the configuration's LeaderboardID and when scores are put in the store, so the two
// must stay the same for the popup to find the scores.
constexpr const char* kBoard = "decider.best_streak";

void toMenu(Context& c) {
    c.advance(ScreenLoading::kMaxDuration + 0.5);
}

// A circle-arena match ended 3-1, its result popup up.
void toResult(Context& c) {
    toMenu(c);
    if (auto* menu = UIManager::Instance()->GetExistScreen<ScreenMenu>(); menu && !menu->menuItems.empty())
        menu->OnClickedMenuItem(menu->menuItems[0].get());
    // The options popup needs these frames to come up before it is looked up.
    c.tick(2);
    if (auto* options = UIManager::Instance()->GetExistPopup<PopupOption>()) options->OnClickedPlayButton();
    c.advance(4.5);
    BaseScene* scene = SceneController::Instance()->CurScene();
    // Goals are added, not set: an arena already at 1-0 gets two more for the first side and one
    // for the second. A side that has scored more than wanted keeps its score. Without a scene or
    // match this is skipped.
    if (MatchInfo* info = scene ? scene->matchInfo.get() : nullptr) {
        while (info->Score_1() < 3) info->UpdateScore(0, false);
        while (info->Score_2() < 1) info->UpdateScore(1, false);
    }
    // Called with no tick after the top-up, so the arena cannot score in between.
    LevelManager::Instance()->EndMatch();
    c.advance(1);
}

// Null while there is no share sheet object, or when that object has no ShareSheet component.
ShareSheet* sheet() {
    eng::Object* o = SManager::Instance()->ShareSheetObject();
    return o ? o->getComponent<ShareSheet>() : nullptr;
}

void share(Context& c, bool save) {
    toResult(c);
    SNativeMobile* native = SManager::Instance()->Native();
    // Folder, hook and day are set before Share is pressed, so they are in place for the sheet and
    // for a later save.
    const std::filesystem::path pictures = Platform::Get()->folders.data / "Pictures";
    std::filesystem::create_directories(pictures);
    // The path is captured by value because the hook is kept after this function returns.
    native->PicturesFolder = [pictures]() -> std::optional<std::filesystem::path> { return pictures; };
    // A fixed day keeps text made from it the same on every run.
    native->Today = [] { return std::string("2026-06-14"); };
    if (auto* result = UIManager::Instance()->GetExistPopup<PopupComplete>()) result->OnClickedShareButton();
    c.tick(2);       // the capture comes with the frame after the press
    c.advance(1.2);  // the pop has settled
    // Without `save` the picture shows the sheet as it stands after opening.
    if (!save) return;
    if (ShareSheet* s = sheet()) s->OnClickedSaveButton();
    c.tick(2);
}

// The stages pass 1 for English and 0 for Vietnamese.
std::string config(int applyLang, const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json c = {{"ID", 1},
                        {"App", {{"GameID", "decider"}, {"GameName", "Decider"}, {"ApplyLang", applyLang}}},
                        {"Developer", {{"AppID", "com.tessarin.decider"}}},
                        {"Social",
                         {{"TitleShareEN", "Decider"},
                          {"ContentShareEN", "We let the ball decide. Settle yours with Decider!"},
                          {"TitleShareVN", "Decider"},
                          {"ContentShareVN", "Để trái bóng quyết định. Hãy phân xử cùng Decider!"}}}};
    // Objects are merged key by key, so boardConfig adds its GameCenter section and keeps the
    // rest; a null in `extra` would remove a key.
    c.merge_patch(extra);
    return c.dump();
}

std::string boardConfig() {
    return config(1, {{"GameCenter", {{"IsOn", 1}, {"LeaderboardID", kBoard}}}});
}

void leaderboard(Context& c, bool withPlaces) {
    toMenu(c);
    SGameCenter* center = SManager::Instance()->GameCenter();
    eng::DataStore* store = Platform::Get()->store;
    // If the leaderboard or the score store is missing, the stage stays on the menu.
    if (!center || !store || !store->scores()) return;
    if (withPlaces) {
        // The two equal scores give the shared rank, and the long name gives the cut with an
        // ellipsis.
        const std::pair<const char*, std::int64_t> others[] = {
            {"Ada", 12840},  {"Grace", 9310},   {"Maximiliana Wolfeschlegelsteinhausen", 9310},
            {"Linus", 4075}, {"Barbara", 2210}, {"Ken", 990},
        };
        for (const auto& [player, score] : others) store->scores()->report(kBoard, player, score);
        // The local player's score goes through the game centre, not straight into the store. With
        // 7600, three of the others are higher and three lower, so the marked row stands in the
        // middle.
        center->ReportScore(7600);
    }
    // Opened after the scores are reported, so they are there for the popup to show.
    center->ShowLeaderboardUI();
    c.advance(1.2);
}

}  // namespace

// The last value of a stage is its configuration, built with the list, while the steps run later.
// The English and Vietnamese sheets share their steps and differ in that value.
std::vector<Stage> shareStages() {
    return {
        {"share_sheet.png",
         "The share sheet over the result popup after Share: the captured picture, Copy text and link, Save "
         "picture, Open folder (once saved), Cancel",
         [](Context& c) { share(c, false); }, config(1)},
        {"share_sheet_saved.png",
         "The share sheet after Save picture: the file's name under the picture, Save done, Open folder now "
         "offered",
         [](Context& c) { share(c, true); }, config(1)},
        {"share_sheet_vn.png", "The share sheet in Vietnamese", [](Context& c) { share(c, false); },
         config(0)},
        {"leaderboard.png",
         "The leaderboard popup: rank, name and score, equal scores sharing a rank, a long name cut with an "
         "ellipsis, the local player's row marked",
         [](Context& c) { leaderboard(c, true); }, boardConfig()},
        {"leaderboard_empty.png", "The leaderboard popup of a board without scores",
         [](Context& c) { leaderboard(c, false); }, boardConfig()},
    };
}

}  // namespace app::tour
