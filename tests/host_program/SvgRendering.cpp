/*
 * Turns an SVG file into pixels and answers questions about single points of it. RenderSvg runs
 * rsvg-convert to make a PNG beside the SVG, reads the view box origin from the SVG text and then
 * decodes the PNG into a Picture. AtPoint and DarkestNear use that origin to turn document
 * coordinates into pixel positions, and both read through At. They count one pixel per SVG unit,
 * which fits because the converter is given no scale or size. Where PNG support is absent or the
 * system is Windows, RenderSvg returns nothing but a reason.
 */
#include "SvgRendering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "ProgramTestSupport.h"

#if ZORLAT_HAVE_PNG
#include <png.h>
#endif

namespace host_program_test {

// A position outside the picture gives the nearest edge pixel. The index relies on rows of width *
// 3 bytes without padding, the layout that RenderSvg asks libpng for.
Rgb Picture::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

// v is negated because document coordinates grow upwards and pixel rows downwards. With a view box
// at -10, -110 the point (25, 25) falls on column 35 and row 85. floor matters for negative
// values, which a plain cast would round towards zero, onto the neighbouring pixel.
Rgb Picture::AtPoint(double h, double v) const {
    return At(static_cast<int>(std::floor(h - viewLeft)),
              static_cast<int>(std::floor(-v - viewTop)));
}

// Searches a square of 2 * radius + 1 pixels a side, 3 by 3 by default, for the smallest channel
// sum. The search starts from white, so white is the answer when nothing darker is found.
Rgb Picture::DarkestNear(double h, double v, int radius) const {
    const int x0 = static_cast<int>(std::floor(h - viewLeft));
    const int y0 = static_cast<int>(std::floor(-v - viewTop));
    Rgb darkest{255, 255, 255};
    for (int y = y0 - radius; y <= y0 + radius; ++y)
        for (int x = x0 - radius; x <= x0 + radius; ++x) {
            const Rgb c = At(x, y);
            if (c.red + c.green + c.blue < darkest.red + darkest.green + darkest.blue) darkest = c;
        }
    return darkest;
}

bool IsDark(Rgb c) { return c.red < 100 && c.green < 100 && c.blue < 100; }
bool IsWhite(Rgb c) { return c.red > 245 && c.green > 245 && c.blue > 245; }

std::optional<Picture> RenderSvg(const std::filesystem::path& svg, std::string& why) {
#if ZORLAT_HAVE_PNG && !defined(_WIN32)
    // Tried first so that a missing tool gets its own reason, apart from a conversion that fails.
    if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0) {
        why = "rsvg-convert is not installed (Debian package librsvg2-bin)";
        return std::nullopt;
    }
    const std::filesystem::path png = svg.parent_path() / (svg.stem().string() + ".png");
    // The single quotes keep a path with blanks together as one argument in the shell.
    const std::string command =
        "rsvg-convert -f png -o '" + png.string() + "' '" + svg.string() + "'";
    if (std::system(command.c_str()) != 0) {
        why = "rsvg-convert failed on " + svg.string();
        return std::nullopt;
    }
    Picture picture;
    // A PNG tells its size but not which document point its corner shows, so the origin has to
    // come from the SVG. The first two view box numbers, left and top, are enough.
    const std::string text = ReadFile(svg);
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("viewBox=\"([-0-9.e+]+) ([-0-9.e+]+) "))) {
        why = "the picture has no view box";
        return std::nullopt;
    }
    picture.viewLeft = std::stod(match[1]);
    picture.viewTop = std::stod(match[2]);

    // libpng's simplified interface requires a zeroed structure with the version set before
    // reading begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.string().c_str())) {
        why = "cannot read " + png.string();
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from the format: three bytes
    // per pixel here, as At expects.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // Transparent pixels over white, as the picture is seen on a page.
    png_color white{255, 255, 255};
    // A row stride of 0 means tightly packed rows, top row first. The last argument can be null
    // because an RGB format has no colour map.
    if (!png_image_finish_read(&image, &white, picture.pixels.data(), 0, nullptr)) {
        why = "cannot decode " + png.string();
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
#else
    (void)svg;
    why = "pictures are rendered on Linux only (rsvg-convert and libpng)";
    return std::nullopt;
#endif
}

}  // namespace host_program_test
