// Image: a sprite (or, without one, a flat rectangle of its colour, optionally with rounded
// corners) drawn over its object's rectangle.
//   Simple   stretched over the rectangle, or fitted inside it keeping its aspect
//   Sliced   nine pieces: the border strips keep their size (1 sprite pixel = 1 reference
//            unit, divided by pixelsPerUnitMultiplier) and the middle stretches (panels,
//            buttons); borders shrink evenly when the rectangle is smaller than they are
//   Filled   the part fillAmount (0..1) of it along a direction, for bars
#pragma once

#include <array>

#include "engine/render/sprite.h"
#include "engine/resources/resource_ref.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };
// Where the filled part starts: the left (bottom) edge, or the right (top) edge.
enum class FillOrigin { Start, End };

class Image : public Graphic {
public:
    const char* typeName() const override { return "Image"; }

    // Null when there is none.
    const Sprite* sprite() const;
    void setSprite(Sprite sprite);
    void clearSprite();

    ImageType type() const { return type_; }
    void setType(ImageType type) { type_ = type; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sprite pixels: left, bottom, right, top.
    std::array<float, 4> border() const { return border_; }
    void setBorder(std::array<float, 4> border) { border_ = border; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on) { fillCenter_ = on; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Reference units; only for images without a sprite.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float r) { cornerRadius_ = r; }

    // Sizes the rectangle to the sprite's pixels (fixed anchors keep it).
    void setNativeSize();

    void paint(PaintContext& context) override;
    // Only for an Image itself: a derived class that paints otherwise names its own.
    std::optional<std::uint64_t> pictureKey(const UiNode& node) const override;
    std::shared_ptr<const void> pictureHold() const override;

protected:
    // Everything Image::paint draws from, for derived classes that add to it.
    std::uint64_t imageKey(const UiNode& node) const;

private:
    friend void registerUiComponents(ComponentRegistry&);
    void paintBody(PaintContext& context, const Rect& r, Color color);
    void paintSliced(PaintContext& context, const Sprite& s, const Rect& r, Color color);

    Sprite sprite_;
    ResourceRef<Sprite> spriteRef_;  // from templates; a sprite set in code wins
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    std::array<float, 4> border_{0, 0, 0, 0};
    float ppuMultiplier_ = 1;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1;
    float cornerRadius_ = 0;
};

}  // namespace eng::ui
