// Hit testing: what lies under the pointer in a document.
#pragma once

#include <cstdint>

#include "model/Document.h"

namespace host {

struct HitResult {
    model::ArtId art;  // null when nothing was hit
    int32_t type = 0;  // kNothingHitType etc. of AIHitTestSuite.h
    int32_t segment = -1;
    model::Point point;  // nearest point of what was hit
};

// The front-most visible, unlocked path or text under the point, inside `within` when set and
// inside the isolated group in isolation mode. Paths are hit by their anchors and outline
// within the tolerance (and inside, when kFillHitRequest asks), texts by their bounds.
HitResult HitTestDocument(const model::Document& document, model::ArtId within, model::Point point,
                          double tolerance, int32_t request);

}  // namespace host
