// A vector whose first N elements live inside it, and only a longer sequence on the heap.
//
// The document's small sequences (a rectangle's four segments, a frame's two dictionary entries)
// then lie in the document's own blocks, beside the arts in the order they were made, instead
// of in heap blocks placed wherever the heap had room among the program's other allocations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace host::model {

template <class T, uint32_t N>
class InlineVector {
    static_assert(N > 0, "an inline vector holds at least one element in place");
    static_assert(std::is_nothrow_move_constructible_v<T>,
                  "elements move between the inline and the heap storage without failing");

  public:
    InlineVector() noexcept = default;
    InlineVector(std::initializer_list<T> values) { Fill(values.begin(), values.end()); }
    template <std::input_iterator It>
    InlineVector(It first, It last) {
        Fill(first, last);
    }
    InlineVector(const InlineVector& other) { Fill(other.begin(), other.end()); }
    InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) Assign(other.begin(), other.end());
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            Destroy();
            TakeFrom(other);
        }
        return *this;
    }
    ~InlineVector() { Destroy(); }

    // Elements are contiguous: iterators are pointers, and a span can view them.
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    // Whether the elements are in the object itself rather than on the heap.
    bool isInline() const { return data_ == Inline(); }

    T& operator[](size_t index) { return data_[index]; }
    const T& operator[](size_t index) const { return data_[index]; }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void reserve(size_t count) {
        if (count > capacity_) Grow(count);
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            // Made before the storage moves: an argument may be one of the elements.
            T value(std::forward<Args>(args)...);
            Grow(NextCapacity(size_ + size_t{1}));
            new (data_ + size_) T(std::move(value));
        } else {
            new (data_ + size_) T(std::forward<Args>(args)...);
        }
        return data_[size_++];
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    // New elements are value-initialised; the storage is kept when the vector shrinks.
    void resize(size_t count) {
        if (count < size_) {
            std::destroy(data_ + count, data_ + size_);
        } else if (count > size_) {
            reserve(count);
            std::uninitialized_value_construct(data_ + size_, data_ + count);
        }
        size_ = static_cast<uint32_t>(count);
    }
    // Keeps the storage, so that a vector filled again reuses it.
    void clear() {
        std::destroy(data_, data_ + size_);
        size_ = 0;
    }
    T* erase(const T* position) {
        T* at = data_ + (position - data_);
        std::move(at + 1, end(), at);
        std::destroy_at(data_ + size_ - 1);
        --size_;
        return at;
    }

    template <std::input_iterator It>
    void assign(It first, It last) {
        Assign(first, last);
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const InlineVector& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    static constexpr size_t kMaxSize = UINT32_MAX;

    T* Inline() { return std::launder(reinterpret_cast<T*>(inline_)); }
    const T* Inline() const { return std::launder(reinterpret_cast<const T*>(inline_)); }

    size_t NextCapacity(size_t needed) const {
        if (needed > kMaxSize) throw std::length_error("InlineVector: too many elements");
        return std::min(kMaxSize, std::max(needed, size_t{capacity_} * 2));
    }

    // Moves the elements to a heap block of `count` places (count > capacity).
    void Grow(size_t count) {
        if (count > kMaxSize) throw std::length_error("InlineVector: too many elements");
        T* fresh = std::allocator<T>().allocate(count);
        std::uninitialized_move(data_, data_ + size_, fresh);
        std::destroy(data_, data_ + size_);
        FreeHeap();
        data_ = fresh;
        capacity_ = static_cast<uint32_t>(count);
    }

    template <class It>
    void Append(It first, It last) {
        if constexpr (std::forward_iterator<It>)
            reserve(static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first) emplace_back(*first);
    }

    // A constructor's: the destructor does not run for an object whose constructor threw.
    template <class It>
    void Fill(It first, It last) {
        try {
            Append(first, last);
        } catch (...) {
            Destroy();
            throw;
        }
    }

    template <class It>
    void Assign(It first, It last) {
        clear();
        Append(first, last);
    }

    // Takes the other's heap block, or moves its inline elements; the other is left empty.
    void TakeFrom(InlineVector& other) noexcept {
        if (other.isInline()) {
            std::uninitialized_move(other.data_, other.data_ + other.size_, Inline());
            size_ = other.size_;
            other.clear();
            return;
        }
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.data_ = other.Inline();
        other.size_ = 0;
        other.capacity_ = N;
    }

    void FreeHeap() {
        if (!isInline()) std::allocator<T>().deallocate(data_, capacity_);
    }
    void Destroy() {
        clear();
        FreeHeap();
        data_ = Inline();
        capacity_ = N;
    }

    T* data_ = Inline();
    uint32_t size_ = 0;
    uint32_t capacity_ = N;
    alignas(T) std::byte inline_[N * sizeof(T)];
};

}  // namespace host::model
