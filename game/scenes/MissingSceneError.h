// Raised when a scene's template is not packaged or holds no scene: "Cant found " + path +
// " scene. !!!". It reaches the caller of DrawScene; the previous scene is gone by then.
#pragma once

#include <stdexcept>
#include <string>

namespace decider {

class MissingSceneError : public std::runtime_error {
public:
    explicit MissingSceneError(const std::string& path)
        : std::runtime_error("Cant found " + path + " scene. !!!") {}
};

}  // namespace decider
