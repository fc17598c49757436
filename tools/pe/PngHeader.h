// The header of a PNG image (signature and IHDR chunk): enough to judge an icon or cursor
// resource without decoding its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "pe/Expected.h"

namespace zorlat::pe {

enum class PngColourType : uint8_t {
    kGrey = 0,
    kRgb = 2,
    kPalette = 3,
    kGreyAlpha = 4,
    kRgbAlpha = 6,
};

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    PngColourType colourType = PngColourType::kGrey;
    uint8_t interlace = 0;

    // An alpha channel in every pixel (colour types 4 and 6).
    bool HasAlphaChannel() const {
        return colourType == PngColourType::kGreyAlpha || colourType == PngColourType::kRgbAlpha;
    }
};

// Checks the signature and reads IHDR, which must come first with length 13; width and height
// must be non-zero and the bit depth allowed for the colour type. The CRC is not checked.
Expected<PngHeader> ReadPngHeader(std::span<const std::byte> bytes);

}  // namespace zorlat::pe
