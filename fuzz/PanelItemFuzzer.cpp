// The panel's item payload reader: the six elements of "ZorlatUpdateClicked" and
// "ZorlatItemSelect", read from UTF-16 text as the plug-in reads them after the host's
// conversion, and the narrow element search the same markup uses.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "ui/ExtensionMarkup.h"
#include "ui/PanelMessages.h"

namespace {

const char* const kItemElements[] = {zorlat::panel::kItemElement,  zorlat::panel::kIdElement,
                                     zorlat::panel::kLocXElement,  zorlat::panel::kLocYElement,
                                     zorlat::panel::kWidthElement, zorlat::panel::kHeightElement};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as UTF-16 code units, lone surrogates and zeros included.
    std::u16string payload(size / 2, u'\0');
    std::memcpy(payload.data(), data, payload.size() * 2);
    for (const char* name : kItemElements) {
        std::u16string value = zorlat::panel::ReadValue(payload, name);
        // A value is a part of the payload, with at most one "&amp;" shortened to "&".
        if (value.size() > payload.size()) __builtin_trap();
    }
    std::string_view narrow(reinterpret_cast<const char*>(data), size);
    for (const char* name : kItemElements) {
        std::optional<std::string_view> value = zorlat::markup::ExtractElement(narrow, name);
        if (value && (value->data() < narrow.data() ||
                      value->data() + value->size() > narrow.data() + narrow.size()))
            __builtin_trap();
    }
    return 0;
}
