// Raised by the UI manager's show operations when an element's template is not packaged, does
// not build, or holds no component of its layer's base: "Cant found " + name + the layer's
// word (" popup. !!!"). Nothing is registered when it is raised.
#pragma once

#include <stdexcept>
#include <string>

namespace decider {

class MissingUIElementError : public std::runtime_error {
public:
    explicit MissingUIElementError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace decider
