// A picture of a document as SVG: every visible layer's art, back to front; paths with their
// stroke and fill, texts at their anchors with their fonts and sizes. Hidden layers and hidden
// art are left out. The picture spans the visible art with a margin, on a white ground.
//
// Coordinates: one SVG user unit (one pixel at the picture's own size) is one document point.
// The document's vertical axis grows upwards and SVG's downwards, so a point (h, v) is written
// at (h, -v); the view box then starts at (left - margin, -(top + margin)).
#pragma once

#include <filesystem>
#include <string>

#include "model/Document.h"
#include "model/Status.h"

namespace host::program {

inline constexpr double kPictureMargin = 10.0;
// The picture of a document without visible art: this square from the origin up and right.
inline constexpr double kEmptyPictureSize = 100.0;

std::string DocumentToSvg(const model::Document& document);
model::Outcome WriteSvg(const model::Document& document, const std::filesystem::path& file);

}  // namespace host::program
