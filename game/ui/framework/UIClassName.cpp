/*
 * Demangles a type's runtime name with the C++ ABI helper and keeps what follows the last "::", so
 * "decider::NotifyToast" gives "NotifyToast".
 */
#include "game/ui/framework/UIClassName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace decider {

std::string SimpleClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled text is malloc memory owned by the caller; free accepts the null of a failed
    // call.
    std::free(demangled);
    if (const auto cut = name.rfind("::"); cut != std::string::npos) name.erase(0, cut + 2);
    return name;
}

}  // namespace decider
