// Dialog parameter records derive from BaseParameter. A dialog's Show receives one inside its
// BusValue, either by value (the dialog keeps a copy) or as a std::shared_ptr (the opener and
// the dialog share the record, so what one changes the other sees).
#pragma once

#include <memory>

#include "game/core/BusHandler.h"

namespace decider {

class BaseParameter {
public:
    virtual ~BaseParameter() = default;
};

// The P record inside `data`, shared or copied into a new shared record; none when `data`
// holds something else.
template <class P>
std::shared_ptr<P> ParameterOf(const BusValue& data) {
    if (auto* shared = std::any_cast<std::shared_ptr<P>>(&data)) return *shared;
    if (auto* value = std::any_cast<P>(&data)) return std::make_shared<P>(*value);
    return nullptr;
}

}  // namespace decider
