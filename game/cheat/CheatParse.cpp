/*
 * Turns typed text and drop-down positions into typed values, and checks those values again before
 * a command runs. Failures travel as eng::Error results whose message starts with the parameter's
 * or command's name, so the caller can show them unchanged. Signature writing, command search and
 * value formatting work from the same CheatMethod and CheatParam data. Nothing here keeps state
 * between calls.
 */
#include "game/cheat/CheatParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace decider {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string Upper(std::string_view text) {
    std::string s(text);
    // std::toupper is undefined for negative values other than EOF, so a char above 127 must pass
    // through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// An optional sign, then digits; nothing else.
bool IsWholeNumberText(std::string_view t) {
    // Only one sign is removed: "-5" passes, while "-" leaves nothing and "--5" leaves a second
    // sign, and both fail.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An optional sign, digits with at most one point and at least one digit; no exponent, no
// "inf" or "nan", no comma.
bool IsDecimalText(std::string_view t) {
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    int points = 0, digits = 0;
    for (char c : t) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    // ".5" and "5." pass with one point and one digit; "." has no digit and "1.2.3" has two
    // points, so both fail.
    return points <= 1 && digits > 0;
}

}  // namespace

std::string TrimCheatText(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

eng::Result<CheatValue> ParseCheatText(const CheatParam& parameter, std::string_view text) {
    const std::string& name = parameter.name;
    switch (parameter.type) {
        case CheatParamType::String:
            // A string is not trimmed, so a single space counts as a text and reaches the command
            // as typed.
            if (text.empty()) return eng::Error{name + ": needs a text"};
            return CheatValue(std::string(text));
        case CheatParamType::Int: {
            std::string t = TrimCheatText(text);
            if (t.empty()) return eng::Error{name + ": needs a whole number"};
            if (!IsWholeNumberText(t)) return eng::Error{name + ": " + Quoted(t) + " is not a whole number"};
            // std::from_chars accepts a leading minus but not a plus, so a plus is stepped over
            // here. The error messages still quote the text with its sign.
            const char* first = t.data() + (t.front() == '+' ? 1 : 0);
            int value = 0;
            const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
            // "2147483648" passes the digit check but does not fit a 32-bit int; it is reported
            // with the limits instead of being wrapped or clamped.
            if (ec == std::errc::result_out_of_range)
                return eng::Error{name + ": " + Quoted(t) + " is out of range (" +
                                  std::to_string(std::numeric_limits<int>::min()) + " to " +
                                  std::to_string(std::numeric_limits<int>::max()) + ")"};
            // from_chars stops at the first character it cannot use, so the value counts only if
            // the whole text was read.
            if (ec != std::errc() || end != t.data() + t.size())
                return eng::Error{name + ": " + Quoted(t) + " is not a whole number"};
            return CheatValue(value);
        }
        case CheatParamType::Float: {
            std::string t = TrimCheatText(text);
            if (t.empty()) return eng::Error{name + ": needs a number"};
            if (!IsDecimalText(t))
                return eng::Error{name + ": " + Quoted(t) +
                                  " is not a number (digits and one point, e.g. 0.5)"};
            const char* first = t.data() + (t.front() == '+' ? 1 : 0);
            float value = 0;
            const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
            // A long run of digits, such as a 1 followed by 40 zeros, is valid decimal text but
            // exceeds float; it must not reach a command as infinity.
            if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value)))
                return eng::Error{name + ": " + Quoted(t) + " is out of range"};
            if (ec != std::errc() || end != t.data() + t.size())
                return eng::Error{name + ": " + Quoted(t) + " is not a number"};
            return CheatValue(value);
        }
        case CheatParamType::Bool:
        case CheatParamType::Enum:
            break;
    }
    // A bool and an enumeration have no typed form, so asking for one here is an error;
    // enumeration values go through CheatEnumAt instead.
    return eng::Error{name + ": a " + parameter.typeName + " is not typed in"};
}

eng::Result<CheatValue> CheatEnumAt(const CheatParam& parameter, int index) {
    if (parameter.type != CheatParamType::Enum) return eng::Error{parameter.name + ": is not a choice"};
    // Valid positions run from 0 to the number of names less one. With two names, 0 and 1 pass
    // while -1 and 2 are errors.
    if (index < 0 || index >= static_cast<int>(parameter.enumNames.size()))
        return eng::Error{parameter.name + ": nothing is chosen"};
    return CheatValue(CheatEnumValue{index});
}

std::string CheatSignature(const CheatMethod& method) {
    std::string params;
    for (const CheatParam& p : method.parameters) {
        if (!params.empty()) params += ", ";
        params += p.typeName + " " + p.name;
    }
    return method.returnTypeName + " " + method.name + " (" + params + ")";
}

// The results point into `methods`, so they hold only while that vector lives and is not changed.
std::vector<const CheatMethod*> MatchCheatMethods(const std::vector<CheatMethod>& methods,
                                                  std::string_view search) {
    // Both sides are put in upper case before comparing, so "time" finds "SetTimeScale". A search
    // of blanks trims to empty and matches everything.
    const std::string wanted = Upper(TrimCheatText(search));
    std::vector<const CheatMethod*> found;
    for (const CheatMethod& m : methods)
        if (wanted.empty() || Upper(m.name).find(wanted) != std::string::npos) found.push_back(&m);
    return found;
}

std::string CheatValueText(const CheatParam& parameter, const CheatValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char text[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // float: 0.5f gives "0.5". It adds no terminating zero, so the string is built from `end`.
        const auto [end, ec] = std::to_chars(text, text + sizeof text, *f);
        return ec == std::errc() ? std::string(text, end) : std::string("?");
    }
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    const int index = std::get<CheatEnumValue>(value).index;
    // An index outside the names gives "?" instead of reading past the vector.
    return index >= 0 && index < static_cast<int>(parameter.enumNames.size())
               ? parameter.enumNames[static_cast<std::size_t>(index)]
               : std::string("?");
}

namespace {

// Tells whether the value holds the parameter's own type; there is no conversion, so an int does
// not fit a float. An enumeration's index must also name one of its values, since the bound call
// casts it straight to the enumeration.
bool Fits(const CheatParam& p, const CheatValue& v) {
    switch (p.type) {
        case CheatParamType::Bool:
            return std::holds_alternative<bool>(v);
        case CheatParamType::Int:
            return std::holds_alternative<int>(v);
        case CheatParamType::Float:
            return std::holds_alternative<float>(v);
        case CheatParamType::String:
            return std::holds_alternative<std::string>(v);
        case CheatParamType::Enum: {
            const auto* e = std::get_if<CheatEnumValue>(&v);
            return e && e->index >= 0 && e->index < static_cast<int>(p.enumNames.size());
        }
    }
    return false;
}

}  // namespace

eng::Result<CheatOutcome> RunCheat(const CheatMethod& method, eng::Component& tool,
                                   const std::vector<CheatValue>& values) {
    // The count is checked first because the bound call reads one value per parameter by index,
    // without a bounds check.
    if (values.size() != method.parameters.size())
        return eng::Error{method.name + " takes " + std::to_string(method.parameters.size()) + " parameter" +
                          (method.parameters.size() == 1 ? "" : "s") + ", " + std::to_string(values.size()) +
                          " given"};
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Fits(method.parameters[i], values[i]))
            return eng::Error{method.parameters[i].name + ": not a " + method.parameters[i].typeName};
    // Calling an empty std::function would throw std::bad_function_call; testing it first gives a
    // message in the console's own words.
    if (!method.invoke) return eng::Error{method.name + " does nothing here"};
    // An exception from the command ends here as an error result, so it does not unwind through
    // the button click that started the run.
    try {
        return method.invoke(tool, values);
    } catch (const std::exception& e) {
        return eng::Error{method.name + " failed: " + e.what()};
    } catch (...) {
        return eng::Error{method.name + " failed"};
    }
}

}  // namespace decider
