// The stand-in host's document reader: any text either is refused with a reason or reads as a
// document that writes and reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/DocumentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = host::model::DocumentFromJson(text);
    if (!read.ok()) {
        if (read.status() != host::model::Status::kMalformedFile || read.message().empty())
            __builtin_trap();  // a refusal names the place and the reason
        return 0;
    }
    auto written = host::model::DocumentToJson(*read.value());
    if (!written.ok()) __builtin_trap();  // what was read within the limits can be written
    auto again = host::model::DocumentFromJson(written.value());
    if (!again.ok()) __builtin_trap();
    auto rewritten = host::model::DocumentToJson(*again.value());
    if (!rewritten.ok() || rewritten.value() != written.value()) __builtin_trap();
    return 0;
}
