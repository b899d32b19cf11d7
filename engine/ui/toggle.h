// Toggle: on or off; a click flips it. The `graphic` (a check mark) shows only while on.
// onValueChanged gets the new state after every change made by a click or by setIsOn;
// setIsOnWithoutNotify changes the state and the look and raises nothing.
#pragma once

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Toggle : public Selectable {
public:
    const char* typeName() const override { return "Toggle"; }

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    Event<bool>& onValueChanged() { return onValueChanged_; }

    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;

protected:
    void onCreate() override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    void showState();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Event<bool> onValueChanged_;
};

}  // namespace eng::ui
