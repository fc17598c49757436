/*
 * Draws test art through a DocumentEditor and then styles the paths directly on the editor's
 * document. A refused style throws, so a test cannot go on with art that is only partly styled.
 */
#include "FrameDocuments.h"

#include <stdexcept>

#include "PluginTexts.h"

namespace host_program_test {

using namespace host;

namespace {

void Style(model::Document& document, model::ArtId art, bool fill) {
    model::PathStyle style = model::DefaultPathStyle();
    style.fillOn = fill;
    style.strokeOn = true;
    style.strokeColor = {0, 0, 0, 1};
    style.strokeWidth = 0;
    if (document.SetPathStyle(art, style) != model::Status::kOk)
        throw std::runtime_error("SetPathStyle");
}

}  // namespace

model::ArtId AddFrame(DocumentEditor& edit, model::LayerId layer, const model::Rect& r,
                      const std::string& id, std::optional<int32_t> type) {
    model::Document& document = edit.document();
    const model::ArtId group = edit.AddGroup(edit.LayerGroup(layer));
    // From here each part goes behind the one before, leaving the point in front and the label at
    // the back. The group was made before the switch, and the mode is turned off again below so
    // that later art is not put at the back.
    edit.AddAtBack(true);
    edit.AddPath({{r.left, r.top}}, true, group);
    const model::ArtId rectangle = edit.AddRectangle(r, group);
    Style(document, rectangle, false);
    const model::ArtId first = edit.AddPath({{r.left, r.bottom}, {r.right, r.top}}, true, group);
    Style(document, first, true);
    const model::ArtId second = edit.AddPath({{r.right, r.bottom}, {r.left, r.top}}, true, group);
    Style(document, second, true);
    // The ID is widened byte by byte, so it must be plain ASCII.
    edit.AddText({r.left + 6, r.top - 10}, std::u16string(id.begin(), id.end()),
                 "KozGoPr6N-Regular", 10, group);
    edit.AddAtBack(false);
    edit.SetName(group, std::u16string(id.begin(), id.end()));
    edit.SetEntry(group, program::kFrameIdKey, id);
    // Without a type the entry is left out altogether, not written as 0.
    if (type) edit.SetEntry(group, program::kFrameTypeKey, *type);
    return group;
}

model::ArtId AddFilledRectangle(DocumentEditor& edit, model::LayerId layer, const model::Rect& r,
                                model::ProcessColor fill) {
    const model::ArtId art = edit.AddRectangle(r, edit.LayerGroup(layer));
    model::PathStyle style = model::DefaultPathStyle();
    style.fillColor = fill;
    // Whether the fill is on comes from the default style.
    style.strokeOn = false;
    if (edit.document().SetPathStyle(art, style) != model::Status::kOk)
        throw std::runtime_error("SetPathStyle");
    return art;
}

}  // namespace host_program_test
