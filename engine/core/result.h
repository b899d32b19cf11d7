// Result<T>: a value or an error message, for operations that can fail on outside input.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace eng {

// A type of its own, so that a Result<std::string> can tell an error message from a string value.
struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit so that a function can return a plain T or an Error; the
    // index they pick is what ok() reads.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Check ok() first: with asserts compiled out, std::get throws std::bad_variant_access when an
    // error is held.
    T& value() {
        assert(ok());
        return std::get<0>(state_);
    }
    const T& value() const {
        assert(ok());
        return std::get<0>(state_);
    }
    T* operator->() { return &value(); }
    T& operator*() { return value(); }
    const Error& error() const {
        assert(!ok());
        return std::get<1>(state_);
    }
    T valueOr(T fallback) const { return ok() ? std::get<0>(state_) : std::move(fallback); }

private:
    std::variant<T, Error> state_;
};

// void cannot be a variant alternative, so success is the absence of an error, which is what a
// default-constructed Result holds.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}  // NOLINT: implicit
    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const {
        assert(error_);
        return *error_;
    }

private:
    std::optional<Error> error_;
};

}  // namespace eng
