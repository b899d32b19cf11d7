/*
 * Shows a picture behind a fixed window and turns its scale and offset into a rectangle of picture
 * pixels. A request is stored first, then the window and starting scale are set, then the overlay
 * is built from them. Drags and wheel steps change the shared scale and offset, and clamp() brings
 * both into range and writes them to the picture's transform. Buttons, the back key and the public
 * calls all end in finish(), which cuts the picture, removes the overlay and calls the answer. A
 * non-empty pending answer is what counts as open.
 */
#include "engine/ui/crop_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/picker_look.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"

namespace eng::ui {
namespace {

constexpr float kWindow = 900;  // the selection's longer side, reference units
constexpr float kMaxZoom = 8;
constexpr int kMaskSide = 512;

// A square picture, transparent inside the inscribed circle (smooth edge), `veil` outside.
eng::Image circleVeil(Color veil) {
    eng::Image out(kMaskSide, kMaskSide);
    const double r = kMaskSide / 2.0;
    const Rgba v{static_cast<std::uint8_t>(veil.r * 255), static_cast<std::uint8_t>(veil.g * 255),
                 static_cast<std::uint8_t>(veil.b * 255), static_cast<std::uint8_t>(veil.a * 255)};
    for (int y = 0; y < kMaskSide; ++y)
        for (int x = 0; x < kMaskSide; ++x) {
            // Signed distance of the pixel's centre from the circle, negative inside. The veil
            // fades in over one pixel: -0.5 is fully clear, 0 has half the veil's alpha, 0.5 has
            // all of it.
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) - r;
            const double outside = std::clamp(d + 0.5, 0.0, 1.0);
            Rgba px = v;
            px.a = static_cast<std::uint8_t>(std::lround(v.a * outside));
            out.at(x, y) = px;
        }
    return out;
}

// Drags and wheel steps on the backdrop, handed to the cropper.
class CropGestures : public Component, public PointerHandler {
public:
    const char* typeName() const override { return "CropGestures"; }
    DesktopImageCropper* cropper = nullptr;
    bool handlesPointer(PointerEventType type) const override {
        return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
               type == PointerEventType::Scroll;
    }
    void onPointer(const PointerEventData& e) override {
        if (!cropper) return;
        const float scale = e.canvas && e.canvas->scaleFactor() > 0 ? e.canvas->scaleFactor() : 1.0f;
        // The delta is divided by the canvas scale to get reference units: at scale 2, a drag of
        // 10 moves the picture by 5.
        if (e.type == PointerEventType::Drag) cropper->move({e.worldDelta.x / scale, e.worldDelta.y / scale});
        // A power makes steps multiply, so one step up and one down cancel out (1.1 x 1/1.1)
        // unless a zoom limit is hit between them.
        if (e.type == PointerEventType::Scroll) cropper->zoom(std::pow(1.1f, e.scroll.y));
    }
};

}  // namespace

struct DesktopImageCropper::State : InputListener {
    World& world;
    InputSystem* input = nullptr;
    // Set by the cropper's constructor after this state exists; build() passes it to the gestures,
    // so it must be set before the first build.
    DesktopImageCropper* owner = nullptr;
    eng::Image picture;
    CropSettings settings;
    Answer pending;
    ResizePolicy resize;
    Handle<Object> root;
    Handle<RectTransform> photo;
    Vec2 window{kWindow, kWindow};
    float scale = 1;    // reference units per picture pixel
    Vec2 offset{0, 0};  // the picture's centre from the window's, reference units, y up
    std::shared_ptr<Texture> veil;

    State(World& w, InputSystem* in) : world(w), input(in) {
        if (input) input->addListener(*this, 50);
    }
    ~State() override {
        if (input) input->removeListener(*this);
        // The buttons' callbacks capture this state, so the overlay must not outlive it.
        close();
    }

    float minScale() const {
        if (picture.empty()) return 1;
        // The larger ratio makes the picture cover the window both ways. For a 1800 x 1200 picture
        // and a 900 x 900 window the ratios are 0.5 and 0.75; 0.75 gives 1350 x 900 units.
        return std::max(window.x / picture.width(), window.y / picture.height());
    }

    void clamp() {
        // Scale goes first because the offset limits depend on it. With that 1800 x 1200 picture
        // it stays within 0.75 to 6; at 0.75 the picture overhangs by 225 units left and right and
        // by none above or below, so offset.x may run from -225 to 225 and offset.y stays 0.
        scale = std::clamp(scale, minScale(), minScale() * kMaxZoom);
        const float hx = std::max(0.0f, (picture.width() * scale - window.x) / 2);
        const float hy = std::max(0.0f, (picture.height() * scale - window.y) / 2);
        offset.x = std::clamp(offset.x, -hx, hx);
        offset.y = std::clamp(offset.y, -hy, hy);
        if (RectTransform* p = photo.get()) {
            p->setSizeDelta({picture.width() * scale, picture.height() * scale});
            p->setAnchoredPosition(offset);
        }
    }

    CropRect selection() const {
        if (picture.empty()) return {};
        const double w = window.x / scale, h = window.y / scale;
        // Moving the picture right moves the selection left in it, hence the minus. At scale 0.75
        // and offset.x 225, an 1800 wide picture gives 900 - 300 = 600; the selection is 1200
        // wide, so it starts at column 0.
        const double cx = picture.width() / 2.0 - offset.x / scale;
        const double cy = picture.height() / 2.0 + offset.y / scale;  // picture rows run down
        CropRect r;
        r.width = std::max(1, static_cast<int>(std::lround(w)));
        // With a fixed aspect the height follows the already rounded width rather than being
        // rounded by itself, so an aspect of 1 gives exactly equal sides.
        r.height = settings.minAspectRatio > 0 && settings.minAspectRatio == settings.maxAspectRatio
                       ? std::max(1, static_cast<int>(std::lround(r.width / settings.minAspectRatio)))
                       : std::max(1, static_cast<int>(std::lround(h)));
        // Rounding could push the rectangle over an edge. The inner max keeps the upper bound from
        // dropping below 0, since std::clamp needs ordered bounds.
        r.x = std::clamp(static_cast<int>(std::lround(cx - r.width / 2.0)), 0,
                         std::max(0, picture.width() - r.width));
        r.y = std::clamp(static_cast<int>(std::lround(cy - r.height / 2.0)), 0,
                         std::max(0, picture.height() - r.height));
        return r;
    }

    void build() {
        Object& overlay = detail::makeOverlay(world, "ImageCropper");
        root = &overlay;
        Object* back = overlay.children().front();
        back->addComponent<CropGestures>()->cropper = owner;

        RectTransform& stage = createElement(world, "Stage", &overlay);
        // The stage has the window's size and parents the picture, veil and outline, so they share
        // its centre and its shift of 60. None of their images takes raycasts, which leaves drags
        // and the wheel to the backdrop.
        placeAt(stage, {0.5f, 0.5f}, window, {0, 60});
        RectTransform& pic = createElement(world, "Picture", &stage.object());
        pic.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto* img = pic.object().addComponent<Image>();
        img->setSprite(Sprite::whole(std::make_shared<Texture>(picture)));
        img->setRaycastTarget(false);
        photo = &pic;

        // The dimmed outside: four bands around the window and, for an oval, the corners.
        const Color dim = Color::rgba8(2, 26, 12, 190);
        const float far = 4000;
        // Each band's inner side meets the window's border: (900 + 4000) / 2 = 2450 for the
        // centre, less half of 4000, is 450. The side bands are only as tall as the window, so the
        // translucent bands do not overlap and darken twice.
        const std::pair<Vec2, Vec2> bands[] = {{{0, (window.y + far) / 2}, {far * 2, far}},
                                               {{0, -(window.y + far) / 2}, {far * 2, far}},
                                               {{-(window.x + far) / 2, 0}, {far, window.y}},
                                               {{(window.x + far) / 2, 0}, {far, window.y}}};
        int i = 0;
        for (const auto& [at, size] : bands) {
            RectTransform& band = createElement(world, "Dim" + std::to_string(i++), &stage.object());
            placeAt(band, {0.5f, 0.5f}, size, at);
            auto* b = band.object().addComponent<Image>();
            b->setColor(dim);
            b->setRaycastTarget(false);
        }
        if (settings.ovalSelection) {
            // Kept for later crops, as the dim colour does not change.
            if (!veil) veil = std::make_shared<Texture>(circleVeil(dim));
            RectTransform& ring = createElement(world, "Circle", &stage.object());
            stretchToParent(ring);
            auto* r = ring.object().addComponent<Image>();
            r->setSprite(Sprite::whole(veil));
            r->setRaycastTarget(false);
        }
        // The square's outline.
        const float t = 4;
        // Lines are centred on the border, 2 units to each side; the extra t in length fills the
        // corners.
        const std::pair<Vec2, Vec2> edges[] = {{{0, window.y / 2}, {window.x + t, t}},
                                               {{0, -window.y / 2}, {window.x + t, t}},
                                               {{-window.x / 2, 0}, {t, window.y + t}},
                                               {{window.x / 2, 0}, {t, window.y + t}}};
        i = 0;
        for (const auto& [at, size] : edges) {
            RectTransform& edge = createElement(world, "Edge" + std::to_string(i++), &stage.object());
            placeAt(edge, {0.5f, 0.5f}, size, at);
            auto* e = edge.object().addComponent<Image>();
            e->setColor(Color::rgba8(255, 255, 255, 200));
            e->setRaycastTarget(false);
        }

        Text& title = detail::label(world, "Title", &overlay, "Move and zoom", 56, detail::kPickerWhite,
                                    TextAnchor::MiddleCenter, true);
        placeAt(*RectTransform::of(title.object()), {0.5f, 1}, {1000, 120}, {0, -60});
        Text& hint = detail::label(world, "Hint", &overlay, "Drag to move \u00b7 wheel to zoom", 38,
                                   detail::kPickerMuted);
        placeAt(*RectTransform::of(hint.object()), {0.5f, 1}, {1000, 80}, {0, -170});
        Button& cancelButton =
            detail::pillButton(world, "BtnCancel", &overlay, "\u2715 Cancel", false, [this] { cancel(); });
        placeAt(*RectTransform::of(cancelButton.object()), {0, 0}, {360, 132}, {80, 90});
        Button& ok = detail::pillButton(world, "BtnOk", &overlay, "\u2713 OK", true, [this] { accept(); });
        placeAt(*RectTransform::of(ok.object()), {1, 0}, {436, 132}, {-80, 90});
        // Needs the photo handle set above: this is what first gives the picture its size and
        // position.
        clamp();
    }

    void close() {
        if (Object* o = root.get()) world.destroy(o);
        root = nullptr;
        photo = nullptr;
    }

    void finish(bool ok) {
        // Makes a second accept or cancel do nothing once the request is answered.
        if (!pending) return;
        eng::Image cropped;
        if (ok) {
            cropped = cropPicture(picture, selection(), settings);
            if (resize && !cropped.empty()) {
                int w = cropped.width(), h = cropped.height();
                // The policy edits w and h in place; a result that is unchanged or not positive
                // leaves the cut at its own size.
                resize(w, h);
                if (w > 0 && h > 0 && (w != cropped.width() || h != cropped.height()))
                    cropped = eng::resize(cropped, w, h);
            }
        }
        // The answer is taken out and the overlay closed before the call, so the callback finds
        // isOpen() false. After a cancel it gets the picture with an empty cut.
        Answer done = std::move(pending);
        pending = nullptr;
        close();
        done(ok, picture, cropped);
    }
    void accept() { finish(true); }
    void cancel() { finish(false); }

    bool onKeyEvent(const KeyEvent& event) override {
        // Acts on the first press only, not on releases or repeats, and returns false for whatever
        // it does not use.
        if (!pending || !event.down || event.repeat || !event.isBack()) return false;
        cancel();
        return true;
    }
};

DesktopImageCropper::DesktopImageCropper(World& world, InputSystem* input)
    : state_(std::make_unique<State>(world, input)) {
    state_->owner = this;
}

DesktopImageCropper::~DesktopImageCropper() = default;

void DesktopImageCropper::crop(eng::Image picture, const CropSettings& settings, Answer answer,
                               ResizePolicy resize) {
    // An earlier request is answered as cancelled first, while its own picture is still stored,
    // and its overlay goes before a new one is built.
    if (state_->pending) state_->cancel();
    state_->picture = std::move(picture);
    state_->settings = settings;
    state_->pending = std::move(answer);
    state_->resize = std::move(resize);
    const bool fixed = settings.minAspectRatio > 0 && settings.minAspectRatio == settings.maxAspectRatio;
    // The longer side stays 900: aspect 0.5 gives 450 x 900, 1.5 gives 900 x 600. A range of
    // aspects gets the square.
    state_->window = fixed && settings.minAspectRatio < 1 ? Vec2{kWindow * settings.minAspectRatio, kWindow}
                     : fixed                              ? Vec2{kWindow, kWindow / settings.minAspectRatio}
                                                          : Vec2{kWindow, kWindow};
    state_->offset = {0, 0};
    // Without autoZoom the start is one unit per pixel, still subject to clamp() in build(): a 100
    // x 100 picture in a 900 window is raised to 9.
    state_->scale = settings.autoZoom ? state_->minScale() : 1;
    state_->build();
}

bool DesktopImageCropper::isOpen() const {
    return static_cast<bool>(state_->pending);
}
void DesktopImageCropper::move(Vec2 by) {
    state_->offset = {state_->offset.x + by.x, state_->offset.y + by.y};
    state_->clamp();
}
void DesktopImageCropper::zoom(float factor) {
    if (factor <= 0) return;
    const float before = state_->scale;
    state_->scale *= factor;
    state_->clamp();
    // About the window's centre: what is under it stays under it.
    const float k = state_->scale / before;
    state_->offset = {state_->offset.x * k, state_->offset.y * k};
    state_->clamp();
}
void DesktopImageCropper::accept() {
    state_->accept();
}
void DesktopImageCropper::cancel() {
    state_->cancel();
}
CropRect DesktopImageCropper::selection() const {
    return state_->selection();
}
Object* DesktopImageCropper::overlay() const {
    return state_->root.get();
}

}  // namespace eng::ui
