// The size dialog's answer reader ("ZorlatDialogGetParamsResp"), on zero-terminated bytes as
// the bridge hands them over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/DialogMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);  // ends at the first zero
    zorlat::dialog::SizeResponse answer = zorlat::dialog::ReadSizeResponse(text.c_str());
    if (answer.widthText.size() > text.size() || answer.heightText.size() > text.size())
        __builtin_trap();
    if (answer.cancelled && text.find("<cancelled>true</cancelled>") == std::string::npos)
        __builtin_trap();
    return 0;
}
