// Edits of the document that user actions and the host's own tools share.
#pragma once

#include "model/Document.h"

namespace host {

// Deselects every selected art of the document.
void ClearSelection(model::Document& document);
// Moves the art, with everything inside it, by the offset in artwork points.
void MoveArtBy(model::Document& document, const model::Art& art, double dx, double dy);

}  // namespace host
