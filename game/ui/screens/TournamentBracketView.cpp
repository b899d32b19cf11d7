/*
 * Draws a tournament as one large picture, the knockout tree above the tables, which the user
 * drags and zooms inside a masked board. Show throws the old picture away and builds a new one
 * under a single container, recording its size and where the next match lies. Zoom and pan are
 * kept apart from the drawing: the drag and scroll handlers change them, and apply clamps them and
 * moves the container without rebuilding it. Positions inside the picture run from its top left
 * with y downwards, while pan.y grows as the picture moves up.
 */
#include "game/ui/screens/TournamentBracketView.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "game/data/DataManager.h"
#include "game/tournament/TournamentRoad.h"
#include "game/ui/framework/Theme.h"
#include "game/ui/participants/ParticipantNames.h"

namespace decider {
namespace {

namespace th = theme;

// The tree, in its own units.
constexpr float kBoxW = 340, kRowH = 48, kBoxH = 2 * kRowH, kSlot = 150, kGap = 80, kHeader = 56;
constexpr float kIcon = 38, kNameSize = 26, kTagSize = 21;
// The tables.
constexpr float kTableW = 880, kTableRow = 46, kTableGap = 40;
// The same order as the values array in Show, which is matched to these headings by position
// alone.
constexpr const char* kColumns[] = {"P", "W", "D", "L", "GF", "GA", "Pts"};
constexpr float kColumnW = 56;

constexpr eng::Color kLine = th::Hex(0x9FB5A8);
constexpr eng::Color kLit = th::kAccent;
constexpr eng::Color kTag = th::Hex(0xB86E00);
constexpr eng::Color kThrough = th::Hex(0x18703E, 0.12f);

void rect(eng::World& world, eng::Object* parent, eng::Vec2 at, eng::Vec2 size, eng::Color colour,
          float radius = 0) {
    auto* img = eng::ui::createTopLeftElement(world, "Rect", parent, at, size)
                    .object()
                    .addComponent<eng::ui::Image>();
    img->setColor(colour);
    img->setCornerRadius(radius);
    img->setRaycastTarget(false);
}

void label(eng::World& world, eng::Object* parent, const std::string& text, eng::Vec2 at, eng::Vec2 size,
           float fontSize, eng::Color colour, bool bold = false,
           eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleLeft) {
    auto* t =
        eng::ui::createTopLeftElement(world, "Text", parent, at, size).object().addComponent<eng::ui::Text>();
    t->setFontPath(th::kFont);
    t->setBoldFontPath(th::kBoldFont);
    t->setFontSize(static_cast<int>(fontSize));
    t->setAlignment(align);
    t->setHorizontalOverflow(eng::ui::HorizontalOverflow::Overflow);
    t->setVerticalOverflow(eng::ui::VerticalOverflow::Overflow);
    // Rich text is on just for bold labels, which need the tags; a plain label shows its text as
    // written.
    t->setRichText(bold);
    t->setColor(colour);
    t->setRaycastTarget(false);
    t->setText(bold ? "<b>" + text + "</b>" : text);
}

// Each entrant's icon, found once per Show.
class Icons {
public:
    // Keeps a reference, so the tournament must outlive this object; Show makes one on its stack
    // for a single drawing.
    explicit Icons(const Tournament& t) : t(t) {}
    void draw(eng::World& world, eng::Object* parent, int entrant, eng::Vec2 at) {
        auto* img = eng::ui::createTopLeftElement(world, "Icon", parent, at, {kIcon, kIcon})
                        .object()
                        .addComponent<eng::ui::Image>();
        img->setRaycastTarget(false);
        img->setPreserveAspect(true);
        // With no sprite to show, the square is filled with a plain colour instead.
        if (SpriteRef s = sprite(entrant); s && !s->empty())
            img->setSprite(*s);
        else
            img->setColor(th::kMist);
    }

private:
    SpriteRef sprite(int entrant) {
        // A negative entrant stands for an empty place and has no icon. Without a DataManager
        // there is no config to read, so nothing is cached and the caller draws its plain square.
        if (entrant < 0 || !DataManager::HasInstance()) return nullptr;
        auto it = cache.find(entrant);
        if (it != cache.end()) return it->second;
        const AppConfigSO& config = DataManager::Instance()->AppConfigSO;
        ParticipantItemModel p = TournamentRoad::EntrantParticipant(t.EntrantName(entrant));
        ItemRef item = p.DefaultItem(config);
        // An entrant without a usable picture gets the config's none icon, and that choice is
        // cached too, so the lookup is not repeated for the same entrant.
        SpriteRef s = item && item->sprIcon && !item->sprIcon->empty() ? item->sprIcon : config.sprNoneIcon;
        cache[entrant] = s;
        return s;
    }
    const Tournament& t;
    std::map<int, SpriteRef> cache;
};

std::string shortName(const Tournament& t, int entrant, std::size_t most = 16) {
    return entrant < 0 ? "" : FitName(t.EntrantName(entrant), most);
}

// What a match's box says under it: how a level match was or will be settled.
std::string tagOf(const Tournament& t, const TournamentMatch& m) {
    if (m.decision == TournamentDecision::GoldenGoal && !m.goldenGoals.empty())
        return "golden goal " + std::to_string(m.goldenGoals.back().homeScore) + "-" +
               std::to_string(m.goldenGoals.back().awayScore);
    if (m.decision == TournamentDecision::Lot) return "drawn lot: " + shortName(t, m.winner);
    // The number is that of the golden goal to come, hence one more than those already stored.
    if (m.played && !m.decided())
        return m.goldenGoals.empty()
                   ? "level: golden goal next"
                   : "golden goal " + std::to_string(m.goldenGoals.size() + 1) + " of 3 next";
    return "";
}

}  // namespace

// Makes the container on first use and returns the same one while its handle is alive. The mask
// goes on the view itself, so whatever part of the picture lies outside the board is hidden. The
// size of 1 by 1 is a placeholder until Show sets the real one.
eng::Object* TournamentBracketView::content() {
    if (eng::Object* c = content_.get()) return c;
    if (!object().getComponent<eng::ui::RectMask>()) object().addComponent<eng::ui::RectMask>();
    eng::ui::RectTransform& rt = eng::ui::createTopLeftElement(world(), "Bracket", &object(), {0, 0}, {1, 1});
    content_ = eng::Handle<eng::Object>(&rt.object());
    return &rt.object();
}

// Rebuilds the whole picture, so object pointers taken from an earlier drawing must not be kept.
// Zoom and pan survive a redraw unless this is the first one or refit is true, which lets the
// board update after a match without jumping away from where the user was looking.
void TournamentBracketView::Show(const Tournament& t, bool refit) {
    eng::Object* root = content();
    const std::vector<eng::Object*> old = root->children();
    for (eng::Object* child : old) world().destroy(child);
    eng::World& w = world();
    Icons icons(t);

    const std::vector<TournamentPlay> next = t.NextPlays();
    const bool hasNext = !next.empty();
    // The first of the next plays is the one highlighted. The default value is a filler: hasNext
    // is tested before lit is compared with a match.
    const TournamentPlay lit = hasNext ? next.front() : TournamentPlay{};
    std::optional<eng::Vec2> litAt;

    // The knockout rounds drawn so far and those still to come.
    firstKnockoutRound = -1;
    // The tree starts at the first knockout round. The code below counts on the later ones
    // following it directly, each with half the matches of the one before.
    for (std::size_t r = 0; r < t.Rounds().size(); ++r)
        if (t.Rounds()[r].stage == TournamentStage::Knockout) {
            firstKnockoutRound = static_cast<int>(r);
            break;
        }
    float y = 0, width = kTableW;
    knockoutColumns = 0;
    knockoutTop = 0;
    if (firstKnockoutRound >= 0) {
        const int first =
            static_cast<int>(t.Rounds()[static_cast<std::size_t>(firstKnockoutRound)].matches.size());
        // One column for each halving down to the final: 8 matches give columns of 8, 4, 2 and 1,
        // so four. Rounds not drawn yet get their columns as well, so the tree has its full shape
        // from the start.
        for (int m = first; m >= 1; m /= 2) ++knockoutColumns;
        for (int c = 0; c < knockoutColumns; ++c) {
            const int matches = first >> c;
            const std::size_t r = static_cast<std::size_t>(firstKnockoutRound + c);
            // Null for a round that does not exist yet; its boxes are drawn with dashes and its
            // heading comes from the number of matches.
            const TournamentRound* round = r < t.Rounds().size() ? &t.Rounds()[r] : nullptr;
            const float x = static_cast<float>(c) * (kBoxW + kGap);
            label(w, root, round ? round->name : KnockoutRoundName(matches), {x, 0}, {kBoxW, kHeader - 8},
                  kNameSize, th::kInk, true, eng::ui::TextAnchor::MiddleCenter);
            // Slots double in height from column to column, which centres a box between the two
            // that feed it. The first two boxes have centres at 131 and 281; the first of the next
            // column is at 56 + 150 = 206, halfway between.
            const float slot = kSlot * static_cast<float>(1 << c);
            for (int m = 0; m < matches; ++m) {
                const float cy = kHeader + (static_cast<float>(m) + 0.5f) * slot;
                // The box sits 10 above its slot's centre to leave room for the tag, and the
                // connecting lines are shifted by about as much to meet its middle. MatchBoxAt
                // repeats this sum, so change both together.
                const float top = cy - kBoxH / 2 - 10;
                // The lines from this box to the next round's.
                if (c + 1 < knockoutColumns) {
                    rect(w, root, {x + kBoxW, cy - 12}, {kGap / 2, 3}, kLine);
                    // The upper match of a pair draws the upright and the stub into the next box
                    // for both; the lower one adds just its own short line. The upright is one
                    // slot long because that is the distance between the two centres.
                    if (m % 2 == 0) {
                        rect(w, root, {x + kBoxW + kGap / 2 - 1.5f, cy - 12}, {3, slot + 3}, kLine);
                        rect(w, root, {x + kBoxW + kGap / 2, cy - 12 + slot / 2}, {kGap / 2, 3}, kLine);
                    }
                }
                const TournamentMatch* match = round ? &round->matches[static_cast<std::size_t>(m)] : nullptr;
                const bool isLit = hasNext && match && lit.round == static_cast<int>(r) && lit.match == m;
                if (isLit) {
                    // Drawn before the box and 6 larger on each side, so what remains visible is a
                    // frame.
                    rect(w, root, {x - 6, top - 6}, {kBoxW + 12, kBoxH + 12}, kLit, 18);
                    litAt = eng::Vec2{x, top};
                }
                rect(w, root, {x, top}, {kBoxW, kBoxH}, th::kMist, 14);
                for (int side = 0; side < 2; ++side) {
                    const float rowY = top + static_cast<float>(side) * kRowH;
                    const int entrant = !match ? -1 : side == 0 ? match->home : match->away;
                    const bool bye = match && side == 1 && match->away == kTournamentBye;
                    const bool won = match && match->winner >= 0 && match->winner == entrant;
                    // While the winner is negative, neither side counts as won or lost, so a level
                    // match shows both names in the normal colour.
                    const bool lost = match && match->winner >= 0 && !won;
                    if (entrant >= 0) icons.draw(w, root, entrant, {x + 8, rowY + (kRowH - kIcon) / 2});
                    // Beside a score a name is cut shorter, a winner's bold one shorter still.
                    const std::size_t most = !match || !match->played ? 16 : won ? 14 : 15;
                    const std::string name = bye ? "bye" : entrant >= 0 ? shortName(t, entrant, most) : "–";
                    label(w, root, name, {x + 56, rowY}, {kBoxW - 110, kRowH}, kNameSize,
                          lost || bye || entrant < 0 ? th::kMuted : th::kInk, won);
                    if (match && match->played)
                        label(w, root, std::to_string(side == 0 ? match->homeScore : match->awayScore),
                              {x + kBoxW - 50, rowY}, {40, kRowH}, kNameSize, th::kInk, won,
                              eng::ui::TextAnchor::MiddleRight);
                }
                if (match)
                    if (const std::string tag = tagOf(t, *match); !tag.empty())
                        label(w, root, tag, {x + 6, top + kBoxH + 2}, {kBoxW, 28}, kTagSize, kTag);
            }
        }
        // The last column has no gap after it. Four columns take 4 * 420 - 80 = 1600, and the
        // picture is never narrower than a table.
        width = std::max(width, static_cast<float>(knockoutColumns) * (kBoxW + kGap) - kGap);
        y = kHeader + kSlot * static_cast<float>(first) + kTableGap;
    }

    // The tables, each with the matches of the round being played among its entrants.
    const std::vector<TournamentTable> tables = t.Tables();
    const int current = t.CurrentRound();
    // Null when the current round's index is past the stored rounds; no match lines are drawn
    // then.
    const TournamentRound* round = current < static_cast<int>(t.Rounds().size())
                                       ? &t.Rounds()[static_cast<std::size_t>(current)]
                                       : nullptr;
    // Once there is a knockout round the tables stand below the tree as a record, without match
    // lines.
    const bool tablesFirst = firstKnockoutRound < 0;
    for (std::size_t g = 0; g < tables.size(); ++g) {
        const TournamentTable& table = tables[g];
        const float x = 0;
        rect(w, root, {x, y}, {kTableW, kTableRow}, th::kPitchDeep, 12);
        label(w, root, table.name, {x + 16, y}, {400, kTableRow}, kNameSize, th::kWhite, true);
        for (std::size_t c = 0; c < std::size(kColumns); ++c)
            label(w, root, kColumns[c], {x + 418 + static_cast<float>(c) * kColumnW, y},
                  {kColumnW, kTableRow}, kNameSize, th::kWhite, true, eng::ui::TextAnchor::MiddleCenter);
        y += kTableRow;
        bool anyLot = false;
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const TableRow& row = table.rows[i];
            // In the groups format the first two rows of a table are tinted as the places that go
            // through.
            const bool through = t.Settings().format == TournamentFormat::Groups && i < 2;
            rect(w, root, {x, y}, {kTableW, kTableRow}, through ? kThrough : (i % 2 ? th::kWhite : th::kRim));
            label(w, root, std::to_string(i + 1), {x + 6, y}, {34, kTableRow}, kNameSize, th::kMuted, false,
                  eng::ui::TextAnchor::MiddleCenter);
            icons.draw(w, root, row.entrant, {x + 46, y + (kTableRow - kIcon) / 2});
            label(w, root, FitName(t.EntrantName(row.entrant), 18) + (row.byLot ? " *" : ""), {x + 96, y},
                  {320, kTableRow}, kNameSize, th::kInk);
            const int values[] = {row.played,   row.won,          row.drawn, row.lost,
                                  row.goalsFor, row.goalsAgainst, row.points};
            // The last value, the points, is the bold one.
            for (std::size_t c = 0; c < std::size(values); ++c)
                label(w, root, std::to_string(values[c]), {x + 418 + static_cast<float>(c) * kColumnW, y},
                      {kColumnW, kTableRow}, kNameSize, th::kInk, c + 1 == std::size(values),
                      eng::ui::TextAnchor::MiddleCenter);
            anyLot = anyLot || row.byLot;
            y += kTableRow;
        }
        if (anyLot) {
            label(w, root, "* placed by a drawn lot", {x + 16, y}, {kTableW, 32}, kTagSize, kTag);
            y += 32;
        }
        // The round's matches of this table, while it is being played.
        if (tablesFirst && round && round->stage != TournamentStage::Knockout) {
            y += 6;
            for (std::size_t m = 0; m < round->matches.size(); ++m) {
                const TournamentMatch& match = round->matches[m];
                // In a league the matches are taken whatever their group says; otherwise a match
                // belongs to the table whose index equals its group.
                const bool mine = t.Settings().format == TournamentFormat::League
                                      ? true
                                      : match.group == static_cast<int>(g);
                if (!mine) continue;
                const bool isLit = hasNext && lit.round == current && lit.match == static_cast<int>(m);
                if (isLit) {
                    rect(w, root, {x, y}, {kTableW, kTableRow}, kLit, 12);
                    litAt = eng::Vec2{x, y};
                }
                std::string line;
                if (match.away == kTournamentBye)
                    line = t.EntrantName(match.home) + " rests";
                else if (match.played)
                    line = t.EntrantName(match.home) + "  " + std::to_string(match.homeScore) + " - " +
                           std::to_string(match.awayScore) + "  " + t.EntrantName(match.away);
                else
                    line = t.EntrantName(match.home) + "  v  " + t.EntrantName(match.away);
                label(w, root, line, {x, y}, {kTableW, kTableRow}, kNameSize,
                      isLit ? th::kPitchDeep : th::kInk, isLit, eng::ui::TextAnchor::MiddleCenter);
                y += kTableRow;
            }
        }
        y += kTableGap;
    }
    // Takes off the gap added after the last block. With nothing drawn y would end below zero, so
    // the height is held at 1 or more.
    contentSize = {width, std::max(y - kTableGap, 1.0f)};
    if (auto* rt = root->getComponent<eng::ui::RectTransform>()) rt->setSizeDelta(contentSize);

    if (!fitted || refit) {
        fitted = true;
        const eng::Vec2 board = object().getComponent<eng::ui::RectTransform>()->size();
        // The whole width when that stays readable, else as much as does; scrolled down to the
        // next match.
        zoom = std::clamp(board.x / contentSize.x, 0.35f, 1.0f);
        pan = {0, 0};
        // Must come after the zoom is set, because centreOn uses it, and before apply, which pulls
        // the result back inside the edges.
        if (litAt) centreOn({litAt->x + kBoxW / 2, litAt->y + kBoxH / 2});
    }
    apply();
}

// Gives the top left corner of a match's box in the picture's own units, before zoom and pan. It
// has a value for knockout columns whose round is still to come, and none for group or league
// rounds. For the second match of the first column the centre is 56 + 225 = 281, so y is 223. The
// match index itself is not checked.
std::optional<eng::Vec2> TournamentBracketView::MatchBoxAt(int round, int match) const {
    if (firstKnockoutRound < 0 || round < firstKnockoutRound || round >= firstKnockoutRound + knockoutColumns)
        return std::nullopt;
    const int c = round - firstKnockoutRound;
    const float slot = kSlot * static_cast<float>(1 << c);
    const float cy = kHeader + (static_cast<float>(match) + 0.5f) * slot;
    return eng::Vec2{static_cast<float>(c) * (kBoxW + kGap), knockoutTop + cy - kBoxH / 2 - 10};
}

// Sets pan so that the given point of the picture falls on the board's centre. The signs differ
// because picture y runs down and pan.y moves the picture up: at zoom 0.5 on a board 800 high, a
// point at y 1000 needs pan.y = 500 - 400 = 100. Edges are not considered here, so the caller must
// call apply afterwards.
void TournamentBracketView::centreOn(eng::Vec2 point) {
    const eng::Vec2 board = object().getComponent<eng::ui::RectTransform>()->size();
    pan = {board.x / 2 - point.x * zoom, point.y * zoom - board.y / 2};
}

void TournamentBracketView::ZoomBy(float factor) {
    const eng::Vec2 board = object().getComponent<eng::ui::RectTransform>()->size();
    // The point of the picture at the board's centre stays there.
    const eng::Vec2 centre{(board.x / 2 - pan.x) / zoom, (pan.y + board.y / 2) / zoom};
    zoom = std::clamp(zoom * factor, kMinZoom, kMaxZoom);
    centreOn(centre);
    apply();
}

// The distance is in the board's units and is not scaled by the zoom, so the picture follows a
// drag at the same pace at any zoom.
void TournamentBracketView::PanBy(eng::Vec2 units) {
    pan = pan + units;
    apply();
}

// The last step after any change of zoom, pan or content size; it writes them to the container. As
// pan itself is clamped, dragging past an edge stores no extra distance to be undone later.
void TournamentBracketView::apply() {
    eng::Object* root = content();
    const eng::Vec2 board = object().getComponent<eng::ui::RectTransform>()->size();
    const eng::Vec2 shown = contentSize * zoom;
    // Never lost: a picture smaller than the board is centred across and kept at the top,
    // a bigger one cannot leave a gap at an edge.
    pan.x = shown.x <= board.x ? (board.x - shown.x) / 2 : std::clamp(pan.x, board.x - shown.x, 0.0f);
    pan.y = shown.y <= board.y ? 0 : std::clamp(pan.y, 0.0f, shown.y - board.y);
    root->setLocalScale({zoom, zoom, 1});
    if (auto* rt = root->getComponent<eng::ui::RectTransform>()) rt->setAnchoredPosition(pan);
}

// Collects the picture's texts in the order they were drawn, with the bold tags taken out, so a
// winner's name reads the same as a loser's. Empty before the container has been made.
std::vector<std::string> TournamentBracketView::Texts() const {
    std::vector<std::string> out;
    std::vector<const eng::Object*> todo;
    if (const eng::Object* c = content_.get()) todo.push_back(c);
    while (!todo.empty()) {
        const eng::Object* o = todo.back();
        todo.pop_back();
        if (auto* t = o->getComponent<eng::ui::Text>()) {
            std::string text = t->text();
            for (const char* tag : {"<b>", "</b>"})
                for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag))
                    text.erase(at, std::string_view(tag).size());
            out.push_back(text);
        }
        // Pushed in reverse because the stack gives back the last one first; this keeps children
        // in their own order.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) todo.push_back(*it);
    }
    return out;
}

// Claims the start and end of a drag along with the drag itself, though onPointer acts just on
// Drag and Scroll.
bool TournamentBracketView::handlesPointer(eng::PointerEventType type) const {
    return type == eng::PointerEventType::BeginDrag || type == eng::PointerEventType::Drag ||
           type == eng::PointerEventType::EndDrag || type == eng::PointerEventType::Scroll;
}

void TournamentBracketView::onPointer(const eng::ui::PointerEventData& event) {
    if (event.type == eng::PointerEventType::Scroll) {
        // The two steps are inverses, so one notch up and one down return to the same zoom unless
        // a limit was hit.
        if (event.scroll.y != 0) ZoomBy(event.scroll.y > 0 ? 1.2f : 1 / 1.2f);
        return;
    }
    if (event.type != eng::PointerEventType::Drag) return;
    // Screen pixels to the board's units.
    auto* rt = object().getComponent<eng::ui::RectTransform>();
    // How many screen pixels one board unit covers. If 1080 units are 540 pixels wide this is 0.5,
    // and a drag of 10 pixels moves the picture 20 units. It falls back to 1 when there is no
    // width to divide by.
    const float perUnit = rt && rt->size().x > 0 ? rt->worldRect().size.x / rt->size().x : 1;
    PanBy(event.worldDelta * (1 / perUnit));
}

}  // namespace decider
