// Giving an object made by library code that has since been unloaded the operations of the code
// loaded now. Its table of virtual operations still points into the old code, so nothing of it
// may be called virtually: its state moves out through the current code's move constructor, the
// old object ends through a direct (not virtual) destructor call, and a new object of the same
// type is built at the same address from the state. The address stays what others hold.
#pragma once

#include <new>
#include <utility>

namespace zorlat {

template <typename T>
T* RebuildInPlace(T* object) {
    T state(std::move(*object));
    object->T::~T();
    return ::new (static_cast<void*>(object)) T(std::move(state));
}

}  // namespace zorlat
