/*
 * Dresses objects in the theme's look when their components are created. A panel builds its shadow
 * and fill as children, links the shadow to the fill so that both fade together, and dims the
 * whole object through a canvas group while its selectable is not interactable. Shadows, stars and
 * emoji come from the world's shared ThemeSprites. The icon and label group keeps working
 * afterwards: a text change marks it and resumes its ticks, the next tick lays it out again, and
 * the ticks stop once more.
 */
#include "game/ui/framework/ThemeStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/picture_key.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "game/ui/framework/Theme.h"
#include "game/ui/framework/ThemeSprites.h"

namespace decider {
namespace {

// The shadow fades with the body it belongs to (a toast fading out, a disabled button).
class PanelShadow : public eng::ui::Image {
public:
    const char* typeName() const override { return "PanelShadow"; }
    eng::Handle<eng::ui::Graphic> body;
    float blur = 0, drop = 0;  // how far the shadow spreads past the body and sits below it

    // Colour and centre fill are changed for this one draw and then put back. Without that the
    // fade would compound: at body alpha 0.5 a shadow of 0.38 draws at 0.19, and would draw at
    // 0.095 the next time.
    void paint(eng::ui::PaintContext& context) override {
        const float follow = bodyAlpha();
        if (follow <= 0) return;
        const eng::Color own = color();
        const bool centre = fillCenter();
        setColor({own.r, own.g, own.b, own.a * follow});
        // Under an opaque body the shadow's middle never shows: blending it all only to
        // paint over it is most of a big panel's cost on the software renderer.
        if (middleHidden(context.node())) setFillCenter(false);
        eng::ui::Image::paint(context);
        setFillCenter(centre);
        setColor(own);
    }
    // The body's alpha and the hidden middle alter what paint draws without being fields of this
    // image, so they join the key; otherwise a fading body would leave the key unchanged.
    std::optional<std::uint64_t> pictureKey(const eng::ui::UiNode& node) const override {
        return eng::PictureKey(imageKey(node)).add(bodyAlpha()).add(middleHidden(node)).value();
    }

private:
    // A missing or disabled body counts as opaque, so the shadow then draws at its own alpha.
    float bodyAlpha() const {
        const eng::ui::Graphic* b = body.get();
        return b && b->enabled() ? b->drawColor().a : 1.0f;
    }
    // The middle of the nine slices lies `border - blur` inside the body's sides and that
    // less `drop` inside its lower edge: a flat opaque body whose corners are no rounder
    // covers it, as long as the slices keep their size (and a little more below, where the
    // body's edge is smoothed).
    bool middleHidden(const eng::ui::UiNode& node) const {
        // A body with a sprite is refused because its picture may have transparent parts. For a
        // pill button of radius 66 and blur 30, border is 96 and inner 66, so the corners just
        // fit, and 66 - 12 = 54 leaves enough below. The shadow must then measure at least 192
        // each way, which a 132 high button reaches with 30 more on both sides.
        const auto* b = dynamic_cast<const eng::ui::Image*>(body.get());
        if (!b || !b->enabled() || !b->object().activeInHierarchy() || b->sprite()) return false;
        if (b->drawColor().a < 1 || node.group.alpha < 1) return false;
        const float border = this->border()[0], inner = border - blur;
        if (b->cornerRadius() > inner || inner - drop < 2) return false;
        return node.rect.size.x >= 2 * border && node.rect.size.y >= 2 * border;
    }
};

constexpr float kDisabledAlpha = 0.45f;

}  // namespace

eng::Color PanelColor(PanelStyle style) {
    switch (style) {
        case PanelStyle::Card:
            return theme::kWhite;
        case PanelStyle::Dark:
            return theme::kPitchDeep;
        case PanelStyle::Pitch:
            return theme::kPitch;
        case PanelStyle::Accent:
            return theme::kAccent;
        case PanelStyle::Secondary:
            return theme::kMist;
        case PanelStyle::Rim:
            return theme::kRim;
    }
    // A value without a case gets the same white as Card.
    return theme::kWhite;
}

eng::Color ToneColor(TextTone tone) {
    switch (tone) {
        case TextTone::Ink:
            return theme::kInk;
        case TextTone::Muted:
            return theme::kMuted;
        case TextTone::Light:
            return theme::kWhite;
        case TextTone::Accent:
            return theme::kAccent;
        case TextTone::OnAccent:
            return theme::kPitchDeep;
        case TextTone::Pitch:
            return theme::kPitch;
    }
    return theme::kInk;
}

void ThemePanel::onCreate() {
    eng::World& w = world();
    eng::Object& o = object();
    // A negative radius asks for the theme's default. With round set, half the shorter side
    // replaces either: 120 x 80 gives 40. The size is read once, here, so a later resize keeps
    // this radius.
    float r = radius >= 0 ? radius : theme::kPanelRadius;
    if (round)
        if (auto* own = eng::ui::RectTransform::of(o)) r = std::min(own->size().x, own->size().y) / 2;
    if (shadow) {
        eng::ui::RectTransform& rt = eng::ui::createElement(w, "Shadow", &o);
        const float b = theme::kShadowBlur, drop = theme::kShadowDrop;
        // Negative insets push the shadow past the parent: 30 at the left and right, 42 below and
        // 18 above, which is the blur moved down by the drop.
        eng::ui::stretchToParent(rt, {-b, -b - drop}, {-b, -b + drop});
        auto* s = rt.object().addComponent<PanelShadow>();
        const float border = ThemeSprites::Border(r, b);
        s->setSprite(w.systemOrAdd<ThemeSprites>().Shadow(r, b));
        s->setType(eng::ui::ImageType::Sliced);
        s->setBorder({border, border, border, border});
        s->setColor(theme::kShadow);
        s->setRaycastTarget(false);
        s->blur = b;
        s->drop = drop;
        shadow_ = s;
        rt.object().setSiblingIndex(0);
    }
    eng::ui::RectTransform& frt = eng::ui::createElement(w, "Fill", &o);
    eng::ui::stretchToParent(frt);
    auto* f = frt.object().addComponent<eng::ui::Image>();
    f->setColor(PanelColor(style));
    f->setCornerRadius(r);
    fill_ = f;
    // Shadow first, fill next: siblings later in the order draw on top, so the panel's existing
    // children stay above both.
    frt.object().setSiblingIndex(shadow ? 1 : 0);
    // The shadow was made before the fill, so the link has to wait until here. The cast holds
    // because shadow_ is assigned nothing but a PanelShadow above.
    if (auto* s = static_cast<PanelShadow*>(shadow_.get())) s->body = f;
    if (auto* sel = o.getComponent<eng::ui::Selectable>()) {
        selectable_ = sel;
        // A target graphic that is already chosen is kept.
        if (!sel->targetGraphic()) sel->setTargetGraphic(f);
        fade_ = o.getComponent<eng::ui::CanvasGroup>() ? o.getComponent<eng::ui::CanvasGroup>()
                                                       : o.addComponent<eng::ui::CanvasGroup>();
        // The listener below hears changes, not the present state, so the starting alpha is set
        // directly.
        fade_->setAlpha(sel->interactable() ? 1.0f : kDisabledAlpha);
        // Followed as it changes rather than looked at every tick.
        sel->onInteractableChanged().addListener([self = eng::Handle<ThemePanel>(this)](bool on) {
            ThemePanel* panel = self.get();
            eng::ui::CanvasGroup* group = panel ? panel->fade_.get() : nullptr;
            if (group) group->setAlpha(on ? 1.0f : kDisabledAlpha);
        });
    }
}

void ThemeText::onCreate() {
    auto* text = object().getComponent<eng::ui::Text>();
    if (!text) return;
    const bool bold = style == TextStyle::Title || style == TextStyle::Button;
    text->setFontPath(bold ? theme::kBoldFont : theme::kFont);
    text->setBoldFontPath(theme::kBoldFont);
    switch (style) {
        case TextStyle::Title:
            text->setFontSize(theme::kTitleSize);
            break;
        case TextStyle::Body:
            text->setFontSize(theme::kBodySize);
            break;
        case TextStyle::Button:
            text->setFontSize(theme::kButtonSize);
            break;
        case TextStyle::Caption:
            text->setFontSize(theme::kCaptionSize);
            break;
    }
    text->setColor(ToneColor(tone));
}

void ThemeShape::onCreate() {
    auto* image = object().getComponent<eng::ui::Image>();
    if (!image) return;
    ThemeSprites& sprites = world().systemOrAdd<ThemeSprites>();
    const eng::Sprite& s = shape == ShapeKind::Star ? sprites.Star() : sprites.Emoji(emoji);
    // An emoji that cannot be drawn leaves the image as it was.
    if (s.empty()) return;
    image->setSprite(s);
    image->setPreserveAspect(true);
}

void ThemeIconLabel::Unfollow(Followed& followed) {
    // The text may already be gone; then just the record is cleared.
    if (eng::ui::Text* t = followed.text.get()) t->onTextChanged().removeListener(followed.listener);
    followed = {};
}

void ThemeIconLabel::Follow(Followed& followed, eng::ui::Text* text) {
    // FollowBoth runs on every tick, so a text already followed must return here or its listener
    // would be removed and added again each time.
    if (followed.text.get() == text && (!text || followed.listener != 0)) return;
    Unfollow(followed);
    if (!text) return;
    followed.text = text;
    followed.listener = text->onTextChanged().addListener([self = eng::Handle<ThemeIconLabel>(this)] {
        // Layout is left to the next tick, so several changes before it cost one Arrange.
        ThemeIconLabel* group = self.get();
        if (!group) return;
        group->changed_ = true;
        group->resumeTicks();
    });
}

void ThemeIconLabel::FollowBoth() {
    Follow(label_, label.get());
    eng::ui::RectTransform* i = icon.get();
    // An icon without a Text, such as a picture, gives null, which drops any glyph followed
    // before.
    Follow(glyph_, i ? i->object().getComponent<eng::ui::Text>() : nullptr);
}

void ThemeIconLabel::onStart() {
    FollowBoth();
    Arrange();
    // Nothing moves the group until a followed text changes or it is enabled again.
    stopTicks();
}

void ThemeIconLabel::onTick(float dt) {
    (void)dt;
    // Run first, since label or icon may point to another object by now. The comparisons below
    // also catch a resize, which raises no text event.
    FollowBoth();
    const eng::ui::Text* t = label.get();
    const auto* own = eng::ui::RectTransform::of(object());
    if (t && (!done_ || changed_ || t->text() != arranged_ || (own && own->size() != arrangedSize_)))
        Arrange();
    stopTicks();
}

void ThemeIconLabel::onDestroy() {
    // The followed texts belong to other objects and can outlive this one.
    Unfollow(label_);
    Unfollow(glyph_);
}

void ThemeIconLabel::Arrange() {
    eng::ui::Text* t = label.get();
    eng::ui::RectTransform* i = icon.get();
    auto* own = eng::ui::RectTransform::of(object());
    // Leaving here keeps done_ as it was, so a group not yet laid out is tried again on its next
    // tick.
    if (!t || !own) return;
    auto* lrt = t->rectTransform();
    if (!lrt) return;
    // A glyph icon is as wide as its glyph, so the gap between the two is the gap drawn.
    if (auto* glyph = i ? i->object().getComponent<eng::ui::Text>() : nullptr) {
        // Read before the anchors move, because the size depends on them.
        const float h = i->size().y;
        i->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        i->setPivot({0.5f, 0.5f});
        i->setSizeDelta({std::ceil(glyph->preferredSize().x), h});
    }
    const float iconW = i ? i->size().x : 0;
    // What the label may use: 600 wide with padding 40, a 60 icon and a gap of 16 leaves 444.
    // Without an icon, both its width and the gap drop out.
    const float room = std::max(0.0f, own->size().x - 2 * padding - iconW - (i ? gap : 0));
    const float labelH = lrt->size().y > 0 ? lrt->size().y : own->size().y;
    // Unwrapped width, at most the room there is (the label's own best fit shrinks the rest).
    lrt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lrt->setPivot({0.5f, 0.5f});
    // The label gets all the room before it is measured, so the narrower width from an earlier
    // pass plays no part.
    lrt->setSizeDelta({room, labelH});
    const float want = std::min(room, t->preferredSize().x);
    const float total = iconW + (i ? gap : 0) + want;
    lrt->setSizeDelta({want, labelH});
    // Positions are centres measured from the middle of the object. With a 60 icon, a gap of 16
    // and a 200 label the total is 276: the label sits at 38 and the icon at -108, so the group
    // spans -138 to 138. Heights are left alone.
    lrt->setAnchoredPosition({-total / 2 + total - want / 2, lrt->anchoredPosition().y});
    if (i) {
        i->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        i->setPivot({0.5f, 0.5f});
        i->setAnchoredPosition({-total / 2 + iconW / 2, i->anchoredPosition().y});
    }
    // onTick compares against these to decide whether the layout still holds.
    arranged_ = t->text();
    arrangedSize_ = own->size();
    done_ = true;
    changed_ = false;
}

}  // namespace decider
