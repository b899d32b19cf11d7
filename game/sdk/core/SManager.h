// The in-house service root: brings up the in-house bus and configuration, and holds the native
// services and the rating state the game reads.
#pragma once

#include <memory>

#include "game/core/SSingleton.h"
#include "game/sdk/native/SNativeMobile.h"

namespace decider {

class SManager : public SSingleton<SManager> {
public:
    const char* typeName() const override { return "SManager"; }

    void OnInited() override;

    // Set once the rating notice was offered this run or the app was rated before.
    bool IsRated = false;
    SNativeMobile* Native() { return native_.get(); }
    void SetNative(std::unique_ptr<SNativeMobile> native) { native_ = std::move(native); }

private:
    std::unique_ptr<SNativeMobile> native_ = std::make_unique<SNativeMobile>();
};

}  // namespace decider
