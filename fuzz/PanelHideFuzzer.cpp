// The panel's hide payload reader ("ZorlatHideAllClicked"): true, false or nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ui/ExtensionMarkup.h"
#include "ui/PanelMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string payload(size / 2, u'\0');
    std::memcpy(payload.data(), data, payload.size() * 2);
    std::optional<bool> hide = zorlat::panel::ReadHideRequest(payload);
    // Only the exact texts count.
    if (hide) {
        std::u16string value = zorlat::panel::ReadValue(payload, zorlat::panel::kHideElement);
        if (value != (*hide ? u"true" : u"false")) __builtin_trap();
    }
    return 0;
}
