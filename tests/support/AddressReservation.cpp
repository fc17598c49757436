/*
 * Finds the address range of a loaded library and reserves a range so that nothing else is mapped
 * there. A caller takes the range from LoadedRangeOf while the library is loaded and constructs
 * the AddressReservation after it is unloaded, since a range still in use cannot be reserved.
 * Windows reads the range from the module's headers; elsewhere it is gathered from the program
 * headers the dynamic linker reports.
 */
#include "AddressReservation.h"

#include <algorithm>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zorlat_test {

#if defined(_WIN32)

std::optional<AddressRange> LoadedRangeOf(const std::filesystem::path& file) {
    // Takes no reference to the module, so asking does not keep the library loaded.
    HMODULE module = GetModuleHandleW(file.wstring().c_str());
    if (!module) return std::nullopt;
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // A module handle is the address of its image, and e_lfanew is the offset from there to the NT
    // headers.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto begin = reinterpret_cast<uintptr_t>(base);
    return AddressRange{begin, begin + nt->OptionalHeader.SizeOfImage};
}

AddressReservation::AddressReservation(const AddressRange& range) {
    void* wanted = reinterpret_cast<void*>(range.begin);
    const size_t size = range.end - range.begin;
    void* got = VirtualAlloc(wanted, size, MEM_RESERVE, PAGE_NOACCESS);
    if (got == wanted) {
        base_ = got;
        size_ = size;
    } else if (got) {
        // MEM_RELEASE requires a size of 0 and frees the whole reservation.
        VirtualFree(got, 0, MEM_RELEASE);
    }
}

AddressReservation::~AddressReservation() {
    if (base_) VirtualFree(base_, 0, MEM_RELEASE);
}

#else

namespace {
struct Search {
    const std::filesystem::path* file;
    std::optional<AddressRange> range;
};

int VisitObject(dl_phdr_info* info, size_t, void* context) {
    auto* search = static_cast<Search*>(context);
    // The main program is reported with an empty name. Returning 0 goes on to the next object; 1
    // ends the walk.
    if (!info->dlpi_name || !*info->dlpi_name) return 0;
    std::error_code error;
    // Compares the files themselves, so another spelling of the path still matches. A name with no
    // file behind it sets error and is skipped.
    if (!std::filesystem::equivalent(info->dlpi_name, *search->file, error) || error) return 0;
    // Starts inside out so that the first segment sets both ends. Segments at offsets 0 (size
    // 0x1800) and 0x2e00 (size 0x400) give 0 to 0x3200.
    AddressRange range{UINTPTR_MAX, 0};
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        const uintptr_t begin = info->dlpi_addr + header.p_vaddr;
        range.begin = std::min(range.begin, begin);
        range.end = std::max(range.end, static_cast<uintptr_t>(begin + header.p_memsz));
    }
    if (range.end == 0) return 0;
    search->range = range;
    return 1;
}
}  // namespace

std::optional<AddressRange> LoadedRangeOf(const std::filesystem::path& file) {
    Search search{&file, std::nullopt};
    dl_iterate_phdr(&VisitObject, &search);
    if (!search.range) return std::nullopt;
    // Whole pages: the loader maps no less.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    search.range->begin &= ~(page - 1);
    // Rounds up, where begin was rounded down: with 4096-byte pages, 0x3200 becomes 0x4000 and
    // 0x4000 stays.
    search.range->end = (search.range->end + page - 1) & ~(page - 1);
    return search.range;
}

AddressReservation::AddressReservation(const AddressRange& range) {
    void* wanted = reinterpret_cast<void*>(range.begin);
    const size_t size = range.end - range.begin;
    // Without replacing: a range still partly mapped must not be torn out from under its owner.
    void* got = mmap(wanted, size, PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == wanted) {
        base_ = got;
        size_ = size;
    } else if (got != MAP_FAILED) {
        munmap(got, size);  // an older kernel that took the address as a hint only
    }
}

AddressReservation::~AddressReservation() {
    if (base_) munmap(base_, size_);
}

#endif

}  // namespace zorlat_test
