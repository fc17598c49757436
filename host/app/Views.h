// Document views: how the host relates window pixels to artwork, one view record per open
// document. The suites and the user actions both use them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "AITypes.h"
#include "model/Document.h"
#include "model/DocumentList.h"

namespace host {

// One window on a document. Window pixels grow right and down from the top-left corner;
// artwork points grow right and up.
struct ViewRecord {
    uint32_t documentSerial = 0;
    double zoom = 1.0;                  // window pixels per artwork point
    model::Point origin{-50.0, 850.0};  // artwork point at the window's top-left corner

    model::Point ToWindow(model::Point artwork) const {
        return {(artwork.h - origin.h) * zoom, (origin.v - artwork.v) * zoom};
    }
    model::Point ToArtwork(model::Point window) const {
        return {origin.h + window.h / zoom, origin.v - window.v / zoom};
    }
    AIDocumentViewHandle Handle() { return reinterpret_cast<AIDocumentViewHandle>(this); }
};

class DocumentViews {
  public:
    // The view of the document, made on first use.
    ViewRecord& ViewOf(const model::Document& document);
    // The record behind a handle while its document is open; null otherwise.
    ViewRecord* Find(AIDocumentViewHandle handle, const model::DocumentList& documents) const;

  private:
    std::map<uint32_t, std::unique_ptr<ViewRecord>> views_;
};

}  // namespace host
