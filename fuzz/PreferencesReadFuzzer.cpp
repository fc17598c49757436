// The stand-in host's preferences reader: any text is refused or reads as a store that writes
// and reads back to the same store.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = host::model::PreferenceStore::FromJson(text);
    if (!read.ok()) return 0;
    const std::string written = read.value().ToJson();
    auto again = host::model::PreferenceStore::FromJson(written);
    if (!again.ok() || !(again.value() == read.value())) __builtin_trap();
    if (again.value().ToJson() != written) __builtin_trap();
    return 0;
}
