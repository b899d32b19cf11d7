// The popup that closes every match: both scores, the match time, both participants and one
// mark saying who won or that it was a draw; play again, home, share, rate and more apps.
// The scene shows it with its scoreboard (a MatchInfo*) as the parameter. It also shows the
// match's code, which replays the match with the same mode, slots and time; "Swap and replay"
// plays it again at once with the two slots exchanged; "Save video" renders it as a video.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/scenes/MatchInfo.h"
#include "game/ui/framework/LayerBases.h"
#include "game/ui/screens/ParticipantInfo.h"

namespace decider {

class PopupComplete : public BasePopup {
public:
    static constexpr const char* kClassName = "PopupComplete";
    const char* ClassName() const override { return kClassName; }
    // The play button during a tournament: it plays the tournament's next match.
    static constexpr const char* kNextMatchLabel = "▶  Next match";
    // The same after a tournament's last match: it leads to the champion.
    static constexpr const char* kChampionLabel = "▶  See the champion";

    // Set in the template.
    eng::Handle<eng::ui::Text> tmpScore_1, tmpScore_2, tmpTime;
    eng::Handle<eng::ui::Text> tmpCode;  // "Match code 7F3A-21C9"
    eng::Handle<eng::Object> gWin_1, gWin_2, gDraw;
    std::vector<eng::Handle<ParticipantInfo>> participants;
    eng::Handle<eng::ui::Button> btnPlay, btnHome, btnShare, btnRate, btnMore;
    eng::Handle<eng::ui::Button> btnSwap, btnSaveVideo;
    eng::Handle<eng::ui::Text> tmpDrawNote;  // under the draw mark

    void Init() override;
    // Fills everything from a MatchInfo*; anything else leaves it as it was. Always asks for
    // the long vibration.
    void Show(const BusValue& data) override;

    // Back goes home, as the home button does.
    bool OnBackPressed() override;
    void OnClickedPlayButton();
    void OnClickedHomeButton();
    void OnClickedShareButton();
    void OnClickedRateButton();
    void OnClickedMoreButton();
    // The same code, game and time with slots 0 and 1 exchanged for that match only.
    void OnClickedSwapButton();
    // The match just played rendered as a video in the background, into the user's videos
    // folder as Decider-<home>-<away>-<code>.mp4 (never over a file already there); the popup
    // stays open. Every refusal is a toast.
    void OnClickedSaveVideoButton();

    // The scoreboard and the scores of the last filled showing (the simulate command reads them).
    eng::Handle<MatchInfo> matchInfo;
    int Score_1 = 0, Score_2 = 0;

private:
    std::string playLabel;  // the template's, outside a tournament
    std::string drawNote;   // the same
};

}  // namespace decider
