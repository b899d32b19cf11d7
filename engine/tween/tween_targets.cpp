// Reading start values from tween targets and writing eased values back.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/tween/detail/tween_pool.h"

namespace eng {

using tween_detail::Property;

namespace {

// Exact at both ends, so a finished tween lands on its end value bit for bit.
double mix(double a, double b, float e) {
    // e is not clamped, so a curve that overshoots carries the value past b: 0 to 10 at 1.1 gives
    // about 11.
    return e == 1 ? b : e == 0 ? a : a + (b - a) * e;
}
float mix(float a, float b, float e) {
    // The formula alone can miss b. From 1e8 to 1 the float difference rounds to -1e8, and adding
    // it to a gives 0 instead of 1.
    return e == 1 ? b : e == 0 ? a : a + (b - a) * e;
}
Vec3 mix(Vec3 a, Vec3 b, float e) {
    return {mix(a.x, b.x, e), mix(a.y, b.y, e), mix(a.z, b.z, e)};
}

// Whole numbers round to the nearest step; curves that overshoot are clamped to the type's
// range instead of overflowing it.
template <class Int>
Int mixWhole(std::int64_t a, std::int64_t b, float e) {
    // The ends return before any arithmetic, so even the extremes of a 64-bit range come back
    // unchanged.
    if (e == 1) return static_cast<Int>(b);
    if (e == 0) return static_cast<Int>(a);
    // A span below 2^29 times a float's 24-bit fraction is exact in a double, so the rounding
    // matches the long double form below bit for bit, without its slow library call.
    if (a > -(std::int64_t{1} << 40) && a < (std::int64_t{1} << 40) && b > -(std::int64_t{1} << 40) &&
        b < (std::int64_t{1} << 40)) {
        // Cannot overflow, as both ends lie within 2^40 of zero.
        const std::int64_t span = b - a;
        if (span > -(std::int64_t{1} << 29) && span < (std::int64_t{1} << 29)) {
            // Halves round away from zero: 0 to 5 at e = 0.5 gives 2.5, which becomes 3.
            const std::int64_t v = a + static_cast<std::int64_t>(std::round(static_cast<double>(span) * e));
            // For int, 2147483000 to 2147483600 at e = 1.2 reaches 2147483720, above the largest
            // int, and is clamped to 2147483647.
            if (v <= std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
            if (v >= std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
            return static_cast<Int>(v);
        }
    }
    // Both ends are widened before the subtraction, because the span between two 64-bit values may
    // not fit in 64 bits.
    const long double v = static_cast<long double>(a) +
                          std::round((static_cast<long double>(b) - static_cast<long double>(a)) * e);
    constexpr auto lo = static_cast<long double>(std::numeric_limits<Int>::min());
    constexpr auto hi = static_cast<long double>(std::numeric_limits<Int>::max());
    // The range is checked before the cast, since casting an out-of-range floating value to an
    // integer is undefined. Equality counts too: where long double is no wider than double, hi for
    // 64 bits rounds up to 2^63, which must not reach the cast.
    if (v <= lo) return std::numeric_limits<Int>::min();
    if (v >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

// Any axis but 0 means y. v is a copy and its z passes through untouched.
Vec3 withAxis(Vec3 v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
}

template <class T, class V>
void call(const tween_detail::Setter& setter, V value) {
    // The setter must hold exactly std::function<void(T)>; another alternative or an empty
    // function is skipped silently.
    if (auto* f = std::get_if<std::function<void(T)>>(&setter); f && *f) (*f)(static_cast<T>(value));
}

// Whole-number setters run only when the rounded value moves.
template <class T>
void callWhole(tween_detail::Node& n, T value) {
    // While wholeShown is false the value goes out whatever it is. After that, results of 2, 2, 3
    // call the setter with 2 and 3 only.
    if (n.wholeShown && n.shownWhole == value) return;
    // Recorded before the setter runs, so nothing in n is written after outside code has been
    // called.
    n.wholeShown = true;
    n.shownWhole = value;
    call<T>(n.setter, value);
}

}  // namespace

// Reads the start value from the target, and returns false when that target is gone. Single-number
// properties keep their start in from.x, where apply looks for it.
bool TweenPool::begin(Node& n) {
    if (n.property == Property::Alpha) {
        // alphaTarget is used only once the component handle is known to resolve; apply keeps the
        // same order.
        if (!n.component.get()) return false;
        n.from.x = n.alphaTarget->alpha();
        return true;
    }
    // Compares by enum order: a property inserted before Long would never have its start read
    // here.
    if (n.property <= Property::Long) return true;  // value tweens (listed first) start where told
    Object* o = n.object.get();
    if (!o) return false;
    switch (n.property) {
        case Property::Position:
            n.from = o->position();
            break;
        case Property::PositionX:
            n.from.x = o->position().x;
            break;
        case Property::PositionY:
            n.from.x = o->position().y;
            break;
        case Property::LocalPosition:
            n.from = o->localPosition();
            break;
        case Property::LocalX:
            n.from.x = o->localPosition().x;
            break;
        case Property::LocalY:
            n.from.x = o->localPosition().y;
            break;
        case Property::LocalScale:
            n.from = o->localScale();
            break;
        case Property::Rotation:
            n.from.x = o->rotation();
            break;
        case Property::LocalRotation:
            n.from.x = o->localRotation();
            break;
        default:
            break;
    }
    return true;
}

// Writes the value for eased fraction e, or returns false when the target is gone. Value tweens
// return from the first switch because they have no object to look up.
bool TweenPool::apply(Node& n, float e) {
    switch (n.property) {
        case Property::Float:
            call<float>(n.setter, mix(n.fromValue, n.toValue, e));
            return true;
        case Property::Double:
            call<double>(n.setter, mix(n.fromValue, n.toValue, e));
            return true;
        case Property::Int:
            callWhole<int>(n, mixWhole<int>(n.fromInt, n.toInt, e));
            return true;
        case Property::Long:
            callWhole<std::int64_t>(n, mixWhole<std::int64_t>(n.fromInt, n.toInt, e));
            return true;
        case Property::Alpha:
            if (!n.component.get()) return false;
            n.alphaTarget->setAlpha(mix(n.from.x, n.to.x, e));
            return true;
        default:
            break;
    }
    Object* o = n.object.get();
    if (!o) return false;
    // Serves the single-number cases; the vector cases mix from and to themselves.
    const float x = mix(n.from.x, n.to.x, e);
    switch (n.property) {
        case Property::Position:
            o->setPosition(mix(n.from, n.to, e));
            break;
        case Property::PositionX:
            // The current position is read again and only x replaced, so another tween can move y
            // on the same object.
            o->setPosition(withAxis(o->position(), 0, x));
            break;
        case Property::PositionY:
            o->setPosition(withAxis(o->position(), 1, x));
            break;
        case Property::LocalPosition:
            o->setLocalPosition(mix(n.from, n.to, e));
            break;
        case Property::LocalX:
            o->setLocalPosition(withAxis(o->localPosition(), 0, x));
            break;
        case Property::LocalY:
            o->setLocalPosition(withAxis(o->localPosition(), 1, x));
            break;
        case Property::LocalScale:
            o->setLocalScale(mix(n.from, n.to, e));
            break;
        case Property::Rotation:
            // The angle is mixed as a plain number without wrapping: 350 to 10 passes 180 halfway.
            o->setRotation(x);
            break;
        case Property::LocalRotation:
            o->setLocalRotation(x);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace eng
