/*
 * Fits root canvases to the screen and paints their graphics as a renderer overlay. CanvasScaler
 * computes a factor from the screen size, and its changes reach Canvas::scalerChanged, which has
 * refresh set the object's position and scale and the rect's size. Enabling joins the UiSystem and
 * registers the overlay; disabling undoes both. A paint collects the visible graphics into a list,
 * asks StillPicture how many leading entries to skip, and sends the rest through Painter, which
 * tracks the clip.
 */
#include "engine/ui/canvas.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/ui/detail/still_picture.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

// --- scaler ---

float CanvasScaler::scaleFactorFor(PixelSize screen) const {
    Memo now{screen, mode_, reference_, match_, screenMatch_, constant_, 0};
    if (memo_) {
        // The old factor is copied in first so that comparing the two memos comes down to their
        // inputs. Setters therefore need not clear the memo.
        now.factor = memo_->factor;
        if (*memo_ == now) return now.factor;
    }
    now.factor = computeScaleFactor(screen);
    memo_ = now;
    return now.factor;
}

float CanvasScaler::computeScaleFactor(PixelSize screen) const {
    // Also keeps zero sizes out of the logarithms below.
    if (screen.empty()) return 1;
    if (mode_ == ScaleMode::ConstantPixelSize) return constant_ > 0 ? constant_ : 1;
    if (reference_.x <= 0 || reference_.y <= 0) return 1;
    // Blending logarithms treats doubling and halving as equal and opposite. A screen twice the
    // reference width and half its height gives 1 and -1, so a match of 0.5 gives a factor of 1,
    // where a plain average of 2 and 0.5 would give 1.25.
    const float byWidth = std::log2(static_cast<float>(screen.width) / reference_.x);
    const float byHeight = std::log2(static_cast<float>(screen.height) / reference_.y);
    // The smaller ratio wins, so the whole reference area fits: ratios of 2 and 1 give a factor of
    // 1.
    if (screenMatch_ == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    const float m = std::clamp(match_, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * m);
}

void CanvasScaler::setScaleMode(ScaleMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    tellCanvas(false);
}

void CanvasScaler::setReferenceResolution(Vec2 size) {
    if (reference_ == size) return;
    reference_ = size;
    tellCanvas(false);
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    if (match_ == match) return;
    match_ = match;
    tellCanvas(false);
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
    if (screenMatch_ == mode) return;
    screenMatch_ = mode;
    tellCanvas(false);
}

void CanvasScaler::setConstantScaleFactor(float factor) {
    if (constant_ == factor) return;
    constant_ = factor;
    tellCanvas(false);
}

// lookAgain is true when a different scaler may now rule, and false when only a setting changed.
void CanvasScaler::tellCanvas(bool lookAgain) const {
    if (auto* canvas = object().getComponent<Canvas>()) canvas->scalerChanged(lookAgain);
}

// A scaler that comes, is switched or goes (destroyed: it is no longer found) changes which
// one rules, or whether one does.
void CanvasScaler::onEnable() {
    tellCanvas(true);
}

void CanvasScaler::onDisable() {
    tellCanvas(true);
}

// --- canvas ---

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

float Canvas::scaleFactorFor(PixelSize screen) const {
    CanvasScaler* scaler = scaler_.get();
    // Looked up when unknown, or when the one it had is gone (another may be there).
    if (!scaler && (!scalerKnown_ || hadScaler_)) {
        scaler = object().getComponent<CanvasScaler>();
        scaler_ = scaler;
        hadScaler_ = scaler != nullptr;
        // A search that found nothing is remembered too, so a canvas without a scaler does not
        // search on each call.
        scalerKnown_ = true;
    }
    // A disabled scaler stays remembered but counts as a factor of 1.
    return scaler && scaler->enabled() ? scaler->scaleFactorFor(screen) : 1.0f;
}

void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (ui_) ui_->canvasOrderChanged(*this);
    // The overlay is given its order only when added, so a new order means adding it again.
    if (overlay_) {
        unregisterOverlay();
        registerOverlay();
    }
}

Vec2 Canvas::screenToWorld(Vec2 screen) const {
    // Screen y runs down and world y runs up: on a screen 600 high, 100 becomes 500. The same flip
    // leads back in worldToScreen.
    return {screen.x, static_cast<float>(screen_.height) - screen.y};
}

Vec2 Canvas::worldToScreen(Vec2 world) const {
    return {world.x, static_cast<float>(screen_.height) - world.y};
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so the object's own Canvas does not count.
    for (const Object* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::onCreate() {
    rect_ = RectTransform::of(object());
    if (!rect_) rect_ = object().addComponent<RectTransform>();
    // A nested canvas stops here. Without the driven mark, onEnable gives it no overlay and
    // refresh leaves its size alone.
    if (!isRootCanvas()) return;
    rect_->setDrivenByCanvas(true);
    rect_->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect_->setPivot({0.5f, 0.5f});
}

void Canvas::onEnable() {
    // Lets a canvas that found no scaler earlier search once more, as one may have been added
    // meanwhile.
    scalerKnown_ = false;
    if (!rect_ || !rect_->drivenByCanvas()) return;
    ui_ = &world().systemOrAdd<UiSystem>();
    ui_->addCanvas(*this);
    registerOverlay();
    refresh(ui_->renderer().screenSize());
}

void Canvas::onDisable() {
    unregisterOverlay();
    if (ui_) ui_->removeCanvas(*this);
    onResized_.invoke();
}

void Canvas::registerOverlay() {
    Renderer* renderer = world().system<Renderer>();
    // An overlay_ of 0 means none is registered, so repeated calls to register or unregister do
    // nothing.
    if (!renderer || overlay_) return;
    // The callback captures this, so the overlay must be removed before the canvas goes; onDisable
    // does so.
    overlay_ = renderer->addOverlay(sortingOrder_, [this](DrawContext& context) { paint(context); });
}

void Canvas::unregisterOverlay() {
    if (!overlay_) return;
    if (Renderer* renderer = world().system<Renderer>()) renderer->removeOverlay(overlay_);
    overlay_ = 0;
}

void Canvas::scalerChanged(bool lookAgain) {
    if (lookAgain) forgetScaler();
    const bool active = ui_ && alive() && isActiveAndEnabled();
    // refresh raises onResized_ itself when it changes something. In the other cases it is raised
    // here, so listeners still hear of the scaler change.
    if (!active || !refresh(ui_->renderer().screenSize())) onResized_.invoke();
}

bool Canvas::refresh(PixelSize screen) {
    if (!rect_ || !rect_->drivenByCanvas()) return false;
    const float k = scaleFactorFor(screen);
    // The size is in canvas units: 1920x1080 pixels at a factor of 2 give 960x540.
    const Vec2 size = screen.empty() ? Vec2{} : sizeOf(screen) / k;
    // sizeDelta is compared as well, so a rect resized from elsewhere is put right even if the
    // screen stayed the same.
    if (screen == screen_ && k == scale_ && size == size_ && rect_->sizeDelta() == size) return false;
    // Stored before the layout and the event, so code reached from them sees the new values.
    screen_ = screen;
    scale_ = k;
    size_ = size;
    Vec3 p = object().localPosition();
    // With its pivot at the middle, the canvas sits at half the screen size: 960, 540 for
    // 1920x1080. z is kept.
    object().setLocalPosition({sizeOf(screen).x * 0.5f, sizeOf(screen).y * 0.5f, p.z});
    object().setLocalScale({k, k, 1});
    rect_->setSizeDelta(size);  // lays out the whole tree
    onResized_.invoke();
    return true;
}

void Canvas::relayout() {
    if (rect_) rect_->applyLayout();
}

// --- drawing ---

namespace {

// Gathers the graphics to paint, in paint order, with their nodes.
class CollectWalker final : public UiWalker {
public:
    explicit CollectWalker(std::vector<StillPicture::Entry>& out) : out_(out) {}

    bool enter(const UiNode& node) override {
        // A subtree faded out by its groups costs only this check.
        if (node.group.alpha <= 0) return false;
        // An empty clip must be stopped here, because applyClip widens it to at least one pixel
        // and a sliver would show.
        if (node.clip.active && (node.clip.rect.size.x <= 0 || node.clip.rect.size.y <= 0)) return false;
        for (const auto& c : node.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->alive() && g->enabled()) out_.push_back({g, node});
        }
        return true;
    }

private:
    std::vector<StillPicture::Entry>& out_;
};

class Painter {
public:
    Painter(DrawContext& draw, CornerTextures& corners) : draw_(draw), corners_(corners) {}
    // Lifts any clip left by the last graphic, so it does not cut off what is drawn next on this
    // target.
    ~Painter() { resetClip(); }

    void paint(const StillPicture::Entry& e) {
        applyClip(e.node.clip);
        PaintContext context(draw_, e.node, corners_);
        e.graphic->paint(context);
    }
    void resetClip() {
        if (clipSet_) SDL_RenderSetClipRect(draw_.target().sdl(), nullptr);
        clipSet_ = false;
    }

private:
    void applyClip(const Clip& clip) {
        if (!clip.active) {
            resetClip();
            return;
        }
        const float h = static_cast<float>(draw_.size().height);
        // Edges are rounded one by one and sizes taken from the results, so clips that share an
        // edge meet without a gap.
        const int x0 = static_cast<int>(std::lround(clip.rect.min.x));
        const int x1 = static_cast<int>(std::lround(clip.rect.max().x));
        // SDL counts y down from the top, so the top edge comes from max y. With a height of 600,
        // a clip from y 100 to 200 gives y0 = 400 and y1 = 500.
        const int y0 = static_cast<int>(std::lround(h - clip.rect.max().y));
        const int y1 = static_cast<int>(std::lround(h - clip.rect.min.y));
        // A clip from 10.2 to 10.4 rounds to no width at all; the minimum keeps it one pixel wide.
        const SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        if (clipSet_ && r.x == current_.x && r.y == current_.y && r.w == current_.w && r.h == current_.h)
            return;
        SDL_RenderSetClipRect(draw_.target().sdl(), &r);
        current_ = r;
        clipSet_ = true;
    }

    DrawContext& draw_;
    CornerTextures& corners_;
    bool clipSet_ = false;
    SDL_Rect current_{};
};

}  // namespace

void Canvas::paint(DrawContext& context) {
    if (!isActiveAndEnabled()) return;
    if (!still_) still_ = std::make_unique<StillPicture>();
    std::vector<StillPicture::Entry>& entries = still_->entries();
    entries.clear();
    CollectWalker collect(entries);
    walkCanvas(*this, context.size(), collect);
    const Renderer* renderer = world().system<Renderer>();
    // kept is where painting starts: the entries before it are not painted again. The list must be
    // complete by now, since begin looks at it.
    const std::size_t kept =
        still_->begin(context.target(), renderer ? renderer->stillBelow() : std::nullopt, entries);
    Painter painter(context, world().systemOrAdd<UiSystem>().corners());
    for (std::size_t i = kept; i < entries.size(); ++i) {
        painter.paint(entries[i]);
        // keep gets the target right after entry number keepAfter() is painted, before later
        // graphics cover it. The clip is lifted first so that it does not limit what keep does.
        if (i + 1 == still_->keepAfter()) {
            painter.resetClip();
            still_->keep(context.target());
        }
    }
    // The entries point at graphics that may be destroyed before the next paint, so none are held
    // over; the vector keeps its capacity for reuse.
    entries.clear();
}

int Canvas::stillPictureBuilds() const {
    return still_ ? still_->builds() : 0;
}

}  // namespace eng::ui
