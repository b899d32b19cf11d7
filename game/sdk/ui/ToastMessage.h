// The in-house toast: a message on a panel that floats up by `dtUp` units over `dt` seconds,
// then fades (its background over 0.7 dt, its text over 0.6 dt) and goes. A new message
// cancels the one still running at once. The panel never takes a touch.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/sdk/ui/SBaseElement.h"

namespace decider {

class ToastMessage : public SBaseElement {
public:
    const char* typeName() const override { return "ToastMessage"; }

    // Editor-set: the message text and the panel (which carries the background image).
    eng::Handle<eng::ui::Text> tmpMessage;
    eng::Handle<eng::Object> pContainer;

    void onCreate() override;
    void ShowMesage(const std::string& text);
    void ShowMesage(const std::string& text, float dt, float dtUp);

    void Init() override {}
    void Show(const BusValue&) override {}
    void Hide() override;
    void Clear() override;

    float DefaultPosY() const { return defaultPosY; }
    eng::ui::Image* Background() const;

private:
    eng::Sequence mySequence;
    float defaultPosY = 0;
};

}  // namespace decider
