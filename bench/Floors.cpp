/*
 * Does the work of a rebuild, a drag step and a frame redraw directly through the host's suites,
 * as floors to time the plug-in against. AcquireHostSuites fills the table the floor functions
 * take and ReleaseHostSuites gives the suites back; BenchSession adds the dispatch entry, which
 * RebuildFloor needs once it meets a frame. RebuildFloor depends on what the document builder and
 * RebuildFrameArtFloor write: the ID entry, and the member order with the point first and the
 * rectangle second. Errors passed through CHECK leave a floor as exceptions.
 */
#include "Floors.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

void Check(AIErr error, const char* what) {
    if (error != kNoErr)
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(error));
}

// Passes the call's own source text along, so the exception names the suite function that failed.
#define CHECK(call) Check((call), #call)

struct SuiteName {
    const char* name;
    int32_t version;
};

// The order matters: AcquireHostSuites picks entries by index. Moving or inserting an entry means
// renumbering there; a new suite is simplest to add at the end.
constexpr std::array kFloorSuites{
    SuiteName{kAIArtSuite, kAIArtSuiteVersion},
    SuiteName{kAIDictionarySuite, kAIDictionarySuiteVersion},
    SuiteName{kAIMatchingArtSuite, kAIMatchingArtSuiteVersion},
    SuiteName{kAIMdMemorySuite, kAIMdMemorySuiteVersion},
    SuiteName{kAIPathSuite, kAIPathSuiteVersion},
    SuiteName{kAIPathStyleSuite, kAIPathStyleSuiteVersion},
    SuiteName{kAIUndoSuite, kAIUndoSuiteVersion},
    SuiteName{kAITextFrameSuite, kAITextFrameSuiteVersion},
    SuiteName{kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion},
    SuiteName{kAIFontSuite, kAIFontSuiteVersion},
    SuiteName{kATETextRangeSuite, kATETextRangeSuiteVersion},
    SuiteName{kATECharFeaturesSuite, kATECharFeaturesSuiteVersion},
    SuiteName{kATEFontSuite, kATEFontSuiteVersion},
    SuiteName{kAIUserSuite, kAIUserSuiteVersion},
    SuiteName{kSPBlocksSuite, kSPBlocksSuiteVersion},
    SuiteName{kAIDocumentViewSuite, kAIDocumentViewSuiteVersion},
    SuiteName{kAICursorSnapSuite, kAICursorSnapSuiteVersion},
};

// The table arrives as an untyped pointer, so the compiler cannot notice an index that belongs to
// another suite than the type of the field.
template <class Suite>
void Acquire(const SPBasicSuite& basic, size_t index, const Suite** suite) {
    const void* table = nullptr;
    CHECK(basic.AcquireSuite(kFloorSuites[index].name, kFloorSuites[index].version, &table));
    *suite = static_cast<const Suite*>(table);
}

// Must stay the same text as kFrameIdKeyText, under which the document builder stores the ID;
// otherwise RebuildFloor finds no frames.
constexpr char kFrameIdKey[] = "kZORLAT_IDStr";

// The anchor and both direction points coincide, so the segments between such corners are
// straight.
AIPathSegment Corner(AIReal h, AIReal v) {
    const AIRealPoint p{h, v};
    return AIPathSegment{p, p, p, 1};
}

// The number of points is taken from the array's type, so the count and the data cannot disagree.
// With a group, each new path goes in behind the members already there, so callers create members
// front to back; with a null group it goes above all art.
template <size_t N>
AIArtHandle NewClosedPath(const HostSuites& s, AIArtHandle group,
                          const std::array<AIPathSegment, N>& segments) {
    AIArtHandle path = nullptr;
    if (group)
        CHECK(s.art->NewArt(kPathArt, kPlaceInsideOnBottom, group, &path));
    else
        CHECK(s.art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &path));
    CHECK(s.path->SetPathSegmentCount(path, static_cast<int16_t>(N)));
    CHECK(s.path->SetPathSegments(path, 0, static_cast<int16_t>(N), segments.data()));
    CHECK(s.path->SetPathClosed(path, 1));
    return path;
}

// Reads the current style first and changes a few fields, so the rest keep the values the host
// gave the new path. With fillOff false the fill also stays as it was, which is how the diagonals
// are drawn.
void StrokeLikeAFrame(const HostSuites& s, AIArtHandle path, bool fillOff) {
    AIPathStyle style{};
    CHECK(s.pathStyle->GetPathStyle(path, &style));
    if (fillOff) style.fillPaint = 0;
    style.strokePaint = 1;
    style.stroke.color.kind = kFourColor;
    style.stroke.color.c.f = AIFourColorStyle{0.0, 0.0, 0.0, 100.0};
    style.stroke.width = 0.0;
    style.stroke.dash.length = 0;
    CHECK(s.pathStyle->SetPathStyle(path, &style));
}

// The rectangle and its two diagonals, inside group or above all art.
void FeedbackPaths(const HostSuites& s, AIArtHandle group, const AIRealRect& r) {
    // The corners run round the outline from left-bottom to left-top, and closing the path adds
    // the fourth side. Each diagonal is a closed path of two points.
    AIArtHandle rectangle =
        NewClosedPath(s, group,
                      std::array{Corner(r.left, r.bottom), Corner(r.right, r.bottom),
                                 Corner(r.right, r.top), Corner(r.left, r.top)});
    StrokeLikeAFrame(s, rectangle, true);
    CHECK(s.art->SetArtShowCenter(rectangle, 1));
    StrokeLikeAFrame(
        s, NewClosedPath(s, group, std::array{Corner(r.left, r.bottom), Corner(r.right, r.top)}),
        false);
    StrokeLikeAFrame(
        s, NewClosedPath(s, group, std::array{Corner(r.right, r.bottom), Corner(r.left, r.top)}),
        false);
}

// The caller owns the returned string and must dispose of it.
AIUnicodeStringRef NewText(const HostSuites& s, const std::string& text) {
    AIUnicodeStringRef string = nullptr;
    CHECK(s.unicodeString->NewFromUTF8(text.data(), text.size(), &string));
    return string;
}

// Clears the range before inserting the ID, then applies font and size to that same range, so the
// features cover the inserted text. The font, features and range references are released once they
// have been used.
void Label(const HostSuites& s, AIArtHandle group, AIRealPoint anchor, const std::string& id) {
    AIArtHandle text = nullptr;
    CHECK(s.textFrame->NewPointText(kPlaceInsideOnBottom, group, kHorizontalTextOrientation, anchor,
                                    &text));
    ATETextRangeRef range = nullptr;
    CHECK(s.textFrame->GetATETextRange(text, &range));
    // Widens byte by byte, which is correct for ASCII IDs.
    const std::u16string units(id.begin(), id.end());
    CHECK(s.textRange->Remove(range));
    CHECK(s.textRange->InsertAfter(range, reinterpret_cast<const uint16_t*>(units.data()),
                                   static_cast<int32_t>(units.size())));
    ATECharFeaturesRef features = nullptr;
    CHECK(s.charFeatures->Initialize(&features));
    AIFontKey key = nullptr;
    CHECK(s.font->FindFont("MyriadPro-Regular", kAnyFontTechnology, 0, 1, &key));
    ATEFontRef font = nullptr;
    CHECK(s.font->FontFromFontKey(key, &font));
    CHECK(s.charFeatures->SetFont(features, font));
    CHECK(s.charFeatures->SetFontSize(features, 12.0f));
    CHECK(s.textRange->SetLocalCharFeatures(range, features));
    CHECK(s.ateFont->Release(font));
    CHECK(s.charFeatures->Release(features));
    CHECK(s.textRange->Release(range));
}

}  // namespace

// Leaves dispatch alone, since it comes from the bridge library and not from the host. The basic
// suite is kept in the table because DragStepFloor acquires two suites again in every step.
HostSuites AcquireHostSuites(const SPBasicSuite& basic) {
    HostSuites s;
    Acquire(basic, 0, &s.art);
    Acquire(basic, 1, &s.dictionary);
    Acquire(basic, 2, &s.matchingArt);
    Acquire(basic, 3, &s.memory);
    Acquire(basic, 4, &s.path);
    Acquire(basic, 5, &s.pathStyle);
    Acquire(basic, 6, &s.undo);
    Acquire(basic, 7, &s.textFrame);
    Acquire(basic, 8, &s.unicodeString);
    Acquire(basic, 9, &s.font);
    Acquire(basic, 10, &s.textRange);
    Acquire(basic, 11, &s.charFeatures);
    Acquire(basic, 12, &s.ateFont);
    Acquire(basic, 13, &s.user);
    Acquire(basic, 14, &s.blocks);
    Acquire(basic, 15, &s.view);
    Acquire(basic, 16, &s.snap);
    s.basic = &basic;
    return s;
}

// Gives back one reference per table entry, matching the single acquire in AcquireHostSuites, so
// the two should be called in pairs.
void ReleaseHostSuites(const SPBasicSuite& basic) {
    for (const SuiteName& suite : kFloorSuites) basic.ReleaseSuite(suite.name, suite.version);
}

namespace {

// One number of the row as host text appended to the row. Nothing less is correct: the text is
// the host's (its digits and separator are the host's to choose), so it is asked for and
// disposed; its units are read once, onto the stack; and only ASCII, whose bytes are the same in
// every platform code page, is taken without the host's conversion to the code page, which
// other text still needs (never here: the host's number text is ASCII).
void AppendHostNumber(const HostSuites& s, std::string& row, AIReal value) {
    AIUnicodeStringRef text = nullptr;
    CHECK(s.user->NumberToText(value, -1, &text));
    constexpr size_t kUnits = 64;
    uint16_t units[kUnits];
    size_t length = 0;
    CHECK(s.unicodeString->GetUTF16(text, units, kUnits, &length));
    // The length is tested first, so the ASCII scan never runs past the 64 units of the buffer.
    if (length <= kUnits &&
        std::all_of(units, units + length, [](uint16_t unit) { return unit < 0x80; })) {
        // Narrows each unit to one char, which loses nothing below 0x80.
        row.append(units, units + length);
    } else {
        char* block = nullptr;
        size_t size = 0;
        CHECK(s.unicodeString->AsPlatform(text, &block, &size));
        // Copied with its explicit size before the block is freed; nothing here relies on a
        // terminating zero.
        row.append(block, size);
        CHECK(s.blocks->FreeBlock(block));
    }
    CHECK(s.unicodeString->Dispose(text));
}

// A frame's row: its members, its rectangle's bounds, four numbers, the dispatch.
void FrameRowFloor(const HostSuites& s, AIArtHandle group, const char* id, std::string& row) {
    AIArtHandle member = nullptr;
    CHECK(s.art->GetArtFirstChild(group, &member));
    AIArtHandle rectangle = nullptr;
    // Steps through all five members although just the rectangle is used afterwards. From the
    // point, sibling 0 is the rectangle, 1 and 2 are the diagonals and 3 is the label; a group
    // with fewer members breaks the walk.
    for (int sibling = 0; sibling < 4; ++sibling) {
        CHECK(s.art->GetArtSibling(member, &member));
        if (sibling == 0) rectangle = member;
    }
    AIRealRect b{};
    CHECK(s.art->GetArtTransformBounds(rectangle, nullptr, kNoStrokeBounds, &b));
    row.assign("<payload><frame>");
    row.append(id);
    row.append(": (");
    AppendHostNumber(s, row, b.left);
    row.push_back(',');
    AppendHostNumber(s, row, b.top);
    row.append(") - (");
    // Width and height, with v growing upwards: bounds of left 60, top 0, right 110 and bottom -40
    // give 50 and 40.
    AppendHostNumber(s, row, b.right - b.left);
    row.push_back(',');
    AppendHostNumber(s, row, b.top - b.bottom);
    row.append(")</frame><visible>true</visible></payload>");
    // Static, so the string is built once and adds no allocation to later rows.
    static const std::string type = "com.queltar.zorlat.panel.ZorlatAddZorlat";
    // The event borrows the text of type and row, so neither may change until the dispatch
    // returns.
    const ZorlatBridgeEvent event{type.c_str(), 1, "Zorlat", nullptr, row.c_str()};
    CHECK(s.dispatch(&event));
}

}  // namespace

// Returns the number of frames found in the first pass over all art. The second pass, over
// selected art, repeats the ID reads but does not count or send anything.
size_t RebuildFloor(const HostSuites& s) {
    AIDictKey key = nullptr;
    // Looked up once, since both passes use the same key.
    CHECK(s.dictionary->Key(kFrameIdKey, &key));
    // A zero attribute mask filters nothing out, so the query covers art of any kind and state.
    const AIMatchingArtSpec everyArt{kAnyArt, 0, 0};
    AIArtHandle** block = nullptr;
    int32_t count = 0;
    CHECK(s.matchingArt->GetMatchingArt(&everyArt, 1, &block, &count));
    // Reused across rebuilds, so a row needs no allocation once it has grown.
    static std::string row;
    size_t found = 0;
    for (int32_t i = 0; i < count; ++i) {
        const AIArtHandle art = (*block)[i];
        AIBoolean has = 0;
        // Asked first, so that fetching and releasing a dictionary is spent just on arts that have
        // one.
        CHECK(s.art->HasDictionary(art, &has));
        if (!has) continue;
        AIDictionaryRef dictionary = nullptr;
        CHECK(s.art->GetDictionary(art, &dictionary));
        const char* value = nullptr;
        // Another plug-in's dictionary has no ID: a missing entry is an answer, not a failure.
        const bool isFrame =
            s.dictionary->GetStringEntry(dictionary, key, &value) == kNoErr && value && *value;
        if (isFrame) {
            ++found;
            // The ID is passed as the pointer the dictionary returned, so the row is built and
            // sent before the dictionary is released.
            FrameRowFloor(s, art, value, row);
        }
        CHECK(s.dictionary->Release(dictionary));
    }
    if (block) CHECK(s.memory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(block)));
    // The selection-changed row asks whether a selected art is a frame: the query for selected
    // art and an ID read of each.
    const AIMatchingArtSpec selectedArt{kAnyArt, kArtSelected, kArtSelected};
    // The first array is already disposed of. Clearing the pointer keeps the check after the
    // second pass from seeing the old handle if the query returns no array.
    block = nullptr;
    count = 0;
    CHECK(s.matchingArt->GetMatchingArt(&selectedArt, 1, &block, &count));
    for (int32_t i = 0; i < count; ++i) {
        AIBoolean has = 0;
        CHECK(s.art->HasDictionary((*block)[i], &has));
        if (!has) continue;
        AIDictionaryRef dictionary = nullptr;
        CHECK(s.art->GetDictionary((*block)[i], &dictionary));
        const char* value = nullptr;
        // A missing entry is an answer, not a failure: the art is no frame.
        (void)s.dictionary->GetStringEntry(dictionary, key, &value);
        CHECK(s.dictionary->Release(dictionary));
    }
    if (block) CHECK(s.memory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(block)));
    return found;
}

void DragStepFloor(const HostSuites& s, const AIRealPoint& press, const AIRealPoint& pointer) {
    // The previous step's paths go first, so the snap sees the document of the press.
    CHECK(s.undo->UndoChanges());
    // A handler holds its suites only while it runs: the view and the snap are acquired in
    // every step and released before it ends, as the plug-in's suite wrappers do.
    const void* table = nullptr;
    CHECK(s.basic->AcquireSuite(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &table));
    const auto* views = static_cast<const AIDocumentViewSuite*>(table);
    AIDocumentViewHandle view = nullptr;
    CHECK(views->GetNthDocumentView(0, &view));
    CHECK(s.basic->ReleaseSuite(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion));
    CHECK(s.basic->AcquireSuite(kAICursorSnapSuite, kAICursorSnapSuiteVersion, &table));
    const auto* snap = static_cast<const AICursorSnapSuite*>(table);
    const AIEvent event{};
    AIRealPoint snapped{};
    CHECK(snap->Track(view, pointer, &event, "ATFGPLM v i o", &snapped));
    CHECK(s.basic->ReleaseSuite(kAICursorSnapSuite, kAICursorSnapSuiteVersion));
    // The press supplies left and bottom, the snapped pointer right and top, and nothing sorts
    // them. A press at (100, -100) with a snapped point of (200, -180) gives bottom -100 and top
    // -180; the outline still joins the same four corners.
    FeedbackPaths(s, nullptr, AIRealRect{press.h, snapped.v, snapped.h, press.v});
}

// Replaces the frame group with a newly made one and returns its handle; the old handle must not
// be used afterwards. The target must not lie inside the old group, because that group is disposed
// of before the new one is placed.
AIArtHandle RebuildFrameArtFloor(const HostSuites& s, AIArtHandle old, AIArtHandle into,
                                 const AIRealRect& r, const std::string& id) {
    CHECK(s.art->DisposeArt(old));
    AIArtHandle group = nullptr;
    CHECK(s.art->NewArt(kGroupArt, kPlaceInsideOnTop, into, &group));
    AIUnicodeStringRef name = NewText(s, id);
    CHECK(s.art->SetArtName(group, name));
    CHECK(s.unicodeString->Dispose(name));
    // A path of one point, created first so that it is the front member. FrameRowFloor takes the
    // member after it as the rectangle.
    NewClosedPath(s, group, std::array{Corner(r.left, r.top)});
    FeedbackPaths(s, group, r);
    // The label's anchor is 5 right of and 10 below the left-top corner: a corner at (60, 0) puts
    // it at (65, -10).
    Label(s, group, AIRealPoint{r.left + 5, r.top - 10}, id);

    AIDictKey key = nullptr;
    CHECK(s.dictionary->Key(kFrameIdKey, &key));
    AIDictionaryRef dictionary = nullptr;
    CHECK(s.art->GetDictionary(group, &dictionary));
    // This entry is what makes the group a frame to RebuildFloor, which skips art with a missing
    // or empty ID.
    CHECK(s.dictionary->SetStringEntry(dictionary, key, id.c_str()));
    CHECK(s.dictionary->Release(dictionary));
    return group;
}

}  // namespace bench
