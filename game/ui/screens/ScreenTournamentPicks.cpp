/*
 * Lays picked names out as chips inside an area of the screen. ShowPickedEntrants empties the
 * area, gets a column count and row height from FitPickedGrid, then builds a chip per name: a
 * rounded fill, a white rim around the icon, and the name cut to the space left. Nothing is kept
 * between calls, so a changed list needs a new call with the whole list.
 */
#include "game/ui/screens/ScreenTournamentPicks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "game/tournament/TournamentRoad.h"
#include "game/ui/framework/Theme.h"
#include "game/ui/participants/ParticipantNames.h"
#include "game/ui/screens/ParticipantInfo.h"

namespace decider {
namespace {

constexpr float kTallestRow = 112;
constexpr float kShortestRow = 64;
constexpr int kMostColumns = 5;
constexpr float kGap = 12;

}  // namespace

// Starts with two columns and adds one at a time until a row is at least kShortestRow high. With
// 24 names in a height of 600, two columns give 12 rows of 50 and three give 8 rows of 75, so
// three are used. If five columns still fall short, they are kept with the lower rows, which fit
// the height all the same.
PickedGrid FitPickedGrid(int count, eng::Vec2 area) {
    PickedGrid g;
    if (count <= 0 || area.y <= 0) return g;
    for (int columns = 2; columns <= kMostColumns; ++columns) {
        const int rows = (count + columns - 1) / columns;
        g.columns = columns;
        g.rowHeight = std::min(kTallestRow, area.y / static_cast<float>(rows));
        if (g.rowHeight >= kShortestRow) break;
    }
    return g;
}

void ShowPickedEntrants(eng::Object& area, const std::vector<std::string>& names) {
    eng::World& world = area.world();
    // A copy, so the loop does not walk a list that destroying a child may change.
    const std::vector<eng::Object*> old = area.children();
    for (eng::Object* child : old) world.destroy(child);
    auto* rt = area.getComponent<eng::ui::RectTransform>();
    if (!rt || names.empty()) return;
    const eng::Vec2 size = rt->size();
    const PickedGrid g = FitPickedGrid(static_cast<int>(names.size()), size);
    const float cellWidth = size.x / static_cast<float>(g.columns);
    const float chipHeight = g.rowHeight - kGap;
    const float rim = chipHeight - 8;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i) / g.columns, column = static_cast<int>(i) % g.columns;
        eng::ui::RectTransform& chip = eng::ui::createTopLeftElement(
            world, "Pick", &area,
            {static_cast<float>(column) * cellWidth, static_cast<float>(row) * g.rowHeight},
            {cellWidth - kGap, chipHeight});
        auto* fill = chip.object().addComponent<eng::ui::Image>();
        fill->setColor(theme::Hex(0x093E21, 0.55f));
        fill->setCornerRadius(chipHeight / 2);
        fill->setRaycastTarget(false);
        eng::ui::RectTransform& ring =
            eng::ui::createTopLeftElement(world, "Rim", &chip.object(), {4, 4}, {rim, rim});
        auto* ringFill = ring.object().addComponent<eng::ui::Image>();
        ringFill->setColor(theme::kWhite);
        ringFill->setCornerRadius(rim / 2);
        ringFill->setRaycastTarget(false);
        eng::ui::RectTransform& icon = eng::ui::createElement(world, "Icon", &ring.object());
        eng::ui::stretchToParent(icon, {4, 4}, {4, 4});
        auto* img = icon.object().addComponent<eng::ui::Image>();
        img->setPreserveAspect(true);
        img->setRaycastTarget(false);
        // The name starts 18 past the rim's width and ends 12 before the chip does: together the
        // 30 taken off here.
        const float room = cellWidth - kGap - rim - 30;
        eng::ui::RectTransform& name =
            eng::ui::createTopLeftElement(world, "Name", &chip.object(), {rim + 18, 0}, {room, chipHeight});
        auto* text = name.object().addComponent<eng::ui::Text>();
        text->setFontPath(theme::kFont);
        const float fontSize = std::round(chipHeight * 0.4f);
        text->setFontSize(static_cast<int>(fontSize));
        // One line, cut to what the chip holds (a glyph is about half the font size wide).
        text->setHorizontalOverflow(eng::ui::HorizontalOverflow::Overflow);
        text->setAlignment(eng::ui::TextAnchor::MiddleLeft);
        text->setColor(theme::kWhite);
        text->setRaycastTarget(false);
        auto* view = chip.object().addComponent<ParticipantInfo>();
        view->imgIcon = eng::Handle<eng::ui::Image>(img);
        view->tmpName = eng::Handle<eng::ui::Text>(text);
        view->InitData(TournamentRoad::EntrantParticipant(names[i]));
        // Needs InitData first, since it reads the view's Data. A row of 112 gives a chip of 100,
        // a rim of 92 and a font of 40; in a cell 400 wide the room is 266, and 266 / 22.4 gives
        // FitName a limit of 11.
        text->setText(
            FitName(view->Data().Name, static_cast<std::size_t>(std::max(4.0f, room / (fontSize * 0.56f)))));
    }
}

}  // namespace decider
