// A fresh world with its tween manager, stepped by exact binary fractions of a second so that
// times in the tests land on update boundaries.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace tween_test {

class AlphaBox : public eng::Component, public eng::AlphaTarget {
public:
    float alpha() const override { return alpha_; }
    void setAlpha(float a) override { alpha_ = a; }

private:
    float alpha_ = 1;
};

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { tweens.setDefaultEase(eng::Ease::Linear); }

    // Updates the manager directly in steps of `step` seconds, scaled and unscaled alike.
    void advance(double seconds, float step = 0.125f) {
        for (double done = 0; done < seconds; done += step) {
            now += step;
            tweens.update(step, step);
        }
    }

    eng::World world;
    eng::TweenManager& tweens = world.systemOrAdd<eng::TweenManager>();
    double now = 0;  // seconds advanced so far
};

}  // namespace tween_test
