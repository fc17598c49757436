// A picture of a document as SVG: every visible layer's art, back to front; paths with their
// stroke and fill, texts at their anchors with their fonts and sizes. Hidden layers and hidden
// art are left out. The picture spans the visible art with a margin, on a white ground.
//
// Coordinates: one SVG user unit (one pixel at the picture's own size) is one document point.
// The document's vertical axis grows upwards and SVG's downwards, so a point (h, v) is written
// at (h, -v); the view box then starts at (left - margin, -(top + margin)).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "model/Document.h"
#include "model/Status.h"

namespace host::program {

inline constexpr double kPictureMargin = 10.0;
// The picture of a document without visible art: this square from the origin up and right.
inline constexpr double kEmptyPictureSize = 100.0;

std::string DocumentToSvg(const model::Document& document);

// The picture as a page that follows the document keeps it: the same markup, each element that
// stands for an art (a layer's group, a group, a path, a text) carrying the art's key as
// `data-art`, so that a change of a few arts can be sent as those arts alone.
class PictureListener {
  public:
    virtual ~PictureListener() = default;
    // The art was drawn, after its container and before what it holds.
    virtual void Drawn(const model::Art& art) = 0;
};
std::string KeyedDocumentToSvg(const model::Document& document, PictureListener& listener);
// One art with what it holds, as in the keyed picture; empty when it is not drawn (hidden, a
// hidden sub-layer, a path or text whose coordinates cannot be drawn).
std::string KeyedArtToSvg(const model::Art& art, PictureListener& listener);
// The key an art's element carries.
std::string PictureKey(model::ArtId art);

// What the picture spans: the visible layers' art without the margin; nothing when none.
std::optional<model::Rect> PictureArt(const model::Document& document);
// The svg element and the ground of a picture spanning this art (or of an empty picture), as the
// picture's second and third lines without their ends.
std::pair<std::string, std::string> PictureHead(const std::optional<model::Rect>& art);
model::Outcome WriteSvg(const model::Document& document, const std::filesystem::path& file);

}  // namespace host::program
