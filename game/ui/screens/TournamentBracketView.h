// The tournament as a picture, on the board of the tournament screen: the knockout tree (rounds
// as columns, each match a box with both entrants' icons, names and score, lines to the next
// round, golden goals and drawn lots marked, the next match lit) and the group or league tables
// (played, won, drawn, lost, goals for and against, points, a place drawn by lot marked). It
// opens showing as much of the tournament as stays readable around the next match; a drag
// moves it, the wheel and ZoomBy (the board's +/- buttons) zoom it about the board's centre.
//
//   auto* view = board->addComponent<TournamentBracketView>();
//   view->Show(tournament);     // after every change; keeps the zoom the user chose
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "game/tournament/Tournament.h"

namespace decider {

class TournamentBracketView : public eng::Component, public eng::ui::PointerHandler {
public:
    const char* typeName() const override { return "TournamentBracketView"; }

    static constexpr float kMinZoom = 0.2f, kMaxZoom = 2.0f;

    // Draws the tournament as it stands. The first time (or with `refit`), fits it to the board
    // and brings the next match into view.
    void Show(const Tournament& tournament, bool refit = false);
    void ZoomBy(float factor);
    void PanBy(eng::Vec2 units);
    float Zoom() const { return zoom; }
    // The picture's size in its own units, and where a knockout match's box sits in it
    // (its top-left corner; nothing for a match not in the tree).
    eng::Vec2 ContentSize() const { return contentSize; }
    std::optional<eng::Vec2> MatchBoxAt(int round, int match) const;
    // What the picture says, for tests: every text in it, top to bottom.
    std::vector<std::string> Texts() const;

    bool handlesPointer(eng::PointerEventType type) const override;
    void onPointer(const eng::ui::PointerEventData& event) override;

private:
    eng::Object* content();
    void apply();
    void centreOn(eng::Vec2 point);

    eng::Handle<eng::Object> content_;
    float zoom = 1;
    eng::Vec2 pan;  // the content's top-left corner from the board's, in board units
    eng::Vec2 contentSize;
    bool fitted = false;
    int firstKnockoutRound = -1;
    int knockoutColumns = 0;
    float knockoutTop = 0;
};

}  // namespace decider
