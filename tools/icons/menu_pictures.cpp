// The menu's six game-mode pictures and the placeholder participant icon, drawn in code in
// the app's palette: deep pitch green, white, one warm accent.
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/log.h"
#include "engine/image/image.h"
#include "tools/icons/canvas.h"
#include "tools/icons/catalogue_model.h"
#include "tools/icons/font.h"
#include "tools/icons/glyph_shape.h"
#include "tools/icons/steps.h"

namespace icons {
namespace {

// Laid out on a 256-unit card, drawn at the 360 px the menu shows it at.
constexpr int kSide = 256;
constexpr int kShownPixels = 360;
// 360 / 256 = 1.40625 pixels per unit. The cast matters: integer division would give 1.
constexpr float kPixelsPerUnit = static_cast<float>(kShownPixels) / kSide;
constexpr float kPi = std::numbers::pi_v<float>;

const Colour kPitch = Colour::rgb(18, 98, 54);
const Colour kPitchLight = Colour::rgb(24, 112, 62);
const Colour kPitchDark = Colour::rgb(9, 62, 33);
const Colour kWhite = Colour::rgb(250, 250, 244);
// The accent and white stand for the two participants throughout the pictures, so both must stay
// easy to tell apart on the pitch greens.
const Colour kAccent = Colour::rgb(255, 164, 40);
const Colour kAccentDark = Colour::rgb(196, 108, 12);

// Angles are written in degrees and converted for the drawing calls. As y grows downwards, they
// turn clockwise on screen: 0 is right, 90 is down, -90 is up.
float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Mown stripes under a soft top light; the card's rounded corners are cut at the end.
void pitch(Canvas& c, bool vertical) {
    // This covers the whole card, so pitch has to come before everything else in a picture. The
    // loop then lightens every second of eight 32-unit stripes: 0 to 32, 64 to 96 and so on.
    c.fillRect(0, 0, kSide, kSide, kPitch);
    for (int i = 0; i < 8; i += 2) {
        const float a = i * 32.0f, b = a + 32.0f;
        if (vertical) {
            c.fillRect(a, 0, b, kSide, kPitchLight);
        } else {
            c.fillRect(0, a, kSide, b, kPitchLight);
        }
    }
    // The constant distance of -1 counts every point as inside the shape, so only the colour
    // varies: the dark tint has alpha 0 at the top, 0.225 at y = 128 and 0.45 at the bottom.
    c.paint([](Point) { return -1.0f; }, [](Point p) { return kPitchDark.withAlpha(0.45f * p.y / kSide); }, 0,
            0, kSide, kSide);
}

// The last call of each card picture before toImage: anything drawn after the mask could paint
// into the cut corners again.
void finishCard(Canvas& c) {
    const Point centre{kSide / 2.0f, kSide / 2.0f};
    // A thin light edge gives the card a finish on any background.
    c.fill(
        [&](Point p) {
            // Taking the absolute distance less 1.5 turns a filled box into an outline 3 units
            // wide. The box is inset by 1.5, so the outline runs from 125 to 128 units from the
            // centre and ends exactly at the card's side.
            return std::abs(sdf::roundedBox(p, centre, kSide / 2.0f - 1.5f, kSide / 2.0f - 1.5f, 42)) - 1.5f;
        },
        kWhite.withAlpha(0.35f));
    c.mask([&](Point p) { return sdf::roundedBox(p, centre, kSide / 2.0f, kSide / 2.0f, 44); });
}

// A participant's ball: a disc with a darker rim and a highlight.
void ball(Canvas& c, Point at, float r, const Colour& colour) {
    // Painted from back to front: shadow, rim, face, highlight. The face is 3 units smaller than
    // the rim, so r must be above 3; a ball of radius 22 gets a face of radius 19.
    c.fillCircle({at.x + 2, at.y + 4}, r, kPitchDark.withAlpha(0.45f));
    const Colour rim = colour.mix(Colour::rgb(0, 0, 0), 0.25f);
    c.fillCircle(at, r, rim);
    c.fillCircle(at, r - 3, colour);
    c.fillCircle({at.x - r * 0.35f, at.y - r * 0.35f}, r * 0.28f, kWhite.withAlpha(0.55f));
}

// A dashed tail that grows wider and more opaque towards `to`, which shows the direction of
// movement. Callers draw it before the ball so that the ball covers its end.
void trail(Canvas& c, Point from, Point to, float width, const Colour& colour) {
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
        // Each dash fills 55 % of its sixth of the way. The first spans 0 to 0.09 and the last
        // 0.83 to 0.925, so the tail stops a little short of `to`.
        const float t0 = static_cast<float>(i) / kSteps, t1 = (i + 0.55f) / kSteps;
        c.line({from.x + (to.x - from.x) * t0, from.y + (to.y - from.y) * t0},
               {from.x + (to.x - from.x) * t1, from.y + (to.y - from.y) * t1}, width * (0.4f + 0.6f * t1),
               colour.withAlpha(0.15f + 0.5f * t1));
    }
}

void arrowHead(Canvas& c, Point tip, float angle, float size, const Colour& colour) {
    const Point back{tip.x - size * std::cos(angle), tip.y - size * std::sin(angle)};
    const Point side{-std::sin(angle) * size * 0.6f, std::cos(angle) * size * 0.6f};
    const std::vector<Point> triangle{
        tip, {back.x + side.x, back.y + side.y}, {back.x - side.x, back.y - side.y}};
    c.fill([&](Point p) { return sdf::convex(p, triangle); }, colour);
}

// Draws only the inner lines, since the callers draw the frame afterwards. The 0.5 of slack keeps
// rounding in the repeated additions from putting a line on the far edge. From 100 to 156 in steps
// of 8, the lines fall at 108, 116 and so on to 148.
void net(Canvas& c, float x0, float y0, float x1, float y1, float step) {
    for (float x = x0 + step; x < x1 - 0.5f; x += step)
        c.line({x, y0}, {x, y1}, 1.5f, kWhite.withAlpha(0.45f));
    for (float y = y0 + step; y < y1 - 0.5f; y += step)
        c.line({x0, y}, {x1, y}, 1.5f, kWhite.withAlpha(0.45f));
}

void emojiBall(Canvas& c, const eng::Image& football, Point at, int size) {
    c.fillCircle({at.x + 2, at.y + 4}, size / 2.0f - 1, kPitchDark.withAlpha(0.45f));
    // drawImage gets the top left corner, so half the size is taken off the centre: size 34 at
    // (116, 70) starts at (99, 53). An even size keeps the ball centred over its shadow.
    c.drawImage(football, static_cast<int>(at.x) - size / 2, static_cast<int>(at.y) - size / 2, size, size);
}

// The picture functions share one signature so that kModes can hold them; those that leave the
// football unnamed do not use it.
eng::Image circleArena(const eng::Image&) {
    Canvas c(kSide, kSide, kPixelsPerUnit);
    pitch(c, false);
    const Point centre{128, 134};
    // The yard, open at the top where its goal sits.
    c.fill([&](Point p) { return sdf::arc(p, centre, 84, 11, radians(-66), radians(246)); }, kWhite);
    // The white ring runs from -66 to 246 degrees, which leaves a gap of 48 degrees around the
    // top. The goal fills 40 of them, with 4 free on each side.
    c.fill([&](Point p) { return sdf::arc(p, centre, 84, 11, radians(-110), radians(-70)); }, kAccent);
    // It turns.
    c.fill([&](Point p) { return sdf::arc(p, centre, 104, 6, radians(150), radians(205)); },
           kWhite.withAlpha(0.8f));
    // The arc stops at 205 degrees and the tip sits at 212, pointing along the tangent, 90 degrees
    // further on. A head of 16 on a radius of 104 reaches back about 8.8 degrees, so its base
    // overlaps the arc and no gap shows.
    arrowHead(c, {centre.x + 104 * std::cos(radians(212)), centre.y + 104 * std::sin(radians(212))},
              radians(212 + 90), 16, kWhite.withAlpha(0.8f));
    c.fill([&](Point p) { return sdf::arc(p, centre, 104, 6, radians(-30), radians(25)); },
           kWhite.withAlpha(0.8f));
    // The same arrow half a turn away: 32 = 212 - 180. Move both together to keep the rotation
    // balanced.
    arrowHead(c, {centre.x + 104 * std::cos(radians(32)), centre.y + 104 * std::sin(radians(32))},
              radians(32 + 90), 16, kWhite.withAlpha(0.8f));
    trail(c, {70, 196}, {98, 160}, 14, kAccent);
    ball(c, {104, 152}, 22, kAccent);
    trail(c, {196, 150}, {160, 124}, 14, kWhite);
    ball(c, {152, 118}, 22, kWhite);
    finishCard(c);
    return c.toImage();
}

eng::Image grandstand(const eng::Image& football) {
    Canvas c(kSide, kSide, kPixelsPerUnit);
    pitch(c, true);
    // Stands with their crowd, tiers rising to both sides.
    for (int i = 0; i < 3; ++i) {
        // Each tier is 17 units lower and 18 shorter than the one above: the reach is 78, 60, then
        // 42.
        const float y = 22.0f + i * 17.0f, reach = 78.0f - i * 18.0f;
        // Starting at -10 pushes the outer rounded corners off the card, so the stand seems to
        // continue past its edge.
        c.roundedRect(-10, y, reach, y + 13, 6, kPitchDark.withAlpha(0.6f));
        c.roundedRect(kSide - reach, y, kSide + 10, y + 13, 6, kPitchDark.withAlpha(0.6f));
        // Starting the count at the tier number shifts the accent-coloured fans by one seat per
        // tier, so they do not line up in columns.
        int seat = i;
        for (float x = 10; x < reach - 6; x += 13, ++seat) {
            const Colour fan = (seat % 3 == 0 ? kAccent : kWhite).withAlpha(0.85f);
            c.fillCircle({x, y + 6.5f}, 4, fan);
            c.fillCircle({kSide - x, y + 6.5f}, 4, fan);
        }
    }
    // Pegs the ball bounces through.
    for (int row = 0; row < 4; ++row) {
        const float y = 92.0f + row * 28.0f;
        // Odd rows move by half the 40-unit spacing, so each of their pegs sits below a gap: x is
        // 48, 88, 128, 168, 208 in even rows and 68, 108, 148, 188 in odd ones.
        const float offset = row % 2 ? 20.0f : 0.0f;
        for (float x = 48.0f + offset; x < 214.0f; x += 40.0f) c.fillCircle({x, y}, 6, kWhite);
    }
    // Slots, alternately the two participants'.
    const float slotTop = 196, floor = 232;
    for (int i = 0; i < 5; ++i) {
        const float x0 = 28.0f + i * 40.0f;
        c.roundedRect(x0 + 4, slotTop + 6, x0 + 36, floor - 2, 6,
                      (i % 2 ? kWhite : kAccent).withAlpha(0.85f));
    }
    // Five slots need six walls, hence i <= 5: they stand at 28, 68 and so on to 228. They are
    // drawn after the slot fills, as is the floor line, which reaches 4 units past the outer
    // walls.
    for (int i = 0; i <= 5; ++i) c.line({28.0f + i * 40.0f, slotTop}, {28.0f + i * 40.0f, floor}, 5, kWhite);
    c.line({24, floor}, {232, floor}, 5, kWhite);
    trail(c, {128, 18}, {120, 56}, 10, kWhite);
    emojiBall(c, football, {116, 70}, 34);
    finishCard(c);
    return c.toImage();
}

eng::Image stadium(const eng::Image&) {
    Canvas c(kSide, kSide, kPixelsPerUnit);
    pitch(c, false);
    const Colour line = kWhite.withAlpha(0.9f);
    // The second pair of numbers is half the size, so the field spans x 32 to 224 and y 70 to 230.
    // The halfway line at 150 and the goal standing on y = 70 depend on these values.
    c.fill([&](Point p) { return std::abs(sdf::roundedBox(p, {128, 150}, 96, 80, 4)) - 2.5f; }, line);
    c.line({32, 150}, {224, 150}, 5, line);
    c.strokeCircle({128, 150}, 28, 5, line);
    c.fill([&](Point p) { return std::abs(sdf::roundedBox(p, {128, 86}, 40, 16, 2)) - 2.5f; }, line);
    // The goal on the top line, sliding sideways.
    c.fillRect(100, 40, 156, 70, kPitchDark.withAlpha(0.6f));
    net(c, 100, 40, 156, 70, 8);
    // The posts and bar come after the net so that they cover the ends of its lines.
    c.line({100, 70}, {100, 40}, 6, kWhite);
    c.line({156, 70}, {156, 40}, 6, kWhite);
    c.line({100, 40}, {156, 40}, 6, kWhite);
    // The heads are 18 long with tips at 46 and 210, so their bases at 64 and 192 overlap this bar
    // by 4 units at each end.
    c.line({60, 24}, {196, 24}, 6, kAccent);
    arrowHead(c, {46, 24}, kPi, 18, kAccent);
    arrowHead(c, {210, 24}, 0, 18, kAccent);
    trail(c, {72, 212}, {90, 180}, 14, kAccent);
    ball(c, {96, 170}, 20, kAccent);
    trail(c, {206, 196}, {176, 174}, 14, kWhite);
    ball(c, {166, 164}, 20, kWhite);
    finishCard(c);
    return c.toImage();
}

eng::Image goalkeeper(const eng::Image&) {
    Canvas c(kSide, kSide, kPixelsPerUnit);
    pitch(c, true);
    // Goal on the right, seen from above.
    c.fillRect(214, 72, 250, 184, kPitchDark.withAlpha(0.6f));
    net(c, 214, 72, 250, 184, 9);
    c.line({214, 72}, {214, 184}, 7, kWhite);
    c.line({214, 72}, {250, 72}, 6, kWhite);
    c.line({214, 184}, {250, 184}, 6, kWhite);
    c.fill(
        [&](Point p) {
            // The area is centred on the goal line at x = 214 and would reach x = 258, so its
            // right side falls off the card. The bounds given after the colour, 150 to 256 and 30
            // to 226, must still enclose the outline if it is resized.
            return std::abs(sdf::roundedBox(p, {214, 128}, 44, 84, 3)) - 2.5f;
        },
        kWhite.withAlpha(0.8f), 150, 30, 256, 226);
    // The keeper patrols up and down in front of it, arms out.
    const Point keeper{184, 128};
    c.line({keeper.x, 56}, {keeper.x, 82}, 5, kWhite.withAlpha(0.8f));
    arrowHead(c, {keeper.x, 44}, -kPi / 2, 14, kWhite.withAlpha(0.8f));
    c.line({keeper.x, 174}, {keeper.x, 200}, 5, kWhite.withAlpha(0.8f));
    arrowHead(c, {keeper.x, 212}, kPi / 2, 14, kWhite.withAlpha(0.8f));
    c.fillCircle({keeper.x + 3, keeper.y + 5}, 22, kPitchDark.withAlpha(0.45f));
    // The arms go first, then the hands over their ends and the body over their middle; another
    // order would show the bar across the keeper.
    c.line({keeper.x, keeper.y - 34}, {keeper.x, keeper.y + 34}, 16, kAccentDark);
    c.fillCircle({keeper.x, keeper.y - 40}, 10, kWhite);
    c.fillCircle({keeper.x, keeper.y + 40}, 10, kWhite);
    c.fillCircle(keeper, 20, kAccent);
    c.fillCircle({keeper.x - 6, keeper.y - 6}, 6, kWhite.withAlpha(0.5f));
    // Shots from both sides.
    trail(c, {20, 60}, {58, 80}, 12, kAccent);
    ball(c, {70, 88}, 18, kAccent);
    trail(c, {24, 196}, {64, 176}, 12, kWhite);
    ball(c, {76, 170}, 18, kWhite);
    trail(c, {44, 128}, {102, 128}, 12, kWhite);
    ball(c, {116, 128}, 18, kWhite);
    finishCard(c);
    return c.toImage();
}

// The pitch stands upright as in the game: a goal at the top and one at the bottom, each team
// in its own half.
eng::Image footballMatch(const eng::Image& football) {
    Canvas c(kSide, kSide, kPixelsPerUnit);
    pitch(c, false);
    const Colour line = kWhite.withAlpha(0.9f);
    c.fill([&](Point p) { return std::abs(sdf::roundedBox(p, {128, 128}, 78, 106, 4)) - 2.5f; }, line);
    c.line({50, 128}, {206, 128}, 5, line);
    c.strokeCircle({128, 128}, 26, 5, line);
    c.fill(
        [&](Point p) {
            // Centred on the top goal line at y = 22, the box spans y -2 to 46, so its upper side
            // lies off the card. The box at the bottom mirrors it around y = 128.
            return std::abs(sdf::roundedBox(p, {128, 22}, 34, 24, 2)) - 2.5f;
        },
        line, 90, 0, 166, 50);
    c.fill(
        [&](Point p) {
            return std::abs(sdf::roundedBox(p, {128, 234}, 34, 24, 2)) - 2.5f;
        },
        line, 90, 206, 166, 256);
    c.line({108, 10}, {148, 10}, 7, kAccent);
    c.line({108, 246}, {148, 246}, 7, kWhite);
    ball(c, {96, 78}, 17, kAccent);
    ball(c, {166, 100}, 17, kAccent);
    ball(c, {104, 164}, 17, kWhite);
    ball(c, {170, 186}, 17, kWhite);
    trail(c, {150, 110}, {138, 130}, 8, kWhite);
    // Drawn after the players and its trail so that nothing covers the football.
    emojiBall(c, football, {132, 140}, 24);
    finishCard(c);
    return c.toImage();
}

eng::Image fallBoard(const eng::Image&) {
    Canvas c(kSide, kSide, kPixelsPerUnit);
    pitch(c, true);
    // Ramps and pegs of the board.
    c.line({36, 96}, {104, 116}, 7, kWhite);
    c.line({220, 96}, {152, 116}, 7, kWhite);
    for (int row = 0; row < 2; ++row) {
        const float y = 146.0f + row * 26.0f;
        const float offset = row % 2 ? 22.0f : 0.0f;
        for (float x = 62.0f + offset; x < 200.0f; x += 44.0f) c.fillCircle({x, y}, 6, kWhite);
    }
    // Out of play on both sides at the bottom, the goal in the middle.
    c.roundedRect(-10, 206, 92, 266, 10, kPitchDark.withAlpha(0.75f));
    // Mirrors the left panel around x = 128. Both run past the card's sides and bottom, so only
    // their inner top corners appear rounded.
    c.roundedRect(164, 206, 266, 266, 10, kPitchDark.withAlpha(0.75f));
    c.roundedRect(100, 210, 156, 240, 8, kAccent);
    c.line({96, 200}, {96, 242}, 6, kWhite);
    c.line({160, 200}, {160, 242}, 6, kWhite);
    c.line({96, 242}, {160, 242}, 6, kWhite);
    trail(c, {84, 20}, {88, 56}, 14, kAccent);
    ball(c, {90, 70}, 20, kAccent);
    trail(c, {172, 30}, {166, 70}, 14, kWhite);
    ball(c, {164, 84}, 20, kWhite);
    finishCard(c);
    return c.toImage();
}

// Stands for any participant whose icon cannot be found: a plain person on a muted disc.
eng::Image noneIcon() {
    // Unlike the mode cards, this icon is laid out directly on a 128-unit canvas with no scale
    // given, and it is a disc, so it skips pitch and finishCard.
    constexpr int kIcon = 128;
    Canvas c(kIcon, kIcon);
    const Point centre{64, 64};
    const float r = 62;
    c.fillCircle(centre, r, Colour::rgb(122, 146, 132));
    // A soft light from above: white at alpha 0.18 on the top edge, fading to 0 at the bottom,
    // limited to the disc by the distance function.
    c.paint([&](Point p) { return sdf::circle(p, centre, r); },
            [](Point p) { return Colour::rgb(255, 255, 255).withAlpha(0.18f * (1 - p.y / kIcon)); }, 0, 0,
            kIcon, kIcon);
    const Colour figure = Colour::rgb(236, 242, 238);
    c.fill(
        [&](Point p) {
            // The larger of two distances is the overlap of both shapes. The shoulders are a
            // circle reaching down to y = 164, and this cuts them to the disc, half a unit inside
            // its edge.
            return std::max(sdf::circle(p, {64, 124}, 40), sdf::circle(p, centre, r - 0.5f));
        },
        figure);
    c.fillCircle({64, 52}, 22, figure);
    c.fill([&](Point p) { return sdf::ring(p, centre, r - 1.5f, 3); },
           Colour::rgb(255, 255, 255).withAlpha(0.35f));
    return c.toImage();
}

// One menu entry. The id goes into both the picture's file name and the menu's Id, so changing it
// renames the file.
struct Mode {
    int id;
    const char* name;
    eng::Image (*draw)(const eng::Image&);
};
// The menu lists the modes in this order.
constexpr std::array<Mode, 6> kModes = {{{1, "Circle", circleArena},
                                         {2, "Grandstand", grandstand},
                                         {3, "Stadium", stadium},
                                         {4, "Goalkeeper", goalkeeper},
                                         {5, "Football", footballMatch},
                                         {6, "Fall", fallBoard}}};

}  // namespace

// Stops at the first failure and writes Menu.json last, so the menu is only written once every
// picture it names has been saved. Pictures saved before a failure stay on disk.
bool drawMenuPictures(const fs::path& emojiFont, const fs::path& resources) {
    // Declared before the font so that it is destroyed after it; locals go in reverse order.
    TtfSession ttf;
    if (!ttf.ok()) return false;
    const auto font = Font::open(emojiFont, 109);
    if (!font) return false;
    const auto glyph = font->render("\xE2\x9A\xBD");  // the football
    if (!glyph) return false;
    // Without the trim, the size given to emojiBall would include the glyph's transparent border
    // and the ball would come out smaller than its shadow.
    const eng::Image football = trimTransparent(*glyph);

    std::error_code error;
    fs::create_directories(resources / "Textures" / "Menu", error);
    fs::create_directories(resources / "Textures" / "Icons", error);
    if (error) {
        eng::logError("icons: cannot make texture folders under ", resources.string(), ": ", error.message());
        return false;
    }
    nlohmann::ordered_json menu;
    menu["menuItems"] = nlohmann::ordered_json::array();
    for (const Mode& mode : kModes) {
        // The menu stores this path without its extension and relative to the resources folder;
        // ".png" is added only for saving.
        const std::string sprIcon = "Textures/Menu/mode_" + std::to_string(mode.id);
        if (!eng::savePng(mode.draw(football), resources / (sprIcon + ".png"))) return false;
        menu["menuItems"].push_back({{"Id", mode.id}, {"SprIcon", sprIcon}, {"Name", mode.name}});
    }
    const std::string none = "Textures/Icons/none";
    if (!eng::savePng(noneIcon(), resources / (none + ".png"))) return false;
    menu["sprNoneIcon"] = none;
    return writeJson(menu, resources / "Catalogues" / "Menu.json");
}

}  // namespace icons
