/*
 * Connects the settings buttons to their targets. The music button opens the chooser through
 * UIManager, while rate, like and more ask the native service to open a page and pass its result
 * to ShowNativeFeedback() with the kind of page meant. Close and back both end in Hide().
 */
#include "game/ui/screens/PopupSetting.h"

#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/NativeFeedback.h"
#include "game/ui/screens/PopupMusic.h"

namespace decider {

void PopupSetting::Init() {
    BasePopup::Init();
    BindClick(btnMusic, &PopupSetting::OnClickedMusicButton);
    BindClick(btnRate, &PopupSetting::OnClickedRateButton);
    BindClick(btnLike, &PopupSetting::OnClickedLikeButton);
    BindClick(btnMore, &PopupSetting::OnClickedMoreButton);
    BindClick(btnClose, &PopupSetting::OnClickedCloseButton);
}

void PopupSetting::OnClickedMusicButton() {
    UIManager::Instance()->ShowPopup<PopupMusic>({}, false);
}

void PopupSetting::OnClickedRateButton() {
    // Native() may return null; the click then does nothing and gives no feedback. The like and
    // more handlers follow the same rule.
    if (SNativeMobile* native = SManager::Instance()->Native())
        ShowNativeFeedback(native->GotoRateAppByUrl(), NativeTarget::StorePage);
}

void PopupSetting::OnClickedLikeButton() {
    if (SNativeMobile* native = SManager::Instance()->Native())
        ShowNativeFeedback(native->GotoFanpage(), NativeTarget::SocialPage);
}

void PopupSetting::OnClickedMoreButton() {
    if (SNativeMobile* native = SManager::Instance()->Native())
        ShowNativeFeedback(native->GoToMyStore(), NativeTarget::StorePage);
}

void PopupSetting::OnClickedCloseButton() {
    Hide();
}

bool PopupSetting::OnBackPressed() {
    OnClickedCloseButton();
    return true;
}

}  // namespace decider
