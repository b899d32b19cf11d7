// Easing curves: map linear progress t in [0, 1] to eased progress. Every curve returns exactly
// 0 at t <= 0 and exactly 1 at t >= 1, so tweens land on their end values; back and elastic
// curves leave [0, 1] in between.
#pragma once

#include <string_view>

namespace eng {

// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// How far the back curves overshoot.
inline constexpr float kBackOvershoot = 1.70158f;

float ease(Ease curve, float t);
// "OutQuad" and so on, for logs and test names.
std::string_view easeName(Ease curve);

}  // namespace eng
