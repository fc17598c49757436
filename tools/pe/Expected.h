// A value or the reason there is none: malformed input is an expected answer, not an exception.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zorlat::pe {

struct Error {
    std::string message;
};

template <class T>
class Expected {
  public:
    Expected(T value) : state_(std::move(value)) {}
    Expected(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    // Only valid when ok().
    const T& value() const& { return std::get<T>(state_); }
    T& value() & { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    const T* operator->() const { return &value(); }
    const T& operator*() const& { return value(); }

    // Empty when ok().
    const std::string& error() const {
        static const std::string kNone;
        return ok() ? kNone : std::get<Error>(state_).message;
    }

  private:
    std::variant<T, Error> state_;
};

}  // namespace zorlat::pe
