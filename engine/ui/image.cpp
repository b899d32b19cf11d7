/*
 * Paints an image from its sprite or its flat colour, and hashes the same settings so that an
 * unchanged picture can be reused. Painting goes from paint(), which handles alpha and the filled
 * part, to paintBody(), which picks a flat fill, nine slices or a single stretched or fitted quad.
 * The painting, hashing and sizing code all get their sprite through sprite(), so they agree on
 * which one is in use.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <typeinfo>

#include "engine/render/picture_key.h"
#include "engine/ui/detail/still_picture.h"

namespace eng::ui {

// Callers use the texture of the result without a null check, so an empty sprite has to come back
// as null. The pointer looks into this image's own state and should not be kept across setSprite()
// or clearSprite().
const Sprite* Image::sprite() const {
    if (!sprite_.empty()) return &sprite_;
    if (spriteRef_ && !spriteRef_->empty()) return spriteRef_.get();
    return nullptr;
}

void Image::setSprite(Sprite sprite) {
    sprite_ = std::move(sprite);
    // Dropped as well, or setting an empty sprite would let the template's one show through again.
    spriteRef_ = {};
}

void Image::clearSprite() {
    sprite_ = {};
    spriteRef_ = {};
}

std::optional<std::uint64_t> Image::pictureKey(const UiNode& node) const {
    // A derived class may paint more than imageKey() covers, and a key that misses something would
    // keep a stale picture. It gets none unless it overrides this method.
    if (typeid(*this) != typeid(Image)) return std::nullopt;
    return imageKey(node);
}

std::shared_ptr<const void> Image::pictureHold() const {
    const Sprite* s = sprite();
    // The key holds the texture's address; were the texture freed, a new one could land on the
    // same address and match the old key.
    return s ? s->texture : nullptr;
}

// Whatever setting painting reads must be added here, otherwise changing it alone leaves the key
// as it was.
std::uint64_t Image::imageKey(const UiNode& node) const {
    PictureKey key(0x1a6e);
    addNode(key, node);
    key.add(color_).add(tint_);
    if (const Sprite* s = sprite()) {
        key.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(s->texture.get())))
            .add(s->texture->version())
            .add(static_cast<int>(s->texture->filter()))
            .add(s->rect.x)
            .add(s->rect.y)
            .add(s->rect.w)
            .add(s->rect.h);
    } else {
        key.add(0);
    }
    key.add(static_cast<int>(type_)).add(preserveAspect_).add(ppuMultiplier_).add(fillCenter_);
    for (float b : border_) key.add(b);
    key.add(static_cast<int>(fillMethod_))
        .add(static_cast<int>(fillOrigin_))
        .add(fillAmount_)
        .add(cornerRadius_);
    // The pivot matters only when paintBody() places a fitted sprite, so otherwise moving it does
    // not change this part of the key.
    if (preserveAspect_)
        if (const RectTransform* rt = rectTransform()) key.add(rt->pivot());
    return key.value();
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    const Sprite* s = sprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // A sprite 64 pixels wide with a multiplier of 2 becomes 32 units wide.
    rt->setSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(s->rect.w) / ppuMultiplier_);
    rt->setSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(s->rect.h) / ppuMultiplier_);
}

void Image::paint(PaintContext& context) {
    Color color = drawColor();
    color.a *= context.node().group.alpha;
    if (color.a <= 0) return;
    const Rect r = context.rect();
    if (type_ != ImageType::Filled) {
        paintBody(context, r, color);
        return;
    }
    const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (amount <= 0) return;
    Rect part = r;
    if (fillMethod_ == FillMethod::Horizontal) {
        part.size.x = r.size.x * amount;
        // At 0.25 of a 200 wide rectangle the part is 50 wide; from the End it covers 150 to 200
        // instead of 0 to 50.
        if (fillOrigin_ == FillOrigin::End) part.min.x = r.max().x - part.size.x;
    } else {
        part.size.y = r.size.y * amount;
        if (fillOrigin_ == FillOrigin::End) part.min.y = r.max().y - part.size.y;
    }
    // A full bar needs no clip.
    if (amount >= 1) {
        paintBody(context, r, color);
        return;
    }
    // The whole picture drawn through a clip shows exactly the filled part, unstretched.
    context.pushClip(part);
    paintBody(context, r, color);
    context.popClip();
}

void Image::paintBody(PaintContext& context, const Rect& r, Color color) {
    const Sprite* s = sprite();
    if (!s) {
        if (cornerRadius_ > 0)
            context.fillRoundedRect(r, cornerRadius_, color);
        else
            context.fillRect(r, color);
        return;
    }
    // A Filled image never gets here as Sliced, so its borders are ignored and the sprite is drawn
    // as one piece.
    if (type_ == ImageType::Sliced &&
        (border_[0] > 0 || border_[1] > 0 || border_[2] > 0 || border_[3] > 0)) {
        paintSliced(context, *s, r, color);
        return;
    }
    Rect where = r;
    if (preserveAspect_ && s->rect.h > 0 && r.size.y != 0) {
        const float spriteAspect = static_cast<float>(s->rect.w) / static_cast<float>(s->rect.h);
        const float rectAspect = r.size.x / r.size.y;
        const Vec2 pivot = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
        // The sprite is relatively wider, so width fills and height shrinks. A 200 x 100 sprite in
        // a 100 x 100 rectangle is drawn 50 high, and a pivot of 0.5 puts 25 below it.
        if (spriteAspect > rectAspect) {
            where.size.y = r.size.x / spriteAspect;
            where.min.y = r.min.y + (r.size.y - where.size.y) * pivot.y;
        } else {
            where.size.x = r.size.y * spriteAspect;
            where.min.x = r.min.x + (r.size.x - where.size.x) * pivot.x;
        }
    }
    context.drawTexture(*s->texture, s->rect, where, color);
}

void Image::paintSliced(PaintContext& context, const Sprite& s, const Rect& r, Color color) {
    const float m = ppuMultiplier_ > 0 ? ppuMultiplier_ : 1;
    // Drawn border sizes, shrunk evenly when they do not fit.
    float left = border_[0] / m, bottom = border_[1] / m, right = border_[2] / m, top = border_[3] / m;
    const float w = std::fabs(r.size.x), h = std::fabs(r.size.y);
    if (left + right > w && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        const float k = w / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        const float k = h / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {r.min.x, r.min.x + left, r.max().x - right, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + bottom, r.max().y - top, r.max().y};  // up
    // Source: texture pixels, y down from the sprite rect's top.
    const auto bl = static_cast<int>(border_[0]), bb = static_cast<int>(border_[1]);
    const auto br = static_cast<int>(border_[2]), bt = static_cast<int>(border_[3]);
    const int sx[4] = {s.rect.x, s.rect.x + bl, s.rect.x + s.rect.w - br, s.rect.x + s.rect.w};
    // Paired with ys, so row 0 is the bottom strip in both. A sprite 32 high at y = 0 with borders
    // of 8 gives 32, 24, 8, 0, and row 0 reads from y = 24 for 8 pixels.
    const int sy[4] = {s.rect.y + s.rect.h, s.rect.y + s.rect.h - bb, s.rect.y + bt, s.rect.y};  // bottom up
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            const PixelRect src{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
            const Rect dst{{xs[col], ys[row]}, {xs[col + 1] - xs[col], ys[row + 1] - ys[row]}};
            // Drops the strips of zero borders, a middle squeezed to nothing, and source pieces
            // whose borders overlap.
            if (src.w <= 0 || src.h <= 0 || dst.size.x <= 0 || dst.size.y <= 0) continue;
            context.drawTexture(*s.texture, src, dst, color);
        }
}

}  // namespace eng::ui
