// The resource tree: type directory → name directories → language entries → data.
#include <set>

#include "ImageReader.h"

namespace zorlat::pe::detail {

namespace {

constexpr size_t kDirectoryHeaderSize = 16;
constexpr size_t kEntrySize = 8;
constexpr size_t kDataEntrySize = 16;
// In a key field this bit says that the other 31 bits are the offset of a text; in a target field,
// that they are the offset of a further directory. Both offsets count from the start of the tree.
constexpr uint32_t kHighBit = 0x80000000u;
constexpr int kLanguageLevel = 2;  // levels: 0 type, 1 name, 2 language

// The lead byte's top bits tell how many bytes the code point takes, and each following byte
// carries six bits: U+20AC becomes 0xe2, 0x82, 0xac. Surrogates are not filtered here, so
// Utf16ToUtf8 replaces them beforehand.
void AppendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
    }
}

// UTF-16LE code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::span<const std::byte> units) {
    std::string out;
    const size_t count = units.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        uint32_t unit = ReadU16(units, i * 2);
        // The test on i + 1 keeps the look-ahead inside the text, so a high surrogate in the last
        // place falls through to the replacement below.
        if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < count) {
            uint32_t low = ReadU16(units, (i + 1) * 2);
            if (low >= 0xdc00 && low < 0xe000) {
                // Each half gives ten bits: 0xd83d 0xde00 becomes 0x10000 + 0xf400 + 0x200 =
                // 0x1f600. The extra step of i skips the low half, which would otherwise come out
                // again as U+FFFD.
                AppendUtf8(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, (unit >= 0xd800 && unit < 0xe000) ? 0xfffd : unit);
    }
    return out;
}

// Walks the tree depth first and appends one Resource for each language entry, in file order. The
// reader and the output vector are held by reference, so both must outlive the walker.
class ResourceWalker {
  public:
    ResourceWalker(const ImageReader& reader, std::span<const std::byte> space,
                   std::vector<Resource>& resources)
        : reader_(reader), space_(space), resources_(resources) {}

    // One path object serves the whole walk: each level overwrites only its own field before going
    // down, so at a language entry it holds the type and name above it. The level limits the
    // recursion to three directories deep.
    std::optional<Error> Walk(uint32_t offset, int level, Resource& path) {
        // Recorded before the entries are read, so a directory that leads back to itself is caught
        // on the second arrival. Only directories are recorded; two language entries may share one
        // data entry.
        if (!visited_.insert(offset).second)
            return Error{"resource directory at offset " + Hex(offset) +
                         " is reached twice: the tree has a loop or a shared branch"};
        if (uint64_t{offset} + kDirectoryHeaderSize > space_.size())
            return Error{"resource directory at offset " + Hex(offset) +
                         " lies past the end of the resource data"};
        // Entries keyed by text and by number are counted separately but lie in one run, so a
        // single loop covers both.
        const uint64_t count =
            uint64_t{ReadU16(space_, offset + 12)} + ReadU16(space_, offset + 14);
        const uint64_t entriesStart = uint64_t{offset} + kDirectoryHeaderSize;
        // Tested once for the whole table, so the loop can read entries without further checks:
        // two entries at offset 0 need 16 + 2 * 8 = 32 bytes.
        if (entriesStart + count * kEntrySize > space_.size())
            return Error{"resource directory at offset " + Hex(offset) + " declares " +
                         std::to_string(count) + " entries, more than the resource data holds"};
        for (uint64_t i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(entriesStart + i * kEntrySize);
            const uint32_t nameField = ReadU32(space_, at);
            const uint32_t target = ReadU32(space_, at + 4);
            auto key = ReadKey(nameField);
            if (!key)
                return Error{"resource name at offset " + Hex(nameField & ~kHighBit) +
                             " lies past the end of the resource data"};
            const bool isDirectory = (target & kHighBit) != 0;
            if (level < kLanguageLevel) {
                if (!isDirectory)
                    return Error{"resource " + std::string(level == 0 ? "type " : "name ") +
                                 key->ToString() + " leads to data where a directory belongs"};
                (level == 0 ? path.type : path.name) = std::move(*key);
                if (auto error = Walk(target & ~kHighBit, level + 1, path)) return error;
                continue;
            }
            if (isDirectory)
                return Error{"resource " + path.type.ToString() + " " + path.name.ToString() +
                             " nests deeper than type, name and language"};
            if (!key->IsId())
                return Error{"resource " + path.type.ToString() + " " + path.name.ToString() +
                             " has a language given by name"};
            path.language = *key->id;
            if (auto error = ReadData(target, path)) return error;
        }
        return std::nullopt;
    }

  private:
    std::optional<ResourceKey> ReadKey(uint32_t field) const {
        if ((field & kHighBit) == 0) {
            // Numeric keys are 16 bits; the upper half of the field carries nothing.
            return ResourceKey::Id(static_cast<uint16_t>(field));
        }
        const uint64_t at = field & ~kHighBit;
        if (at + 2 > space_.size()) return std::nullopt;
        const uint64_t length = ReadU16(space_, static_cast<size_t>(at));
        // The length counts UTF-16 units, not bytes: a length of 4 at offset 0x100 needs the data
        // to reach 0x10a.
        if (at + 2 + length * 2 > space_.size()) return std::nullopt;
        return ResourceKey::Name(
            Utf16ToUtf8(space_.subspan(static_cast<size_t>(at + 2), length * 2)));
    }

    std::optional<Error> ReadData(uint32_t offset, Resource& path) {
        const std::string what = "resource " + path.type.ToString() + " " + path.name.ToString() +
                                 " language " + std::to_string(path.language);
        if (uint64_t{offset} + kDataEntrySize > space_.size())
            return Error{what + ": its data entry lies past the end of the resource data"};
        // The entry itself is found by an offset from the tree's start, but the address in it is
        // an RVA, so the bytes are looked up through the reader and not in space_.
        const uint32_t dataRva = ReadU32(space_, offset);
        const uint32_t size = ReadU32(space_, offset + 4);
        auto data = reader_.AtRva(dataRva, size);
        if (!data)
            return Error{what + ": its " + std::to_string(size) + " bytes at RVA " + Hex(dataRva) +
                         " reach outside the file's data"};
        // Copied, not moved, because the walk goes on using path for the next entries.
        Resource resource = path;
        resource.codePage = ReadU32(space_, offset + 8);
        resource.rva = dataRva;
        resource.data = *data;
        resources_.push_back(std::move(resource));
        return std::nullopt;
    }

    const ImageReader& reader_;
    std::span<const std::byte> space_;
    std::vector<Resource>& resources_;
    std::set<uint32_t> visited_;
};

}  // namespace

// An error ends the walk at once, and the resources appended before it stay in the vector.
std::optional<Error> ParseResources(const ImageReader& reader, uint32_t rootRva,
                                    std::vector<Resource>& resources) {
    // Offsets inside the tree count from its root; everything up to the end of the root's
    // section is reachable.
    auto space = reader.TailAtRva(rootRva);
    if (!space)
        return Error{"resource directory at RVA " + Hex(rootRva) + " is outside the file's data"};
    Resource path;
    return ResourceWalker(reader, *space, resources).Walk(0, 0, path);
}

}  // namespace zorlat::pe::detail
