/*
 * Keeps one view record per document serial, made on first request, and turns a handle back into
 * its record while that document is open.
 */
#include "Views.h"

namespace host {

ViewRecord& DocumentViews::ViewOf(const model::Document& document) {
    auto& view = views_[document.serial()];
    if (!view) {
        view = std::make_unique<ViewRecord>();
        view->documentSerial = document.serial();
    }
    return *view;
}

ViewRecord* DocumentViews::Find(AIDocumentViewHandle handle,
                                const model::DocumentList& documents) const {
    // The handle is only compared with the known records' handles, not followed.
    for (const auto& [serial, view] : views_)
        if (view->Handle() == handle) return documents.FindBySerial(serial) ? view.get() : nullptr;
    return nullptr;
}

}  // namespace host
