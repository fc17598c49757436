// The artboard's picture as the pages have it. Every element that stands for an art carries the
// art's key, so that a change of a few arts goes out as those arts alone: what was drawn of them
// is removed, and each is drawn again in its place, found from the front-most of its siblings
// behind which it lies. The cost of a change follows the arts it touched, not the document.
//
// What the pages hold is known by key: each drawn art with its container's key and the number
// under which that container was drawn, so an art whose container was removed or drawn again
// counts as gone without being looked for.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

#include "SvgWriter.h"
#include "model/Document.h"

namespace host::serve {

class ServedPicture : private program::PictureListener {
  public:
    // The message that brings every page from the last picture to the document as it is (null:
    // none is open): {"t": "picture-changes", "from", "n", "head": the svg and ground lines,
    // "remove": keys, "insert": [{"parent", "before" (a key or null: last), "svg"}]}, or the
    // whole picture {"t": "picture", "n", "svg"} when the document, its layers or most of it
    // changed. While `growOnly`, the picture's area only grows (a drag's preview moving back
    // does not measure the whole document again); otherwise it is what the art spans.
    nlohmann::json Update(const model::Document* document, bool growOnly);
    // The whole picture, as it stands after the last Update, for a page that joins.
    nlohmann::json Whole(const model::Document* document);
    // The number of the pages' present picture.
    uint64_t number() const { return number_; }

  private:
    struct Drawn {
        uint64_t container = 0;  // 0: a top-level layer's group
        uint64_t containerDrawing = 0;
        uint64_t drawing = 0;
    };

    void Drawn(const model::Art& art) override;
    nlohmann::json Restart(const model::Document* document);
    bool OnPages(uint64_t key) const;
    // The nearest art in front of this one among its siblings that the pages hold; 0: none.
    uint64_t DrawnInFront(const model::Art& art) const;
    nlohmann::json Head() const;

    uint64_t number_ = 0;
    uint32_t serial_ = 0;
    uint64_t layersRevision_ = 0;
    uint64_t changesRead_ = 0;  // the picture changes of the document taken in so far
    uint64_t drawings_ = 0;
    std::optional<model::Rect> area_;
    std::unordered_map<uint64_t, struct Drawn> drawn_;
};

}  // namespace host::serve
