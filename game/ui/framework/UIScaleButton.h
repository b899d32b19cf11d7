// A button that grows from `from` to `to` while pressed and plays the button click (unless
// ignoreSound). It takes over the button's colour transition unless ignoreTransition. Inside a
// scrolling list, a press while the list is being dragged (its ScrollFixer) stays at rest.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ui/framework/ScrollFixer.h"

namespace decider {

class UIScaleButton : public eng::Component {
public:
    const char* typeName() const override { return "UIScaleButton"; }

    // Editor-set. What is scaled: the own object when empty.
    eng::Handle<eng::Object> tgTarget;
    float from = 1.0f;
    float to = 1.1f;
    bool ignoreSound = false;
    bool ignoreTransition = false;
    eng::Handle<ScrollFixer> scrollFixer;

    eng::ui::Button* MyBtn() const { return myBtn.get(); }

protected:
    void onCreate() override;
    void onStart() override;

private:
    void press();
    void release();
    void setScale(float s);

    eng::Handle<eng::ui::Button> myBtn;
};

}  // namespace decider
