// Small PNG files made in memory for the image checks, and the edits that break them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorlat_test {

struct PngShape {
    uint32_t width = 24;
    uint32_t height = 24;
    uint8_t colourType = 6;  // 6 RGBA, 2 RGB, 4 grey with alpha, 0 grey
    bool imageData = true;   // false: no IDAT chunk at all
};

// A well-formed PNG of that size and colour type (8 bits a channel, uncompressed deflate).
std::vector<std::byte> MakePng(const PngShape& shape);

// Where the first chunk of that type begins (its length field), or npos.
size_t FindChunk(const std::vector<std::byte>& png, const std::string& type);

}  // namespace zorlat_test
