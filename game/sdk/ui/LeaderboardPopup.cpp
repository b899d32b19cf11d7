/*
 * Fills a fixed set of row objects from one leaderboard and formats its scores. Init wires the
 * close button; Show runs the base show, then writes the texts in the language SManager reports
 * and switches rows on or off by the number of places. The board itself is not kept, so a change
 * to it needs another Show.
 */
#include "game/sdk/ui/LeaderboardPopup.h"

#include "game/audio/AudioManager.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/participants/ParticipantNames.h"

namespace decider {
namespace {

// English is the fallback while no SManager exists.
bool english() {
    return !SManager::HasInstance() || SManager::Instance()->IsEN();
}

void setText(eng::Object& row, const char* child, const std::string& value) {
    if (eng::Object* o = row.findChild(child))
        if (auto* t = o->getComponent<eng::ui::Text>()) t->setText(value);
}

void setText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
    if (eng::ui::Text* t = text.get()) t->setText(value);
}

}  // namespace

// Builds the digits from the right with a comma after each group of three: 1234567 gives 1,234,567
// and -1234 gives -1,234. The loop body runs before its test, so 0 still gives one digit.
std::string LeaderboardPopup::FormatScore(std::int64_t score) {
    const bool negative = score < 0;
    // Through unsigned, so the lowest 64-bit value has a magnitude too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(score) : static_cast<std::uint64_t>(score);
    std::string digits;
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0) digits.insert(digits.begin(), ',');
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++n;
    } while (magnitude > 0);
    return negative ? "-" + digits : digits;
}

void LeaderboardPopup::Init() {
    SDKBasePopup::Init();
    if (eng::ui::Button* b = btnClose.get()) {
        const eng::Handle<LeaderboardPopup> self(this);
        b->onClick().addListener([self] {
            if (LeaderboardPopup* p = self.get()) p->OnClickedCloseButton();
        });
    }
}

void LeaderboardPopup::Show(const BusValue& value) {
    SDKBasePopup::Show(value);
    const auto* board = std::any_cast<Places>(&value);
    // The base show has already made the popup visible, so a value of another type must hide it
    // again.
    if (!board) {
        Hide();
        return;
    }
    const bool en = english();
    setText(tmpTitle, en ? "Leaderboard" : "Bảng xếp hạng");
    setText(tmpBoard, FitName(TrimName(board->leaderboardID), 32));
    setText(tmpClose, en ? "Close" : "Đóng");
    setText(tmpEmpty, board->places.empty() ? (en ? "No scores yet" : "Chưa có điểm nào") : "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::Object* row = rows[i].get();
        if (!row) continue;
        // Row i shows place i: with 5 rows and 3 places, rows 3 and 4 are switched off. Places
        // past the last row are not shown.
        const bool shown = i < board->places.size();
        row->setActive(shown);
        if (!shown) continue;
        const eng::ScoreEntry& e = board->places[i];
        setText(*row, "Rank", std::to_string(e.rank));
        setText(*row, "Name", FitName(TrimName(e.player), kNameShownCodePoints));
        setText(*row, "Score", FormatScore(e.score));
        // Compares the full player name, not the trimmed and cut one on screen, so two long names
        // that look alike once cut are not confused.
        if (eng::Object* mark = row->findChild("Mark"))
            mark->setActive(!board->localPlayer.empty() && e.player == board->localPlayer);
    }
}

void LeaderboardPopup::OnClickedCloseButton() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Button);
    Hide();
}

}  // namespace decider
