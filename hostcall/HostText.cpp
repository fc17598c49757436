#include "hostcall/HostText.h"

#include <algorithm>
#include <cstdint>

#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

namespace {
// Room on the stack for short text read as UTF-16: numbers and most frame IDs fit.
constexpr size_t kStackUnits = 64;

// Conversions cannot go on without the suite, so this throws; Reset asks the nullable accessor
// instead.
const AIUnicodeStringSuite& Strings() {
    const AIUnicodeStringSuite* suite = sAIUnicodeString();
    if (!suite) throw ai::Error(kSuiteNotFoundErr);
    return *suite;
}
}  // namespace

UnicodeText& UnicodeText::operator=(UnicodeText&& other) noexcept {
    // Without this test a self-move would dispose of the very string it is meant to keep.
    if (this != &other) {
        Reset();
        text_ = std::exchange(other.text_, nullptr);
    }
    return *this;
}

UnicodeText UnicodeText::FromUtf8(std::string_view utf8) {
    UnicodeText text;
    // The local owner receives the string directly, so it is released if Check throws.
    ai::Check(Strings().NewFromUTF8(utf8.data(), utf8.size(), text.Out()));
    return text;
}

UnicodeText UnicodeText::FromPlatform(std::string_view bytes) {
    UnicodeText text;
    ai::Check(Strings().NewFromPlatform(bytes.data(), bytes.size(), text.Out()));
    return text;
}

UnicodeText UnicodeText::FromUtf16(std::u16string_view units) {
    UnicodeText text;
    ai::Check(Strings().NewFromUTF16(reinterpret_cast<const uint16_t*>(units.data()), units.size(),
                                     text.Out()));
    return text;
}

AIUnicodeStringRef* UnicodeText::Out() {
    Reset();
    return &text_;
}

void UnicodeText::Reset() {
    if (text_) {
        if (const AIUnicodeStringSuite* suite = sAIUnicodeString()) suite->Dispose(text_);
        text_ = nullptr;
    }
}

size_t UnicodeText::Length() const {
    if (!text_) return 0;
    size_t length = 0;
    ai::Check(Strings().Length(text_, &length));
    return length;
}

std::u16string UnicodeText::ToUtf16() const {
    if (!text_) return {};
    size_t length = 0;
    // The first call passes no buffer and only asks for the length; the second fills a string of
    // that size. A text of 3 units gives length 3, then a 3-unit buffer.
    ai::Check(Strings().GetUTF16(text_, nullptr, 0, &length));
    std::u16string units(length, u'\0');
    ai::Check(
        Strings().GetUTF16(text_, reinterpret_cast<uint16_t*>(units.data()), length, &length));
    return units;
}

std::string UnicodeText::ToUtf8() const {
    if (!text_) return {};
    HostBlock block;
    size_t size = 0;
    ai::Check(Strings().AsUTF8(text_, block.Out(), &size));
    // The explicit size means no terminator is relied on; the block is freed after the copy is
    // made.
    return std::string(block.Get(), size);
}

std::string UnicodeText::ToPlatform() const {
    std::string text;
    AppendPlatform(text);
    return text;
}

void UnicodeText::AppendPlatform(std::string& out) const {
    if (!text_) return;
    // ASCII has the same bytes in every platform code page, so short ASCII text is taken as its
    // UTF-16 units read onto the stack, without a conversion and a block to free; anything else
    // goes through the host's conversion, which alone knows the code page.
    uint16_t units[kStackUnits];
    size_t length = 0;
    ai::Check(Strings().GetUTF16(text_, units, kStackUnits, &length));
    if (length <= kStackUnits &&
        std::all_of(units, units + length, [](uint16_t unit) { return unit < 0x80; })) {
        out.append(units, units + length);
        return;
    }
    HostBlock block;
    size_t size = 0;
    ai::Check(Strings().AsPlatform(text_, block.Out(), &size));
    out.append(block.Get(), size);
}

void HostBlock::Reset() {
    if (block_) {
        if (const SPBlocksSuite* blocks = sSPBlocks()) blocks->FreeBlock(block_);
        // Cleared even when the suite is gone, so the block is never freed twice.
        block_ = nullptr;
    }
}

void HostPath::Reset() {
    if (path_) {
        if (const AIFilePathSuite* paths = sAIFilePath()) paths->Delete(path_);
        path_ = nullptr;
    }
}

}  // namespace zorlat
