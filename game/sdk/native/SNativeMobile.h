// The phone's native services as the game reaches them: store and social pages, sharing.
#pragma once

#include <functional>
#include <string>

namespace decider {

class SNativeMobile {
public:
    virtual ~SNativeMobile() = default;
    virtual void GotoFanpage() {}
    virtual void GotoRateAppByUrl() {}
    virtual void GoToMyStore() {}
    virtual void ShareWithContent() {}
};

}  // namespace decider
