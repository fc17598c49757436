/*
 * Defines the shared suite pointers, which all start out null.
 */
#include "hostcall/SuitePointers.h"

namespace zorlat {

const void* gSuitePointers[kSuiteSlotCount] = {};
SPBasicSuite* sSPBasic = nullptr;

}  // namespace zorlat
