// Whether the screen may dim and sleep: kept awake during a match, the system's setting
// otherwise.
#pragma once

#include <vector>

namespace eng {

class ScreenSleep {
public:
    virtual ~ScreenSleep() = default;
    // true: the screen stays on; false: it dims and sleeps as the system setting says.
    virtual void setKeepAwake(bool keepAwake) = 0;
    virtual bool keepAwake() const = 0;
};

// SDL's screen saver switch. SDL turns the screen saver off when its video starts, so this
// hands the screen back to the system setting when made. Without SDL video the calls only
// keep the flag.
class DesktopScreenSleep : public ScreenSleep {
public:
    DesktopScreenSleep();
    void setKeepAwake(bool keepAwake) override;
    bool keepAwake() const override { return keepAwake_; }

private:
    bool keepAwake_ = false;
};

class RecordingScreenSleep : public ScreenSleep {
public:
    void setKeepAwake(bool keepAwake) override {
        keepAwake_ = keepAwake;
        calls_.push_back(keepAwake);
    }
    bool keepAwake() const override { return keepAwake_; }
    // Every setKeepAwake argument, in order.
    const std::vector<bool>& calls() const { return calls_; }

private:
    bool keepAwake_ = false;
    std::vector<bool> calls_;
};

}  // namespace eng
