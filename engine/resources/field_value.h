// How template JSON becomes field values. FieldValue<V>::read(json, at, build, out) fills
// `out` or reports what it expected through build.fail(at, ...) and returns false. Readers
// exist for bool, integers, float, double, std::string, named enums, Vec2, Vec3, Color,
// std::vector and std::array of these, Handle<Object>, Handle<SomeComponent> and
// ResourceRef<T>. A subsystem with a value type of its own specialises FieldValue for it.
//
// JSON forms: numbers; true/false; strings; enums by name ("Left"); Vec2 [x, y]; Vec3
// [x, y, z] or [x, y] (z = 0); Color [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB[AA]";
// lists as arrays; references {"ref": "Child/Grandchild"} relative to the template root ("" or
// "." for the root itself) or null; resources as a path string ("Textures/Flags/fr") or null.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/resources/resource_cache.h"
#include "engine/resources/resource_ref.h"
#include "engine/resources/template_build.h"

namespace eng {

using Json = nlohmann::json;

template <class V>
struct FieldValue;  // specialised per value type

template <class V>
concept TemplateField = requires(const Json& j, const JsonPointer& at, TemplateBuild& b, V& out) {
    { FieldValue<V>::read(j, at, b, out) } -> std::same_as<bool>;
};

// --- enums by name ---

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Specialise to name an enum's values once for every field of that type:
//   template <> struct eng::EnumNames<Side> {
//       static constexpr std::array<eng::EnumName<Side>, 2> kNames{{{"Left", Side::Left}, {"Right",
//       Side::Right}}};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kNames.begin();
};

// Shared by the trait and by the name tables given at registration.
template <class E, class Names>
bool readEnum(const Json& j, const JsonPointer& at, TemplateBuild& build, const Names& names, E& out) {
    if (!j.is_string()) return build.fail(at, "expected the name of a value");
    const auto& text = j.get_ref<const std::string&>();
    std::string known;
    for (const auto& entry : names) {
        if (std::string_view(entry.name) == text) {
            out = entry.value;
            return true;
        }
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    }
    return build.fail(at, "unknown name '" + text + "' (expected one of " + known + ")");
}

template <NamedEnum E>
struct FieldValue<E> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& build, E& out) {
        return readEnum(j, at, build, EnumNames<E>::kNames, out);
    }
};

// --- scalars and small values (field_value.cpp) ---

bool readBool(const Json& j, const JsonPointer& at, TemplateBuild& build, bool& out);
// An integer, or a number with no fraction (tools write 2.0); kept in whichever form fits.
struct JsonInteger {
    bool isUnsigned = false;
    long long asSigned = 0;
    unsigned long long asUnsigned = 0;
};
bool readInteger(const Json& j, const JsonPointer& at, TemplateBuild& build, JsonInteger& out);
bool readDouble(const Json& j, const JsonPointer& at, TemplateBuild& build, double& out);
bool readFloat(const Json& j, const JsonPointer& at, TemplateBuild& build, float& out);
bool readString(const Json& j, const JsonPointer& at, TemplateBuild& build, std::string& out);
bool readVec2(const Json& j, const JsonPointer& at, TemplateBuild& build, Vec2& out);
// [x, y] leaves z at `defaultZ`.
bool readVec3(const Json& j, const JsonPointer& at, TemplateBuild& build, Vec3& out, float defaultZ = 0);
bool readColor(const Json& j, const JsonPointer& at, TemplateBuild& build, Color& out);
// {"ref": "a/b"} or null; `path` gets the path, `isNull` tells null apart.
bool readReferencePath(const Json& j, const JsonPointer& at, TemplateBuild& build, std::string& path,
                       bool& isNull);

template <>
struct FieldValue<bool> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, bool& out) {
        return readBool(j, at, b, out);
    }
};

template <class I>
requires(std::integral<I> && !std::same_as<I, bool>) struct FieldValue<I> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, I& out) {
        JsonInteger n;
        if (!readInteger(j, at, b, n)) return false;
        if (n.isUnsigned ? !std::in_range<I>(n.asUnsigned) : !std::in_range<I>(n.asSigned))
            return b.fail(at, "integer out of range");
        out = n.isUnsigned ? static_cast<I>(n.asUnsigned) : static_cast<I>(n.asSigned);
        return true;
    }
};

template <>
struct FieldValue<float> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, float& out) {
        return readFloat(j, at, b, out);
    }
};
template <>
struct FieldValue<double> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, double& out) {
        return readDouble(j, at, b, out);
    }
};
template <>
struct FieldValue<std::string> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, std::string& out) {
        return readString(j, at, b, out);
    }
};
template <>
struct FieldValue<Vec2> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, Vec2& out) {
        return readVec2(j, at, b, out);
    }
};
template <>
struct FieldValue<Vec3> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, Vec3& out) {
        return readVec3(j, at, b, out);
    }
};
template <>
struct FieldValue<Color> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, Color& out) {
        return readColor(j, at, b, out);
    }
};

// --- lists ---

// The pointers of a list's elements one after another: one copy of the list's pointer per
// list, not one per element.
class ElementPointer {
public:
    explicit ElementPointer(const JsonPointer& list) : at_(list) { at_.push_back("0"); }
    const JsonPointer& operator()(std::size_t index) {
        if (index != index_) {
            at_.pop_back();
            at_.push_back(std::to_string(index));
            index_ = index;
        }
        return at_;
    }

private:
    JsonPointer at_;
    std::size_t index_ = 0;
};

template <TemplateField V>
struct FieldValue<std::vector<V>> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, std::vector<V>& out) {
        if (!j.is_array()) return b.fail(at, "expected an array");
        // Sized before reading: references write into the elements later, so they must not move.
        out.clear();
        out.resize(j.size());
        ElementPointer element(at);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<V, bool>) {
                bool v = false;
                if (!readBool(j[i], element(i), b, v)) return false;
                out[i] = v;
            } else if (!FieldValue<V>::read(j[i], element(i), b, out[i])) {
                return false;
            }
        }
        return true;
    }
};

template <TemplateField V, std::size_t N>
struct FieldValue<std::array<V, N>> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, std::array<V, N>& out) {
        if (!j.is_array() || j.size() != N) return b.fail(at, "expected an array of " + std::to_string(N));
        ElementPointer element(at);
        for (std::size_t i = 0; i < N; ++i)
            if (!FieldValue<V>::read(j[i], element(i), b, out[i])) return false;
        return true;
    }
};

// Whether a value is fixed by its JSON alone, so a template's plan can read it once and copy
// it into every build. Not so for references (resolved in each tree), resources (loaded through
// each build's cache) or a subsystem's own types, unless it says so by specialising this; a
// reader that only sets some of the value (keeping the field's defaults) must not.
template <class V>
struct FixedFieldValue : std::false_type {};
template <class V>
requires(std::is_arithmetic_v<V> || NamedEnum<V> || std::same_as<V, std::string> || std::same_as<V, Vec2> ||
         std::same_as<V, Vec3> || std::same_as<V, Color>) struct FixedFieldValue<V> : std::true_type {
};
template <class V>
struct FixedFieldValue<std::vector<V>> : FixedFieldValue<V> {};
template <class V, std::size_t N>
struct FixedFieldValue<std::array<V, N>> : FixedFieldValue<V> {};

// --- references within the template ---

template <>
struct FieldValue<Handle<Object>> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, Handle<Object>& out) {
        std::string path;
        bool isNull = false;
        if (!readReferencePath(j, at, b, path, isNull)) return false;
        out.reset();
        if (isNull) return true;
        b.deferReference(at, std::move(path), [&out](Object& target) {
            out = Handle<Object>(&target);
            return std::string();
        });
        return true;
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldValue<Handle<T>> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, Handle<T>& out) {
        std::string path;
        bool isNull = false;
        if (!readReferencePath(j, at, b, path, isNull)) return false;
        out.reset();
        if (isNull) return true;
        b.deferReference(at, std::move(path), [&out, &b](Object& target) {
            T* found = target.getComponent<T>();
            if (!found) return "'" + target.name() + "' has no " + b.componentName(typeid(T)) + " component";
            out = Handle<T>(found);
            return std::string();
        });
        return true;
    }
};

// --- packaged resources ---

template <class T>
struct FieldValue<ResourceRef<T>> {
    static bool read(const Json& j, const JsonPointer& at, TemplateBuild& b, ResourceRef<T>& out) {
        out = {};
        if (j.is_null()) return true;
        if (!j.is_string()) return b.fail(at, "expected a resource path or null");
        out.path = j.get<std::string>();
        auto loaded = b.resources().template load<T>(out.path);
        if (!loaded) return b.fail(at, loaded.error().message);
        out.resource = std::move(loaded.value());
        return true;
    }
};

}  // namespace eng
