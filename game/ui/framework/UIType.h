#pragma once

#include <cstdint>

namespace decider {

enum class UIType : std::uint8_t { Unknown = 0, Screen = 1, Hud = 5, Popup = 10, Notify = 15, Overlap = 20 };

// Dialog parameter records derive from this.
class BaseParameter {
public:
    virtual ~BaseParameter() = default;
};

}  // namespace decider
