/*
 * Turns a document, or one art of it, into SVG text by walking layers and art and appending markup
 * to a single string. Build writes the frame, then hands each visible layer's group to Container,
 * which calls Art for its children; Art goes on to Container, Path or Text, so the markup nests as
 * the art does. A listener switches the same walk to the keyed form, which adds keys and drops the
 * white space around the art's elements. The frame is computed by the same helpers that PictureArt
 * and PictureHead expose, so the numbers agree for the same document.
 */
#include "SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "TextForOutput.h"

namespace host::program {

namespace {

// Shortest text that reads back as the same double; -0 as 0.
std::string Number(double value) {
    // Catches -0 as well, which arises whenever a vertical coordinate of 0 is negated; to_chars
    // would write it as "-0".
    if (value == 0) return "0";
    char text[32];
    // The shortest form of a double fits in 32 characters and does not depend on the locale.
    // Infinity and NaN would come out as words, so they have to be filtered out before this call.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "0";
}

// Text fit for XML 1.0 content and attributes: markup characters escaped, characters XML
// cannot hold (controls other than tab and line breaks) replaced by U+FFFD.
std::string Escape(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, so that the bytes of multi-byte UTF-8 sequences (0x80 and up) do not compare
        // as below 0x20 where char is signed.
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
            case '\n':
            case '\r':
                out += static_cast<char>(c);
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\xEF\xBF\xBD";
                } else if (c == 0xEF && i + 2 < utf8.size() &&
                           static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
                           (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE) {
                    // U+FFFE and U+FFFF are not XML characters either.
                    out += "\xEF\xBF\xBD";
                    // U+FFFE is EF BF BE and U+FFFF is EF BF BF, so masking the last bit matches
                    // both. The loop steps over the first byte, this over the other two.
                    i += 2;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// Process colour to screen colour, each component taken within 0..1.
std::string Colour(const model::ProcessColor& colour) {
    // NaN and infinities count as no ink; without the test, NaN would pass through clamp and reach
    // the rounding.
    const auto part = [](double value) {
        return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    };
    const double k = part(colour.black);
    // Black darkens what the ink leaves: cyan 0.5 with black 0.2 gives 255 * 0.5 * 0.8 = 102,
    // written as 66.
    const auto channel = [&](double ink) {
        return static_cast<int>(std::lround(255.0 * (1.0 - part(ink)) * (1.0 - k)));
    };
    // Exactly "#", six digits and the terminator; each channel stays within 0..255, so two digits
    // are enough.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.cyan), channel(colour.magenta),
                  channel(colour.yellow));
    return text;
}

bool Finite(model::Point p) { return std::isfinite(p.h) && std::isfinite(p.v); }

std::string At(model::Point p) { return Number(p.h) + " " + Number(-p.v); }

// The outline; nothing when a coordinate cannot be drawn.
std::optional<std::string> PathOutline(const model::PathData& path) {
    const model::SegmentList& segments = path.segments;
    // Handles are tested along with the points, and before anything is built, so one bad number
    // drops the whole path instead of leaving a broken outline.
    for (const model::Segment& s : segments)
        if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) return std::nullopt;
    if (segments.empty()) return std::nullopt;
    std::string d = "M" + At(segments[0].p);
    // A piece is straight when neither handle facing it leaves its point; otherwise the two
    // handles become the control points of a cubic curve. Points (0, 0) and (10, 20) without
    // handles give "M0 0 L10 -20".
    const auto piece = [&](const model::Segment& from, const model::Segment& to) {
        if (from.out == from.p && to.in == to.p)
            d += " L" + At(to.p);
        else
            d += " C" + At(from.out) + " " + At(to.in) + " " + At(to.p);
    };
    for (size_t i = 1; i < segments.size(); ++i) piece(segments[i - 1], segments[i]);
    if (path.closed) {
        // The closing piece is written out because it may be curved, while Z alone would draw a
        // straight line. Z is still needed to join the ends.
        if (segments.size() > 1) piece(segments.back(), segments.front());
        d += " Z";
    }
    return d;
}

std::optional<model::Rect> VisibleArtArea(const model::Document& document) {
    std::optional<model::Rect> area;
    for (const model::Layer* layer = document.firstLayer(); layer; layer = layer->next()) {
        if (!layer->visible()) continue;
        model::Result<model::Rect> bounds = document.ArtBounds(layer->group()->id(), {true, true});
        if (!bounds.ok()) continue;
        const model::Rect& r = bounds.value();
        // A single infinite or NaN edge would spoil the union and with it every number of the
        // frame, so such a layer does not count towards the area.
        if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) ||
            !std::isfinite(r.bottom))
            continue;
        area = area ? model::Union(*area, r) : r;
    }
    return area;
}

// Top is the larger vertical value, so the margin is added to the top and taken from the bottom.
// Without art the rectangle runs from -10 to 110 both ways, which HeadOf writes as the view box
// "-10 -110 120 120".
model::Rect WithMargin(const std::optional<model::Rect>& area) {
    if (!area)
        return {-kPictureMargin, kEmptyPictureSize + kPictureMargin,
                kEmptyPictureSize + kPictureMargin, -kPictureMargin};
    return {area->left - kPictureMargin, area->top + kPictureMargin, area->right + kPictureMargin,
            area->bottom - kPictureMargin};
}

std::pair<std::string, std::string> HeadOf(const model::Rect& area) {
    const double width = area.right - area.left;
    const double height = area.top - area.bottom;
    return {"<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(width) +
                "\" height=\"" + Number(height) + "\" viewBox=\"" + Number(area.left) + " " +
                Number(-area.top) + " " + Number(width) + " " + Number(height) + "\">",
            "<rect x=\"" + Number(area.left) + "\" y=\"" + Number(-area.top) + "\" width=\"" +
                Number(width) + "\" height=\"" + Number(height) + "\" fill=\"#ffffff\"/>"};
}

// Serves for one picture: Build and BuildArt move the collected text out, so each caller makes a
// new builder.
class SvgBuilder {
  public:
    // With a listener, every element of an art carries its key and the listener hears of it.
    explicit SvgBuilder(PictureListener* listener = nullptr) : listener_(listener) {}

    std::string Build(const model::Document& document) {
        const auto [svg, ground] = HeadOf(WithMargin(VisibleArtArea(document)));
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out_ += svg + "\n";
        out_ += ground + "\n";
        // Document order is front to back; painting goes back to front.
        for (const model::Layer* layer = document.lastLayer(); layer; layer = layer->previous())
            if (layer->visible()) Container(*layer->group(), 0);
        out_ += "</svg>\n";
        // The explicit move is needed because a member, unlike a local variable, is otherwise
        // copied on return.
        return std::move(out_);
    }

    // Looks at the art's own hidden state and at what it holds, but not at the containers around
    // it.
    std::string BuildArt(const model::Art& art) {
        Art(art, 0);
        return std::move(out_);
    }

  private:
    // The keyed picture has nothing between its elements: a page takes it in as it stands and
    // gets the same nodes as from the arts sent one by one.
    void Indent(int depth) {
        if (!listener_) out_.append(static_cast<size_t>(depth) + 1, ' ');
    }
    void LineEnd() {
        if (!listener_) out_ += '\n';
    }

    // The element's key, and the listener told, when the picture is keyed.
    void Key(const model::Art& art) {
        // Must run while the start tag is still open, since it appends an attribute, and after
        // every test that could drop the element, since the listener takes the art as drawn.
        if (!listener_) return;
        out_ += " data-art=\"" + PictureKey(art.id()) + "\"";
        listener_->Drawn(art);
    }

    // A layer's group or an ordinary group, with what it holds.
    void Container(const model::Art& group, int depth) {
        Indent(depth);
        out_ += "<g";
        if (const model::Layer* layer = group.ownLayer())
            out_ += " data-layer=\"" + Escape(ToUtf8Text(layer->title())) + "\"";
        Key(group);
        out_ += ">";
        LineEnd();
        // Last child first, because SVG paints later elements over earlier ones.
        for (const model::Art* child = group.lastChild(); child; child = child->previousSibling())
            Art(*child, depth + 1);
        Indent(depth);
        out_ += "</g>";
        LineEnd();
    }

    void Art(const model::Art& art, int depth) {
        // Leaving here drops everything the art holds too, and the listener hears of none of it.
        // Art that is neither a container, a path nor a text also writes nothing.
        if (art.attributes() & model::kArtHidden) return;
        if (const model::Layer* subLayer = art.ownLayer(); subLayer && !subLayer->visible()) return;
        if (art.isContainer()) {
            Container(art, depth);
        } else if (const model::PathData* path = art.path()) {
            Path(art, *path, depth);
        } else if (const model::TextData* text = art.text()) {
            Text(art, *text, depth);
        }
    }

    void Path(const model::Art& art, const model::PathData& path, int depth) {
        // Computed before the first output, so an undrawable path leaves neither an indent nor a
        // half-written element.
        const std::optional<std::string> outline = PathOutline(path);
        if (!outline) return;
        const model::PathStyle& style = path.style;
        Indent(depth);
        out_ += "<path";
        Key(art);
        out_ += " d=\"" + *outline + "\" fill=\"" +
                (style.fillOn ? Colour(style.fillColor) : std::string("none")) + "\"";
        if (style.strokeOn) {
            out_ += " stroke=\"" + Colour(style.strokeColor) + "\"";
            // PostScript draws a zero-width stroke as the thinnest line the device can show;
            // so does this picture, one pixel wide at any scale.
            if (std::isfinite(style.strokeWidth) && style.strokeWidth > 0)
                out_ += " stroke-width=\"" + Number(style.strokeWidth) + "\"";
            else
                out_ += " stroke-width=\"1\" vector-effect=\"non-scaling-stroke\"";
            // SVG rejects negative dash lengths, and a pattern of zeros alone means a solid line;
            // in these cases the attributes are left out and the stroke is solid. A pattern such
            // as 4 0 passes, as one positive length is enough.
            if (!style.dashes.empty() &&
                std::all_of(style.dashes.begin(), style.dashes.end(),
                            [](double d) { return std::isfinite(d) && d >= 0; }) &&
                std::any_of(style.dashes.begin(), style.dashes.end(),
                            [](double d) { return d > 0; })) {
                out_ += " stroke-dasharray=\"";
                for (size_t i = 0; i < style.dashes.size(); ++i)
                    out_ += (i ? " " : "") + Number(style.dashes[i]);
                out_ += "\"";
                if (std::isfinite(style.dashOffset))
                    out_ += " stroke-dashoffset=\"" + Number(style.dashOffset) + "\"";
            }
        } else {
            out_ += " stroke=\"none\"";
        }
        out_ += "/>";
        LineEnd();
    }

    void Text(const model::Art& art, const model::TextData& text, int depth) {
        if (!Finite(text.anchor)) return;
        Indent(depth);
        out_ += "<text";
        Key(art);
        // With white space preserved, a line break or indent between the spans would be drawn as
        // part of the text, so the spans follow each other directly.
        out_ += " x=\"" + Number(text.anchor.h) + "\" y=\"" + Number(-text.anchor.v) +
                "\" xml:space=\"preserve\" fill=\"#000000\">";
        // Runs hold only lengths, in UTF-16 units, so the start of each is the sum of those before
        // it: lengths 3 and 2 start at 0 and 3. The start must not pass the end of the content,
        // where substr throws.
        size_t at = 0;
        for (const model::TextRun& run : text.runs()) {
            const std::u16string_view piece =
                std::u16string_view(text.content()).substr(at, run.length);
            at += run.length;
            if (piece.empty()) continue;
            // A size that is zero, negative or not finite falls back to 12.
            const double size = std::isfinite(run.features.size) && run.features.size > 0
                                    ? run.features.size
                                    : 12.0;
            // Both strings are made valid UTF-8 first, because Escape examines bytes and passes
            // multi-byte sequences on unchecked.
            out_ += "<tspan font-family=\"" + Escape(ValidUtf8(run.features.fontName)) +
                    "\" font-size=\"" + Number(size) + "\">" + Escape(ToUtf8Text(piece)) +
                    "</tspan>";
        }
        out_ += "</text>";
        LineEnd();
    }

    PictureListener* listener_;
    std::string out_;
};

}  // namespace

std::string DocumentToSvg(const model::Document& document) { return SvgBuilder().Build(document); }

std::string KeyedDocumentToSvg(const model::Document& document, PictureListener& listener) {
    return SvgBuilder(&listener).Build(document);
}

std::string KeyedArtToSvg(const model::Art& art, PictureListener& listener) {
    return SvgBuilder(&listener).BuildArt(art);
}

std::string PictureKey(model::ArtId art) {
    // The slot and its generation name an art within its document; base 36 keeps it short.
    constexpr uint64_t kSlotBits = (uint64_t{1} << (model::handle_layout::kIndexBits +
                                                    model::handle_layout::kGenerationBits)) -
                                   1;
    // Base 36 needs at most 13 digits for 64 bits. The digits are 0-9 and a-z, so the key can
    // stand in an attribute unescaped; 71 gives "1z".
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, art.value & kSlotBits, 36);
    return std::string(text, error == std::errc() ? end : text);
}

std::optional<model::Rect> PictureArt(const model::Document& document) {
    return VisibleArtArea(document);
}

std::pair<std::string, std::string> PictureHead(const std::optional<model::Rect>& art) {
    return HeadOf(WithMargin(art));
}

model::Outcome WriteSvg(const model::Document& document, const std::filesystem::path& file) {
    // The picture is complete before the file is opened, so an exception while building it does
    // not truncate an existing file.
    const std::string picture = DocumentToSvg(document);
    // Binary mode keeps the line ends as written on Windows too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return {model::Status::kFileError, "cannot create " + PathText(file)};
    out.write(picture.data(), static_cast<std::streamsize>(picture.size()));
    // Closing flushes the buffer, so a late failure such as a full disk shows in the test below;
    // the destructor would hide it.
    out.close();
    if (!out) return {model::Status::kFileError, "cannot write " + PathText(file)};
    return {};
}

}  // namespace host::program
