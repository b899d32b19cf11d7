// The match options, shown for every new match over the fresh scene: the two participants,
// the match time, and the ways on: edit the time or a participant, go home, or play.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/screens/ParticipantInfo.h"

namespace decider {

class PopupOption : public BasePopup {
public:
    static constexpr const char* kClassName = "PopupOption";
    const char* ClassName() const override { return kClassName; }

    // Editor-set. One view per participant slot, in slot order; the edit buttons likewise,
    // each opening the editor for the slot of its place in the list.
    std::vector<eng::Handle<ParticipantInfo>> participants;
    std::vector<eng::Handle<eng::ui::Button>> btnEditParticipants;
    eng::Handle<eng::ui::Text> tmpTime;
    eng::Handle<eng::ui::Button> btnEditTime;
    eng::Handle<eng::ui::Button> btnHome;
    eng::Handle<eng::ui::Button> btnPlay;

    void Init() override;
    // The parameter is ignored.
    void Show(const BusValue& data) override;

    // Back goes home, as the home button does.
    bool OnBackPressed() override;
    void OnClickedHomeButton();
    void OnClickedEditTimeButton();
    void OnClickedEditParticipantButton(int index);
    // Hides the popup, then readies the scene and starts the countdown.
    void OnClickedPlayButton();

private:
    void ShowTime(int time);
    void FillParticipant(int index);
};

}  // namespace decider
