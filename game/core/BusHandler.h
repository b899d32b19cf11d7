// A bus handler: an owner's method taking one untyped value. Two handlers are equal when they
// name the same owner and method, so a handler made afresh unregisters the one made earlier.
#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>

namespace decider {

// The untyped value a bus carries; receivers test and cast it with std::any_cast.
using BusValue = std::any;

class BusHandler {
public:
    template <class Owner>
    static BusHandler Make(Owner* owner, void (Owner::*method)(const BusValue&)) {
        BusHandler h;
        h.owner_ = owner;
        h.ownerType_ = std::type_index(typeid(Owner));
        static_assert(sizeof(method) <= sizeof(h.method_));
        std::memcpy(h.method_.data(), &method, sizeof(method));
        h.call_ = [owner, method](const BusValue& v) { (owner->*method)(v); };
        return h;
    }

    void operator()(const BusValue& value) const { call_(value); }

    bool operator==(const BusHandler& o) const {
        return owner_ == o.owner_ && ownerType_ == o.ownerType_ && method_ == o.method_;
    }

private:
    BusHandler() = default;
    const void* owner_ = nullptr;
    std::type_index ownerType_ = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::function<void(const BusValue&)> call_;
};

}  // namespace decider
