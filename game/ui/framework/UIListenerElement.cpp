/*
 * Passes each life-cycle step on to the listed objects: the step methods hand a lambda to each(),
 * which resolves every entry through GetListener and skips those that yield no listener.
 */
#include "game/ui/framework/UIListenerElement.h"

namespace decider {
namespace {

// A dead component is passed over, so a later live listener on the same object can still answer.
IUIListenerElement* listenerOn(const eng::Object* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* l = dynamic_cast<IUIListenerElement*>(c.get()); l && c->alive()) return l;
    return nullptr;
}

}  // namespace

IUIListenerElement* UIListenerElement::GetListener(int index) const {
    if (index < 0 || index >= static_cast<int>(listeners.size())) return nullptr;
    return listenerOn(listeners[static_cast<std::size_t>(index)].get());
}

// The size and the entry are read afresh each round, so a step may change the list. Skipping
// `this` prevents endless recursion when the element's own object is listed.
template <class Step>
void UIListenerElement::each(Step step) const {
    for (int i = 0; i < static_cast<int>(listeners.size()); ++i)
        if (IUIListenerElement* l = GetListener(i); l && l != this) step(*l);
}

void UIListenerElement::Init() {
    each([](IUIListenerElement& l) { l.Init(); });
}
void UIListenerElement::Hide() {
    each([](IUIListenerElement& l) { l.Hide(); });
}
void UIListenerElement::Show() {
    each([](IUIListenerElement& l) { l.Show(); });
}
void UIListenerElement::Clear() {
    each([](IUIListenerElement& l) { l.Clear(); });
}
void UIListenerElement::Remove() {
    each([](IUIListenerElement& l) { l.Remove(); });
}

}  // namespace decider
