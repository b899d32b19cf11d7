/*
 * Turns linear progress into eased progress. ease() settles both ends itself and passes only 0 < t
 * < 1 to eased(), which picks the formula. Several families are written once, as an in curve that
 * reaches 1 at t = 1, and their out and in-out forms are mirrored from it; bounce starts from its
 * out form instead. Nothing here keeps state.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {
namespace {

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out forms run the in curve over the first half and its mirror over the second.
template <class In>
float inOut(float t, In in) {
    // The halves meet at 0.5 only when in(1) is 1. With a square, t = 0.75 gives 1 - 0.5 * 0.5 / 2
    // = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float inBack(float t) {
    // Negative until t = 1.70158 / 2.70158, about 0.63, then climbs to 1.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
float inElastic(float t) {
    constexpr float period = 2 * kPi / 3;
    // At t = 1 the sine's argument is -pi / 2, giving 1. Near t = 0 the value is about -0.0005, so
    // the exact 0 has to come from ease().
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * period);
}
float inExpo(float t) {
    return std::exp2(10 * t - 10);
}
float inCirc(float t) {
    // Needs t no greater than 1: beyond it the root is NaN.
    return 1 - std::sqrt(1 - t * t);
}
float inSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float eased(Ease curve, float t) {
    // Mirrors an in curve through the centre: OutQuad at t = 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    auto out = [t](auto in) { return 1 - in(1 - t); };
    auto pw = [](int n) { return [n](float x) { return inPow(x, n); }; };
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return out(pw(2));
        case Ease::InOutQuad:
            return inOut(t, pw(2));
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return out(pw(3));
        case Ease::InOutCubic:
            return inOut(t, pw(3));
        case Ease::InQuart:
            return inPow(t, 4);
        case Ease::OutQuart:
            return out(pw(4));
        case Ease::InOutQuart:
            return inOut(t, pw(4));
        case Ease::InQuint:
            return inPow(t, 5);
        case Ease::OutQuint:
            return out(pw(5));
        case Ease::InOutQuint:
            return inOut(t, pw(5));
        case Ease::InSine:
            return inSine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return out(inExpo);
        case Ease::InOutExpo:
            return inOut(t, inExpo);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return out(inCirc);
        case Ease::InOutCirc:
            return inOut(t, inCirc);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return out(inBack);
        case Ease::InOutBack:
            return inOut(t, inBack);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return out(inElastic);
        case Ease::InOutElastic:
            return inOut(t, inElastic);
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOut(t, [](float x) { return 1 - outBounce(1 - x); });
    }
    // Reached only by a value outside the enum, which then runs as linear.
    return t;
}

}  // namespace

float ease(Ease curve, float t) {
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    return eased(curve, t);
}

std::string_view easeName(Ease curve) {
    // clang-format off
    static constexpr std::string_view kNames[kEaseCount] = {
        "Linear",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InSine", "OutSine", "InOutSine",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    // clang-format on
    const auto i = static_cast<int>(curve);
    // The enum value is the index, so the names must stay in the order of Ease.
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("?");
}

}  // namespace eng
