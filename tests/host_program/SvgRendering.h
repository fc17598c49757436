// Rendering an SVG picture with Debian's rsvg-convert and reading its pixels back, to check a
// picture as a person would see it. Linux only: the tool and libpng are there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host_program_test {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Picture {
  public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGB, row by row from the top
    // The view box of the SVG it was rendered from: its left and top in SVG units.
    double viewLeft = 0;
    double viewTop = 0;

    Rgb At(int x, int y) const;
    // The pixel showing the document point (h, v) (see SvgWriter.h for the mapping).
    Rgb AtPoint(double h, double v) const;
    // The darkest pixel within `radius` pixels of the point, for thin lines that anti-aliasing
    // spreads over two pixels.
    Rgb DarkestNear(double h, double v, int radius = 1) const;
};

// Empty when rendering cannot be done here (no rsvg-convert, no PNG reader); the reason goes
// into `why`.
std::optional<Picture> RenderSvg(const std::filesystem::path& svg, std::string& why);

bool IsDark(Rgb colour);   // every channel below 100
bool IsWhite(Rgb colour);  // every channel above 245

}  // namespace host_program_test
