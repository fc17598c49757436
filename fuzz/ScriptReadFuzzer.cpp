// The host program's script reader, line by line as a script file is read: every line either
// parses or is refused with a message, and what the number reader accepts is a finite value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int number = 0;
    // Every other line takes the rest of the line raw after its second word, as `panel raw`.
    const host::program::RawRestRule rawRest = [&](const std::vector<host::program::Word>& words) {
        return number % 2 == 0 && words.size() == 2;
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const host::program::ParseResult parsed = host::program::ParseLine(line, number, rawRest);
        if (!parsed.line && parsed.error.empty()) __builtin_trap();
        if (!parsed.line) continue;
        if (parsed.line->number != number) __builtin_trap();
        for (const host::program::Word& word : parsed.line->words) {
            if (std::optional<double> value = host::program::ParseNumber(word.text))
                if (!std::isfinite(*value)) __builtin_trap();
        }
    }
    return 0;
}
