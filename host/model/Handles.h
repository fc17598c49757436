// Identities of arts, layers and dictionaries, meant to be handed out as opaque host handles.
//
// A handle is a 64-bit value, most significant bit first:
//
//     kind 2 bits | document serial 18 bits | slot index 24 bits | generation 20 bits
//
// The suite layer casts the value to the opaque pointer type and back. Zero is the null handle.
// Every document takes a process-unique serial when it is made, so a handle of another (or a
// closed) document never resolves. A slot's generation starts at 1 and advances each time the
// object in it is destroyed; a slot whose generation is used up is retired, so no handle value
// ever names a second object during the process. Resolving is a bounds check, one array access
// and two comparisons.
#pragma once

#include <cstdint>
#include <optional>

namespace host::model {

enum class ObjectKind : uint8_t { kArt = 1, kLayer = 2, kDictionary = 3 };

namespace handle_layout {
inline constexpr int kGenerationBits = 20;
inline constexpr int kIndexBits = 24;
inline constexpr int kDocumentBits = 18;
inline constexpr int kKindBits = 2;
inline constexpr uint32_t kMaxGeneration = (1u << kGenerationBits) - 1;
inline constexpr uint32_t kMaxIndex = (1u << kIndexBits) - 1;
inline constexpr uint32_t kMaxDocumentSerial = (1u << kDocumentBits) - 1;
}  // namespace handle_layout

struct HandleParts {
    ObjectKind kind;
    uint32_t document;    // 1 .. kMaxDocumentSerial
    uint32_t index;       // 0 .. kMaxIndex
    uint32_t generation;  // 1 .. kMaxGeneration
};

constexpr uint64_t PackHandle(HandleParts parts) {
    using namespace handle_layout;
    return (uint64_t{static_cast<uint8_t>(parts.kind)}
            << (kDocumentBits + kIndexBits + kGenerationBits)) |
           (uint64_t{parts.document} << (kIndexBits + kGenerationBits)) |
           (uint64_t{parts.index} << kGenerationBits) | uint64_t{parts.generation};
}

// The parts of a handle value, or nothing for the null handle and values no document makes.
constexpr std::optional<HandleParts> UnpackHandle(uint64_t value) {
    using namespace handle_layout;
    const auto kind =
        static_cast<uint32_t>(value >> (kDocumentBits + kIndexBits + kGenerationBits));
    const auto document =
        static_cast<uint32_t>(value >> (kIndexBits + kGenerationBits)) & kMaxDocumentSerial;
    const auto index = static_cast<uint32_t>(value >> kGenerationBits) & kMaxIndex;
    const auto generation = static_cast<uint32_t>(value) & kMaxGeneration;
    if (kind < 1 || kind > 3 || document == 0 || generation == 0) return std::nullopt;
    return HandleParts{static_cast<ObjectKind>(kind), document, index, generation};
}

// Typed identity; distinct types keep an art from being passed where a layer is expected.
template <ObjectKind K>
struct Id {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(Id, Id) = default;
};

using ArtId = Id<ObjectKind::kArt>;
using LayerId = Id<ObjectKind::kLayer>;
using DictionaryId = Id<ObjectKind::kDictionary>;

// The serial of the document a handle value belongs to, or 0 when it is not a handle.
constexpr uint32_t DocumentSerialOf(uint64_t value) {
    const auto parts = UnpackHandle(value);
    return parts ? parts->document : 0;
}

}  // namespace host::model
