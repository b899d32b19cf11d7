/*
 * Each reader checks the form of one JSON value and converts it into its out parameter, or returns
 * what build.fail gives for the JSON pointer and the form expected. Vectors and colour arrays
 * share readFloats, which fills a local array, so the caller's value is assigned only once every
 * element has passed. Integers go out in a signed or unsigned holder, leaving the range check for
 * the target type to the caller.
 */
#include "engine/resources/field_value.h"

#include <cmath>
#include <limits>

namespace eng {

bool readBool(const Json& j, const JsonPointer& at, TemplateBuild& build, bool& out) {
    if (!j.is_boolean()) return build.fail(at, "expected true or false");
    out = j.get<bool>();
    return true;
}

bool readInteger(const Json& j, const JsonPointer& at, TemplateBuild& build, JsonInteger& out) {
    // Tested first because is_number_integer is also true for unsigned values;
    // 18446744073709551615 read as long long would not keep its value.
    if (j.is_number_unsigned()) {
        out = {true, 0, j.get<unsigned long long>()};
        return true;
    }
    if (j.is_number_integer()) {
        out = {false, j.get<long long>(), 0};
        return true;
    }
    if (j.is_number_float()) {
        // -2^63 fits long long and is let in, while 2^63 is one past the largest value and is kept
        // out. 2.0 gives 2; 2.5 differs from its truncation and falls through to the failure.
        const double d = j.get<double>();
        // 2^63 bounds what converts to long long without undefined behaviour.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9.2233720368547758e18 &&
            d < 9.2233720368547758e18) {
            out = {false, static_cast<long long>(d), 0};
            return true;
        }
    }
    return build.fail(at, "expected an integer");
}

bool readDouble(const Json& j, const JsonPointer& at, TemplateBuild& build, double& out) {
    if (!j.is_number()) return build.fail(at, "expected a number");
    const double d = j.get<double>();
    if (!std::isfinite(d)) return build.fail(at, "number out of range");
    out = d;
    return true;
}

bool readFloat(const Json& j, const JsonPointer& at, TemplateBuild& build, float& out) {
    double d = 0;
    if (!readDouble(j, at, build, d)) return false;
    // Compared as double before narrowing, since casting a value outside float's range is
    // undefined: 1e39 is a finite double but too large for a float.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return build.fail(at, "number out of range");
    out = static_cast<float>(d);
    return true;
}

bool readString(const Json& j, const JsonPointer& at, TemplateBuild& build, std::string& out) {
    if (!j.is_string()) return build.fail(at, "expected a string");
    out = j.get<std::string>();
    return true;
}

namespace {

// readFloat's rules without a pointer to report at: most values pass, and building the
// element's pointer costs more than the whole read.
bool fitsFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(d);
    return true;
}

bool readFloats(const Json& j, const JsonPointer& at, TemplateBuild& build, std::size_t minCount,
                std::size_t maxCount, const char* expected, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return build.fail(at, expected);
    // Elements past the end of a short array keep what the caller put in `out`, which is how
    // defaults for z and alpha work. When fitsFloat refuses an element, readFloat repeats the
    // checks just to report the failure at that element's own pointer.
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!fitsFloat(j[i], out[i]) && !readFloat(j[i], at / i, build, out[i])) return false;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool readVec2(const Json& j, const JsonPointer& at, TemplateBuild& build, Vec2& out) {
    float v[2] = {};
    if (!readFloats(j, at, build, 2, 2, "expected [x, y]", v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool readVec3(const Json& j, const JsonPointer& at, TemplateBuild& build, Vec3& out, float defaultZ) {
    float v[3] = {0, 0, defaultZ};
    if (!readFloats(j, at, build, 2, 3, "expected [x, y, z] or [x, y]", v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readColor(const Json& j, const JsonPointer& at, TemplateBuild& build, Color& out) {
    static constexpr const char* kExpected = "expected a colour [r, g, b, a] in 0..1 or \"#RRGGBB[AA]\"";
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return build.fail(at, kExpected);
        int channel[4] = {0, 0, 0, 255};
        // The length is 7 or 9, so s[i + 1] always exists. "#FF8000" visits i = 1, 3, 5 and fills
        // channels 0 to 2 with 255, 128, 0; alpha stays 255.
        for (std::size_t i = 1; i < s.size(); i += 2) {
            const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return build.fail(at, kExpected);
            channel[i / 2] = hi * 16 + lo;
        }
        out = Color::rgba8(channel[0], channel[1], channel[2], channel[3]);
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, at, build, 3, 4, kExpected, v)) return false;
    // Runs over the elements given, so a missing alpha is not checked and stays 1.
    for (std::size_t i = 0; i < j.size(); ++i)
        if (v[i] < 0 || v[i] > 1) return build.fail(at / i, "colour channel outside 0..1");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readReferencePath(const Json& j, const JsonPointer& at, TemplateBuild& build, std::string& path,
                       bool& isNull) {
    isNull = j.is_null();
    if (isNull) return true;
    // contains comes before j["ref"] because a const lookup of a missing key is undefined. Any
    // extra key beside "ref" is refused.
    if (!j.is_object() || j.size() != 1 || !j.contains("ref") || !j["ref"].is_string())
        return build.fail(at, "expected {\"ref\": \"path/in/template\"} or null");
    path = j["ref"].get<std::string>();
    return true;
}

}  // namespace eng
