// The settings popup over the menu: the music chooser, and the store and social pages.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

class PopupSetting : public BasePopup {
public:
    static constexpr const char* kClassName = "PopupSetting";
    const char* ClassName() const override { return kClassName; }

    // Set in the template.
    eng::Handle<eng::ui::Button> btnMusic, btnRate, btnLike, btnMore, btnClose;

    void Init() override;

    // Replaces this popup by the music chooser.
    void OnClickedMusicButton();
    void OnClickedRateButton();
    void OnClickedLikeButton();
    void OnClickedMoreButton();
    void OnClickedCloseButton();
    // Back closes.
    bool OnBackPressed() override;
};

}  // namespace decider
