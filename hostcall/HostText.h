// Owners of what host calls hand out: Unicode strings, memory blocks and file paths. Each
// releases its object through the host on every path out of a scope.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "AITypes.h"

namespace zorlat {

class UnicodeText {
  public:
    UnicodeText() = default;
    explicit UnicodeText(AIUnicodeStringRef text) : text_(text) {}
    ~UnicodeText() { Reset(); }
    UnicodeText(UnicodeText&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    UnicodeText& operator=(UnicodeText&& other) noexcept;
    UnicodeText(const UnicodeText&) = delete;
    UnicodeText& operator=(const UnicodeText&) = delete;

    // New host strings; a host failure throws ai::Error.
    static UnicodeText FromUtf8(std::string_view utf8);
    static UnicodeText FromPlatform(std::string_view bytes);
    static UnicodeText FromUtf16(std::u16string_view units);

    AIUnicodeStringRef Get() const { return text_; }
    // For host calls that give a new string: releases the current one first.
    AIUnicodeStringRef* Out();
    // Gives up ownership.
    AIUnicodeStringRef Release() { return std::exchange(text_, nullptr); }
    void Reset();

    size_t Length() const;
    bool Empty() const { return Length() == 0; }
    std::u16string ToUtf16() const;
    std::string ToUtf8() const;
    // Narrow text in the platform code page.
    std::string ToPlatform() const;
    // The same text appended to out (nothing for a null string). Short ASCII text costs one
    // host call; other text one more, and the conversion's two.
    void AppendPlatform(std::string& out) const;

  private:
    AIUnicodeStringRef text_ = nullptr;
};

// A block of host memory freed through the SP Blocks Suite.
class HostBlock {
  public:
    HostBlock() = default;
    ~HostBlock() { Reset(); }
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;
    char** Out() {
        Reset();
        return &block_;
    }
    const char* Get() const { return block_; }
    void Reset();

  private:
    char* block_ = nullptr;
};

// A host file path deleted through the AI File Path Suite.
class HostPath {
  public:
    HostPath() = default;
    ~HostPath() { Reset(); }
    HostPath(HostPath&& other) noexcept : path_(std::exchange(other.path_, nullptr)) {}
    HostPath(const HostPath&) = delete;
    HostPath& operator=(const HostPath&) = delete;
    AIFilePathRef Get() const { return path_; }
    AIFilePathRef* Out() {
        Reset();
        return &path_;
    }
    void Reset();

  private:
    AIFilePathRef path_ = nullptr;
};

}  // namespace zorlat
