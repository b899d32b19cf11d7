// A button click that runs a method of its owner for as long as both exist: the owner is held
// by handle, so a click after it is destroyed does nothing.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace decider {

template <class T>
void BindClickTo(const eng::Handle<eng::ui::Button>& button, T* owner, void (T::*method)()) {
    eng::ui::Button* b = button.get();
    if (!b) return;
    const eng::Handle<T> self(owner);
    b->onClick().addListener([self, method] {
        if (T* t = self.get()) (t->*method)();
    });
}

}  // namespace decider
