/*
 * Turns the bytes of a 64-bit Windows image into a PeImage and answers lookups on the result. Each
 * way in ends at the Parse that takes a vector, which moves the bytes into shared storage and runs
 * ImageParser over them. Headers and sections come first, because the export, import, delay-import
 * and resource steps resolve their RVAs through the section table. A fault comes back as an Error
 * with its reason, and the partly filled image is dropped. The finders return pointers into the
 * image's own lists, so those pointers must not outlive the lists.
 */
#include "pe/PeImage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ImageReader.h"

namespace zorlat::pe {

using detail::Hex;
using detail::ImageReader;
using detail::ReadU16;
using detail::ReadU32;
using detail::ReadU64;

namespace {

constexpr size_t kDosHeaderSize = 64;
// Position in the DOS header of the 32-bit file offset at which the PE signature starts.
constexpr size_t kDosNewHeaderField = 0x3c;
constexpr size_t kCoffHeaderSize = 20;
constexpr size_t kOptionalHeaderFixedSize = 112;  // PE32+ fields before the data directories
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kExportDirectorySize = 40;
constexpr size_t kImportDescriptorSize = 20;
constexpr size_t kDelayImportDescriptorSize = 32;
constexpr uint32_t kMaxDataDirectories = 16;  // loaders ignore any beyond these

enum DataDirectoryIndex : uint32_t {
    kExportDirectory = 0,
    kImportDirectory = 1,
    kResourceDirectory = 2,
    kDelayImportDirectory = 13,
};

// Presence depends on the RVA alone. The size is not used to bound the import tables, which end at
// a zero entry; the export step uses it to recognize forwarders.
struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
    bool Present() const { return rva != 0; }
};

bool AllZero(std::span<const std::byte> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; });
}

}  // namespace

// Walks the image once, filling a PeImage; the first fault found ends the walk with an Error.
class ImageParser {
  public:
    // The reader keeps a view of the vector behind bytes_, so bytes_ must be set before the parser
    // is built and stay unchanged while it runs.
    explicit ImageParser(PeImage& image) : image_(image), reader_(*image.bytes_) {}

    std::optional<Error> Run() {
        if (auto error = ParseHeaders()) return error;
        // Must follow ParseHeaders: up to here the reader can serve file offsets but no RVAs. It
        // keeps the address of sections_, so image_ has to stay in place for the rest of the walk.
        reader_.SetLayout(&image_.sections_, size_of_headers_);
        if (auto error = ParseExports()) return error;
        if (auto error = ParseImports()) return error;
        if (auto error = ParseDelayImports()) return error;
        const DataDirectory& resources = Directory(kResourceDirectory);
        if (resources.Present()) {
            // Recorded apart from the resource list, so that a directory yielding no resources
            // still differs from having no directory.
            image_.has_resource_directory_ = true;
            if (auto error = detail::ParseResources(reader_, resources.rva, image_.resources_))
                return error;
        }
        return std::nullopt;
    }

  private:
    std::optional<Error> ParseHeaders() {
        const size_t fileSize = reader_.file().size();
        auto dos = reader_.At(0, kDosHeaderSize);
        if (!dos)
            return Error{"truncated: a DOS header needs 64 bytes, the file has " +
                         std::to_string(fileSize)};
        if ((*dos)[0] != std::byte{'M'} || (*dos)[1] != std::byte{'Z'})
            return Error{"not a Windows image: no \"MZ\" at the start"};
        // Any 32-bit value can stand here; the bounds check in At decides whether it is usable.
        const uint32_t peOffset = ReadU32(*dos, kDosNewHeaderField);

        auto signature = reader_.At(peOffset, 4);
        if (!signature)
            return Error{"truncated: the PE header offset " + Hex(peOffset) +
                         " lies past the end of the file (" + std::to_string(fileSize) + " bytes)"};
        if (!AllZero(signature->subspan(2)) || (*signature)[0] != std::byte{'P'} ||
            (*signature)[1] != std::byte{'E'})
            return Error{"not a PE image: no \"PE\\0\\0\" signature at " + Hex(peOffset)};

        // Widened before adding: in 32 bits an offset of 0xfffffffc plus 4 would wrap to 0 and
        // read the start of the file.
        auto coff = reader_.At(uint64_t{peOffset} + 4, kCoffHeaderSize);
        if (!coff) return Error{"truncated: the COFF file header ends past the end of the file"};
        image_.machine_ = ReadU16(*coff, 0);
        const uint16_t sectionCount = ReadU16(*coff, 2);
        const uint16_t optionalSize = ReadU16(*coff, 16);
        image_.characteristics_ = ReadU16(*coff, 18);

        const uint64_t optionalOffset = uint64_t{peOffset} + 4 + kCoffHeaderSize;
        auto optional = reader_.At(optionalOffset, optionalSize);
        if (!optional)
            return Error{"truncated: the optional header (" + std::to_string(optionalSize) +
                         " bytes) ends past the end of the file"};
        // Guards the two-byte read of the magic that follows.
        if (optionalSize < 2) return Error{"the optional header is missing"};
        const uint16_t magic = ReadU16(*optional, 0);
        // Tested before the full length, so that a 32-bit image is refused for its kind and not
        // for a short header.
        if (magic != kOptionalMagicPe32Plus)
            return Error{"not a PE32+ (64-bit) image: optional header magic " + Hex(magic)};
        if (optionalSize < kOptionalHeaderFixedSize)
            return Error{"the optional header is " + std::to_string(optionalSize) +
                         " bytes, a PE32+ one needs at least 112"};
        image_.image_base_ = ReadU64(*optional, 24);
        size_of_headers_ = ReadU32(*optional, 60);
        image_.subsystem_ = ReadU16(*optional, 68);
        const uint32_t declaredDirectories = ReadU32(*optional, 108);
        // Clamped before the room check, so surplus declared entries do no harm. An optional
        // header of 240 bytes holds 112 + 16 * 8 exactly: declaring 17 directories is cut to 16
        // and passes, while the same count in 232 bytes is an error.
        const uint32_t directoryCount = std::min(declaredDirectories, kMaxDataDirectories);
        if (kOptionalHeaderFixedSize + uint64_t{directoryCount} * 8 > optionalSize)
            return Error{"the optional header declares " + std::to_string(declaredDirectories) +
                         " data directories but has room for fewer"};
        for (uint32_t i = 0; i < directoryCount; ++i) {
            directories_[i].rva = ReadU32(*optional, kOptionalHeaderFixedSize + size_t{i} * 8);
            directories_[i].size = ReadU32(*optional, kOptionalHeaderFixedSize + size_t{i} * 8 + 4);
        }

        // The section table follows the optional header's declared size, not the end of the fields
        // read above, so extra bytes in that header are stepped over.
        const uint64_t tableOffset = optionalOffset + optionalSize;
        auto table = reader_.At(tableOffset, uint64_t{sectionCount} * kSectionHeaderSize);
        if (!table)
            return Error{"truncated: the table of " + std::to_string(sectionCount) +
                         " sections ends past the end of the file"};
        image_.sections_.reserve(sectionCount);
        for (size_t i = 0; i < sectionCount; ++i) {
            auto header = table->subspan(i * kSectionHeaderSize, kSectionHeaderSize);
            Section section;
            // A name that fills all 8 bytes has no terminating zero, hence the limit next to the
            // zero test.
            for (size_t c = 0; c < 8 && header[c] != std::byte{0}; ++c)
                section.name.push_back(static_cast<char>(header[c]));
            section.virtualSize = ReadU32(header, 8);
            section.virtualAddress = ReadU32(header, 12);
            section.rawSize = ReadU32(header, 16);
            section.rawOffset = ReadU32(header, 20);
            section.characteristics = ReadU32(header, 36);
            // A section without stored bytes, such as one for zero-initialized data, may carry any
            // raw offset. For the others the whole raw range must lie in the file, or the parse
            // ends here.
            if (section.rawSize != 0 && !reader_.At(section.rawOffset, section.rawSize))
                return Error{"truncated: section " + std::to_string(i) + " \"" + section.name +
                             "\" has its data at " + Hex(section.rawOffset) + ".." +
                             Hex(uint64_t{section.rawOffset} + section.rawSize) +
                             ", past the end of the file (" + std::to_string(fileSize) + " bytes)"};
            image_.sections_.push_back(std::move(section));
        }
        return std::nullopt;
    }

    std::optional<Error> ParseExports() {
        const DataDirectory& directory = Directory(kExportDirectory);
        if (!directory.Present()) return std::nullopt;
        auto header = reader_.AtRva(directory.rva, kExportDirectorySize);
        if (!header)
            return Error{"export directory at RVA " + Hex(directory.rva) +
                         " is outside the file's data"};
        const uint32_t nameRva = ReadU32(*header, 12);
        const uint32_t ordinalBase = ReadU32(*header, 16);
        const uint32_t functionCount = ReadU32(*header, 20);
        const uint32_t nameCount = ReadU32(*header, 24);
        const uint32_t functionsRva = ReadU32(*header, 28);
        const uint32_t namesRva = ReadU32(*header, 32);
        const uint32_t ordinalsRva = ReadU32(*header, 36);

        // The library name is optional: an RVA of 0 leaves it unset, but one that is given must be
        // readable.
        if (nameRva != 0) {
            auto name = reader_.StringAtRva(nameRva);
            if (!name)
                return Error{"export directory: library name at RVA " + Hex(nameRva) +
                             " is unreadable"};
            image_.export_library_name_ = *name;
        }
        // The walk below goes by name, so functions exported by ordinal alone get no entry, and
        // without names the tables need not be valid.
        if (nameCount == 0) return std::nullopt;
        // The counts are widened before multiplying: 0x40000000 names times 4 would be 0 in 32
        // bits and pass the bounds check with no bytes behind it.
        auto functions = reader_.AtRva(functionsRva, uint64_t{functionCount} * 4);
        auto names = reader_.AtRva(namesRva, uint64_t{nameCount} * 4);
        auto ordinals = reader_.AtRva(ordinalsRva, uint64_t{nameCount} * 2);
        if (!functions || !names || !ordinals)
            return Error{"export directory: its tables of " + std::to_string(functionCount) +
                         " addresses and " + std::to_string(nameCount) +
                         " names reach outside the file's data"};
        // Reserving waits until the name table is known to fit in the file, so a false count
        // cannot ask for memory out of proportion to the file's size.
        image_.exports_.reserve(nameCount);
        for (uint32_t i = 0; i < nameCount; ++i) {
            const uint32_t thisNameRva = ReadU32(*names, size_t{i} * 4);
            auto name = reader_.StringAtRva(thisNameRva);
            if (!name)
                return Error{"export directory: name " + std::to_string(i) + " at RVA " +
                             Hex(thisNameRva) + " is unreadable"};
            // The ordinals table holds zero-based indices into the address table, not final
            // ordinals. With index 2 and an ordinal base of 5, the entry gets ordinal 7 and its
            // address is read at byte 8. Two names may share an index, and each then gets its own
            // entry.
            const uint16_t index = ReadU16(*ordinals, size_t{i} * 2);
            if (index >= functionCount)
                return Error{"export directory: \"" + *name + "\" refers to address " +
                             std::to_string(index) + " of " + std::to_string(functionCount)};
            Export entry;
            entry.name = std::move(*name);
            entry.ordinal = ordinalBase + index;
            entry.rva = ReadU32(*functions, size_t{index} * 4);
            // An address inside the export directory is the text of a forwarder, not code.
            if (entry.rva >= directory.rva && entry.rva - directory.rva < directory.size) {
                // The entry keeps its RVA as well, which here leads to text such as a library and
                // function name.
                auto forwarder = reader_.StringAtRva(entry.rva);
                if (!forwarder)
                    return Error{"export directory: forwarder of \"" + entry.name +
                                 "\" is unreadable"};
                entry.forwarder = std::move(*forwarder);
            }
            image_.exports_.push_back(std::move(entry));
        }
        return std::nullopt;
    }

    // Reads a zero-terminated table of 64-bit thunks; to_rva turns a stored address into an RVA.
    template <class ToRva>
    std::optional<Error> ReadThunks(uint32_t tableRva, const std::string& library, ToRva toRva,
                                    std::vector<ImportedFunction>& functions) {
        // The table has no stored length, so everything up to the end of the section's data is
        // taken and the zero thunk marks the end.
        auto table = reader_.TailAtRva(tableRva);
        if (!table)
            return Error{"imports of " + library + ": name table at RVA " + Hex(tableRva) +
                         " is outside the file's data"};
        for (size_t at = 0;; at += 8) {
            // Checked before each read: a table cut off without its zero thunk is an error, not a
            // shorter list.
            if (at + 8 > table->size())
                return Error{"imports of " + library + ": the name table has no terminating entry"};
            const uint64_t thunk = ReadU64(*table, at);
            if (thunk == 0) return std::nullopt;
            ImportedFunction function;
            // The top bit marks an import by ordinal, held in the low 16 bits: 0x8000000000000010
            // is ordinal 16. The name then stays empty.
            if (thunk & (uint64_t{1} << 63)) {
                function.ordinal = static_cast<uint16_t>(thunk & 0xffff);
            } else {
                // The entry points at a 2-byte hint followed by the name.
                auto hintRva = toRva(thunk);
                // Stays empty when toRva refuses the address, when skipping the 2-byte hint would
                // wrap past 32 bits, or when the string cannot be read; the single check below
                // covers all three.
                std::optional<std::string> name;
                if (hintRva && *hintRva <= UINT32_MAX - 2) name = reader_.StringAtRva(*hintRva + 2);
                if (!name)
                    return Error{"imports of " + library + ": function name at " + Hex(thunk) +
                                 " is unreadable"};
                function.name = std::move(*name);
            }
            functions.push_back(std::move(function));
        }
    }

    std::optional<Error> ParseImports() {
        const DataDirectory& directory = Directory(kImportDirectory);
        if (!directory.Present()) return std::nullopt;
        // Taken to the end of the section's data, since the list is ended by an all-zero
        // descriptor and the directory's size is not consulted.
        auto descriptors = reader_.TailAtRva(directory.rva);
        if (!descriptors)
            return Error{"import directory at RVA " + Hex(directory.rva) +
                         " is outside the file's data"};
        // A PE32+ name-table entry keeps its RVA in bits 0..30; higher bits must be clear.
        auto toRva = [](uint64_t value) -> std::optional<uint32_t> {
            if (value > 0x7fffffff) return std::nullopt;
            return static_cast<uint32_t>(value);
        };
        for (size_t at = 0;; at += kImportDescriptorSize) {
            if (at + kImportDescriptorSize > descriptors->size())
                return Error{"import directory has no terminating entry"};
            auto descriptor = descriptors->subspan(at, kImportDescriptorSize);
            // Must come before the name is read. The terminator's name RVA of 0 normally falls
            // inside the headers, so the file's first bytes would be taken for a library name.
            if (AllZero(descriptor)) return std::nullopt;
            const uint32_t lookupRva = ReadU32(descriptor, 0);
            const uint32_t nameRva = ReadU32(descriptor, 12);
            const uint32_t addressRva = ReadU32(descriptor, 16);
            auto name = reader_.StringAtRva(nameRva);
            if (!name)
                return Error{"import directory: library name at RVA " + Hex(nameRva) +
                             " is unreadable"};
            Import import;
            import.library = std::move(*name);
            // The lookup table is preferred because the address table of a bound image may already
            // hold addresses in place of name entries. Some images leave the lookup RVA at 0, and
            // then the address table is the one that names the functions.
            const uint32_t tableRva = lookupRva != 0 ? lookupRva : addressRva;
            if (auto error = ReadThunks(tableRva, import.library, toRva, import.functions))
                return error;
            image_.imports_.push_back(std::move(import));
        }
    }

    // Follows the same pattern as ParseImports, with larger descriptors and with a conversion
    // chosen for each descriptor.
    std::optional<Error> ParseDelayImports() {
        const DataDirectory& directory = Directory(kDelayImportDirectory);
        if (!directory.Present()) return std::nullopt;
        auto descriptors = reader_.TailAtRva(directory.rva);
        if (!descriptors)
            return Error{"delay-import directory at RVA " + Hex(directory.rva) +
                         " is outside the file's data"};
        for (size_t at = 0;; at += kDelayImportDescriptorSize) {
            if (at + kDelayImportDescriptorSize > descriptors->size())
                return Error{"delay-import directory has no terminating entry"};
            auto descriptor = descriptors->subspan(at, kDelayImportDescriptorSize);
            if (AllZero(descriptor)) return std::nullopt;
            // Old-style descriptors (attribute bit 0 clear) hold addresses instead of RVAs.
            const bool rvaBased = (ReadU32(descriptor, 0) & 1) != 0;
            const uint64_t base = image_.image_base_;
            // The descriptor's name fields and its thunks go through this same conversion. For an
            // address-based descriptor with image base 0x10000000, the stored 0x10002040 becomes
            // RVA 0x2040; a value below the base, or 4 GB or more above it, is refused. An
            // RVA-based one is passed through if it fits in 32 bits.
            auto toRva = [rvaBased, base](uint64_t value) -> std::optional<uint32_t> {
                if (rvaBased) {
                    if (value > UINT32_MAX) return std::nullopt;
                    return static_cast<uint32_t>(value);
                }
                if (value < base || value - base > UINT32_MAX) return std::nullopt;
                return static_cast<uint32_t>(value - base);
            };
            auto nameRva = toRva(ReadU32(descriptor, 4));
            // A refused address and an unreadable string both end as a missing name, which the
            // next line reports.
            auto name = nameRva ? reader_.StringAtRva(*nameRva) : std::nullopt;
            if (!name) return Error{"delay-import directory: a library name is unreadable"};
            // Delay-loaded libraries go into the same list as the ordinary ones, after them; the
            // delayLoaded flag tells them apart.
            Import import;
            import.library = std::move(*name);
            import.delayLoaded = true;
            auto tableRva = toRva(ReadU32(descriptor, 16));
            if (!tableRva)
                return Error{"delay-import directory: name table of " + import.library +
                             " is unreadable"};
            if (auto error = ReadThunks(*tableRva, import.library, toRva, import.functions))
                return error;
            image_.imports_.push_back(std::move(import));
        }
    }

    // The index must be below kMaxDataDirectories; nothing checks it here.
    const DataDirectory& Directory(uint32_t index) const { return directories_[index]; }

    PeImage& image_;
    ImageReader reader_;
    uint32_t size_of_headers_ = 0;
    // Full length whatever the image declares. Entries beyond the declared count keep RVA 0 and so
    // read as absent, which lets the delay-import step ask for index 13 in an image that has fewer
    // directories.
    DataDirectory directories_[kMaxDataDirectories];
};

// Copies the bytes, so the result does not depend on the caller's buffer.
Expected<PeImage> PeImage::Parse(std::span<const std::byte> file) {
    return Parse(std::vector<std::byte>(file.begin(), file.end()));
}

Expected<PeImage> PeImage::Parse(std::vector<std::byte> file) {
    PeImage image;
    // Set before the parser is built, which views these bytes at once. Shared ownership of
    // constant data keeps the buffer where it is when the PeImage is moved on return.
    image.bytes_ = std::make_shared<const std::vector<std::byte>>(std::move(file));
    // The parser is a temporary that is gone after this statement, so its reference to the local
    // image does not outlive it.
    if (auto error = ImageParser(image).Run()) return *error;
    return image;
}

Expected<PeImage> PeImage::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot open " + path};
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Error{"cannot read " + path};
    // The stream delivers char, while the parser works on std::byte, hence the second buffer.
    std::vector<std::byte> bytes(raw.size());
    std::transform(raw.begin(), raw.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    // An empty file needs no case of its own: Parse answers that a DOS header needs 64 bytes and
    // the file has 0.
    auto image = Parse(std::move(bytes));
    // Parse knows nothing of the path, so it is put in front of the reason here.
    if (!image) return Error{path + ": " + image.error()};
    return image;
}

namespace {

// Written out instead of calling toupper, whose result depends on the locale; bytes outside a to z
// pass unchanged.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows compares resource names without regard to ASCII case, and so do we.
bool SameKey(const ResourceKey& a, const ResourceKey& b) {
    // If just one key is numeric, the other has no id and the two differ, so the number 5 does not
    // match the name "5".
    if (a.IsId() || b.IsId()) return a.id == b.id;
    // Given both ends, std::equal also compares the lengths, so a prefix does not match a longer
    // name.
    return std::equal(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace

// The match is exact, case included, unlike the one for resource names. Null means that no named
// export matches.
const Export* PeImage::FindExport(std::string_view name) const {
    auto found = std::find_if(exports_.begin(), exports_.end(),
                              [&](const Export& e) { return e.name == name; });
    return found == exports_.end() ? nullptr : &*found;
}

// If several resources share a type and name, the first one in the list wins; null means there is
// none.
const Resource* PeImage::FindResource(const ResourceKey& type, const ResourceKey& name) const {
    auto found = std::find_if(resources_.begin(), resources_.end(), [&](const Resource& r) {
        return SameKey(r.type, type) && SameKey(r.name, name);
    });
    return found == resources_.end() ? nullptr : &*found;
}

// Keeps the list's order and is empty when nothing matches. The pointers lead into resources_, so
// they hold as long as that list is neither changed nor destroyed.
std::vector<const Resource*> PeImage::ResourcesOfType(const ResourceKey& type) const {
    std::vector<const Resource*> found;
    for (const Resource& r : resources_)
        if (SameKey(r.type, type)) found.push_back(&r);
    return found;
}

// Quotes keep a name made of digits apart from a number: the name 5 prints as "5", the id 5
// without quotes.
std::string ResourceKey::ToString() const { return id ? std::to_string(*id) : "\"" + name + "\""; }

std::string MachineName(uint16_t machine) {
    switch (machine) {
        case kMachineAmd64:
            return "x64";
        case kMachineI386:
            return "x86";
        case kMachineArm64:
            return "arm64";
        default:
            // A machine without a name here is still reported, as its number: 0x1c4 gives the text
            // 0x1c4.
            return Hex(machine);
    }
}

}  // namespace zorlat::pe
