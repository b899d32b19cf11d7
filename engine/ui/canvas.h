// Canvas: the root of a UI tree, drawn over the scene. Its world space is the screen in
// pixels with the origin at the lower-left corner and y up; the canvas object sits at the
// screen's centre and is scaled by the scale factor, so its rectangle is the screen measured
// in reference units. Children draw in hierarchy order (a parent under its children,
// siblings in order); canvases draw by sortingOrder, then in the order they were enabled,
// after every world renderable.
//
// A CanvasScaler on the same object sets the scale factor: a constant one, or one that
// scales with the screen from a reference resolution, matching its width (0), its height (1)
// or a blend in between (taken in log space, so 0.5 is the geometric mean), or, expanding,
// by whichever of the two keeps the whole reference rectangle on the screen (the canvas is
// then at least the reference size both ways: nothing laid out for it is cut at any shape).
//
// A canvas is a root object, or lies under no other canvas; a Canvas inside another canvas's
// tree is an ordinary part of that tree. The canvas follows the screen size: it is laid out
// again at once when the renderer's screen size changes, when its scaler comes, goes, is
// switched or set otherwise, and when it is enabled (each frame is drawn with the frame's own
// size, so a capture at another size is laid out for that size).
#pragma once

#include <optional>

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/pixel_types.h"
#include "engine/ui/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace eng {
class DrawContext;
}

namespace eng::ui {

class UiSystem;
class StillPicture;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler : public Component {
public:
    const char* typeName() const override { return "CanvasScaler"; }

    // Each setter lays the canvas on the same object out again when the value changes.
    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode mode);
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 size);
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    ScreenMatchMode screenMatchMode() const { return screenMatch_; }
    void setScreenMatchMode(ScreenMatchMode mode);
    // Used by ConstantPixelSize.
    float constantScaleFactor() const { return constant_; }
    void setConstantScaleFactor(float factor);

    // The scale factor for a screen of this size (1 for an empty screen).
    float scaleFactorFor(PixelSize screen) const;

private:
    friend void registerUiComponents(ComponentRegistry&);
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    float match_ = 0;
    ScreenMatchMode screenMatch_ = ScreenMatchMode::MatchWidthOrHeight;
    float constant_ = 1;
    // The last answer and what it was worked out from: the camera and the canvas ask again
    // for the same screen and settings.
    struct Memo {
        PixelSize screen;
        ScaleMode mode;
        Vec2 reference;
        float match = 0;
        ScreenMatchMode screenMatch;
        float constant = 0;
        float factor = 1;
        bool operator==(const Memo&) const = default;
    };
    mutable std::optional<Memo> memo_;
    float computeScaleFactor(PixelSize screen) const;

    // Tells the canvas on the same object that the factor may be another now.
    void tellCanvas(bool lookAgain) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    const char* typeName() const override { return "Canvas"; }

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // As of the last refresh: pixels per reference unit, the size in reference units, the
    // screen in pixels.
    float scaleFactor() const { return scale_; }
    Vec2 size() const { return size_; }
    PixelSize screenSize() const { return screen_; }
    RectTransform& rectTransform() const { return *rect_; }

    // Screen pixels (y down) and canvas world space (y up).
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;

    // Follows the screen: re-scales and re-lays out everything when its size changed. True
    // when anything changed (and the listeners were told).
    bool refresh(PixelSize screen);
    // Raised after a refresh changed the screen size, the scale factor or the size, after a
    // change of its scaler (its settings, its coming or going), and when the canvas is disabled
    // (it then follows nothing until it is enabled again). What is laid out from the canvas's
    // size or scaler listens here instead of comparing them every tick.
    Event<>& onResized() { return onResized_; }
    // Its scaler changed: refreshed, and told even when the layout stays.
    void scalerChanged(bool lookAgain);
    // Lays out the whole tree again (after many direct field changes, for instance).
    void relayout();

    // Draws the tree into the frame (the renderer's overlay calls this).
    void paint(DrawContext& context);
    // How many times the picture of its leading still graphics was made.
    int stillPictureBuilds() const;

    // Pixels per reference unit, through the scaler it keeps (found once, not every tick).
    float scaleFactorFor(PixelSize screen) const;
    // A scaler came to the canvas object: look for it again.
    void forgetScaler() { scalerKnown_ = false; }
    // No canvas above it.
    bool isRootCanvas() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    void registerOverlay();
    void unregisterOverlay();

    int sortingOrder_ = 0;
    float scale_ = 1;
    Vec2 size_{};
    PixelSize screen_{};
    RectTransform* rect_ = nullptr;
    int overlay_ = 0;
    UiSystem* ui_ = nullptr;
    std::unique_ptr<StillPicture> still_;
    Event<> onResized_;
    // The scaler as last looked up; looked up again when it is gone or another one came.
    mutable Handle<CanvasScaler> scaler_;
    mutable bool scalerKnown_ = false;
    mutable bool hadScaler_ = false;
};

}  // namespace eng::ui
