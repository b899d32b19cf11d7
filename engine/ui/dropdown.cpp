/*
 * Keeps an index into a list of strings, shows the chosen string in a caption and builds a pop-up
 * list of buttons on the outermost canvas when clicked. Changes to the index end in
 * refreshShownValue, and setValue alone raises the change event. show creates two trees under the
 * canvas, an invisible full-size button and then the list, and holds them through handles; hide
 * destroys both, and the list handle doubles as the open state.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_build.h"

namespace eng::ui {
namespace {

// The climb goes on past the first canvas found, so with nested canvases the outermost wins. Null
// when there is none, and show then opens nothing.
Object* rootCanvasObject(Object& from) {
    Object* found = nullptr;
    for (Object* o = &from; o; o = o->parent())
        if (o->getComponent<Canvas>()) found = o;
    return found;
}

}  // namespace

void Dropdown::onCreate() {
    Selectable::onCreate();
    // The default index 0 turns into -1 here if there are no options yet.
    value_ = clampValue(value_);
    refreshShownValue();
}

void Dropdown::onDisable() {
    // The blocker and the list hang under the canvas, not under this object, so without this they
    // would outlast a disabled dropdown.
    hide();
    Selectable::onDisable();
}

int Dropdown::clampValue(int v) const {
    // std::clamp needs an upper bound no less than the lower, so the empty list leaves first. With
    // 3 options, 7 gives 2 and -4 gives 0.
    if (options_.empty()) return -1;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // The index is kept, not the text: 4 becomes 2 when the new list has 3 entries.
    setValueWithoutNotify(value_);
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    setValueWithoutNotify(value_ < 0 ? 0 : value_);
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = -1;
    refreshShownValue();
}

void Dropdown::setValueWithoutNotify(int value) {
    value_ = clampValue(value);
    refreshShownValue();
}

void Dropdown::setValue(int value) {
    const int v = clampValue(value);
    // Compared after clamping, so asking for 9 while the last of 3 options is chosen raises
    // nothing.
    if (v == value_) return;
    value_ = v;
    refreshShownValue();
    // Raised last, so a listener already finds the new value and caption.
    onValueChanged_.invoke(v);
}

void Dropdown::setCaptionText(Text* text) {
    caption_ = text;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (Text* t = caption_.get())
        t->setText(value_ >= 0 && value_ < static_cast<int>(options_.size())
                       ? options_[static_cast<std::size_t>(value_)]
                       : std::string());
}

bool Dropdown::handlesPointer(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::handlesPointer(type);
}

void Dropdown::onPointer(const PointerEventData& event) {
    if (event.type != PointerEventType::Click) {
        Selectable::onPointer(event);
        return;
    }
    if (!isInteractable()) return;
    if (isExpanded())
        hide();
    else
        show();
}

void Dropdown::show() {
    if (isExpanded() || options_.empty() || !isInteractable()) return;
    Object* canvasObject = rootCanvasObject(object());
    RectTransform* own = RectTransform::of(object());
    if (!canvasObject || !own) return;
    World& w = world();
    const Vec2 canvasSize =
        RectTransform::of(*canvasObject) ? RectTransform::of(*canvasObject)->size() : Vec2{};

    // A press anywhere outside the list closes it.
    RectTransform& blocker = createElement(w, "Dropdown Blocker", canvasObject);
    stretchToParent(blocker);
    blocker.object().addComponent<Image>()->setColor({0, 0, 0, 0});
    auto* close = blocker.object().addComponent<Button>();
    close->setTransition(Transition::None);
    close->onClick().addListener([this] { hide(); });
    blocker_ = &blocker.object();

    // Under the dropdown, in the canvas's space.
    const Rect mine = own->rect();
    // The edge points go through world space, since the dropdown may sit under scaled or moved
    // parents.
    const Vec2 bottom =
        canvasObject->inverseTransformPoint(own->object().transformPoint({mine.center().x, mine.min.y}));
    const Vec2 top =
        canvasObject->inverseTransformPoint(own->object().transformPoint({mine.center().x, mine.max().y}));
    // A dropdown 400 wide at half the canvas's scale gives a list 200 wide.
    const float width =
        std::fabs(canvasObject->inverseTransformPoint(own->object().transformPoint(mine.max())).x -
                  canvasObject->inverseTransformPoint(own->object().transformPoint(mine.min)).x);
    const int n = static_cast<int>(options_.size());
    // With the default style 4 options give 400 and 10 give 600; the inner max keeps room for at
    // least one row.
    const float height =
        style_.itemHeight * static_cast<float>(std::min(n, std::max(1, style_.maxVisibleItems)));
    // The canvas's lower edge is taken as minus half its height. At height 1920, a bottom edge at
    // -500 and a 600 list would reach -1100, past -960, so the list goes above if it fits there,
    // and below if neither side has room.
    const bool below = bottom.y - height >= -canvasSize.y * 0.5f || top.y + height > canvasSize.y * 0.5f;

    RectTransform& list = createElement(w, "Dropdown List", canvasObject, {width, height});
    // The pivot is the edge that touches the dropdown, so the list grows away from it.
    list.setPivot({0.5f, below ? 1.0f : 0.0f});
    list.setAnchoredPosition(below ? bottom : top);
    auto* background = list.object().addComponent<Image>();
    background->setColor(style_.listColor);
    background->setCornerRadius(style_.cornerRadius);
    list_ = &list.object();

    RectTransform& viewport = createElement(w, "Viewport", &list.object());
    stretchToParent(viewport);
    viewport.object().addComponent<RectMask>();
    RectTransform& content = createElement(w, "Content", &viewport.object());
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, style_.itemHeight * static_cast<float>(n)});
    content.setAnchoredPosition({0, 0});
    auto* scroll = list.object().addComponent<ScrollView>();
    scroll->setContent(&content);
    scroll->setViewport(&viewport);
    scroll->setMovementType(MovementType::Clamped);

    for (int i = 0; i < n; ++i) {
        RectTransform& item = createElement(w, "Item " + std::to_string(i), &content.object());
        item.setAnchors({0, 1}, {1, 1});
        item.setPivot({0.5f, 1});
        item.setSizeDelta({0, style_.itemHeight});
        // Rows hang from the content's top edge: at height 100, item 2 sits at -200.
        item.setAnchoredPosition({0, -style_.itemHeight * static_cast<float>(i)});
        auto* bg = item.object().addComponent<Image>();
        bg->setColor(i == value_ ? style_.chosenItemColor : style_.itemColor);
        auto* button = item.object().addComponent<Button>();
        button->onClick().addListener([this, i] {
            // Value listeners run while the list is still open; choosing the current option raises
            // nothing but still closes it.
            setValue(i);
            hide();
        });
        RectTransform& label = createElement(w, "Label", &item.object());
        stretchToParent(label, {24, 0}, {24, 0});
        auto* text = label.object().addComponent<Text>();
        text->setText(options_[static_cast<std::size_t>(i)]);
        text->setFontSize(style_.fontSize);
        text->setColor(style_.textColor);
        text->setAlignment(TextAnchor::MiddleLeft);
        text->setHorizontalOverflow(HorizontalOverflow::Overflow);
        text->setRichText(false);
    }
    // The chosen option in view.
    if (n > style_.maxVisibleItems && value_ > 0) {
        // The furthest the content can scroll. With 10 rows of 100 and 6 visible it is 400: option
        // 3 scrolls to 300 and comes out on top, option 8 stops at 400.
        const float hidden = style_.itemHeight * static_cast<float>(n) - height;
        content.setAnchoredPosition({0, std::min(hidden, style_.itemHeight * static_cast<float>(value_))});
    }
}

void Dropdown::hide() {
    if (Object* b = blocker_.get()) world().destroy(b);
    if (Object* l = list_.get()) world().destroy(l);
    // isExpanded reads the list handle, so the reset makes the dropdown count as closed at once.
    blocker_.reset();
    list_.reset();
}

}  // namespace eng::ui
