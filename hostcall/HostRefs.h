// Owners of the host references the model acquires: dictionary references, text ranges,
// character features, text-engine fonts and matching-art result blocks. Each releases its
// reference through the host on every path out of a scope.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "AITypes.h"
#include "hostcall/DictionaryCalls.h"
#include "hostcall/TextCalls.h"

namespace zorlat {

// One owned reference of a handle type; Release names the host call that gives it back.
template <typename Handle, void (*ReleaseHandle)(Handle)>
class HostRef {
  public:
    HostRef() = default;
    explicit HostRef(Handle handle) : handle_(handle) {}
    ~HostRef() { Reset(); }
    HostRef(HostRef&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    HostRef& operator=(HostRef&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    HostRef(const HostRef&) = delete;
    HostRef& operator=(const HostRef&) = delete;

    Handle Get() const { return handle_; }
    // For host calls that hand out a new reference: releases the current one first.
    Handle* Out() {
        Reset();
        return &handle_;
    }
    void Reset() {
        if (handle_) ReleaseHandle(std::exchange(handle_, nullptr));
    }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    Handle handle_ = nullptr;
};

// A release failure cannot be acted on where a reference goes out of scope.
inline constexpr char kRefusedRelease[] = "a reference the host will not take back is its own";
inline void ReleaseDictionary(AIDictionaryRef dictionary) {
    DictionaryCalls::Release(dictionary).Ignore(kRefusedRelease);
}
inline void ReleaseTextRange(ATETextRangeRef range) {
    TextRangeCalls::Release(range).Ignore(kRefusedRelease);
}
inline void ReleaseCharFeatures(ATECharFeaturesRef features) {
    CharFeaturesCalls::Release(features).Ignore(kRefusedRelease);
}
inline void ReleaseTextFont(ATEFontRef font) {
    TextFontCalls::Release(font).Ignore(kRefusedRelease);
}

using DictionaryRef = HostRef<AIDictionaryRef, ReleaseDictionary>;
using TextRangeRef = HostRef<ATETextRangeRef, ReleaseTextRange>;
using CharFeaturesRef = HostRef<ATECharFeaturesRef, ReleaseCharFeatures>;
using TextFontRef = HostRef<ATEFontRef, ReleaseTextFont>;

// The result block of a matching-art query: a host memory handle to an array of art handles.
class MatchingArtList {
  public:
    MatchingArtList() = default;
    ~MatchingArtList() { Reset(); }
    MatchingArtList(const MatchingArtList&) = delete;
    MatchingArtList& operator=(const MatchingArtList&) = delete;

    // Runs the query; false when the host gave no block (no match, or the query failed).
    bool Query(std::span<const AIMatchingArtSpec> specs);
    // The same, for a caller that must not take a failed query for "no match": a host failure
    // throws ai::Error.
    bool CheckedQuery(std::span<const AIMatchingArtSpec> specs);
    std::span<AIArtHandle const> Arts() const;
    // Gives the block back; a host failure throws ai::Error. The destructor drops failures.
    void Dispose();
    void Reset();

  private:
    AIArtHandle** block_ = nullptr;
    int32_t count_ = 0;
};

}  // namespace zorlat
