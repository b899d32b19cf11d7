// An element's name: its class's simple name, without any namespace ("NotifyToast"). The UI
// manager files elements and finds their templates by it.
#pragma once

#include <string>
#include <typeinfo>

namespace decider {

std::string SimpleClassName(const std::type_info& type);

template <class T>
const std::string& UIClassName() {
    static const std::string name = SimpleClassName(typeid(T));
    return name;
}

}  // namespace decider
