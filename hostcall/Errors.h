// The error objects a failing host call becomes inside a handler, and the one helper that
// turns a host code into a throw.
#pragma once

#include <exception>

#include "AITypes.h"

namespace ai {

class Error : public std::exception {
  public:
    explicit Error(AIErr code) : code_(code) {}
    const char* what() const noexcept override { return "AI Exception"; }
    AIErr Code() const { return code_; }

  private:
    AIErr code_;
};

// Throws ai::Error for a non-zero host code: for a call that must succeed.
inline void Check(AIErr code) {
    if (code != kNoErr) throw Error(code);
}

}  // namespace ai

namespace ATE {

// A failure of the text engine, carrying its code.
class Exception : public std::exception {
  public:
    explicit Exception(AIErr code) : code_(code) {}
    const char* what() const noexcept override { return "ATE Exception"; }
    AIErr Code() const { return code_; }

  private:
    AIErr code_;
};

}  // namespace ATE

namespace zorlat {

// The code carried by whatever a handler caught: ai::Error, ATE::Exception, a plain code,
// or fallback for anything else.
AIErr CodeOfCurrentException(AIErr fallback) noexcept;

}  // namespace zorlat
