// The SDK container: one object above the app's UI on the root canvas that holds the in-house
// toast and popups. Laid out like the game's layer containers (the whole canvas, letterboxed
// to the widest layout), so the in-house elements line up with the app's own.
#pragma once

#include "game/sdk/ui/SBaseElement.h"

namespace decider {

class SContainer : public SBaseElement {
public:
    const char* typeName() const override { return "SContainer"; }

    void onCreate() override;
    void Init() override;
    void Show(const BusValue&) override {}
    void Hide() override {}
    void Clear() override {}
};

}  // namespace decider
