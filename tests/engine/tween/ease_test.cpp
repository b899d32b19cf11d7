/*
 * Checks the easing curves in three ways: exact end values for each curve, known points on
 * selected curves, and the extremes of those that leave the range from 0 to 1. The function under
 * test keeps no state here; each check is a direct call with a curve and a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace {

using eng::Ease;
using eng::ease;

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < eng::kEaseCount; ++i) {
        const auto curve = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(eng::easeName(curve)));
        EXPECT_EQ(ease(curve, 0), 0.0f);
        EXPECT_EQ(ease(curve, 1), 1.0f);
        EXPECT_EQ(ease(curve, -0.5f), 0.0f);
        EXPECT_EQ(ease(curve, 2), 1.0f);
        // NaN compares false with everything, so a plain clamp would let it through.
        EXPECT_EQ(ease(curve, NAN), 0.0f);
        for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_TRUE(std::isfinite(ease(curve, t)));
    }
}

TEST(TweenEase, CurvesHaveTheirShape) {
    struct Case {
        Ease curve;
        float t, expected;
    };
    // Expected values follow from the formulas: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and
    // InExpo at 0.5 is 2^-5 = 1/32. OutBounce first touches 1 at 1/2.75, and InBounce mirrors it.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::easeName(c.curve)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEase, BackOvershootsAndElasticSwings) {
    float peak = 0, dip = 0, swing = 0;
    for (float t = 0; t <= 1; t += 0.001f) {
        peak = std::max(peak, ease(Ease::OutBack, t));
        dip = std::min(dip, ease(Ease::InBack, t));
        swing = std::max(swing, ease(Ease::OutElastic, t));
    }
    // The standard 1.70158 overshoot peaks about 10% past the end.
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
    // InBack is OutBack turned around, so its dip is 1 - 1.0998 = -0.0998.
    EXPECT_NEAR(dip, -0.0998f, 1e-3f);
    EXPECT_GT(swing, 1.3f);
}

}  // namespace
