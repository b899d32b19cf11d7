// The leaderboard popup: one leaderboard's places (rank, name, score), the local player's rows
// marked, names too long for their column cut with an ellipsis; an empty board says so. Close,
// Back or Escape hides it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/sdk/ui/SDKBasePopup.h"

namespace decider {

class LeaderboardPopup : public SDKBasePopup {
public:
    const char* typeName() const override { return "LeaderboardPopup"; }

    // What Show takes.
    struct Places {
        std::string leaderboardID;
        std::vector<eng::ScoreEntry> places;  // highest first
        std::string localPlayer;              // whose rows are marked
    };

    // The longest name shown whole, in code points.
    static constexpr std::size_t kNameShownCodePoints = 16;

    // Editor-set: the title, the board's name, the empty-board line, the close button and the
    // row objects (each with "Rank", "Name" and "Score" texts and a "Mark" behind them).
    eng::Handle<eng::ui::Text> tmpTitle, tmpBoard, tmpEmpty, tmpClose;
    eng::Handle<eng::ui::Button> btnClose;
    std::vector<eng::Handle<eng::Object>> rows;

    void Init() override;
    // `value` is a Places; without one the popup hides.
    void Show(const BusValue& value) override;
    void OnClickedBackButton() override { OnClickedCloseButton(); }
    void OnClickedCloseButton();

    // "12,345": scores are read at a glance.
    static std::string FormatScore(std::int64_t score);
};

}  // namespace decider
