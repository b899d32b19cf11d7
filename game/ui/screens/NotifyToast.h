// The toast: a short message in a box that slides down and fades away by itself. Everything
// reaches it through UIManager::ShowToastMessage, which shows it and calls
// ShowMesage(msg, 2, 150): 150 units down over 2 s, then the box fades over 1.4 s (the text
// over 1.2 s) and the toast hides, 3.4 s after it appeared. A new message restarts all of it.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/framework/LayerBases.h"

namespace decider {

class NotifyToast : public BaseNotify {
public:
    // Editor-set: the text and the box that moves.
    eng::Handle<eng::ui::Text> tmpMsg;
    eng::Handle<eng::Object> gMessage;

    // dt: seconds of the slide (scaled game time); dtUp: how far down it slides, reference units.
    void ShowMesage(const std::string& text, float dt, float dtUp);

    void Init() override;
    void Show(const BusValue& data) override { BaseNotify::Show(data); }
    // Stops the running animation and restores full opacity.
    void Clear() override;
    // A toast is no dialog: Back goes to what lies behind it.
    bool OnBackPressed() override { return false; }

    float DefaultPosY() const { return defaultPosY; }
    eng::ui::Image* MessageBg() const { return imgMessageBg.get(); }

private:
    eng::ui::Image* background();

    eng::Sequence mySeq;
    float defaultPosY = 0;
    eng::Handle<eng::ui::Image> imgMessageBg;
};

}  // namespace decider
