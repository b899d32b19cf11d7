// What a dialog does when one of its buttons is pressed: run the record's action
// while the dialog still shows, forget that action, then hide the dialog (if the action left
// it there).
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/handle.h"
#include "game/ui/framework/BaseUIElement.h"

namespace decider {

template <class Element, class Record>
void RunDialogAction(Element& element, const std::shared_ptr<Record>& record,
                     std::function<void()> Record::*action) {
    const eng::Handle<Element> self(&element);
    // Held here: the action may show the dialog again with another record.
    const std::shared_ptr<Record> kept = record;
    if (kept && kept.get()->*action) {
        std::function<void()> run = kept.get()->*action;
        run();
        kept.get()->*action = nullptr;
    }
    if (Element* n = self.get(); n && !n->IsHided()) n->Hide();
}

}  // namespace decider
