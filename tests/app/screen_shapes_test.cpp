// Every screen, popup, notice and arena state of the tour, at every screen shape people have:
// each interactive element (buttons, toggles, sliders, text fields, dropdowns) and the
// scoreboard must lie wholly on the screen, and no two of them may overlap where a player can
// reach them; dims and backdrops cover the whole screen. Elements are taken from the UI tree
// laid out for the screen, in screen space.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/tour/stage_app.h"
#include "app/tour/tour_command.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/ads/AdBanner.h"
#include "game/scenes/MatchInfo.h"
#include "game/sdk/core/SManager.h"
#include "game/ui/framework/UIManager.h"

namespace {

using eng::Vec2;
using eng::ui::Rect;

struct Shape {
    const char* name;
    eng::PixelSize size;
};

// Phones from 9:16 to 9:21, a tablet, a landscape desktop window.
const Shape kShapes[] = {{"Phone9x16", {540, 960}},  {"Phone9x19_5", {540, 1170}},
                         {"Phone9x20", {432, 960}},  {"Phone9x21", {540, 1260}},
                         {"Tablet3x4", {768, 1024}}, {"Landscape16x9", {1280, 720}}};

// Screen rectangles are y up, in pixels, the screen being (0, 0) to its size.
struct Box {
    std::string name;
    Rect rect;
    eng::Object* object = nullptr;
};

bool overlaps(const Rect& a, const Rect& b) {
    const float w = std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y);
    return w > 0.5f && h > 0.5f;
}

bool inside(const Rect& r, eng::PixelSize screen) {
    constexpr float slack = 0.5f;
    return r.min.x >= -slack && r.min.y >= -slack && r.max().x <= static_cast<float>(screen.width) + slack &&
           r.max().y <= static_cast<float>(screen.height) + slack;
}

bool within(const eng::Object* o, const eng::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

std::string pathOf(const eng::Object& o) {
    return o.parent() && o.parent()->parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max().x << ", " << r.max().y << ")";
    return s.str();
}

bool isLayerContainer(const eng::Object* o) {
    const decider::UIManager* ui = decider::UIManager::Instance();
    return o && (o == ui->gScreenContainer.get() || o == ui->gHudContainer.get() ||
                 o == ui->gPopupContainer.get() || o == ui->gNotifyContainer.get() ||
                 o == ui->gOverlapContainer.get());
}

// A visible image on an element's root (a popup's or notice's dim) or its "Background" child
// (a screen's backdrop).
bool isBackground(const eng::Object& o) {
    const auto* image = o.getComponent<eng::ui::Image>();
    if (!image || !image->enabled() || image->color().a <= 0) return false;
    const eng::Object* parent = o.parent();
    return isLayerContainer(parent) ||
           (o.name() == "Background" && parent && isLayerContainer(parent->parent()));
}

// The visible interactive elements of one canvas, each cut to what its masks let show.
class Interactive final : public eng::ui::UiWalker {
public:
    std::vector<Box> found;
    std::vector<Box> backgrounds;  // see isBackground
    std::vector<Box> strips;       // shown ad banners
    bool enter(const eng::ui::UiNode& node) override {
        if (node.group.alpha <= 0) return false;
        if (node.object->getComponent<decider::AdBanner>())
            strips.push_back({pathOf(*node.object), node.worldBounds(), node.object});
        if (isBackground(*node.object))
            backgrounds.push_back({pathOf(*node.object), node.worldBounds(), node.object});
        for (const auto& c : node.object->components()) {
            if (!dynamic_cast<const eng::ui::Selectable*>(c.get()) || !c->enabled()) continue;
            Rect r = node.worldBounds();
            if (node.clip.active) r = node.clip.intersect(r).rect;
            if (r.size.x > 0 && r.size.y > 0) found.push_back({pathOf(*node.object), r, node.object});
            break;
        }
        return true;
    }
};

// The scoreboard's panel, on screen, when a scene shows one.
std::optional<Box> scoreboard(eng::World& world, eng::PixelSize screen) {
    const eng::Camera* camera = eng::Camera::main(world);
    if (!camera) return std::nullopt;
    for (const decider::MatchInfo* info : world.findObjectsOfType<decider::MatchInfo>()) {
        eng::Object* o = &info->object();
        Rect all{};
        bool any = false;
        for (eng::Object* part : o->children()) {
            const auto* shape = part->getComponent<eng::ShapeRenderer>();
            if (!shape || !part->activeInHierarchy() || part->name() != "Panel") continue;
            const Vec2 half = eng::ui::componentMul(shape->size(), part->lossyScale().xy()) * 0.5f;
            const Vec2 c = part->position().xy();
            const Vec2 a = camera->worldToScreen(c - half, screen);
            const Vec2 b = camera->worldToScreen(c + half, screen);
            const float h = static_cast<float>(screen.height);
            all = {{std::min(a.x, b.x), h - std::max(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
            any = true;
        }
        if (any) return Box{"scoreboard", all, o};
    }
    return std::nullopt;
}

// What of the arena takes part in play, on screen: the bounding box of each collider of the
// scene, its corners or points carried through its object's placement.
std::vector<Box> arenaParts(eng::World& world, eng::PixelSize screen) {
    std::vector<Box> parts;
    const eng::Camera* camera = eng::Camera::main(world);
    if (!camera) return parts;
    for (const eng::Collider2D* collider : world.findObjectsOfType<eng::Collider2D>()) {
        const eng::Object& o = collider->object();
        if (!o.activeInHierarchy()) continue;
        const Vec2 at = collider->offset();
        std::vector<Vec2> local;
        if (const auto* c = dynamic_cast<const eng::CircleCollider2D*>(collider)) {
            const Vec2 scale = o.lossyScale().xy();
            const float r = c->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
            const Vec2 centre = o.transformPoint(at);
            const Vec2 lo = camera->worldToScreen(centre - Vec2{r, r}, screen);
            const Vec2 hi = camera->worldToScreen(centre + Vec2{r, r}, screen);
            const float h = static_cast<float>(screen.height);
            parts.push_back({pathOf(o),
                             {{std::min(lo.x, hi.x), h - std::max(lo.y, hi.y)},
                              {std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)}},
                             nullptr});
            continue;
        }
        if (const auto* b = dynamic_cast<const eng::BoxCollider2D*>(collider)) {
            const Vec2 e = b->size() * 0.5f;
            local = {at + Vec2{-e.x, -e.y}, at + Vec2{e.x, -e.y}, at + Vec2{e.x, e.y}, at + Vec2{-e.x, e.y}};
        } else if (const auto* p = dynamic_cast<const eng::PolygonCollider2D*>(collider)) {
            for (const Vec2 q : p->points()) local.push_back(at + q);
        } else if (const auto* e = dynamic_cast<const eng::EdgeCollider2D*>(collider)) {
            for (const Vec2 q : e->points()) local.push_back(at + q);
        }
        if (local.empty()) continue;
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const Vec2 q : local) {
            const Vec2 px = camera->worldToScreen(o.transformPoint(q), screen);
            lo = {std::min(lo.x, px.x), std::min(lo.y, px.y)};
            hi = {std::max(hi.x, px.x), std::max(hi.y, px.y)};
        }
        const float h = static_cast<float>(screen.height);
        parts.push_back({pathOf(o), {{lo.x, h - hi.y}, {hi.x - lo.x, hi.y - lo.y}}, nullptr});
    }
    return parts;
}

// Reachable: a press at its middle lands on it (not on a popup or dimmer drawn over it).
bool reachable(const eng::ui::UiSystem& ui, const Box& box, eng::PixelSize screen) {
    const Vec2 c = box.rect.center();
    const auto hit = ui.raycast({c.x, static_cast<float>(screen.height) - c.y});
    return hit && within(hit->object, box.object);
}

std::vector<std::string> faultsNow(eng::World& world, eng::PixelSize screen);

// What is wrong with the stage at each shape, one line per fault: set up at the first, then
// the window is resized to each next one while the stage stays where it is.
std::vector<std::string> faultsOf(const app::tour::Stage& stage, const std::vector<eng::PixelSize>& screens) {
    const eng::PixelSize screen = screens.front();
    auto app = app::tour::StageApp::boot(stage, screen);
    if (!app) return {"no app: " + app.error().message};
    eng::World& world = (*app)->world();
    app::tour::Context& context = (*app)->context();
    if (stage.setup) stage.setup(context);
    context.tick(app::tour::kSettleTicks);
    std::vector<std::string> faults;
    for (const eng::PixelSize size : screens) {
        world.systemOrAdd<eng::Renderer>().setScreenSize(size);
        context.tick(2);
        for (std::string& f : faultsNow(world, size))
            faults.push_back(std::to_string(size.width) + "x" + std::to_string(size.height) + ": " + f);
    }
    return faults;
}

std::vector<std::string> faultsNow(eng::World& world, eng::PixelSize screen) {
    std::vector<std::string> faults;
    auto& ui = world.systemOrAdd<eng::ui::UiSystem>();
    std::vector<Box> boxes, strips, backgrounds;
    for (const eng::ui::Canvas* canvas : ui.canvases()) {
        Interactive walk;
        eng::ui::walkCanvas(*canvas, screen, walk);
        boxes.insert(boxes.end(), walk.found.begin(), walk.found.end());
        strips.insert(strips.end(), walk.strips.begin(), walk.strips.end());
        backgrounds.insert(backgrounds.end(), walk.backgrounds.begin(), walk.backgrounds.end());
    }
    // What lies under the layout reaches the window's edges, past the layout's column, save
    // where an ad banner's strip covers it.
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    float low = 0, high = h;
    for (const Box& strip : strips) {
        if (strip.rect.min.y <= 0.5f) low = std::max(low, strip.rect.max().y);
        if (strip.rect.max().y >= h - 0.5f) high = std::min(high, strip.rect.min.y);
    }
    for (const Box& b : backgrounds)
        if (b.rect.min.x > 0.5f || b.rect.min.y > low + 0.5f || b.rect.max().x < w - 0.5f ||
            b.rect.max().y < high - 0.5f)
            faults.push_back(b.name + " does not cover the screen: " + describe(b.rect));
    for (const Box& b : boxes)
        if (!inside(b.rect, screen)) faults.push_back(b.name + " leaves the screen: " + describe(b.rect));
    std::vector<const Box*> reach;
    for (const Box& b : boxes)
        if (reachable(ui, b, screen)) reach.push_back(&b);
    for (std::size_t i = 0; i < reach.size(); ++i)
        for (std::size_t j = i + 1; j < reach.size(); ++j) {
            const Box& a = *reach[i];
            const Box& b = *reach[j];
            if (within(a.object, b.object) || within(b.object, a.object)) continue;
            if (overlaps(a.rect, b.rect))
                faults.push_back(a.name + " overlaps " + b.name + ": " + describe(a.rect) + " and " +
                                 describe(b.rect));
        }
    if (const auto board = scoreboard(world, screen)) {
        if (!inside(board->rect, screen))
            faults.push_back("the scoreboard leaves the screen: " + describe(board->rect));
        // What the play screen keeps over the arena must stay clear of it; popups are drawn over
        // the dimmed arena and may cover it.
        const decider::UIManager* manager = decider::UIManager::Instance();
        for (const Box* b : reach) {
            const bool onArena = within(b->object, manager->gScreenContainer.get()) ||
                                 within(b->object, manager->gHudContainer.get());
            if (onArena && overlaps(board->rect, b->rect))
                faults.push_back(b->name + " overlaps the scoreboard: " + describe(b->rect) + " and " +
                                 describe(board->rect));
        }
    }
    // An ad banner's strip is kept clear of the scoreboard, the arena and the play screen's
    // buttons; full-screen cards and popups may cover it.
    for (const Box& strip : strips) {
        if (!inside(strip.rect, screen))
            faults.push_back("the ad banner leaves the screen: " + describe(strip.rect));
        if (const auto board = scoreboard(world, screen); board && overlaps(board->rect, strip.rect))
            faults.push_back("the ad banner overlaps the scoreboard: " + describe(strip.rect));
        for (const Box& part : arenaParts(world, screen))
            if (overlaps(part.rect, strip.rect))
                faults.push_back("the ad banner overlaps the arena's " + part.name + ": " +
                                 describe(part.rect));
        // The strip is drawn over the game's UI, so no control of it may lie under the strip,
        // reachable or not.
        const decider::UIManager* manager = decider::UIManager::Instance();
        for (const Box& b : boxes)
            if (within(b.object, manager->gWrapper.get()) &&
                !within(b.object, decider::SManager::Instance()->containerUI.get()) &&
                overlaps(b.rect, strip.rect))
                faults.push_back("the ad banner overlaps " + b.name + ": " + describe(b.rect));
    }
    return faults;
}

class ScreenShapes : public testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, EveryStageKeepsItsControlsAndScoreboardWholeAndApart) {
    const Shape shape = GetParam();
    int checked = 0;
    for (const app::tour::Stage& stage : app::tour::allStages()) {
        SCOPED_TRACE(stage.file);
        for (const std::string& fault : faultsOf(stage, {shape.size})) ADD_FAILURE() << fault;
        ++checked;
    }
    EXPECT_GT(checked, 20) << "the tour's stages";
}

// A window resized in a match and over its popups, from phone to landscape and back to a tall
// phone, is laid out for each size in turn.
TEST(ScreenShapes, AWindowResizedInAMatchIsLaidOutAfresh) {
    const std::vector<eng::PixelSize> sizes{{540, 960}, {1280, 720}, {768, 1024}, {432, 960}};
    int checked = 0;
    for (const app::tour::Stage& stage : app::tour::allStages()) {
        if (stage.file != "arena_goal_day.png" && stage.file != "pause.png" &&
            stage.file != "play_options.png")
            continue;
        SCOPED_TRACE(stage.file);
        for (const std::string& fault : faultsOf(stage, sizes)) ADD_FAILURE() << fault;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(AllShapes, ScreenShapes, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
