// A host-side failure that a suite function answers with its code.
#pragma once

#include "AITypes.h"

namespace host {

struct HostFailure {
    AIErr code;
};

[[noreturn]] inline void Fail(AIErr code) { throw HostFailure{code}; }

}  // namespace host
