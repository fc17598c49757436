/*
 * Builds a small 64-bit PE image in memory from a spec, with all content in a single section. Each
 * writer appends its tables to the section buffer, then patches in addresses as kSectionRva plus
 * the section offset. BuildImage runs the writers first, because the headers need the section's
 * final size and directory positions, then writes the headers and appends the section behind them.
 * The offsets it hands back are file offsets, which a caller can use with the U16, U32 and Put
 * methods to read or alter fields of the finished bytes.
 */
#include "ImageBuilder.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace zorlat::pe::testing {

namespace {

constexpr uint64_t kImageBase = 0x180000000;
// PE32+ has 112 bytes of fixed fields, then 16 data directories of 8 bytes each: 240 bytes.
constexpr uint16_t kOptionalHeaderSize = 112 + 16 * 8;
constexpr size_t kPeHeaderOffset = 0x40;

// A growing byte buffer. Appending methods return the offset where their data starts, so a caller
// can reserve a table with Zeros and fill it by Patch once the targets are known. Offsets stay
// valid when the buffer reallocates, which pointers would not.
class Blob {
  public:
    size_t size() const { return bytes_.size(); }
    std::vector<std::byte>& bytes() { return bytes_; }
    void Align(size_t alignment) {
        // Rounds the size up and pads with zeros: with alignment 4, size 13 becomes 16 and 16
        // stays 16.
        bytes_.resize((bytes_.size() + alignment - 1) / alignment * alignment);
    }
    size_t U16(uint64_t v) { return Put(v, 2); }
    size_t U32(uint64_t v) { return Put(v, 4); }
    size_t U64(uint64_t v) { return Put(v, 8); }
    size_t Text(std::string_view text) {
        size_t at = size();
        for (char c : text) bytes_.push_back(static_cast<std::byte>(c));
        bytes_.push_back(std::byte{0});
        return at;
    }
    size_t Raw(const std::vector<std::byte>& data) {
        size_t at = size();
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return at;
    }
    size_t Zeros(size_t count) {
        size_t at = size();
        bytes_.resize(bytes_.size() + count);
        return at;
    }
    // Writes the low width bytes of v, lowest first, so 0x1234 at width 2 becomes 34 12; higher
    // bits are dropped. It never grows the buffer: the range must already have been reserved.
    void Patch(size_t at, uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            bytes_[at + i] = static_cast<std::byte>((v >> (8 * i)) & 0xff);
    }

  private:
    size_t Put(uint64_t v, int width) {
        size_t at = Zeros(static_cast<size_t>(width));
        Patch(at, v, width);
        return at;
    }
    std::vector<std::byte> bytes_;
};

// UTF-8 of up to three bytes a character to UTF-16 code units, enough for fixture names.
std::vector<uint16_t> Utf16(std::string_view text) {
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        auto trail = [&](size_t k) {
            return static_cast<uint16_t>(static_cast<uint8_t>(text[i + k]) & 0x3f);
        };
        if (lead < 0x80) {
            units.push_back(lead);
            i += 1;
        } else if (lead < 0xe0) {
            // For example C3 A9 gives (3 << 6) | 0x29 = 0xE9. The text must be well-formed,
            // because trail reads ahead without checking for the end.
            units.push_back(static_cast<uint16_t>(((lead & 0x1f) << 6) | trail(1)));
            i += 2;
        } else {
            units.push_back(
                static_cast<uint16_t>(((lead & 0x0f) << 12) | (trail(1) << 6) | trail(2)));
            i += 3;
        }
    }
    return units;
}

// The order a resource compiler writes entries in: names first, then numbers.
struct KeyOrder {
    bool operator()(const ResourceKey& a, const ResourceKey& b) const {
        // When just one key is a number, a comes first exactly if a is the name. Names are then
        // compared byte by byte, so case matters.
        if (a.IsId() != b.IsId()) return !a.IsId();
        return a.IsId() ? *a.id < *b.id : a.name < b.name;
    }
};

// Writes the tree depth-first into the section; offsets in the tree count from its root.
class ResourceWriter {
  public:
    ResourceWriter(Blob& section, size_t root) : section_(section), root_(root) {}

    // Writes one directory level and returns its section offset. The header and the whole entry
    // table are reserved before any child is written, because entries must be contiguous while
    // names and children are appended behind them. The map must iterate in KeyOrder, and
    // writeChild must return the offset of the directory or data entry it wrote.
    template <class Map, class Child>
    size_t Directory(const Map& children, Child writeChild) {
        section_.Align(4);
        const size_t header = section_.Zeros(16);
        uint16_t named = 0;
        for (const auto& child : children)
            if (!child.first.IsId()) ++named;
        // Named and numbered entries are counted separately: two names and three numbers give 2
        // here and 3 in the next field.
        section_.Patch(header + 12, named, 2);
        section_.Patch(header + 14, children.size() - named, 2);
        size_t entry = section_.Zeros(children.size() * 8);
        for (const auto& child : children) {
            section_.Patch(entry, NameField(child.first), 4);
            const size_t target = writeChild(child.second);
            const bool isDirectory = !IsDataEntry(target);
            // The high bit tells a reader that the target is another directory rather than a data
            // entry. With the root at 0x40, a subdirectory at 0x58 is stored as 0x80000018.
            section_.Patch(entry + 4, (target - root_) | (isDirectory ? 0x80000000u : 0u), 4);
            entry += 8;
        }
        return header;
    }

    size_t DataEntry(const ResourceSpec& spec) {
        section_.Align(4);
        const size_t entry = section_.Zeros(16);
        // Remembered so that Directory can tell this offset from a subdirectory's and leave the
        // high bit clear.
        data_entries_.push_back(entry);
        section_.Align(8);
        const size_t data = section_.Raw(spec.data);
        // Unlike the offsets within the tree, this one is an RVA, so it counts from the image base
        // and not from the root.
        section_.Patch(entry, kSectionRva + data, 4);
        section_.Patch(entry + 4, spec.data.size(), 4);
        return entry;
    }

  private:
    // A number is stored as it is. A name is appended as a 16-bit length and that many UTF-16
    // units without a terminator, and the field gets its offset from the root with the high bit
    // set. "AB" is written as 02 00 41 00 42 00.
    uint32_t NameField(const ResourceKey& key) {
        if (key.IsId()) return *key.id;
        section_.Align(2);
        const auto units = Utf16(key.name);
        const size_t at = section_.U16(units.size());
        for (uint16_t unit : units) section_.U16(unit);
        return 0x80000000u | static_cast<uint32_t>(at - root_);
    }

    bool IsDataEntry(size_t at) const {
        return std::find(data_entries_.begin(), data_entries_.end(), at) != data_entries_.end();
    }

    Blob& section_;
    size_t root_;
    std::vector<size_t> data_entries_;
};

void WriteExports(const ImageSpec& spec, Blob& section, BuiltImage& image) {
    std::vector<std::string> names = spec.exports;
    std::sort(names.begin(), names.end());  // loaders search the name table by bisection
    const size_t code = section.Zeros(16);  // the exported functions all point in here
    section.Align(8);
    const size_t directory = section.Zeros(40);
    const size_t functions = section.Zeros(names.size() * 4);
    const size_t nameTable = section.Zeros(names.size() * 4);
    const size_t ordinals = section.Zeros(names.size() * 2);
    const size_t library = section.Text(spec.libraryName);
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t name = section.Text(names[i]);
        // Addresses repeat after 16 exports: the 17th shares the first one's.
        section.Patch(functions + i * 4, kSectionRva + code + i % 16, 4);
        section.Patch(nameTable + i * 4, kSectionRva + name, 4);
        // Holds the index into the function table, without the ordinal base: index 0 is the
        // function with ordinal 1.
        section.Patch(ordinals + i * 2, i, 2);
    }
    section.Patch(directory + 12, kSectionRva + library, 4);
    section.Patch(directory + 16, 1, 4);  // ordinal base
    section.Patch(directory + 20, names.size(), 4);
    section.Patch(directory + 24, names.size(), 4);
    section.Patch(directory + 28, kSectionRva + functions, 4);
    section.Patch(directory + 32, kSectionRva + nameTable, 4);
    section.Patch(directory + 36, kSectionRva + ordinals, 4);
    image.exportDirectory = directory;
}

void WriteImports(const ImageSpec& spec, Blob& section, BuiltImage& image) {
    section.Align(8);
    // The extra descriptor stays zero and ends the list; the extra slot in each table below does
    // the same for its functions.
    const size_t descriptors = section.Zeros((spec.imports.size() + 1) * 20);
    for (size_t d = 0; d < spec.imports.size(); ++d) {
        const ImportSpec& import = spec.imports[d];
        section.Align(8);
        const size_t lookup = section.Zeros((import.functions.size() + 1) * 8);
        const size_t addresses = section.Zeros((import.functions.size() + 1) * 8);
        for (size_t f = 0; f < import.functions.size(); ++f) {
            section.Align(2);
            // A hint and the name right behind it form one record, which the slots point to. The
            // high bit of the slot stays clear, which marks an import by name.
            const size_t hint = section.U16(f);
            section.Text(import.functions[f]);
            section.Patch(lookup + f * 8, kSectionRva + hint, 8);
            // Both tables start out alike; a loader overwrites this one with the resolved
            // addresses and leaves the lookup table as it is.
            section.Patch(addresses + f * 8, kSectionRva + hint, 8);
        }
        const size_t name = section.Text(import.library);
        const size_t descriptor = descriptors + d * 20;
        section.Patch(descriptor + 0, kSectionRva + lookup, 4);
        section.Patch(descriptor + 12, kSectionRva + name, 4);
        section.Patch(descriptor + 16, kSectionRva + addresses, 4);
    }
    image.importDirectory = descriptors;
}

size_t WriteDelayImports(const ImageSpec& spec, Blob& section) {
    section.Align(8);
    const size_t descriptors = section.Zeros((spec.delayImports.size() + 1) * 32);
    for (size_t d = 0; d < spec.delayImports.size(); ++d) {
        const ImportSpec& import = spec.delayImports[d];
        section.Align(8);
        const size_t handle = section.Zeros(8);
        const size_t names = section.Zeros((import.functions.size() + 1) * 8);
        // These slots stay zero; only the name table is filled below.
        const size_t addresses = section.Zeros((import.functions.size() + 1) * 8);
        for (size_t f = 0; f < import.functions.size(); ++f) {
            section.Align(2);
            const size_t hint = section.U16(f);
            section.Text(import.functions[f]);
            section.Patch(names + f * 8, kSectionRva + hint, 8);
        }
        const size_t name = section.Text(import.library);
        const size_t descriptor = descriptors + d * 32;
        section.Patch(descriptor + 0, 1, 4);  // attributes: the fields are RVAs
        section.Patch(descriptor + 4, kSectionRva + name, 4);
        section.Patch(descriptor + 8, kSectionRva + handle, 4);
        section.Patch(descriptor + 12, kSectionRva + addresses, 4);
        section.Patch(descriptor + 16, kSectionRva + names, 4);
    }
    return descriptors;
}

void WriteResources(const ImageSpec& spec, Blob& section, BuiltImage& image) {
    using Languages = std::map<uint16_t, const ResourceSpec*>;
    using Names = std::map<ResourceKey, Languages, KeyOrder>;
    std::map<ResourceKey, Names, KeyOrder> types;
    // Groups the flat list by type, name and language, whatever order the spec has. If two
    // resources share all three keys, the later one wins. The maps keep pointers into the spec,
    // which outlives them.
    for (const ResourceSpec& r : spec.resources) types[r.type][r.name][r.language] = &r;

    // Aligned before the root is taken, so that the first Directory call adds no padding and its
    // header lands exactly at the root.
    section.Align(8);
    const size_t root = section.size();
    ResourceWriter writer(section, root);
    // Language keys are numbers; wrap them so Directory sees the same shape at every level.
    writer.Directory(types, [&](const Names& names) {
        return writer.Directory(names, [&](const Languages& languages) {
            std::map<ResourceKey, const ResourceSpec*, KeyOrder> keyed;
            for (const auto& [language, r] : languages) keyed[ResourceKey::Id(language)] = r;
            return writer.Directory(keyed,
                                    [&](const ResourceSpec* r) { return writer.DataEntry(*r); });
        });
    });
    image.resourceDirectory = root;
}

}  // namespace

uint16_t BuiltImage::U16(size_t at) const {
    // Lowest byte first; at() throws std::out_of_range for a position beyond the image, and so do
    // the other accessors, which all build on the same checks.
    return static_cast<uint16_t>(std::to_integer<uint16_t>(bytes.at(at)) |
                                 (std::to_integer<uint16_t>(bytes.at(at + 1)) << 8));
}
uint32_t BuiltImage::U32(size_t at) const { return U16(at) | (uint32_t{U16(at + 2)} << 16); }
void BuiltImage::PutU16(size_t at, uint16_t value) {
    bytes.at(at) = static_cast<std::byte>(value & 0xff);
    bytes.at(at + 1) = static_cast<std::byte>(value >> 8);
}
void BuiltImage::PutU32(size_t at, uint32_t value) {
    PutU16(at, static_cast<uint16_t>(value & 0xffff));
    PutU16(at + 2, static_cast<uint16_t>(value >> 16));
}

BuiltImage BuildImage(const ImageSpec& spec) {
    BuiltImage image;
    Blob section;
    struct Directory {
        size_t offset = 0, size = 0;
    } exports, imports, resources;
    if (!spec.exports.empty()) {
        WriteExports(spec, section, image);
        // Covers the fixed 40-byte table only, not the names and tables it points to.
        exports = {image.exportDirectory, 40};
    }
    if (!spec.imports.empty()) {
        WriteImports(spec, section, image);
        imports = {image.importDirectory, (spec.imports.size() + 1) * 20};
    }
    Directory delayImports;
    if (!spec.delayImports.empty())
        delayImports = {WriteDelayImports(spec, section), (spec.delayImports.size() + 1) * 32};
    if (!spec.resources.empty()) {
        WriteResources(spec, section, image);
        // The size runs to the end of the section, so resources must be written last: anything
        // appended after them would be counted as theirs.
        resources = {image.resourceDirectory, section.size() - image.resourceDirectory};
    }
    // The raw size must be a multiple of the file alignment set below, so 0x210 bytes become
    // 0x400. An empty spec still gets one block of zeros.
    section.Align(0x200);
    if (section.size() == 0) section.Zeros(0x200);

    Blob file;
    // Reserves the header area, since the patches below cannot grow the file. The headers end at
    // 0x170: 0x40, plus 4 for the signature, 20 for the COFF header, 240 for the optional header
    // and 40 for the section entry.
    file.Zeros(kSectionFileOffset);
    file.Patch(0, 'M' | ('Z' << 8), 2);
    file.Patch(0x3c, kPeHeaderOffset, 4);
    image.peHeader = kPeHeaderOffset;
    // Four bytes wide, so that the two zero bytes after the letters belong to the signature.
    file.Patch(kPeHeaderOffset, 'P' | ('E' << 8), 4);
    image.coffHeader = kPeHeaderOffset + 4;
    file.Patch(image.coffHeader + 0, spec.machine, 2);
    file.Patch(image.coffHeader + 2, 1, 2);  // one section
    file.Patch(image.coffHeader + 16, kOptionalHeaderSize, 2);
    file.Patch(image.coffHeader + 18, spec.characteristics, 2);
    image.optionalHeader = image.coffHeader + 20;
    const size_t optional = image.optionalHeader;
    file.Patch(optional + 0, kOptionalMagicPe32Plus, 2);
    file.Patch(optional + 24, kImageBase, 8);
    file.Patch(optional + 32, 0x1000, 4);  // section alignment
    file.Patch(optional + 36, 0x200, 4);   // file alignment
    // The image size is the section's end in memory, rounded up to whole pages: a 0x200-byte
    // section counts as 0x1000.
    file.Patch(optional + 56, kSectionRva + (section.size() + 0xfff) / 0x1000 * 0x1000, 4);
    file.Patch(optional + 60, kSectionFileOffset, 4);  // size of headers
    file.Patch(optional + 68, 2, 2);                   // Windows GUI subsystem
    // The number of data directories, which must agree with the 16 in kOptionalHeaderSize.
    file.Patch(optional + 108, 16, 4);
    auto directory = [&](uint32_t index, const Directory& d) {
        // A directory the spec does not ask for keeps address and size zero, which readers take as
        // absent.
        if (d.size == 0) return;
        file.Patch(optional + 112 + index * 8, kSectionRva + d.offset, 4);
        file.Patch(optional + 112 + index * 8 + 4, d.size, 4);
    };
    // The indexes are the places the PE format assigns: export, import, resource and, at 13, delay
    // import.
    directory(0, exports);
    directory(1, imports);
    directory(2, resources);
    directory(13, delayImports);
    image.sectionTable = optional + kOptionalHeaderSize;
    const size_t s = image.sectionTable;
    const char name[8] = {'.', 'd', 'a', 't', 'a', 0, 0, 0};
    for (size_t i = 0; i < 8; ++i) file.bytes()[s + i] = static_cast<std::byte>(name[i]);
    file.Patch(s + 8, section.size(), 4);
    file.Patch(s + 12, kSectionRva, 4);
    file.Patch(s + 16, section.size(), 4);
    file.Patch(s + 20, kSectionFileOffset, 4);
    file.Patch(s + 36, 0xc0000040, 4);  // initialised data, readable, writable
    file.Raw(section.bytes());

    image.bytes = std::move(file.bytes());
    // Turns section offsets into file offsets, with 0 for an absent directory. Presence is judged
    // by size because an import directory may itself lie at section offset 0.
    auto toFile = [](size_t& at, bool present) { at = present ? at + kSectionFileOffset : 0; };
    toFile(image.exportDirectory, exports.size != 0);
    toFile(image.importDirectory, imports.size != 0);
    toFile(image.resourceDirectory, resources.size != 0);
    return image;
}

// Copies the characters without a terminator, unlike Blob::Text.
std::vector<std::byte> Bytes(std::string_view text) {
    std::vector<std::byte> out;
    for (char c : text) out.push_back(static_cast<std::byte>(c));
    return out;
}

// Yields the first 33 bytes of a PNG: the 8-byte signature, then the length, type, 13 data bytes
// and CRC field of the IHDR chunk.
std::vector<std::byte> PngHeaderBytes(uint32_t width, uint32_t height, uint8_t bitDepth,
                                      uint8_t colourType) {
    std::vector<std::byte> out = Bytes("\x89PNG\r\n\x1a\n");
    // PNG stores its integers highest byte first, the reverse of Blob, so a width of 256 becomes
    // 00 00 01 00.
    auto bigEndian = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::byte>((v >> shift) & 0xff));
    };
    // The chunk length counts the data only: two 4-byte dimensions and the five single bytes.
    bigEndian(13);
    for (std::byte b : Bytes("IHDR")) out.push_back(b);
    bigEndian(width);
    bigEndian(height);
    // The three zeros are the compression, filter and interlace methods.
    for (uint8_t v : {bitDepth, colourType, uint8_t{0}, uint8_t{0}, uint8_t{0}})
        out.push_back(std::byte{v});
    bigEndian(0);  // CRC
    return out;
}

}  // namespace zorlat::pe::testing
