/*
 * Fills a new host document with a repeatable pattern of art. BuildDocument lays down blocks of
 * ten arts, four ordinary ones and a frame group of six from AddFrame, spread over three ordinary
 * layers and the frame layer. Everything goes through one DocumentEditor, whose insertion mode
 * AddFrame switches and puts back. Positions, layers and IDs follow from the block number alone,
 * so equal arguments give equal layouts. The totals for all art and selected art are queried from
 * the finished document at the end.
 */
#include "BenchDocuments.h"

#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "DocumentHandles.h"

namespace bench {

namespace {

using host::model::ArtId;
using host::model::LayerId;
using host::model::Point;
using host::model::Rect;

constexpr size_t kArtsPerBlock = 10;  // one frame group with its five members, four others
constexpr double kPitch = 60.0;

// Widens char by char without decoding UTF-8, so it is right for ASCII input, such as the decimal
// IDs here.
std::u16string Utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// A frame group as the plug-in draws one: members front to back point, rectangle, diagonals,
// label.
ArtId AddFrame(host::DocumentEditor& edit, ArtId into, const Rect& r, const std::string& id,
               bool withId) {
    const ArtId group = edit.AddGroup(into);
    // Members now go in behind one another, so the order of the calls is the front-to-back order.
    // The mode belongs to the shared editor and is reset below, before the caller adds more art.
    edit.AddAtBack(true);
    edit.AddPath({{r.left, r.top}}, true, group);
    edit.AddRectangle(r, group);
    edit.AddPath({{r.left, r.bottom}, {r.right, r.top}}, true, group);
    edit.AddPath({{r.right, r.bottom}, {r.left, r.top}}, true, group);
    edit.AddText({r.left + 5, r.top - 10}, Utf16(id), "MyriadPro-Regular", 12.0, group);
    edit.AddAtBack(false);
    edit.SetName(group, Utf16(id));
    if (withId) {
        edit.SetEntry(group, kFrameIdKeyText, id);
        edit.SetEntry(group, kFrameTypeKeyText, int32_t{0});
    }
    return group;
}

}  // namespace

BenchDocument BuildDocument(host::HostApp& app, size_t arts, bool withFrames, size_t selected) {
    host::model::Document& document = app.documents().New();
    host::DocumentEditor edit(document);
    std::vector<ArtId> layers{edit.LayerGroup(edit.FirstLayer())};
    layers.push_back(edit.LayerGroup(edit.AddLayer(u"Layer 2")));
    layers.push_back(edit.LayerGroup(edit.AddLayer(u"Layer 3")));
    const ArtId frameLayer = edit.LayerGroup(edit.AddLayer(u"Zorlat DO NOT MODIFY"));

    BenchDocument result;
    result.document = &document;
    // Whole blocks only: 10005 arts give 1000 blocks, and fewer than ten give none, which leaves
    // firstFrame null.
    const size_t blocks = arts / kArtsPerBlock;
    std::vector<ArtId> rectangles;
    std::vector<ArtId> grouped;
    for (size_t b = 0; b < blocks; ++b) {
        const ArtId layer = layers[b % layers.size()];
        // Rows of 100 blocks: block 250 is column 50 of row 2, so x = 3000 and y = -120.
        const double x = static_cast<double>(b % 100) * kPitch;
        const double y = -static_cast<double>(b / 100) * kPitch;
        // Four other arts: a group holding a path and a text, and a rectangle beside it.
        const ArtId group = edit.AddGroup(layer);
        grouped.push_back(edit.AddPath({{x, y}, {x + 20, y - 20}, {x + 40, y}}, false, group));
        grouped.push_back(edit.AddText({x, y - 30}, u"note", "MyriadPro-Regular", 9.0, group));
        rectangles.push_back(edit.AddRectangle({x + 45, y, x + 55, y - 10}, layer));
        if (b % 8 == 3) edit.SetEntry(group, "kQueltar_NoteStr", std::string("other plug-in"));

        ArtId into = layer;
        if (b % 4 == 0) into = frameLayer;
        if (b % 4 == 1) into = group;  // nested in the user's group
        const std::string id = std::to_string(b + 1);
        const ArtId frame = AddFrame(edit, into, {x, y, x + 50, y - 40}, id, withFrames);
        if (b == 0) result.firstFrame = host::ArtHandle(frame);
    }
    if (withFrames) {
        result.frames = blocks;
        // Blocks are numbered from 1, so the next free ID is one past the last frame's.
        edit.SetDocumentEntry("kZorlat_DKNextMOID", static_cast<int32_t>(blocks + 1));
    }
    rectangles.insert(rectangles.end(), grouped.begin(), grouped.end());
    for (size_t i = 0; i < selected && i < rectangles.size(); ++i) edit.Select(rectangles[i]);
    const host::model::MatchSpec everything{};
    result.arts = document.MatchingArt(std::span(&everything, 1)).size();
    result.selected = document.SelectedArt().size();
    return result;
}

}  // namespace bench
