// The pause popup over a frozen match: resume, a new match of the same mode, home, and the
// music, sound and vibration switches, which act and are stored at once.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/framework/SToggleButton.h"

namespace decider {

class PopupPause : public BasePopup {
public:
    static constexpr const char* kClassName = "PopupPause";
    const char* ClassName() const override { return kClassName; }

    // Set in the template. On means vibration on, sound on, music on.
    eng::Handle<SToggleButton> tgVibrate, tgSound, tgMusic;
    eng::Handle<eng::ui::Button> btnPlay, btnNew, btnHome, btnMusic, btnSound, btnVibrate;

    void Init() override;
    // Freezes the time scale and shows the switches as stored.
    void Show(const BusValue& data) override;

    // Back resumes, as the play button does.
    bool OnBackPressed() override;
    void OnClickedPlayButton();
    void OnClickedNewButton();
    void OnClickedHomeButton();
    void OnClickedMusicButton();
    void OnClickedSoundButton();
    void OnClickedVibrateButton();

private:
    // Half the time, an interstitial without the ad service's own frequency roll.
    void MaybeShowInterstitial();
};

}  // namespace decider
