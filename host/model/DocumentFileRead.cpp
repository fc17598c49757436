// Reading a document from JSON. Every malformation is reported with its place in the file.
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <vector>

#include "DocumentFile.h"
#include "JsonValues.h"

namespace host::model {
namespace {

using nlohmann::json;
namespace jv = json_values;

// Thrown only inside this file and turned into kMalformedFile by DocumentFromJson.
struct FormatError {
    // Place first, then the reason, as Fail joins them, for example "/layers/0/children/2: missing
    // "kind"". Positions in arrays count from 0.
    std::string message;
};

// Rebuilds the document through its public calls in file order and throws FormatError at the first
// thing that does not fit. Layers must run before DocumentState, because the file names layers and
// arts by number and those numbers are positions in the two vectors that Layers fills. After a
// throw the document is half built and has to be discarded.
class Reader {
  public:
    explicit Reader(Document& document) : document_(document) {}

    // Adds the file's layers below the one layer a new document starts with, then deletes that
    // one. The deletion comes last because a document keeps its last top-level layer, and for the
    // same reason an empty array is refused.
    void Layers(const json& root) {
        const json& layers = Member(root, "layers", "/");
        if (!layers.is_array() || layers.empty()) Fail("/layers", "expected a non-empty array");
        const LayerId placeholder = document_.currentLayer();
        for (size_t i = 0; i < layers.size(); ++i) {
            const std::string where = "/layers/" + std::to_string(i);
            if (Kind(layers[i], where) != ArtKind::kLayerGroup) Fail(where, "expected a layer");
            // The null parent makes this a top-level layer, and nesting depth counts from 1 here.
            Layer(layers[i], where, LayerId{}, 1);
        }
        Check(document_.DeleteLayer(placeholder), "/layers");
    }

    // Restores what refers to finished objects. Both dictionaries and the current layer are
    // required; the insertion point and the isolated art may be absent.
    void DocumentState(const json& root) {
        ReadDictionary(root, "documentDictionary", document_.documentDictionary(), "/");
        ReadDictionary(root, "nonRecordedDictionary", document_.nonRecordedDictionary(), "/");
        // The index counts sub-layers too: a first layer with one sub-layer takes 0 and 1, so the
        // second top-level layer is 2.
        const size_t current =
            Index(Member(root, "currentLayer", "/"), layers_.size(), "/currentLayer");
        Check(document_.SetCurrentLayer(layers_[current]), "/currentLayer");
        if (auto point = root.find("insertionPoint"); point != root.end()) {
            const size_t art = Index(Member(*point, "art", "/insertionPoint"), arts_.size(),
                                     "/insertionPoint/art");
            // The file holds the enumerator's number, so reordering Placement would change the
            // meaning of existing files.
            const int32_t placement = Integer<int32_t>(
                Member(*point, "placement", "/insertionPoint"), "/insertionPoint/placement");
            Check(document_.SetInsertionPoint(arts_[art], static_cast<Placement>(placement)),
                  "/insertionPoint");
        }
        if (auto isolated = root.find("isolatedArt"); isolated != root.end()) {
            const size_t art = Index(*isolated, arts_.size(), "/isolatedArt");
            Check(document_.EnterIsolation(arts_[art]), "/isolatedArt");
        }
    }

  private:
    // Being marked noreturn lets Kind end in a call to it without a return value, and lets callers
    // use a value straight after the check that guards it.
    [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
        throw FormatError{where + ": " + what};
    }

    // Turns a refusal by the document into a format error, so that no status from a building call
    // is dropped silently.
    static void Check(Status status, const std::string& where) {
        if (status != Status::kOk)
            Fail(where, std::string("not accepted (") + StatusName(status) + ")");
    }

    // Gives a reference into the parsed tree, valid as long as that tree lives. A missing member
    // is reported at the place of the object that should hold it.
    static const json& Member(const json& object, const char* name, const std::string& where) {
        if (!object.is_object()) Fail(where, "expected an object");
        auto found = object.find(name);
        if (found == object.end()) Fail(where, std::string("missing \"") + name + "\"");
        return *found;
    }

    // Absent and wrong are treated differently: with a fallback of true, a missing "visible" gives
    // true, but "visible": 1 is an error. Find on a JSON value that is not an object also finds
    // nothing and so gives the fallback; callers rely on a Member call on the same node to refuse
    // such a value.
    static bool Flag(const json& object, const char* name, bool fallback,
                     const std::string& where) {
        auto found = object.find(name);
        if (found == object.end()) return fallback;
        if (!found->is_boolean()) Fail(where + "/" + name, "expected true or false");
        return found->get<bool>();
    }

    // The message is built from the type's limits. For int32_t, 31 digits plus the sign bit give
    // "expected a 32-bit integer, from -2147483648 to 2147483647"; for uint32_t the 32 digits
    // stand alone and the range starts at 0.
    template <class T>
    static T Integer(const json& value, const std::string& where) {
        const std::optional<T> number = jv::ToInteger<T>(value);
        if (!number)
            Fail(where, std::string(std::is_signed_v<T> ? "expected a " : "expected an unsigned ") +
                            std::to_string(std::numeric_limits<T>::digits +
                                           (std::is_signed_v<T> ? 1 : 0)) +
                            "-bit integer, from " + std::to_string(std::numeric_limits<T>::min()) +
                            " to " + std::to_string(std::numeric_limits<T>::max()));
        return *number;
    }

    static double Real(const json& value, const std::string& where) {
        const std::optional<double> real = jv::ToReal(value);
        if (!real) Fail(where, "expected a number");
        return *real;
    }

    // Accepts 0 to limit - 1, so a limit of 0 accepts nothing. Negative numbers and reals such as
    // 2.0 are not unsigned integers to the parser and fail. The comparison is made in 64 bits,
    // before the cast could cut off a large value.
    static size_t Index(const json& value, size_t limit, const std::string& where) {
        if (!value.is_number_unsigned() || value.get<uint64_t>() >= limit)
            Fail(where, "expected an index below " + std::to_string(limit));
        return static_cast<size_t>(value.get<uint64_t>());
    }

    static std::u16string Text(const json& value, const std::string& where) {
        std::optional<std::u16string> text = jv::ToUtf16(value);
        if (!text) Fail(where, "expected UTF-8 text or an array of UTF-16 code units");
        return std::move(*text);
    }

    static Point ReadPoint(const json& value, const std::string& where) {
        // The size has to be checked before indexing, since reading past the end of a const JSON
        // array is undefined behaviour.
        if (!value.is_array() || value.size() != 2) Fail(where, "expected [h, v]");
        return {Real(value[0], where + "/0"), Real(value[1], where + "/1")};
    }

    // A bad component is reported at the place of the whole colour, without its position.
    static ProcessColor Color(const json& value, const std::string& where) {
        if (!value.is_array() || value.size() != 4) Fail(where, "expected [c, m, y, k]");
        return {Real(value[0], where), Real(value[1], where), Real(value[2], where),
                Real(value[3], where)};
    }

    // Comparing a value that is not a string with these names is simply false, so such a kind
    // reaches the failure below, which then shows its JSON type: a kind of 5 ends in "not number".
    static ArtKind Kind(const json& node, const std::string& where) {
        const json& kind = Member(node, "kind", where);
        if (kind == "group") return ArtKind::kGroup;
        if (kind == "path") return ArtKind::kPath;
        if (kind == "text") return ArtKind::kText;
        if (kind == "layer") return ArtKind::kLayerGroup;
        Fail(where + "/kind", "expected \"group\", \"path\", \"text\" or \"layer\", not " +
                                  (kind.is_string() ? jv::Quoted(kind.get_ref<const std::string&>())
                                                    : std::string(kind.type_name())));
    }

    // Inserts at the bottom of the parent, or below all layers without one, so reading in file
    // order keeps the order front to back. Layer and Children call each other for sub-layers.
    void Layer(const json& node, const std::string& where, LayerId parent, int depth) {
        Result<LayerId> layer = parent ? document_.InsertLayer(parent, Placement::kInsideOnBottom)
                                       : document_.InsertLayer(LayerId{}, Placement::kBelowAll);
        Check(layer.status(), where);
        // Must come before Children, so that a layer gets its number ahead of its sub-layers.
        layers_.push_back(layer.value());
        Check(document_.SetLayerTitle(layer.value(),
                                      Text(Member(node, "title", where), where + "/title")),
              where);
        const std::pair<const char*, LayerFlag> flags[] = {{"visible", LayerFlag::kVisible},
                                                           {"editable", LayerFlag::kEditable},
                                                           {"printed", LayerFlag::kPrinted},
                                                           {"template", LayerFlag::kTemplate}};
        for (const auto& [name, flag] : flags) {
            // A flag missing from the file is on for visible, editable and printed, and off for
            // template.
            const bool fallback = flag != LayerFlag::kTemplate;
            Check(document_.SetLayerFlag(layer.value(), flag, Flag(node, name, fallback, where)),
                  where);
        }
        // The layer's own art group was made with the layer; it takes a number in arts_ like other
        // art and becomes the container for the children.
        const ArtId group = document_.FindLayer(layer.value())->group()->id();
        Common(node, where, group, true);
        Children(node, where, group, layer.value(), depth);
    }

    // A null layer means the container is a plain group, where a sub-layer is refused. A missing
    // "children" counts as none.
    void Children(const json& node, const std::string& where, ArtId container, LayerId layer,
                  int depth) {
        auto children = node.find("children");
        if (children == node.end()) return;
        if (!children->is_array()) Fail(where + "/children", "expected an array");
        // A top-level layer has depth 1 and its children depth 2, so a node at depth 512 may have
        // an empty array but no child. This also bounds the recursion of Layer, Art and Children.
        if (depth >= kMaxFileNesting && !children->empty())
            Fail(where, "nested deeper than " + std::to_string(kMaxFileNesting) + " levels");
        for (size_t i = 0; i < children->size(); ++i) {
            const json& child = (*children)[i];
            const std::string at = where + "/children/" + std::to_string(i);
            if (Kind(child, at) == ArtKind::kLayerGroup) {
                if (!layer) Fail(at, "a layer inside a group");
                Layer(child, at, layer, depth + 1);
            } else {
                Art(child, at, container, depth + 1);
            }
        }
    }

    void Art(const json& node, const std::string& where, ArtId container, int depth) {
        const ArtKind kind = Kind(node, where);
        // Text has its own creating call, which needs the anchor at once; NewArt makes groups and
        // paths.
        Result<ArtId> made = kind == ArtKind::kText
                                 ? document_.NewPointText(
                                       Placement::kInsideOnBottom, container,
                                       ReadPoint(Member(node, "anchor", where), where + "/anchor"))
                                 : document_.NewArt(kind, Placement::kInsideOnBottom, container);
        Check(made.status(), where);
        const ArtId art = made.value();
        if (kind == ArtKind::kPath) Path(node, where, art);
        if (kind == ArtKind::kText) TextContent(node, where, art);
        // Common numbers the art, so it has to run before Children for a group to come ahead of
        // its contents.
        Common(node, where, art, kind == ArtKind::kGroup);
        if (kind == ArtKind::kGroup) Children(node, where, art, LayerId{}, depth);
    }

    // Reads what layer groups, groups, paths and text share. The push comes first and happens once
    // per art, which keeps arts_ in step with the numbers used by the file.
    void Common(const json& node, const std::string& where, ArtId art, bool container) {
        arts_.push_back(art);
        if (auto name = node.find("name"); name != node.end())
            Check(document_.SetArtName(art, Text(*name, where + "/name")), where);
        if (auto bits = node.find("attributes"); bits != node.end()) {
            const uint32_t value = Integer<uint32_t>(*bits, where + "/attributes");
            // Setting selection bits on a group acts on everything inside it, so containers leave
            // them out and the paths and texts bring back the selection with their own bits. For
            // those the full mask also clears every bit that is not in the file's value.
            const uint32_t mask = container ? ~kArtSelectionBits : ~0u;
            Check(document_.SetArtAttributes(art, mask, value), where);
        }
        if (Flag(node, "showCenter", false, where))
            Check(document_.SetShowCenter(art, true), where);
        // Asking for a dictionary creates it, so art without this member is left without one.
        if (node.contains("dictionary")) {
            Result<DictionaryId> dictionary = document_.ArtDictionary(art);
            Check(dictionary.status(), where);
            ReadDictionary(node, "dictionary", dictionary.value(), where);
        }
    }

    // Collects and checks the whole path before applying it to the art.
    void Path(const json& node, const std::string& where, ArtId art) {
        PathData path;
        path.closed = Flag(node, "closed", false, where);
        const json& segments = Member(node, "segments", where);
        if (!segments.is_array()) Fail(where + "/segments", "expected an array");
        for (size_t i = 0; i < segments.size(); ++i) {
            const json& s = segments[i];
            const std::string at = where + "/segments/" + std::to_string(i);
            // Three points of two numbers and the corner flag make seven items. The size test
            // stands before s[6] so that a short array is not read past its end.
            if (!s.is_array() || s.size() != 7 || !s[6].is_boolean())
                Fail(at, "expected [h, v, in h, in v, out h, out v, corner]");
            path.segments.push_back({{Real(s[0], at), Real(s[1], at)},
                                     {Real(s[2], at), Real(s[3], at)},
                                     {Real(s[4], at), Real(s[5], at)},
                                     s[6].get<bool>()});
        }
        const std::string at = where + "/style";
        const json& style = Member(node, "style", where);
        path.style.fillOn = Flag(style, "fill", true, at);
        // Colours, width and dash values are required even when fill or stroke is off.
        path.style.fillColor = Color(Member(style, "fillColor", at), at + "/fillColor");
        path.style.strokeOn = Flag(style, "stroke", true, at);
        path.style.strokeColor = Color(Member(style, "strokeColor", at), at + "/strokeColor");
        path.style.strokeWidth = Real(Member(style, "strokeWidth", at), at + "/strokeWidth");
        path.style.dashOffset = Real(Member(style, "dashOffset", at), at + "/dashOffset");
        const json& dashes = Member(style, "dashes", at);
        if (!dashes.is_array()) Fail(at + "/dashes", "expected an array");
        for (const json& d : dashes) path.style.dashes.push_back(Real(d, at + "/dashes"));
        // The count goes first, so that the segments exist when SetSegments fills them from index
        // 0.
        Check(document_.SetSegmentCount(art, path.segments.size()), where);
        Check(document_.SetSegments(art, 0, path.segments), where);
        Check(document_.SetPathClosed(art, path.closed), where);
        Check(document_.SetPathStyle(art, path.style), at);
    }

    // Inserts the whole content, then gives font and size to consecutive ranges of it. The runs
    // must cover the content exactly, counted in UTF-16 units. Empty content still needs a run,
    // with length 0.
    void TextContent(const json& node, const std::string& where, ArtId art) {
        const std::u16string content = Text(Member(node, "content", where), where + "/content");
        Check(document_.InsertText(art, 0, content), where);
        const json& runs = Member(node, "runs", where);
        if (!runs.is_array() || runs.empty()) Fail(where + "/runs", "expected a non-empty array");
        size_t start = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            const json& run = runs[i];
            const std::string at = where + "/runs/" + std::to_string(i);
            const json& length = Member(run, "length", at);
            const json& font = Member(run, "font", at);
            // Start never passes the content's size, so the subtraction cannot wrap, and comparing
            // with what is left avoids overflow in start + length. With 5 units, runs of 3 and 2
            // move start to 3 and 5; a second run of 3 exceeds the remaining 2 and fails.
            if (!length.is_number_unsigned() || length.get<uint64_t>() > content.size() - start)
                Fail(at + "/length", "runs do not fit the content");
            if (!font.is_string()) Fail(at + "/font", "expected a font name");
            const auto end = start + static_cast<size_t>(length.get<uint64_t>());
            FeatureChange features{font.get<std::string>(),
                                   Real(Member(run, "size", at), at + "/size")};
            Check(document_.ApplyCharacterFeatures(art, start, end, features), at);
            start = end;
        }
        // Catches runs that end early: lengths 3 and 1 over 5 units leave start at 4.
        if (start != content.size()) Fail(where + "/runs", "runs do not cover the content");
    }

    // Adds the listed entries to a dictionary that already exists. The member itself is required,
    // so Common looks for it before calling.
    void ReadDictionary(const json& node, const char* name, DictionaryId dictionary,
                        const std::string& where) {
        // The root's place is "/" and would double the slash; this gives "/documentDictionary" for
        // the root and "/layers/0/dictionary" for a layer.
        const std::string at = (where == "/" ? "" : where) + "/" + name;
        const json& entries = Member(node, name, where);
        if (!entries.is_array()) Fail(at, "expected an array of entries");
        for (size_t i = 0; i < entries.size(); ++i) {
            const json& entry = entries[i];
            const std::string e = at + "/" + std::to_string(i);
            const json& key = Member(entry, "key", e);
            const json& type = Member(entry, "type", e);
            if (!key.is_string() || key.get_ref<const std::string&>().empty())
                Fail(e + "/key", "expected a key text");
            DictionaryEntry value;
            // The declared type decides how the value is read and which C++ type is stored,
            // because a JSON number alone does not tell an integer entry from a real one.
            if (type == "integer") {
                value = Integer<int32_t>(Member(entry, "value", e), e + "/value");
            } else if (type == "real") {
                value = Real(Member(entry, "value", e), e + "/value");
            } else if (type == "boolean") {
                const json& v = Member(entry, "value", e);
                if (!v.is_boolean()) Fail(e + "/value", "expected true or false");
                value = v.get<bool>();
            } else if (type == "string") {
                // Takes the whole entry, since the bytes may stand under "value" as text or under
                // "hex" as digits.
                std::optional<std::string> bytes = jv::GetBytes(entry);
                if (!bytes) Fail(e, "expected \"value\" text or \"hex\" digits");
                value = std::move(*bytes);
            } else {
                Fail(e + "/type", "expected \"integer\", \"real\", \"boolean\" or \"string\"");
            }
            Check(
                document_.SetEntry(dictionary, InternKey(key.get<std::string>()), std::move(value)),
                e);
        }
    }

    // Not owned; it must outlive the reader.
    Document& document_;
    std::vector<LayerId> layers_;  // in layer pre-order, as the file numbers them
    std::vector<ArtId> arts_;      // in document order
};

}  // namespace

// Checks format and version before building anything. On failure the partly built document is
// destroyed with its unique_ptr, so the caller gets a complete document or a status with a
// message.
Result<std::unique_ptr<Document>> DocumentFromJson(std::string_view text) {
    const jv::Parsed parsed = jv::Parse(text);
    if (!parsed.error.empty()) return {Status::kMalformedFile, parsed.error};
    const json& root = parsed.value;
    // The object test comes first because value() throws on other JSON types. A missing member
    // becomes null, which equals neither the name nor the version.
    if (!root.is_object() || root.value("format", json()) != kDocumentFormatName)
        return {Status::kMalformedFile, "not a zorlat host document"};
    if (root.value("version", json()) != kDocumentFormatVersion)
        return {Status::kMalformedFile, "unsupported document version"};
    auto document = std::make_unique<Document>();
    // Catches FormatError alone. An exception of the JSON library would pass through, which is why
    // the reader tests a value's type before each get.
    try {
        Reader reader(*document);
        reader.Layers(root);
        reader.DocumentState(root);
    } catch (const FormatError& error) {
        return {Status::kMalformedFile, error.message};
    }
    // Building advanced the revision, so without this a freshly opened document would report
    // itself as modified.
    document->MarkSaved();
    return document;
}

Result<std::unique_ptr<Document>> OpenDocument(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload does not throw; a missing path, a directory and a failed query all
    // end in the same kFileError.
    if (!std::filesystem::is_regular_file(path, error))
        return {Status::kFileError, "no document file at " + path.string()};
    // Binary mode keeps the bytes as they are, without line ending translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) return {Status::kFileError, "cannot open " + path.string()};
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file sets the fail bit of text, not the bad bit of file, so it goes on to the
    // parser as an empty string.
    if (file.bad()) return {Status::kFileError, "cannot read " + path.string()};
    Result<std::unique_ptr<Document>> result = DocumentFromJson(text.str());
    // Puts the path before the reader's message, as in "a.json: /layers/0: missing "title"", and
    // keeps the status.
    if (!result.ok()) return {result.status(), path.string() + ": " + result.message()};
    return result;
}

}  // namespace host::model
