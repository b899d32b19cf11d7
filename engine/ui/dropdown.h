// Dropdown: a choice among text options. Its caption shows the chosen option; a click opens
// the option list over everything on the root canvas, below the dropdown (above it when there
// is no room), scrolling when there are more than maxVisibleItems options. Choosing an item
// sets the value and closes the list; a press outside the list closes it unchanged. The list
// is built in code and named "Dropdown List" with items "Dropdown List/Viewport/Content/Item
// <index>" (each a Button with a "Label" text), so tests can click them by path.
// onValueChanged gets the new index when the value changes; setValueWithoutNotify raises
// nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {

class Dropdown : public Selectable {
public:
    const char* typeName() const override { return "Dropdown"; }

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    void addOptions(const std::vector<std::string>& options);
    void clearOptions();

    // -1 with no options.
    int value() const { return value_; }
    void setValue(int value);
    void setValueWithoutNotify(int value);

    Text* captionText() const { return caption_.get(); }
    void setCaptionText(Text* text);
    // Shows the chosen option's text in the caption.
    void refreshShownValue();

    // The look of the list, in reference units.
    struct ListStyle {
        float itemHeight = 100;
        int maxVisibleItems = 6;
        int fontSize = 40;
        Color listColor{1, 1, 1, 1};
        Color itemColor{1, 1, 1, 1};
        Color chosenItemColor{0.86f, 0.92f, 1, 1};
        Color textColor{0.1f, 0.1f, 0.1f, 1};
        float cornerRadius = 12;
    };
    const ListStyle& listStyle() const { return style_; }
    void setListStyle(const ListStyle& style) { style_ = style; }

    bool isExpanded() const { return list_.get() != nullptr; }
    void show();
    void hide();
    Object* listObject() const { return list_.get(); }

    Event<int>& onValueChanged() { return onValueChanged_; }

    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;

protected:
    void onCreate() override;
    void onDisable() override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    int clampValue(int v) const;

    std::vector<std::string> options_;
    int value_ = 0;
    Handle<Text> caption_;
    ListStyle style_;
    Handle<Object> list_;
    Handle<Object> blocker_;
    Event<int> onValueChanged_;
};

}  // namespace eng::ui
