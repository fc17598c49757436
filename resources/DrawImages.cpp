// Draws the plug-in's tool icons and cursor (a layout-frame glyph: a box with an X) and writes
// them as PNG files, or checks that the files in a folder are exactly what it draws.
//
//   zorlat-draw-images write FOLDER   writes the images into FOLDER
//   zorlat-draw-images check FOLDER   exits 1 naming every file that differs or is missing
//
// The images are 24 x 24 pixels, 8-bit RGBA. The PNG data is stored uncompressed (deflate's
// stored blocks), so the bytes depend on nothing but this program: no zlib, and the committed
// files compare byte for byte on every machine.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kSide = 24;

struct Colour {
    uint8_t red, green, blue;
};

struct Point {
    double x, y;
};

struct Segment {
    Point from, to;
};

// Pixel (x, y) covers [x, x + 1) x [y, y + 1); y grows downwards.
class Canvas {
  public:
    Canvas() : pixels_(kSide * kSide * 4, 0) {}

    // Paints the segments with the given stroke width, anti-aliased by 8 x 8 samples per pixel,
    // over what is there already.
    void Stroke(const std::vector<Segment>& segments, double width, Colour colour) {
        constexpr int kSamples = 8;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
                        for (const Segment& s : segments) {
                            if (Distance(p, s) <= width / 2) {
                                ++inside;
                                break;
                            }
                        }
                    }
                }
                Blend(x, y, colour, double(inside) / (kSamples * kSamples));
            }
        }
    }

    const std::vector<uint8_t>& pixels() const { return pixels_; }

  private:
    static double Distance(Point p, Segment s) {
        const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 == 0 ? 0 : ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
    }

    // Source-over compositing of a colour with the given coverage, in straight alpha.
    void Blend(int x, int y, Colour colour, double coverage) {
        if (coverage <= 0) return;
        uint8_t* pixel = &pixels_[(y * kSide + x) * 4];
        const double below = pixel[3] / 255.0;
        const double alpha = coverage + below * (1 - coverage);
        auto mix = [&](uint8_t top, uint8_t bottom) {
            const double value = (top * coverage + bottom * below * (1 - coverage)) / alpha;
            return static_cast<uint8_t>(std::lround(value));
        };
        pixel[0] = mix(colour.red, pixel[0]);
        pixel[1] = mix(colour.green, pixel[1]);
        pixel[2] = mix(colour.blue, pixel[2]);
        pixel[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }

    std::vector<uint8_t> pixels_;
};

// A box from (left, top) to (right, bottom) with both diagonals: the layout-frame glyph.
std::vector<Segment> FrameGlyph(double left, double top, double right, double bottom) {
    return {
        {{left, top}, {right, top}},       {{right, top}, {right, bottom}},
        {{right, bottom}, {left, bottom}}, {{left, bottom}, {left, top}},
        {{left, top}, {right, bottom}},    {{right, top}, {left, bottom}},
    };
}

// Tool icon: the glyph on a transparent ground, lines centred on pixel centres so that the box
// is crisp. Dark strokes for the light interface, light strokes for the dark one.
Canvas ToolIcon(Colour stroke) {
    Canvas canvas;
    canvas.Stroke(FrameGlyph(3.5, 3.5, 20.5, 20.5), 1.0, stroke);
    return canvas;
}

// Cursor: a cross hair whose centre, pixel (5, 5), is the hot spot, and a small frame glyph below
// and to the right of it. Black lines with a white outline, so it shows on any artwork.
Canvas Cursor() {
    const std::vector<Segment> cross = {{{5.5, 1.5}, {5.5, 9.5}}, {{1.5, 5.5}, {9.5, 5.5}}};
    const std::vector<Segment> frame = FrameGlyph(11.5, 11.5, 21.5, 21.5);
    Canvas canvas;
    for (const auto* shape : {&cross, &frame}) canvas.Stroke(*shape, 3.0, {255, 255, 255});
    for (const auto* shape : {&cross, &frame}) canvas.Stroke(*shape, 1.0, {0, 0, 0});
    return canvas;
}

// --- PNG writing ---------------------------------------------------------------------------

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void AppendChunk(std::vector<uint8_t>& png, const char (&type)[5],
                 const std::vector<uint8_t>& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t type_at = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(png, Crc32(&png[type_at], png.size() - type_at));
}

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
    // Scanlines, each led by filter type 0 (none).
    std::vector<uint8_t> raw;
    for (int y = 0; y < kSide; ++y) {
        raw.push_back(0);
        const auto row = canvas.pixels().begin() + y * kSide * 4;
        raw.insert(raw.end(), row, row + kSide * 4);
    }
    // A zlib stream of stored deflate blocks, at most 65535 bytes each.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t length = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(uint8_t(length & 0xff));
        zlib.push_back(uint8_t(length >> 8));
        zlib.push_back(uint8_t(~length & 0xff));
        zlib.push_back(uint8_t((~length >> 8) & 0xff));
        zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
        at += length;
        if (last) break;
    }
    AppendBigEndian(zlib, Adler32(raw));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    AppendBigEndian(header, kSide);
    AppendBigEndian(header, kSide);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // depth 8, RGBA, deflate, filter 0, no interlace
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", {});
    return png;
}

// --- the files -----------------------------------------------------------------------------

struct Image {
    const char* file;
    Canvas canvas;
};

std::vector<Image> AllImages() {
    return {
        {"ToolIconLight.png", ToolIcon({0x33, 0x33, 0x33})},  // resource 16050
        {"ToolIconDark.png", ToolIcon({0xE6, 0xE6, 0xE6})},   // resource 16051
        {"Cursor.png", Cursor()},                             // resource 16060
    };
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const Image& image : AllImages()) {
        const std::vector<uint8_t> png = EncodePng(image.canvas);
        std::ofstream out(folder / image.file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / image.file).string().c_str());
            return 1;
        }
    }
    return 0;
}

int Check(const std::filesystem::path& folder) {
    int problems = 0;
    for (const Image& image : AllImages()) {
        if (ReadFile(folder / image.file) != EncodePng(image.canvas)) {
            std::fprintf(stderr, "%s differs from what this program draws; run it with 'write'\n",
                         (folder / image.file).string().c_str());
            ++problems;
        }
    }
    if (problems == 0)
        std::printf("%zu images up to date in %s\n", AllImages().size(), folder.string().c_str());
    return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "write") return Write(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "check") return Check(argv[2]);
    std::fprintf(stderr, "usage: %s write|check FOLDER\n",
                 argc > 0 ? argv[0] : "zorlat-draw-images");
    return 2;
}
