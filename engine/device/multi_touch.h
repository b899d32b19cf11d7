// Whether more than one touch is tracked at a time. The flag lives here; the app hands changes
// on to the input system (which this layer does not know).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

class MultiTouch {
public:
    virtual ~MultiTouch() = default;
    virtual void setMultiTouchEnabled(bool enabled) = 0;
    virtual bool multiTouchEnabled() const = 0;
};

class DesktopMultiTouch : public MultiTouch {
public:
    // `apply` (may be empty) is called with each change, and once now with the initial value.
    explicit DesktopMultiTouch(std::function<void(bool)> apply = {}, bool enabled = true)
        : apply_(std::move(apply)), enabled_(enabled) {
        if (apply_) apply_(enabled_);
    }
    void setMultiTouchEnabled(bool enabled) override {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        if (apply_) apply_(enabled_);
    }
    bool multiTouchEnabled() const override { return enabled_; }

private:
    std::function<void(bool)> apply_;
    bool enabled_;
};

class RecordingMultiTouch : public MultiTouch {
public:
    void setMultiTouchEnabled(bool enabled) override {
        enabled_ = enabled;
        calls_.push_back(enabled);
    }
    bool multiTouchEnabled() const override { return enabled_; }
    const std::vector<bool>& calls() const { return calls_; }

private:
    bool enabled_ = true;
    std::vector<bool> calls_;
};

}  // namespace eng
