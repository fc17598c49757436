// PNG headers of icon and cursor resources.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ImageBuilder.h"
#include "pe/PngHeader.h"

namespace zorlat::pe::testing {
namespace {

// The values a header is built from; alpha is what HasAlphaChannel must answer for that colour
// type, true for 4 and 6.
struct GoodPng {
    uint32_t width, height;
    uint8_t depth, colour;
    bool alpha;
};

TEST(PngHeader, ReadsSizeDepthAndColourType) {
    // Each pair of depth and colour type is one that PNG allows. The 48 x 24 row is the one that
    // would show width and height being swapped.
    const GoodPng cases[] = {
        {24, 24, 8, 6, true},  {24, 24, 16, 6, true}, {1, 1, 8, 4, true},
        {48, 24, 8, 2, false}, {24, 24, 4, 3, false}, {24, 24, 1, 0, false},
    };
    for (const GoodPng& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 " depth " + std::to_string(c.depth) + " colour " +
                                 std::to_string(c.colour);
        auto png = ReadPngHeader(PngHeaderBytes(c.width, c.height, c.depth, c.colour));
        ASSERT_TRUE(png.ok()) << what << ": " << png.error();
        EXPECT_EQ(png->width, c.width) << what;
        EXPECT_EQ(png->height, c.height) << what;
        EXPECT_EQ(png->bitDepth, c.depth) << what;
        EXPECT_EQ(static_cast<int>(png->colourType), c.colour) << what;
        EXPECT_EQ(png->HasAlphaChannel(), c.alpha) << what;
    }
}

// The input comes from a function, so it is made when the case runs. expectedError is a piece of
// the message, which leaves the rest of the wording free to change.
struct BadPng {
    const char* name;
    // Test names show the case, not its bytes.
    friend void PrintTo(const BadPng& c, std::ostream* os) { *os << c.name; }
    std::function<std::vector<std::byte>()> bytes;
    const char* expectedError;
};

class MalformedPng : public ::testing::TestWithParam<BadPng> {};

TEST_P(MalformedPng, GivesAClearError) {
    const BadPng& c = GetParam();
    auto png = ReadPngHeader(c.bytes());
    ASSERT_FALSE(png.ok()) << c.name;
    EXPECT_NE(png.error().find(c.expectedError), std::string::npos)
        << c.name << ": error was \"" << png.error() << "\"";
}

// Replaces one byte of a good 24 x 24 header. Offsets count from the start of the file: signature
// at 0, chunk length at 8, chunk type at 12, IHDR data from 16. Changed(11, 12) therefore hits the
// low byte of the big-endian length and turns 13 into 12, and offset 28 is the interlace method.
// An offset past the end throws.
std::vector<std::byte> Changed(size_t at, uint8_t value) {
    auto bytes = PngHeaderBytes(24, 24, 8, 6);
    bytes.at(at) = std::byte{value};
    return bytes;
}

// The depth cases use depths that are fine elsewhere: 4 is valid for a palette but not for RGBA,
// and 16 for RGBA but not for a palette. That way the pair is tested, not the depth alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPng,
    ::testing::Values(
        BadPng{"empty", [] { return std::vector<std::byte>{}; }, "signature"},
        BadPng{"a JPEG", [] { return Bytes("\xff\xd8\xff\xe0\x00\x10JFIF"); }, "signature"},
        BadPng{"signature with LF turned CR LF", [] { return Bytes("\x89PNG\r\r\n\x1a\n"); },
               "signature"},
        BadPng{"signature only", [] { return Bytes("\x89PNG\r\n\x1a\n"); }, "truncated"},
        BadPng{"cut in IHDR",
               [] {
                   auto b = PngHeaderBytes(24, 24, 8, 6);
                   // Keeps bytes 0 to 27. The 13 bytes of IHDR data start at 16 and end at 28, so
                   // the header falls one byte short.
                   b.resize(28);
                   return b;
               },
               "truncated"},
        BadPng{"first chunk not IHDR", [] { return Changed(12, 'X'); }, "not IHDR"},
        BadPng{"IHDR of length 12", [] { return Changed(11, 12); }, "length 12"},
        BadPng{"zero width", [] { return PngHeaderBytes(0, 24, 8, 6); }, "zero side"},
        BadPng{"zero height", [] { return PngHeaderBytes(24, 0, 8, 6); }, "zero side"},
        BadPng{"colour type 5", [] { return PngHeaderBytes(24, 24, 8, 5); },
               "not a valid combination"},
        BadPng{"RGBA of depth 4", [] { return PngHeaderBytes(24, 24, 4, 6); },
               "not a valid combination"},
        BadPng{"palette of depth 16", [] { return PngHeaderBytes(24, 24, 16, 3); },
               "not a valid combination"},
        BadPng{"interlace method 2", [] { return Changed(28, 2); }, "interlace"}),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace zorlat::pe::testing
