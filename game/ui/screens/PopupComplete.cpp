#include "game/ui/screens/PopupComplete.h"

#include <any>
#include <string>

#include "game/ads/SAdsManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NativeFeedback.h"
#include "game/ui/screens/NotifyToast.h"

namespace decider {
namespace {

void setText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
    if (eng::ui::Text* t = text.get()) t->setText(value);
}

void setShown(const eng::Handle<eng::Object>& mark, bool shown) {
    if (eng::Object* o = mark.get()) o->setActive(shown);
}

}  // namespace

void PopupComplete::Init() {
    BasePopup::Init();
    BindClick(btnPlay, &PopupComplete::OnClickedPlayButton);
    BindClick(btnHome, &PopupComplete::OnClickedHomeButton);
    BindClick(btnShare, &PopupComplete::OnClickedShareButton);
    BindClick(btnRate, &PopupComplete::OnClickedRateButton);
    BindClick(btnMore, &PopupComplete::OnClickedMoreButton);
    BindClick(btnSwap, &PopupComplete::OnClickedSwapButton);
}

void PopupComplete::Show(const BusValue& data) {
    BasePopup::Show(data);
    auto* m = std::any_cast<MatchInfo*>(&data);
    if (m && *m) {
        MatchInfo* info = *m;
        matchInfo = info;
        Score_1 = info->Score_1();
        Score_2 = info->Score_2();
        setText(tmpScore_1, std::to_string(Score_1));
        setText(tmpScore_2, std::to_string(Score_2));
        setShown(gDraw, false);
        setShown(gWin_2, false);
        setShown(gWin_1, false);
        if (Score_1 == Score_2)
            setShown(gDraw, true);
        else if (Score_1 < Score_2)
            setShown(gWin_2, true);
        else
            setShown(gWin_1, true);
        setText(tmpCode, "Match code " + LevelManager::MatchCode(LevelManager::Instance()->MatchSeed()));
        if (UDModelApp* app = DataManager::Instance()->UdmApp()) {
            setText(tmpTime, std::to_string(LevelManager::Instance()->MatchTime()) + "'");
            // Views beyond the template's are skipped rather than read past its end.
            for (std::size_t i = 0; i < app->Participants.size() && i < participants.size(); ++i)
                if (ParticipantInfo* view = participants[i].get()) view->InitData(app->Participants[i]);
        }
    }
    LevelManager::Instance()->ActiveVibrate(VibrateType::Bigo);
}

void PopupComplete::OnClickedPlayButton() {
    Hide();
    SAdsManager::Instance()->ShowInterstitial(true);
    LevelManager::Instance()->NewMatch();
}

void PopupComplete::OnClickedHomeButton() {
    Hide();
    SAdsManager::Instance()->ShowInterstitial(true);
    LevelManager::Instance()->BackToMenu();
}

void PopupComplete::OnClickedShareButton() {
    SNativeMobile* native = SManager::Instance()->Native();
    if (!native) return;
    // An earlier toast would be in the picture; the share's own comes after the capture.
    UIManager::Instance()->HideNotify<NotifyToast>();
    native->ShareWithScreenshot([](NativeResult r) { ShowNativeFeedback(r, NativeTarget::Share); });
}

void PopupComplete::OnClickedRateButton() {
    ShowNativeFeedback(LevelManager::Instance()->OnRateButton(), NativeTarget::StorePage);
}

void PopupComplete::OnClickedMoreButton() {
    ShowNativeFeedback(LevelManager::Instance()->OnMoreButton(), NativeTarget::StorePage);
}

void PopupComplete::OnClickedSwapButton() {
    Hide();
    LevelManager::Instance()->ReplaySwapped();
}

bool PopupComplete::OnBackPressed() {
    OnClickedHomeButton();
    return true;
}

}  // namespace decider
