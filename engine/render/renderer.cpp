/*
 * Draws a world into a target: its renderables in sorted order, then the overlays. render() takes
 * the view from the main camera, has collectRenderables() fill the draw list, lets the static
 * layer deal with the leading entries and draws the rest itself. Capture requests wait in a queue,
 * which render() serves when it draws the attached screen; with no screen attached, endOfTick()
 * serves them from an offscreen frame. Callbacks may change the lists they are called from, so
 * those are walked through copies.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/detail/static_layer.h"
#include "engine/render/picture_key.h"
#include "engine/render/renderable.h"
#include "engine/render/trail_renderer.h"

namespace eng {
namespace {

// Calls `call` on each entry of `list` as it stood, skipping those an earlier call removed: a
// call may add or remove entries.
template <class Entry, class Call>
void callEach(const std::vector<Entry>& list, Call call) {
    // The copy also keeps a callback alive while it removes its own entry. Entries added during
    // the walk are first called on the next one.
    const std::vector<Entry> entries = list;
    for (const Entry& e : entries)
        if (std::any_of(list.begin(), list.end(), [&](const Entry& kept) { return kept.id == e.id; }))
            call(e);
}

}  // namespace

Renderer::Renderer(World& world) : world_(world), staticLayer_(std::make_unique<StaticLayer>()) {}

Renderer::~Renderer() = default;

void Renderer::collectRenderables() {
    drawList_.clear();
    walk_.clear();
    const auto& roots = world_.roots();
    // Pushed in reverse because the stack pops from its end: for roots A and B, A comes off first,
    // and its children then lie above B, so A's whole subtree is visited before B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) walk_.push_back(*it);
    while (!walk_.empty()) {
        Object* o = walk_.back();
        walk_.pop_back();
        // Skipping an object here skips its subtree too, since its children are never pushed.
        if (!o->alive() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* r = dynamic_cast<Renderable*>(c.get()); r && r->alive() && r->enabled())
                drawList_.push_back(r);
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) walk_.push_back(*it);
    }
    // Sorted by order, then hierarchy order: std::sort on both keys in a kept buffer, where
    // a stable sort takes a temporary buffer from the heap every frame.
    sortBuffer_.clear();
    for (std::size_t i = 0; i < drawList_.size(); ++i)
        sortBuffer_.push_back({drawList_[i]->sortingOrder(), static_cast<std::uint32_t>(i), drawList_[i]});
    // The walk index makes every key distinct, so the result is fully determined without a stable
    // sort: orders 1, 0, 1 come out as entries 1, 0, 2.
    std::sort(sortBuffer_.begin(), sortBuffer_.end(), [](const Sorted& a, const Sorted& b) {
        return a.order != b.order ? a.order < b.order : a.walk < b.walk;
    });
    for (std::size_t i = 0; i < drawList_.size(); ++i) drawList_[i] = sortBuffer_[i].renderable;
}

void Renderer::render(RenderTarget& target) {
    const PixelSize size = target.size();
    const Camera* camera = Camera::main(world_);
    const ViewTransform view =
        camera ? camera->view(size) : ViewTransform{{}, Camera::kDefaultOrthographicSize, size};
    const Color background = camera ? camera->backgroundColor() : Color{0, 0, 0, 1};

    // The frame counter rises only at the end of render(), so this frame's number is one more than
    // the count.
    DrawContext context(target, view, shapes_, fonts_, geometry_, stats_.frames + 1);
    collectRenderables();
    // The result is the number of leading entries already dealt with. The loop below carries on
    // after them; at zero the target is cleared here and the whole list is drawn directly.
    const std::size_t kept =
        staticLayer_->draw(target, view, background, drawList_, [&](std::span<Renderable* const> still) {
            context.setDrawingKept(true);
            for (Renderable* r : still) r->draw(context);
            context.setDrawingKept(false);
        });
    if (kept == 0) target.clear(background);
    for (std::size_t i = kept; i < drawList_.size(); ++i) drawList_[i]->draw(context);
    if (!overlays_.empty()) {
        // The frame so far, named by its renderables' keys, for the first overlay to keep
        // a picture over it.
        PictureKey below(0x5717);
        below.add(view.centre).add(view.orthographicSize).add(background);
        below.add(size.width).add(size.height);
        // Set before the loop so that a frame with no renderables still has a key, made of view,
        // background and size.
        stillBelow_ = below.value();
        for (const Renderable* r : drawList_) {
            const auto key = r->pictureKey();
            if (!key) {
                // One renderable without a key is enough to leave the whole frame below unnamed.
                stillBelow_.reset();
                break;
            }
            below.add(*key);
            stillBelow_ = below.value();
        }
        // An overlay may add or remove overlays: each runs from a snapshot that keeps it
        // alive, if it is still there, and the snapshot's storage is kept from frame to frame.
        overlaySnapshot_.assign(overlays_.begin(), overlays_.end());
        for (const auto& o : overlaySnapshot_)
            if (std::find(overlays_.begin(), overlays_.end(), o) != overlays_.end()) {
                o->draw(context);
                // Once an overlay has drawn, the key no longer describes what lies below the next
                // one.
                stillBelow_.reset();
            }
        overlaySnapshot_.clear();
        stillBelow_.reset();
    }
    ++stats_.frames;
    stats_.renderables = static_cast<int>(drawList_.size());
    stats_.drawCalls = context.drawCalls();
    // These are raw pointers, so none are held past the frame, when their objects may go.
    drawList_.clear();

    if (&target == screen_ && !captures_.empty()) {
        // The queue is emptied before any callback runs, so a callback can request another
        // capture, which then waits for a later frame. All callbacks of one round get the same
        // picture, or nullopt if reading it failed.
        auto done = std::move(captures_);
        captures_.clear();
        const auto frame = target.capture();
        for (auto& d : done) d(frame);
    }
}

std::optional<Image> Renderer::renderToImage() {
    return renderToImage(screenSize_);
}

std::optional<Image> Renderer::renderToImage(PixelSize size) {
    // The target is reused while the size stays the same. Otherwise the old one is freed before
    // the new one is made, and a failure leaves none, so the next call tries again.
    if (!offscreen_ || offscreen_->size() != size) {
        offscreen_.reset();
        auto made = OffscreenTarget::create(size);
        if (!made) {
            logError("render: ", made.error().message);
            return std::nullopt;
        }
        offscreen_ = std::move(*made);
    }
    // This is a full render(), so it counts as a frame in the statistics.
    render(*offscreen_);
    return offscreen_->capture();
}

int Renderer::staticLayerBuilds() const {
    return staticLayer_->builds();
}

void Renderer::setScreenSize(PixelSize size) {
    if (size == screenSize_) return;
    screenSize_ = size;
    if (screenListeners_.empty()) return;
    // Passes the member, not the argument: if a listener sets another size, those after it hear
    // the newer one.
    callEach(screenListeners_, [&](const ScreenListenerEntry& l) { l.heard(screenSize_); });
}

int Renderer::addScreenListener(ScreenListener listener) {
    // Listeners, overlays and event handlers draw their ids from this one counter, so no two of
    // them share an id.
    const int id = nextId_++;
    screenListeners_.push_back({id, std::move(listener)});
    return id;
}

void Renderer::removeScreenListener(int id) {
    std::erase_if(screenListeners_, [id](const ScreenListenerEntry& e) { return e.id == id; });
}

void Renderer::attachScreen(RenderTarget* screen) {
    screen_ = screen;
    // Detaching with null leaves the last size in place, and renderToImage() goes on using it.
    if (screen_) setScreenSize(screen_->size());
}

void Renderer::captureScreen(CaptureDone done) {
    // Empty callbacks are dropped here because the queue is later called without a check.
    if (done) captures_.push_back(std::move(done));
}

int Renderer::addOverlay(int order, Overlay draw) {
    const int id = nextId_++;
    // Finds the first overlay with a higher order, so equal orders draw in the order they were
    // added: a new 5 among 0, 5, 8 goes just before the 8.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const auto& e) { return o < e->order; });
    overlays_.insert(at, std::make_shared<OverlayEntry>(OverlayEntry{id, order, std::move(draw)}));
    return id;
}

void Renderer::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& e) { return e->id == id; });
}

int Renderer::addEventHandler(EventHandler handler) {
    const int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

void Renderer::removeEventHandler(int id) {
    std::erase_if(handlers_, [id](const HandlerEntry& e) { return e.id == id; });
}

void Renderer::handleEvent(const SDL_Event& event) {
    callEach(handlers_, [&](const HandlerEntry& h) { h.handle(event); });
}

void Renderer::trackTrail(TrailRenderer& trail) {
    // A trail registered twice would be recorded twice per tick.
    if (std::find(trails_.begin(), trails_.end(), &trail) == trails_.end()) trails_.push_back(&trail);
}

void Renderer::untrackTrail(TrailRenderer& trail) {
    std::erase(trails_, &trail);
}

void Renderer::endOfTick() {
    // Most ticks have neither: the check alone, without the rest's frame.
    if (!trails_.empty() || !captures_.empty()) recordTrailsAndCaptures();
}

void Renderer::recordTrailsAndCaptures() {
    const double now = world_.clock().time();
    for (TrailRenderer* t : trails_)
        if (t->alive() && t->isActiveAndEnabled()) t->record(now);
    // With a screen attached the requests stay queued for its next render().
    if (!screen_ && !captures_.empty()) {
        auto done = std::move(captures_);
        captures_.clear();
        const auto frame = renderToImage();
        for (auto& d : done) d(frame);
    }
}

}  // namespace eng
