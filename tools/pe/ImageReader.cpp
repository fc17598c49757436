/*
 * Resolves file offsets and RVAs of an image to spans of its bytes, and returns nothing when the
 * range is not fully stored. Map does the translation; AtRva, TailAtRva and StringAtRva build on
 * it and fetch through At, the one place that cuts the file span. Until SetLayout has been called,
 * every RVA lookup answers nothing.
 */
#include "ImageReader.h"

#include <algorithm>
#include <cstdio>

namespace zorlat::pe::detail {

std::string Hex(uint64_t value) {
    // The longest result, 0x with 16 digits and the closing zero, takes 19 characters.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::optional<std::span<const std::byte>> ImageReader::At(uint64_t offset, uint64_t size) const {
    // Subtracting after the offset test avoids the sum offset + size, which could wrap and pass.
    if (offset > file_.size() || size > file_.size() - offset) return std::nullopt;
    return file_.subspan(static_cast<size_t>(offset), static_cast<size_t>(size));
}

std::optional<ImageReader::Mapping> ImageReader::Map(uint32_t rva) const {
    if (rva < size_of_headers_) {
        if (rva >= file_.size()) return std::nullopt;
        uint64_t end = std::min<uint64_t>(size_of_headers_, file_.size());
        return Mapping{rva, end - rva};
    }
    if (sections_ == nullptr) return std::nullopt;
    for (const Section& section : *sections_) {
        // Only the bytes stored in the file can be read; the zero-filled rest of a section
        // holds nothing a directory may point into.
        uint64_t stored = section.rawSize;
        if (section.virtualSize != 0 && section.virtualSize < stored) stored = section.virtualSize;
        uint64_t start = section.virtualAddress;
        if (rva < start || rva - start >= stored) continue;
        // With start 0x1000, 0x150 stored bytes and raw offset 0x400, RVA 0x1010 gives offset
        // 0x410 and at most 0x140 available bytes.
        uint64_t offset = section.rawOffset + (rva - start);
        if (offset >= file_.size()) return std::nullopt;
        uint64_t available = std::min<uint64_t>(stored - (rva - start), file_.size() - offset);
        return Mapping{offset, available};
    }
    return std::nullopt;
}

std::optional<std::span<const std::byte>> ImageReader::AtRva(uint32_t rva, uint64_t size) const {
    auto mapping = Map(rva);
    if (!mapping || size > mapping->available) return std::nullopt;
    return At(mapping->offset, size);
}

std::optional<std::span<const std::byte>> ImageReader::TailAtRva(uint32_t rva) const {
    auto mapping = Map(rva);
    if (!mapping) return std::nullopt;
    return At(mapping->offset, mapping->available);
}

std::optional<std::string> ImageReader::StringAtRva(uint32_t rva, size_t maxLength) const {
    auto tail = TailAtRva(rva);
    if (!tail) return std::nullopt;
    std::string text;
    for (std::byte b : *tail) {
        // The zero is tested before the limit, so a string of exactly maxLength characters is
        // accepted.
        if (b == std::byte{0}) return text;
        if (text.size() == maxLength) return std::nullopt;
        text.push_back(static_cast<char>(b));
    }
    return std::nullopt;  // no terminator before the section's data ends
}

}  // namespace zorlat::pe::detail
