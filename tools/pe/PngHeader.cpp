/*
 * Checks the first 29 bytes of a PNG image and returns the fields of its header. Each failed check
 * in ReadPngHeader returns an Error at once, so a header is handed out only after all the checks
 * have passed. Nothing after those bytes is looked at, so the pixel data may be cut short or
 * missing.
 */
#include "pe/PngHeader.h"

#include <algorithm>
#include <array>
#include <string>

namespace zorlat::pe {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kIhdrEnd = 8 + 8 + 13;  // signature, chunk length and type, IHDR fields

uint32_t ReadBigEndian32(std::span<const std::byte> bytes, size_t at) {
    uint32_t value = 0;
    // Highest byte first: 00 00 01 00 gives 256.
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | std::to_integer<uint32_t>(bytes[at + i]);
    return value;
}

// An unlisted colour type is refused here too, which is what makes the cast to PngColourType at
// the end of ReadPngHeader land on a named value.
bool DepthAllowed(uint8_t colourType, uint8_t depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

Expected<PngHeader> ReadPngHeader(std::span<const std::byte> bytes) {
    // The size test comes first because std::equal reads eight bytes from the image without
    // knowing where it ends.
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                    [](uint8_t want, std::byte got) { return std::byte{want} == got; }))
        return Error{"not a PNG image: the signature is missing"};
    if (bytes.size() < kIhdrEnd)
        return Error{"PNG truncated: " + std::to_string(bytes.size()) +
                     " bytes, the header needs " + std::to_string(kIhdrEnd)};
    const uint32_t length = ReadBigEndian32(bytes, 8);
    const bool isIhdr = bytes[12] == std::byte{'I'} && bytes[13] == std::byte{'H'} &&
                        bytes[14] == std::byte{'D'} && bytes[15] == std::byte{'R'};
    if (!isIhdr) return Error{"PNG: the first chunk is not IHDR"};
    if (length != 13)
        return Error{"PNG: IHDR has length " + std::to_string(length) + ", must be 13"};
    PngHeader header;
    header.width = ReadBigEndian32(bytes, 16);
    header.height = ReadBigEndian32(bytes, 20);
    header.bitDepth = std::to_integer<uint8_t>(bytes[24]);
    const uint8_t colourType = std::to_integer<uint8_t>(bytes[25]);
    // Offsets 26 and 27, the compression and filter methods, are passed over.
    header.interlace = std::to_integer<uint8_t>(bytes[28]);
    if (header.width == 0 || header.height == 0)
        return Error{"PNG: size " + std::to_string(header.width) + "x" +
                     std::to_string(header.height) + " has a zero side"};
    if (!DepthAllowed(colourType, header.bitDepth))
        return Error{"PNG: colour type " + std::to_string(colourType) + " with bit depth " +
                     std::to_string(header.bitDepth) + " is not a valid combination"};
    if (header.interlace > 1)
        return Error{"PNG: unknown interlace method " + std::to_string(header.interlace)};
    header.colourType = static_cast<PngColourType>(colourType);
    return header;
}

}  // namespace zorlat::pe
