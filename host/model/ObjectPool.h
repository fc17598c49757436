// Objects of one type made in blocks of their own, a freed place reused before a new one.
//
// The undo journal keeps a copy of every edited art's content for as long as the edit can be
// undone, which in a long session is most of them; made on the heap, those copies would lie
// among the program's short-lived blocks and split its free space, so that every later
// allocation and free pays for searching and merging the pieces. In blocks of their own they
// lie together, and the copies a drag makes and takes back at every step reuse the same places.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace host::model {

template <class T>
class ObjectPool {
  public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Every object made must have been freed first (its owners are destroyed before the pool).
    ~ObjectPool() = default;

    template <class... Args>
    T* Make(Args&&... args) {
        Place* place = free_;
        if (place) {
            free_ = place->next;
        } else {
            if (blocks_.empty() || used_ == kBlockObjects) {
                blocks_.push_back(std::unique_ptr<Place[]>(new Place[kBlockObjects]));
                used_ = 0;
            }
            place = &blocks_.back()[used_++];
        }
        try {
            return new (place->storage) T(std::forward<Args>(args)...);
        } catch (...) {
            place->next = free_;
            free_ = place;
            throw;
        }
    }

    // Destroys an object this pool made; its place is the next one made.
    void Free(T* object) {
        object->~T();
        auto* place = reinterpret_cast<Place*>(object);
        place->next = free_;
        free_ = place;
    }

    // What owns a pooled object: it gives the object back to its pool.
    struct Deleter {
        ObjectPool* pool = nullptr;
        void operator()(T* object) const { pool->Free(object); }
    };
    using Owned = std::unique_ptr<T, Deleter>;

    template <class... Args>
    Owned MakeOwned(Args&&... args) {
        return Owned(Make(std::forward<Args>(args)...), Deleter{this});
    }

  private:
    union Place {
        Place* next;
        alignas(T) std::byte storage[sizeof(T)];
    };
    // About 64 KiB a block: few enough blocks for the heap, and little unused at the end.
    static constexpr size_t kBlockObjects =
        sizeof(Place) >= (size_t{64} << 10) ? 1 : (size_t{64} << 10) / sizeof(Place);

    std::vector<std::unique_ptr<Place[]>> blocks_;
    size_t used_ = 0;  // places handed out of the newest block
    Place* free_ = nullptr;
};

}  // namespace host::model
