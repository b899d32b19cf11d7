// Tweens that count a number from initialValue to finalValue over `duration` seconds of scaled
// time (the default ease) and write convertor(value) into a text on every update. Without a
// convertor the number's plain decimal text is written (shortest round-trip form for floating
// point: 2.5 -> "2.5"). A text destroyed mid-way is left alone and the tween runs out.
// DOTextMeshInt is the rich-text form: a UI text, or world text in a scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/world_text.h"
#include "engine/tween/tween_ref.h"
#include "engine/ui/text.h"

namespace decider {

class TweenTextExtension {
public:
    template <class N>
    using Convertor = std::function<std::string(N)>;

    static eng::Tween DOTextInt(eng::ui::Text* text, int initialValue, int finalValue, float duration,
                                Convertor<int> convertor);
    static eng::Tween DOTextInt(eng::ui::Text* text, int initialValue, int finalValue, float duration);
    static eng::Tween DOTextMeshInt(eng::ui::Text* text, int initialValue, int finalValue, float duration,
                                    Convertor<int> convertor);
    static eng::Tween DOTextMeshInt(eng::WorldText* text, int initialValue, int finalValue, float duration,
                                    Convertor<int> convertor);
    static eng::Tween DOTextFloat(eng::ui::Text* text, float initialValue, float finalValue, float duration,
                                  Convertor<float> convertor);
    static eng::Tween DOTextFloat(eng::ui::Text* text, float initialValue, float finalValue, float duration);
    static eng::Tween DOTextLong(eng::ui::Text* text, std::int64_t initialValue, std::int64_t finalValue,
                                 float duration, Convertor<std::int64_t> convertor);
    static eng::Tween DOTextLong(eng::ui::Text* text, std::int64_t initialValue, std::int64_t finalValue,
                                 float duration);
    static eng::Tween DOTextDouble(eng::ui::Text* text, double initialValue, double finalValue,
                                   float duration, Convertor<double> convertor);
    static eng::Tween DOTextDouble(eng::ui::Text* text, double initialValue, double finalValue,
                                   float duration);

    // The plain decimal texts the convertor-less forms write.
    static std::string DecimalText(std::int64_t v);
    static std::string DecimalText(float v);
    static std::string DecimalText(double v);
};

}  // namespace decider
