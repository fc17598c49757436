// The process's live C++ heap objects, for tests that prove nothing was left behind.
#pragma once

#include <cstdint>

namespace zorlat_reliability {

// False under the sanitizers and valgrind, which bring their own allocation operators (and
// check leaks themselves); the count is then not kept.
bool CountingObjects();
// Objects made with operator new and not yet deleted, by the program, the host and the
// plug-in library (which binds to the program's operators).
int64_t LiveObjects();

}  // namespace zorlat_reliability
