// The five layer bases. Each Init records its layer's UIType and stretches the element over
// its layer's container; a popup also dims the screen behind it (see BasePopup). Backgrounds
// reach the window's edges past the layout's column: a popup's or notice's root image
// (FullScreenImage) and a screen's image child named "Background" (ScreenBackdrop).
#pragma once

#include "game/ui/framework/BaseUIElement.h"

namespace decider {

class BaseScreen : public BaseUIElement {
public:
    void Init() override;
    void Show(const BusValue& data) override { BaseUIElement::Show(data); }
    void Hide() override { BaseUIElement::Hide(); }
    void Clear() override { BaseUIElement::Clear(); }
};

class BaseHud : public BaseUIElement {
public:
    void Init() override;
    void Show(const BusValue& data) override { BaseUIElement::Show(data); }
    void Hide() override { BaseUIElement::Hide(); }
    void Clear() override { BaseUIElement::Clear(); }
};

// A popup whose root object carries an image uses it as the background: black at 40 %
// (unless IgnoreBGColor keeps the template's colour), stretched over the whole screen by a
// FullScreenImage whatever the screen's shape.
class BasePopup : public BaseUIElement {
public:
    // Editor-set: keep the template's own background colour instead of the dim.
    bool IgnoreBGColor = false;

    void Init() override;
    void Show(const BusValue& data) override { BaseUIElement::Show(data); }
    void Hide() override { BaseUIElement::Hide(); }
    void Clear() override { BaseUIElement::Clear(); }
    // A popup without a way out of its own keeps Back, so nothing behind it acts.
    bool OnBackPressed() override { return true; }
};

class BaseNotify : public BaseUIElement {
public:
    void Init() override;
    void Show(const BusValue& data) override { BaseUIElement::Show(data); }
    void Hide() override { BaseUIElement::Hide(); }
    void Clear() override { BaseUIElement::Clear(); }
    // As popups: a notice keeps Back unless it says otherwise (a toast passes it on).
    bool OnBackPressed() override { return true; }
};

class BaseOverlap : public BaseUIElement {
public:
    void Init() override;
    void Show(const BusValue& data) override { BaseUIElement::Show(data); }
    void Hide() override { BaseUIElement::Hide(); }
    void Clear() override { BaseUIElement::Clear(); }
};

}  // namespace decider
