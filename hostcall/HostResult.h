// What every host call of the typed layer answers. A result must be used: checked (a failure
// throws the program's error object), tested (the caller goes one way or the other on it), or
// ignored through Ignore with the reason nothing depends on it. The compiler refuses a result
// that is simply dropped.
#pragma once

#include <string_view>
#include <utility>

#include "AITypes.h"
#include "hostcall/Errors.h"

namespace zorlat {

// The answer of a host call that gives nothing but its code. Failure is the error object a
// checked failure throws: ai::Error for the application's suites, ATE::Exception for the text
// engine's.
template <typename Failure>
class [[nodiscard]] BasicStatus {
  public:
    constexpr explicit BasicStatus(AIErr code) noexcept : code_(code) {}

    [[nodiscard]] constexpr bool Ok() const noexcept { return code_ == kNoErr; }
    [[nodiscard]] constexpr AIErr Code() const noexcept { return code_; }
    // For a call that must succeed.
    void Check() const {
        if (code_ != kNoErr) throw Failure(code_);
    }
    // For a call whose failure is deliberately not acted on; the reason, part of the call,
    // says why nothing depends on it.
    constexpr void Ignore([[maybe_unused]] std::string_view reason) const noexcept {}

  private:
    AIErr code_;
};

using HostStatus = BasicStatus<ai::Error>;
using TextStatus = BasicStatus<ATE::Exception>;

// The answer of a host call that gives one value besides its code. The value is meaningful
// only when the call succeeded.
template <typename T, typename Failure = ai::Error>
class [[nodiscard]] HostResult {
  public:
    constexpr HostResult(AIErr code, T value) noexcept : value_(std::move(value)), code_(code) {}

    [[nodiscard]] constexpr bool Ok() const noexcept { return code_ == kNoErr; }
    [[nodiscard]] constexpr AIErr Code() const noexcept { return code_; }
    // The value of a call that must succeed.
    [[nodiscard]] T Value() const {
        if (code_ != kNoErr) throw Failure(code_);
        return value_;
    }
    // The value, or fallback when the call failed: for a caller that takes the failure as a
    // defined answer.
    [[nodiscard]] constexpr T ValueOr(T fallback) const noexcept {
        return code_ == kNoErr ? value_ : std::move(fallback);
    }
    // The code alone, to be checked, tested or ignored as any status.
    [[nodiscard]] constexpr BasicStatus<Failure> Status() const noexcept {
        return BasicStatus<Failure>(code_);
    }

  private:
    T value_;
    AIErr code_;
};

template <typename T>
using TextResult = HostResult<T, ATE::Exception>;

}  // namespace zorlat
