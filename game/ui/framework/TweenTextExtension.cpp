/*
 * Counts a number into a text through value tweens. Every DOText form ends in one template,
 * countInto, which takes the tween manager from the text's world and starts a tween whose setter
 * converts and writes each new number. The forms without a convertor wrap the matching DecimalText
 * overload in a lambda and call the form with one, so both take the same path. Nothing is shared
 * between calls: the number last written lives inside each tween's own setter.
 */
#include "game/ui/framework/TweenTextExtension.h"

#include <charconv>
#include <optional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace decider {
namespace {

// Text and WorldText share setText; the tween holds the text by handle.
template <class TextT, class N>
eng::Tween countInto(TextT* text, N from, N to, float duration, TweenTextExtension::Convertor<N> convertor) {
    // A null text yields an empty tween and starts nothing; the test comes first because the next
    // line already reads the text's world.
    if (!text) return {};
    auto& tweens = text->world().template systemOrAdd<eng::TweenManager>();
    // Owned by the text, so the setter never outlives it. A value shown already is not
    // converted and set again: a counter that moves once a second costs nothing in between.
    return tweens
        .value(from, to, duration,
               [text, convertor = std::move(convertor), shown = std::optional<N>()](N v) mutable {
                   // The optional starts empty and an empty optional equals no number, so the
                   // first update writes even a 0. After that, with 5 shown, another 5 stops here
                   // and a 6 goes on.
                   if (shown == v) return;
                   shown = v;
                   // Calling an empty std::function throws, so an empty convertor writes an empty
                   // text instead.
                   text->setText(convertor ? convertor(v) : std::string());
               })
        .setOwner(text);
}

// Works on N itself, without widening: the float 0.1 gives "0.1", while the same value turned into
// a double would give "0.10000000149011612".
template <class N>
std::string shortest(N v) {
    // The longest shortest form of a double has 24 characters, as in "-2.2250738585072014e-308",
    // so it fits.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    // std::to_chars writes no closing zero, so the string is made from the range up to `end`.
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string TweenTextExtension::DecimalText(std::int64_t v) {
    return std::to_string(v);
}
std::string TweenTextExtension::DecimalText(float v) {
    return shortest(v);
}
std::string TweenTextExtension::DecimalText(double v) {
    return shortest(v);
}

eng::Tween TweenTextExtension::DOTextInt(eng::ui::Text* text, int initialValue, int finalValue,
                                         float duration, Convertor<int> convertor) {
    // N is deduced from both bounds and from the convertor's argument, and they must all agree.
    return countInto(text, initialValue, finalValue, duration, std::move(convertor));
}
eng::Tween TweenTextExtension::DOTextInt(eng::ui::Text* text, int initialValue, int finalValue,
                                         float duration) {
    // The widening to std::int64_t picks the overload: a bare int converts equally well to
    // std::int64_t, float and double, and the call would be ambiguous.
    return DOTextInt(text, initialValue, finalValue, duration,
                     [](int v) { return DecimalText(std::int64_t{v}); });
}
eng::Tween TweenTextExtension::DOTextMeshInt(eng::ui::Text* text, int initialValue, int finalValue,
                                             float duration, Convertor<int> convertor) {
    return countInto(text, initialValue, finalValue, duration, std::move(convertor));
}
eng::Tween TweenTextExtension::DOTextMeshInt(eng::WorldText* text, int initialValue, int finalValue,
                                             float duration, Convertor<int> convertor) {
    return countInto(text, initialValue, finalValue, duration, std::move(convertor));
}
eng::Tween TweenTextExtension::DOTextFloat(eng::ui::Text* text, float initialValue, float finalValue,
                                           float duration, Convertor<float> convertor) {
    return countInto(text, initialValue, finalValue, duration, std::move(convertor));
}
eng::Tween TweenTextExtension::DOTextFloat(eng::ui::Text* text, float initialValue, float finalValue,
                                           float duration) {
    return DOTextFloat(text, initialValue, finalValue, duration, [](float v) { return DecimalText(v); });
}
eng::Tween TweenTextExtension::DOTextLong(eng::ui::Text* text, std::int64_t initialValue,
                                          std::int64_t finalValue, float duration,
                                          Convertor<std::int64_t> convertor) {
    return countInto(text, initialValue, finalValue, duration, std::move(convertor));
}
eng::Tween TweenTextExtension::DOTextLong(eng::ui::Text* text, std::int64_t initialValue,
                                          std::int64_t finalValue, float duration) {
    return DOTextLong(text, initialValue, finalValue, duration,
                      [](std::int64_t v) { return DecimalText(v); });
}
eng::Tween TweenTextExtension::DOTextDouble(eng::ui::Text* text, double initialValue, double finalValue,
                                            float duration, Convertor<double> convertor) {
    return countInto(text, initialValue, finalValue, duration, std::move(convertor));
}
eng::Tween TweenTextExtension::DOTextDouble(eng::ui::Text* text, double initialValue, double finalValue,
                                            float duration) {
    return DOTextDouble(text, initialValue, finalValue, duration, [](double v) { return DecimalText(v); });
}

}  // namespace decider
