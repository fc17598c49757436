// Writing a document as JSON.
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "DocumentFile.h"
#include "JsonValues.h"
#include "ReplaceFile.h"

namespace host::model {
namespace {

using nlohmann::json;
namespace jv = json_values;

// These words go into the file as each node's "kind", so changing one changes the file format. The
// final "?" is reached only by a value outside the four cases.
const char* KindName(ArtKind kind) {
    switch (kind) {
        case ArtKind::kGroup:
            return "group";
        case ArtKind::kPath:
            return "path";
        case ArtKind::kText:
            return "text";
        case ArtKind::kLayerGroup:
            return "layer";
    }
    return "?";
}

// The type is written beside the value because a bare JSON number would not say whether it was an
// integer or a real entry. A string has no "value" line here: PutBytes receives the whole object
// and fills it in itself.
json EntryJson(DictionaryKey key, const DictionaryEntry& entry) {
    json out{{"key", std::string(KeyText(key))}};
    switch (TypeOf(entry)) {
        case EntryType::kInteger:
            out["type"] = "integer";
            out["value"] = std::get<int32_t>(entry);
            break;
        case EntryType::kReal:
            out["type"] = "real";
            out["value"] = jv::FromReal(std::get<double>(entry));
            break;
        case EntryType::kBoolean:
            out["type"] = "boolean";
            out["value"] = std::get<bool>(entry);
            break;
        case EntryType::kString:
            out["type"] = "string";
            jv::PutBytes(out, std::get<std::string>(entry));
            break;
    }
    return out;
}

json DictionaryJson(const Dictionary& dictionary) {
    // Starting from json::array() makes an empty dictionary come out as [] rather than null.
    json entries = json::array();
    for (const auto& [key, entry] : dictionary.entries()) entries.push_back(EntryJson(key, entry));
    return entries;
}

// Positional, without names: cyan, magenta, yellow, black. A reader has to rely on this order.
json ColorJson(const ProcessColor& c) {
    return json::array({jv::FromReal(c.cyan), jv::FromReal(c.magenta), jv::FromReal(c.yellow),
                        jv::FromReal(c.black)});
}

json PointJson(Point p) { return json::array({jv::FromReal(p.h), jv::FromReal(p.v)}); }

// Each segment is a row of seven positional values: p, in and out as h, v pairs, then the corner
// flag. Dashes keep their order, and a path without dashes gets an empty array.
void PutPath(json& out, const PathData& path) {
    out["closed"] = path.closed;
    json segments = json::array();
    for (const Segment& s : path.segments) {
        segments.push_back(json::array({jv::FromReal(s.p.h), jv::FromReal(s.p.v),
                                        jv::FromReal(s.in.h), jv::FromReal(s.in.v),
                                        jv::FromReal(s.out.h), jv::FromReal(s.out.v), s.corner}));
    }
    out["segments"] = std::move(segments);
    const PathStyle& style = path.style;
    json dashes = json::array();
    for (double d : style.dashes) dashes.push_back(jv::FromReal(d));
    out["style"] = {{"fill", style.fillOn},
                    {"fillColor", ColorJson(style.fillColor)},
                    {"stroke", style.strokeOn},
                    {"strokeColor", ColorJson(style.strokeColor)},
                    {"strokeWidth", jv::FromReal(style.strokeWidth)},
                    {"dashes", std::move(dashes)},
                    {"dashOffset", jv::FromReal(style.dashOffset)}};
}

// Runs carry only a length, not a start, so a run begins where the lengths before it end: lengths
// 3 and 4 cover units 0 to 2 and 3 to 6. Their order must therefore be kept.
void PutText(json& out, const TextData& text) {
    out["anchor"] = PointJson(text.anchor);
    out["content"] = jv::FromUtf16(text.content());
    json runs = json::array();
    for (const TextRun& run : text.runs()) {
        runs.push_back({{"length", run.length},
                        {"font", run.features.fontName},
                        {"size", jv::FromReal(run.features.size)}});
    }
    out["runs"] = std::move(runs);
}

// Turns art trees into JSON while collecting two results across calls: whether something was
// nested too deeply, and the number of each art. One writer must serve all layers of a document,
// or the numbering would start again at 0 for each.
class Writer {
  public:
    bool tooDeep = false;
    std::unordered_map<const Art*, size_t> artIndex;  // document-order positions, for references

    json Node(const Art& art, int depth) {
        // The number is taken before the children are visited, so a parent precedes its contents.
        // A layer group gets 0, its first child 1, that child's own child 2, and the first child's
        // next sibling 3. Taking it later would shift every reference written from artIndex.
        artIndex.emplace(&art, artIndex.size());
        json out{{"kind", KindName(art.kind())}};
        if (const Layer* layer = art.ownLayer()) {
            out["title"] = jv::FromUtf16(layer->title());
            out["visible"] = layer->visible();
            out["editable"] = layer->editable();
            out["printed"] = layer->printed();
            out["template"] = layer->isTemplate();
        }
        if (!art.name().empty()) out["name"] = jv::FromUtf16(art.name());
        // Selection of groups follows from their contents, so only a path's or text's is kept.
        uint32_t bits = art.attributes();
        if (art.isContainer()) bits &= ~kArtSelectionBits;
        if (bits != 0) out["attributes"] = bits & ~kArtFullySelected;
        if (art.showCenter()) out["showCenter"] = true;
        if (const Dictionary* dictionary = art.dictionary())
            out["dictionary"] = DictionaryJson(*dictionary);
        if (const PathData* path = art.path()) PutPath(out, *path);
        if (const TextData* text = art.text()) PutText(out, *text);
        if (art.isContainer()) {
            // Top-level layers are at depth 1. A container at depth 512 is still accepted when
            // empty, and is then written without "children"; with a child it sets tooDeep.
            // Returning here also bounds the recursion, and the flag makes DocumentToJson discard
            // the incomplete tree.
            if (depth >= kMaxFileNesting) {
                tooDeep = tooDeep || art.firstChild();
                return out;
            }
            json children = json::array();
            for (const Art* child = art.firstChild(); child; child = child->nextSibling())
                children.push_back(Node(*child, depth + 1));
            out["children"] = std::move(children);
        }
        return out;
    }
};

// Counts layers alone, parents before their sub-layers, so these numbers differ from those in
// artIndex. With layers A and B, and A1 inside A, the indices are A 0, A1 1, B 2. A layer that is
// not found gives 0, the same as the first layer.
size_t LayerIndex(const Document& document, const Layer* wanted) {
    size_t index = 0;
    for (const Layer* layer = document.firstLayer(); layer;) {
        if (layer == wanted) return index;
        ++index;
        if (layer->firstSubLayer()) {
            layer = layer->firstSubLayer();
            continue;
        }
        while (layer && !layer->next()) layer = layer->parent();
        // The climb stops at the nearest layer, itself or an ancestor, that has a next one. After
        // A1, the last in A, it climbs to A and steps to B; after the last layer of all it ends at
        // null, which ends the search.
        if (layer) layer = layer->next();
    }
    return 0;
}

}  // namespace

// Only top-level layers are walked here, since sub-layers are reached as children of their
// parent's group.
Result<std::string> DocumentToJson(const Document& document) {
    Writer writer;
    json layers = json::array();
    for (const Layer* layer = document.firstLayer(); layer; layer = layer->next())
        layers.push_back(writer.Node(*layer->group(), 1));
    // Must come before the lookups below: arts under a cut-off container have no number, and at()
    // throws for a missing key.
    if (writer.tooDeep) return Status::kBadParameter;

    json out{{"format", kDocumentFormatName},
             {"version", kDocumentFormatVersion},
             {"layers", std::move(layers)},
             {"currentLayer", LayerIndex(document, document.FindLayer(document.currentLayer()))},
             {"documentDictionary",
              DictionaryJson(*document.FindDictionary(document.documentDictionary()))},
             {"nonRecordedDictionary",
              DictionaryJson(*document.FindDictionary(document.nonRecordedDictionary()))}};
    const InsertionPoint point = document.insertionPoint();
    out["insertionPoint"] = {{"art", writer.artIndex.at(document.FindArt(point.art))},
                             {"placement", static_cast<int>(point.placement)}};
    // The key is present only in isolation mode, so its absence carries the meaning and no number
    // is reserved for "none".
    if (document.inIsolationMode())
        out["isolatedArt"] = writer.artIndex.at(document.FindArt(document.isolatedArt()));
    // One line without indentation, with non-ASCII text left as UTF-8. The replace handler puts a
    // replacement character where a string is not valid UTF-8; the default handler would throw and
    // the save would fail.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The text is complete before the file is touched, and MarkSaved comes last, so a failure at
// either step leaves the document's saved state as it was.
Outcome SaveDocument(Document& document, const std::filesystem::path& path) {
    Result<std::string> text = DocumentToJson(document);
    if (!text.ok()) return {text.status(), "the document nests too deeply to be saved"};
    Outcome written = ReplaceFile(path, text.value());
    if (!written.ok()) return written;
    document.MarkSaved();
    return {};
}

}  // namespace host::model
