// Where the loader put a library, and a hold on an address range that keeps the loader from
// putting anything there again: so that a library loaded a second time lands elsewhere, and a
// jump into the first copy's code faults at once instead of running whatever came after it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zorlat_test {

struct AddressRange {
    uintptr_t begin = 0;
    uintptr_t end = 0;  // one past the last byte

    bool Overlaps(const AddressRange& other) const {
        return begin < other.end && other.begin < end;
    }
};

// The addresses the loaded library file spans (all its segments), or nothing when the file is
// not loaded.
std::optional<AddressRange> LoadedRangeOf(const std::filesystem::path& file);

// Reserves the range without access; released when the object goes. Held() is false when
// anything was mapped in the range already (the reservation then takes nothing).
class AddressReservation {
  public:
    explicit AddressReservation(const AddressRange& range);
    ~AddressReservation();
    AddressReservation(const AddressReservation&) = delete;
    AddressReservation& operator=(const AddressReservation&) = delete;

    bool Held() const { return base_ != nullptr; }

  private:
    void* base_ = nullptr;
    size_t size_ = 0;
};

}  // namespace zorlat_test
