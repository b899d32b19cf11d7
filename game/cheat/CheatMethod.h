// The console's commands as data: a name, a return kind and typed parameters, bound to a
// method of the console service. Adding a command is declaring the method and one line in
// the service's command table (SCheatTool.cpp):
//
//   BindCheat("SetTimeScale", &SCheatTool::SetTimeScale, {{"scale", 1.0f}}),
//
// Parameter types come from the method's signature: bool, int, float, std::string (by value
// or const reference) and enumerations that specialise CheatEnum. Return types: void, bool,
// std::string and CheatReply.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/component.h"

namespace decider {

enum class CheatParamType { Bool, Int, Float, String, Enum };
enum class CheatReturnKind { Void, Bool, String, Other };

// An enumeration parameter's value: the position of its value name.
struct CheatEnumValue {
    int index = 0;
    bool operator==(const CheatEnumValue&) const = default;
};

// One parameter's value, of the parameter's type.
using CheatValue = std::variant<bool, int, float, std::string, CheatEnumValue>;

// Specialise for an enumeration used as a parameter: its name and its value names, the
// enumerators 0, 1, ... in order.
//   template <> struct CheatEnum<CheatSlot> {
//       static constexpr const char* kName = "CheatSlot";
//       static std::vector<std::string> Names() { return {"Home", "Away"}; }
//   };
template <class E>
struct CheatEnum;

struct CheatParam {
    std::string name;
    CheatParamType type = CheatParamType::String;
    std::string typeName;                // "bool", "int", "float", "string" or the enumeration's name
    std::vector<std::string> enumNames;  // an enumeration's value names
    std::optional<CheatValue> defaultValue;
};

// What one of our own commands answers: done (the console closes, as after a command that
// returns nothing) or why it could not be done (the console shows it and stays open).
struct CheatReply {
    std::string failure;
    static CheatReply Done() { return {}; }
    static CheatReply Fail(std::string why) { return {std::move(why)}; }
    bool ok() const { return failure.empty(); }
};

// What a run gave: a bool command's value, a string command's text, a reply.
struct CheatOutcome {
    bool value = true;
    std::string text;
    std::optional<CheatReply> reply;
};

struct CheatMethod {
    std::string name;
    CheatReturnKind returnKind = CheatReturnKind::Void;
    std::string returnTypeName;  // "void", "bool", "string", "reply"
    std::vector<CheatParam> parameters;
    // Runs the command on the service with one value per parameter, each of its parameter's
    // type (RunCheat checks them first).
    std::function<CheatOutcome(eng::Component& tool, const std::vector<CheatValue>& values)> invoke;
};

// A parameter's name and default value as written in the command table.
struct CheatArg {
    CheatArg(const char* n) : name(n) {}  // NOLINT: implicit, the table reads better without braces
    template <class T>
    CheatArg(std::string n, T value) : name(std::move(n)) {
        if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>)
            defaultValue = CheatValue(std::string(value));
        else if constexpr (std::is_enum_v<T>)
            defaultValue = CheatValue(CheatEnumValue{static_cast<int>(value)});
        else
            defaultValue = CheatValue(value);
    }
    std::string name;
    std::optional<CheatValue> defaultValue;
};

namespace cheat_detail {

template <class T>
struct Param;
template <>
struct Param<bool> {
    static constexpr CheatParamType kType = CheatParamType::Bool;
    static std::string Name() { return "bool"; }
    static std::vector<std::string> Names() { return {}; }
    static bool From(const CheatValue& v) { return std::get<bool>(v); }
};
template <>
struct Param<int> {
    static constexpr CheatParamType kType = CheatParamType::Int;
    static std::string Name() { return "int"; }
    static std::vector<std::string> Names() { return {}; }
    static int From(const CheatValue& v) { return std::get<int>(v); }
};
template <>
struct Param<float> {
    static constexpr CheatParamType kType = CheatParamType::Float;
    static std::string Name() { return "float"; }
    static std::vector<std::string> Names() { return {}; }
    static float From(const CheatValue& v) { return std::get<float>(v); }
};
template <>
struct Param<std::string> {
    static constexpr CheatParamType kType = CheatParamType::String;
    static std::string Name() { return "string"; }
    static std::vector<std::string> Names() { return {}; }
    static const std::string& From(const CheatValue& v) { return std::get<std::string>(v); }
};
template <class E>
requires std::is_enum_v<E>
struct Param<E> {
    static constexpr CheatParamType kType = CheatParamType::Enum;
    static std::string Name() { return CheatEnum<E>::kName; }
    static std::vector<std::string> Names() { return CheatEnum<E>::Names(); }
    static E From(const CheatValue& v) { return static_cast<E>(std::get<CheatEnumValue>(v).index); }
};

template <class R>
struct Return;
template <>
struct Return<void> {
    static constexpr CheatReturnKind kKind = CheatReturnKind::Void;
    static constexpr const char* kName = "void";
};
template <>
struct Return<bool> {
    static constexpr CheatReturnKind kKind = CheatReturnKind::Bool;
    static constexpr const char* kName = "bool";
};
template <>
struct Return<std::string> {
    static constexpr CheatReturnKind kKind = CheatReturnKind::String;
    static constexpr const char* kName = "string";
};
template <>
struct Return<CheatReply> {
    static constexpr CheatReturnKind kKind = CheatReturnKind::Other;
    static constexpr const char* kName = "reply";
};

template <class T, class R, class... A, std::size_t... I>
CheatOutcome Call(T& tool, R (T::*method)(A...), const std::vector<CheatValue>& values,
                  std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (tool.*method)(Param<std::decay_t<A>>::From(values[I])...);
        return {};
    } else if constexpr (std::is_same_v<R, bool>) {
        return {(tool.*method)(Param<std::decay_t<A>>::From(values[I])...), {}, std::nullopt};
    } else if constexpr (std::is_same_v<R, std::string>) {
        return {false, (tool.*method)(Param<std::decay_t<A>>::From(values[I])...), std::nullopt};
    } else {
        CheatReply reply = (tool.*method)(Param<std::decay_t<A>>::From(values[I])...);
        const bool done = reply.ok();
        return {done, reply.failure, std::move(reply)};
    }
}

}  // namespace cheat_detail

// `args` names the parameters in order (one per parameter; missing names become "p1", ...).
template <class T, class R, class... A>
CheatMethod BindCheat(std::string name, R (T::*method)(A...), std::initializer_list<CheatArg> list = {}) {
    const std::vector<CheatArg> args(list);
    CheatMethod m;
    m.name = std::move(name);
    m.returnKind = cheat_detail::Return<R>::kKind;
    m.returnTypeName = cheat_detail::Return<R>::kName;
    std::size_t i = 0;
    auto describe = [&]<class P>() {
        CheatParam p;
        p.name = i < args.size() ? args[i].name : "p" + std::to_string(i + 1);
        p.type = cheat_detail::Param<P>::kType;
        p.typeName = cheat_detail::Param<P>::Name();
        p.enumNames = cheat_detail::Param<P>::Names();
        if (i < args.size()) p.defaultValue = args[i].defaultValue;
        m.parameters.push_back(std::move(p));
        ++i;
    };
    (describe.template operator()<std::decay_t<A>>(), ...);
    (void)describe;
    m.invoke = [method](eng::Component& tool, const std::vector<CheatValue>& values) {
        return cheat_detail::Call(static_cast<T&>(tool), method, values, std::index_sequence_for<A...>{});
    };
    return m;
}

}  // namespace decider
