// A type's full name as the services name their objects ("decider::GameManager").
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace decider {

template <class T>
const std::string& FullTypeName() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string n = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return n;
    }();
    return name;
}

}  // namespace decider
