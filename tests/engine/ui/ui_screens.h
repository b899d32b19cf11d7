// Screens built in code that the UI tests, the UI benchmark and visual checks share: a small
// sample of every widget, and a screen of a given number of elements.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace ui_screens {

using namespace eng::ui;
using eng::Color;
using eng::Vec2;

// Builds two UI trees in code from the same few helpers: a sample card holding many kinds of
// widget, and a grid of cards sized by a requested count. Both roots hang under the caller's
// canvas and stretch over it. The helpers give an element its rectangle first and then its look,
// and callers may place it again afterwards to override that rectangle. The sample's list pulls
// its rows from a delegate owned by the returned struct, so the caller must keep that struct for
// as long as the list can ask for rows.
inline constexpr Color kPitch = Color::rgba8(18, 82, 52);
inline constexpr Color kPitchDark = Color::rgba8(11, 56, 36);
inline constexpr Color kAccent = Color::rgba8(245, 166, 35);
inline constexpr Color kInk = Color::rgba8(30, 34, 38);
inline constexpr Color kWhite{1, 1, 1, 1};

// Returns the Image rather than the object, so that callers can reach object() and put a Button,
// Toggle or Slider beside it, with this Image as the background. A radius of 0 leaves the corners
// square.
inline Image* panel(eng::World& w, const std::string& name, eng::Object* parent, Vec2 anchor, Vec2 size,
                    Vec2 offset, Color color, float radius = 0) {
    RectTransform& rt = createElement(w, name, parent);
    placeAt(rt, anchor, size, offset);
    auto* img = rt.object().addComponent<Image>();
    img->setColor(color);
    img->setCornerRadius(radius);
    return img;
}

// The label fills its parent, so align decides where in the parent the words sit. It is no raycast
// target: a press on the words has to reach the button or field behind them. Callers that want
// another box place the label again or move its offsets.
inline Text* text(eng::World& w, const std::string& name, eng::Object* parent, const std::string& s, int size,
                  Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    RectTransform& rt = createElement(w, name, parent);
    stretchToParent(rt);
    auto* t = rt.object().addComponent<Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(align);
    t->setRaycastTarget(false);
    return t;
}

inline Button* roundButton(eng::World& w, const std::string& name, eng::Object* parent, Vec2 anchor,
                           Vec2 size, Vec2 offset, const std::string& label, Color color, Color labelColor) {
    // A radius of half the height turns both ends into half circles: 140 high gives 70.
    Image* bg = panel(w, name, parent, anchor, size, offset, color, size.y * 0.5f);
    auto* b = bg->object().addComponent<Button>();
    text(w, "Label", &bg->object(), "<b>" + label + "</b>", 52, labelColor);
    return b;
}

// Rows for the sample list.
class SampleRows : public ListViewDelegate {
public:
    explicit SampleRows(eng::World& world) : world_(world) {}
    // 40 rows of 110 make 4400 units before spacing, far more than the 500-unit list box, so the
    // list has to scroll.
    int numberOfCells(ListView&) override { return 40; }
    float cellSize(ListView&, int) override { return 110; }
    // Takes a cell from the list under the key "row", which runs the builder when there is none to
    // reuse. Whatever depends on the index is set after that, because a reused cell still carries
    // the colour and words of the row it showed before.
    ListCell* cellView(ListView& list, int index, int) override {
        // Keeps the two parts that change from row to row, so a reused cell can be refilled
        // without searching its children.
        struct Cell : ListCell {
            Text* label = nullptr;
            Image* bg = nullptr;
        };
        auto* cell = list.dequeueCell<Cell>("row", [&](eng::Object& content) {
            RectTransform& rt = createElement(world_, "Row", &content);
            auto* c = rt.object().addComponent<Cell>();
            RectTransform& inner = createElement(world_, "Back", &rt.object());
            stretchToParent(inner, {0, 6}, {0, 6});
            c->bg = inner.object().addComponent<Image>();
            c->bg->setCornerRadius(18);
            c->label = text(world_, "Label", &inner.object(), "", 40, kInk, TextAnchor::MiddleLeft);
            // Moves the left edge in by 36, so the left-aligned words start clear of the 18-unit
            // rounded corner.
            RectTransform::of(c->label->object())->setOffsetMin({36, 0});
            return c;
        });
        // Stripes: index 0 takes the darker shade, index 1 the lighter, and so on.
        cell->bg->setColor(index % 2 ? Color::rgba8(236, 242, 238) : Color::rgba8(220, 232, 224));
        // Indices count from 0 and the shown numbers from 1. The whole string is set each time, so
        // a cell that once showed index 0 loses its mark when it is reused.
        cell->label->setText("Row " + std::to_string(index + 1) +
                             (index == 0 ? "  <color=#12703F><b>✓ chosen</b></color>" : ""));
        return cell;
    }

private:
    // Held by reference, so the world must outlive this delegate.
    eng::World& world_;
};

// The raw pointers look into the world and own nothing; rows is the one owned member. The list
// holds the delegate's plain address, which stays valid when this struct is moved, since the
// SampleRows object itself stays where it is on the heap.
struct SampleScreen {
    eng::Object* root = nullptr;
    TextInput* input = nullptr;
    ListView* list = nullptr;
    std::unique_ptr<SampleRows> rows;
};

// A menu-like panel: title, rich text, two buttons, a toggle, a slider, a text field with
// Vietnamese in it (focused, so its caret shows) and a list.
inline SampleScreen buildSampleScreen(eng::World& w, eng::Object* canvas) {
    SampleScreen s;
    RectTransform& root = createElement(w, "Sample", canvas);
    stretchToParent(root);
    root.object().addComponent<Image>()->setColor(kPitch);
    s.root = &root.object();
    eng::Object* r = s.root;

    Text* title = text(w, "Title", r, "<b>Decider</b>", 110, kWhite);
    // Replaces the stretch that text() gave the label with a fixed box hung 60 below the top
    // centre.
    placeAt(*RectTransform::of(title->object()), {0.5f, 1}, {1000, 160}, {0, -60});
    Text* sub =
        text(w, "Subtitle", r, "Ai thắng? <color=#F5A623><b>Trận đấu</b></color> bắt đầu!", 48, kWhite);
    placeAt(*RectTransform::of(sub->object()), {0.5f, 1}, {1000, 80}, {0, -210});

    // As big as the card but 8 lower, so a strip shows along the card's bottom edge. It is made
    // first because the card has to cover the rest.
    Image* shadow = panel(w, "Shadow", r, {0.5f, 0.5f}, {920, 1380}, {0, -88}, {0, 0, 0, 0.25f}, 48);
    shadow->setRaycastTarget(false);
    Image* card = panel(w, "Card", r, {0.5f, 0.5f}, {920, 1380}, {0, -80}, kWhite, 48);
    eng::Object* c = &card->object();

    // Offsets count down from the card's top: this button spans 50 to 190 and the next starts at
    // 215, a gap of 25.
    roundButton(w, "Play", c, {0.5f, 1}, {760, 140}, {0, -50}, "▶  Play", kAccent, kWhite);
    roundButton(w, "Settings", c, {0.5f, 1}, {760, 140}, {0, -215}, "Settings", kPitch, kWhite);

    // Toggle: a pill with a knob that shows when on.
    Text* soundLabel = text(w, "SoundLabel", c, "Sound", 46, kInk, TextAnchor::MiddleLeft);
    placeAt(*RectTransform::of(soundLabel->object()), {0, 1}, {400, 100}, {80, -385});
    Image* pill = panel(w, "Sound", c, {1, 1}, {180, 96}, {-80, -387}, Color::rgba8(200, 210, 204), 48);
    auto* toggle = pill->object().addComponent<Toggle>();
    Image* on = panel(w, "On", &pill->object(), {0.5f, 0.5f}, {180, 96}, {0, 0}, kPitch, 48);
    // 80 high in a pill of 96 leaves 8 above and below, the same as the 8 kept from the right end.
    panel(w, "Knob", &on->object(), {1, 0.5f}, {80, 80}, {-8, 0}, kWhite, 40);
    toggle->setGraphic(on);
    toggle->setIsOnWithoutNotify(true);

    // Slider: a rounded track with a rounded fill.
    Text* volLabel = text(w, "VolumeLabel", c, "Volume", 46, kInk, TextAnchor::MiddleLeft);
    placeAt(*RectTransform::of(volLabel->object()), {0, 1}, {400, 100}, {80, -500});
    Image* track = panel(w, "Volume", c, {0.5f, 1}, {760, 36}, {0, -600}, Color::rgba8(220, 226, 222), 18);
    auto* slider = track->object().addComponent<Slider>();
    RectTransform& fill = createElement(w, "Fill", &track->object());
    // With no size of its own beyond its anchors, the fill is as wide as the share of the track
    // the slider gives it: 0.65 of 760 is 494.
    fill.setSizeDelta({0, 0});
    auto* fillImage = fill.object().addComponent<Image>();
    fillImage->setColor(kAccent);
    fillImage->setCornerRadius(18);
    // The handle's anchors span the track's height: 32 more than the track's 36 makes it round.
    RectTransform& handle = createElement(w, "Handle", &track->object(), {68, 32});
    auto* knob = handle.object().addComponent<Image>();
    knob->setColor(kAccent);
    knob->setCornerRadius(34);
    panel(w, "Dot", &handle.object(), {0.5f, 0.5f}, {28, 28}, {0, 0}, kWhite, 14);
    slider->setFillRect(&fill);
    slider->setHandleRect(&handle);
    slider->setValueWithoutNotify(0.65f);

    // Text field.
    Image* field = panel(w, "Name", c, {0.5f, 1}, {760, 120}, {0, -680}, Color::rgba8(240, 243, 241), 24);
    s.input = field->object().addComponent<TextInput>();
    Text* typed = text(w, "Text", &field->object(), "", 46, kInk, TextAnchor::MiddleLeft);
    RectTransform::of(typed->object())->setOffsetMin({32, 0});
    RectTransform::of(typed->object())->setOffsetMax({-32, 0});
    // A long name runs on in one line instead of wrapping inside the field.
    typed->setHorizontalOverflow(HorizontalOverflow::Overflow);
    Text* hint = text(w, "Placeholder", &field->object(), "Participant name", 46, {0.5f, 0.5f, 0.5f, 1},
                      TextAnchor::MiddleLeft);
    // The same left inset as the typed text, so the hint starts where typing will.
    RectTransform::of(hint->object())->setOffsetMin({32, 0});
    s.input->setTextComponent(typed);
    s.input->setPlaceholder(hint);
    s.input->setText("Nguyễn Văn Ánh");
    // No blinking, so a picture of the screen does not depend on when it is taken.
    s.input->setCaretBlinkRate(0);

    // List.
    Image* listBox = panel(w, "List", c, {0.5f, 0}, {760, 500}, {0, 50}, Color::rgba8(250, 251, 250), 24);
    // Cuts off the rows that scroll past the box.
    listBox->object().addComponent<RectMask>();
    auto* scroll = listBox->object().addComponent<ScrollView>();
    RectTransform& content = createElement(w, "Content", &listBox->object());
    scroll->setContent(&content);
    s.list = listBox->object().addComponent<ListView>();
    s.list->setSpacing(4);
    s.list->setPadding(8, 8);
    s.rows = std::make_unique<SampleRows>(w);
    s.list->setDelegate(s.rows.get());
    // Comes last: the first rows are built from the spacing, padding and delegate set above.
    s.list->reloadData();
    return s;
}

// `count` elements in rows of cards: an image, a label and a button per card (so count / 3
// cards), laid out by anchors, about half of them with rich text.
inline eng::Object* buildElementScreen(eng::World& w, eng::Object* canvas, int count) {
    RectTransform& root = createElement(w, "Screen", canvas);
    stretchToParent(root);
    root.object().addComponent<Image>()->setColor(kPitchDark);
    // A count below 3 still gives one card; 100 gives 33 cards, which is 99 elements besides the
    // root.
    const int cards = std::max(1, count / 3);
    const int columns = 4;
    // Rounds up so that a part-filled last row gets its space: 33 cards need 9 rows.
    const int rowsOf = (cards + columns - 1) / columns;
    for (int i = 0; i < cards; ++i) {
        // Anchors at the centre of the card's grid cell. With 9 rows, card 5 is in column 1 of row
        // 1, so fx is 1.5 / 4 = 0.375 and fy is 1 - 1.5 / 9, about 0.83. Taking fy from 1 puts the
        // first row at the top, as y runs up.
        const float fx = (static_cast<float>(i % columns) + 0.5f) / columns;
        const float fy = 1 - (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rowsOf);
        Image* card =
            panel(w, "Card " + std::to_string(i), &root.object(), {fx, fy}, {240, 110}, {0, 0}, kWhite, 16);
        // Centres the card on that anchor point, so the margins around the grid come out even.
        RectTransform::of(card->object())->setPivot({0.5f, 0.5f});
        Text* t = text(w, "Label", &card->object(),
                       i % 2 ? "<b>Card</b> " + std::to_string(i) : "Thẻ " + std::to_string(i), 30, kInk);
        RectTransform::of(t->object())->setOffsetMax({0, -40});
        Image* b = panel(w, "Button", &card->object(), {0.5f, 0}, {200, 36}, {0, 8}, kAccent, 18);
        b->object().addComponent<Button>();
    }
    return &root.object();
}

}  // namespace ui_screens
