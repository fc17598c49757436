/*
 * Builds a PNG byte by byte, without an image library, and locates chunks in the result. MakePng
 * lays out filter-prefixed rows, wraps them in a zlib stream and writes the signature, header,
 * optional image data and end chunk; AppendChunk measures and checksums each chunk. FindChunk
 * walks the same layout by the stored lengths, so a caller gets the offset at which a chunk can be
 * edited.
 */
#include "TestPng.h"

#include <algorithm>

namespace zorlat_test {

namespace {

uint32_t Crc32(const std::vector<std::byte>& bytes, size_t from, size_t to) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < to; ++i) {
        crc ^= std::to_integer<uint32_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

void Append32(std::vector<std::byte>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::byte((value >> shift) & 0xff));
}

// The CRC covers the type and the data but not the length, so its range starts at typeAt, taken
// after the length is appended.
void AppendChunk(std::vector<std::byte>& png, const char* type,
                 const std::vector<std::byte>& data) {
    Append32(png, static_cast<uint32_t>(data.size()));
    const size_t typeAt = png.size();
    for (int i = 0; i < 4; ++i) png.push_back(std::byte(type[i]));
    png.insert(png.end(), data.begin(), data.end());
    Append32(png, Crc32(png, typeAt, png.size()));
}

size_t Channels(uint8_t colourType) {
    switch (colourType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

}  // namespace

std::vector<std::byte> MakePng(const PngShape& shape) {
    std::vector<std::byte> raw;
    for (uint32_t y = 0; y < shape.height; ++y) {
        raw.push_back(std::byte{0});
        raw.insert(raw.end(), shape.width * Channels(shape.colourType), std::byte{0x80});
    }
    // One stored deflate block per 65535 bytes, inside a zlib stream.
    std::vector<std::byte> zlib = {std::byte{0x78}, std::byte{0x01}};
    size_t at = 0;
    // The body runs at least once, so a height of 0 still gets a final, empty block. The default
    // 24 x 24 RGBA shape gives 24 * (1 + 96) = 2328 raw bytes, which fit in one block.
    do {
        const size_t length = std::min<size_t>(raw.size() - at, 65535);
        zlib.push_back(std::byte(at + length == raw.size() ? 1 : 0));
        // Stored blocks carry the length and its one's complement low byte first, unlike the
        // big-endian fields that Append32 writes.
        for (uint32_t value : {uint32_t(length), uint32_t(~length)}) {
            zlib.push_back(std::byte(value & 0xff));
            zlib.push_back(std::byte((value >> 8) & 0xff));
        }
        zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
        at += length;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (std::byte byte : raw) {
        a = (a + std::to_integer<uint32_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    Append32(zlib, (b << 16) | a);

    std::vector<std::byte> png;
    for (int c : {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a}) png.push_back(std::byte(c));
    std::vector<std::byte> header;
    Append32(header, shape.width);
    Append32(header, shape.height);
    for (int c : {8, int(shape.colourType), 0, 0, 0}) header.push_back(std::byte(c));
    AppendChunk(png, "IHDR", header);
    if (shape.imageData) AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", {});
    return png;
}

size_t FindChunk(const std::vector<std::byte>& png, const std::string& type) {
    size_t at = 8;
    // Even an empty chunk takes 12 bytes (length, type, CRC), so the eight header bytes read below
    // lie inside the vector.
    while (at + 12 <= png.size()) {
        uint32_t length = 0;
        for (size_t i = 0; i < 4; ++i)
            length = (length << 8) | std::to_integer<uint32_t>(png[at + i]);
        std::string found;
        for (size_t i = 4; i < 8; ++i) found.push_back(static_cast<char>(png[at + i]));
        if (found == type) return at;
        at += 12 + length;
    }
    return std::string::npos;
}

}  // namespace zorlat_test
