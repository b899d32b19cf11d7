// The theme's pieces as components templates put on their objects.
//
//   ThemePanel   a rounded panel in one of the theme's fills with its soft shadow. It adds two
//                children behind the object's own: "Shadow" (outset by the blur, a little
//                lower) and "Fill" (the rounded body, the raycast target). On a button the Fill
//                is the transition's target and the whole button fades while not interactable.
//                `round` makes it a disc (radius half the shorter side): the rim of an icon.
//   ThemeText    a Text in one of the four type sizes and a tone of the palette.
//   ThemeShape   an Image showing a drawn star or a colour emoji.
//   ThemeIconLabel  on a button: keeps its icon and its label centred together as one group,
//                the icon `gap` units left of the label, whatever the label's text (labels
//                that dialogs set from their records).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace decider {

enum class PanelStyle { Card, Dark, Pitch, Accent, Secondary, Rim };
enum class TextStyle { Title, Body, Button, Caption };
enum class TextTone { Ink, Muted, Light, Accent, OnAccent, Pitch };
enum class ShapeKind { Star, Emoji };

// Looks of the theme by name.
eng::Color PanelColor(PanelStyle style);
eng::Color ToneColor(TextTone tone);

class ThemePanel : public eng::Component {
public:
    const char* typeName() const override { return "ThemePanel"; }

    PanelStyle style = PanelStyle::Card;
    float radius = -1;  // reference units; below 0: the theme's panel radius
    bool shadow = true;
    bool round = false;

    eng::ui::Image* Fill() const { return fill_.get(); }
    eng::ui::Image* ShadowImage() const { return shadow_.get(); }

protected:
    void onCreate() override;

private:
    eng::Handle<eng::ui::Image> fill_;
    eng::Handle<eng::ui::Image> shadow_;
    eng::Handle<eng::ui::Selectable> selectable_;
    eng::Handle<eng::ui::CanvasGroup> fade_;
};

class ThemeText : public eng::Component {
public:
    const char* typeName() const override { return "ThemeText"; }

    TextStyle style = TextStyle::Body;
    TextTone tone = TextTone::Ink;

protected:
    void onCreate() override;
};

class ThemeShape : public eng::Component {
public:
    const char* typeName() const override { return "ThemeShape"; }

    ShapeKind shape = ShapeKind::Star;
    std::string emoji;  // UTF-8, for ShapeKind::Emoji

protected:
    void onCreate() override;
};

class ThemeIconLabel : public eng::Component {
public:
    const char* typeName() const override { return "ThemeIconLabel"; }

    eng::Handle<eng::ui::RectTransform> icon;
    eng::Handle<eng::ui::Text> label;
    float gap = 18;      // reference units
    float padding = 40;  // kept free at each end of the button

    // Places the two now (also done on the tick after the label's text or type changed).
    void Arrange();

protected:
    void onStart() override;
    // Whatever changed while it was away is looked at on its next tick.
    void onEnable() override { resumeTicks(); }
    void onTick(float dt) override;
    void onDestroy() override;

private:
    // A text whose changes move the group: the label, or a glyph icon.
    struct Followed {
        eng::Handle<eng::ui::Text> text;
        int listener = 0;
    };
    void Follow(Followed& followed, eng::ui::Text* text);
    void FollowBoth();
    static void Unfollow(Followed& followed);

    Followed label_, glyph_;
    // What the last arrangement was made from.
    std::string arranged_;
    eng::Vec2 arrangedSize_;
    bool done_ = false;
    bool changed_ = false;  // a followed text changed since
};

}  // namespace decider
