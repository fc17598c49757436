#include "CodePage.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace host::os {

const char* CodePageName(CodePage page) {
    switch (page) {
        case CodePage::kUtf8:
            return "UTF-8";
        case CodePage::kShiftJis:
            return "CP932";
    }
    return "UTF-8";
}

std::optional<CodePage> CodePageOption(std::string_view name) {
    if (name == "utf8") return CodePage::kUtf8;
    if (name == "932") return CodePage::kShiftJis;
    return std::nullopt;
}

#if defined(_WIN32)

std::u16string PlatformToUtf16(std::string_view bytes, CodePage page) {
    if (bytes.empty()) return {};
    UINT cp = static_cast<UINT>(page);
    int n = MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()),
                        reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}

std::string Utf16ToPlatform(std::u16string_view text, CodePage page) {
    if (text.empty()) return {};
    UINT cp = static_cast<UINT>(page);
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.data());
    int length = static_cast<int>(text.size());
    // UTF-8 takes no default character; unpaired surrogates become U+FFFD there.
    const char* fallback = page == CodePage::kUtf8 ? nullptr : "?";
    // No best-fit mapping: a character the page lacks must not turn into a look-alike.
    DWORD flags = page == CodePage::kUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int n = WideCharToMultiByte(cp, flags, wide, length, nullptr, 0, fallback, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(cp, flags, wide, length, out.data(), n, fallback, nullptr);
    return out;
}

#else

namespace {

// Bytes of the character at the start of input: one code unit, or two for a UTF-16 pair.
size_t CharacterBytes(const char* in, size_t left, size_t unit) {
    if (unit == 2 && left >= 4) {
        unsigned first =
            static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8);
        unsigned second =
            static_cast<unsigned char>(in[2]) | (static_cast<unsigned char>(in[3]) << 8);
        if (first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF) return 4;
    }
    return left < unit ? left : unit;
}

// Opening a conversion costs far more than a short conversion, and the host converts on
// almost every text call: each thread keeps its descriptors, one per pair of encodings, and
// puts them back in the initial state before each use.
class Converters {
  public:
    ~Converters() {
        for (const Entry& entry : entries_) iconv_close(entry.cd);
    }
    iconv_t Get(const char* to, const char* from) {
        for (const Entry& entry : entries_) {
            if (std::strcmp(entry.to, to) == 0 && std::strcmp(entry.from, from) == 0) {
                iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
                return entry.cd;
            }
        }
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert");
        entries_.push_back({to, from, cd});
        return cd;
    }

  private:
    // The names are constants of this file, which live as long as the program.
    struct Entry {
        const char* to;
        const char* from;
        iconv_t cd;
    };
    std::vector<Entry> entries_;
};

// Converts with iconv, replacing what cannot be converted one character at a time.
std::string Convert(const char* to, const char* from, std::string_view input, size_t unit,
                    std::string_view replacement) {
    thread_local Converters converters;
    iconv_t cd = converters.Get(to, from);
    std::string out;
    std::vector<char> buffer(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (result == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: skip the character and put the replacement in its place.
            size_t skip = CharacterBytes(in, inLeft, unit);
            in += skip;
            inLeft -= skip;
            out.append(replacement);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

// Both code pages keep ASCII as it is in both directions, and most texts the host converts
// (numbers, identifiers, keys) are ASCII; those skip iconv.
template <class Unit>
bool IsAscii(std::basic_string_view<Unit> text) {
    for (Unit unit : text)
        if (static_cast<uint32_t>(unit) >= 0x80) return false;
    return true;
}

}  // namespace

std::u16string PlatformToUtf16(std::string_view bytes, CodePage page) {
    if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
    static const char kReplacement[] = {'\xFD', '\xFF'};  // U+FFFD, little-endian
    std::string raw =
        Convert("UTF-16LE", CodePageName(page), bytes, 1, std::string_view(kReplacement, 2));
    std::u16string out(raw.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                       (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    }
    return out;
}

std::string Utf16ToPlatform(std::u16string_view text, CodePage page) {
    if (IsAscii(text)) {
        std::string out(text.size(), '\0');
        for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
        return out;
    }
    std::string raw(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        raw[2 * i] = static_cast<char>(text[i] & 0xff);
        raw[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return Convert(CodePageName(page), "UTF-16LE", raw, 2, "?");
}

#endif

}  // namespace host::os
