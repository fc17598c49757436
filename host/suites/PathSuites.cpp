// AI Path Suite and AI Path Style Suite: segments, the closed flag and paint of path art.
//
// The model keeps process colours as fractions (0 to 1); the interface speaks percentages (0 to
// 100), so values are scaled at this edge. The model has no overprint and no grey or "none"
// colour: a grey is stored as black ink, a "none" colour turns that paint off, and styles read
// back are always process colours without overprint.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "AIArtSuite.h"
#include "AIPathStyleSuite.h"
#include "AIPathSuite.h"
#include "DocumentHandles.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// Reads and edits path art through two function tables, one for geometry and one for paint. Each
// call first finds the model's path data with PathOf, which refuses art of other kinds. Reads
// convert that data into the interface's structures. Writes build model values first and then hand
// them to the current document by art id, passing its answer to Check; they do not alter the data
// PathOf returns.
#define PATH_CALL(function, ...) SUITE_CALL(kAIPathSuite, function, __VA_ARGS__)

// The path data of a path art; kBadArtTypeErr for another kind.
const model::PathData& PathOf(HostApp& app, AIArtHandle art) {
    // A bad handle is ResolveArt's concern; a null path() means the art exists but is of another
    // kind.
    const model::PathData* path = ResolveArt(app, art).path();
    if (!path) Fail(kBadArtTypeErr);
    return *path;
}

// Segments first .. first + count - 1 must exist.
void RequireSegments(const model::PathData& path, int16_t first, int16_t count) {
    // Negative values are refused before the casts, which would turn them into huge sizes. The sum
    // is taken in size_t, so 32767 + 32767 does not wrap as int16_t would. With 4 segments, first
    // 2 and count 2 pass (4 > 4 is false), count 3 fails, and first 4 with count 0 passes as an
    // empty range.
    if (first < 0 || count < 0 ||
        static_cast<size_t>(first) + static_cast<size_t>(count) > path.segments.size())
        Fail(kBadSegmentIndexErr);
}

AIErr AIAPI GetPathSegmentCount(AIArtHandle path, int16_t* count) {
    PATH_CALL("GetPathSegmentCount", [&](HostApp& app) -> AIErr {
        RequireArguments(count);
        const size_t size = PathOf(app, path).segments.size();
        // A path longer than the interface can count (from a file) is not one it can edit.
        if (size > static_cast<size_t>(INT16_MAX)) return kBadParameterErr;
        *count = static_cast<int16_t>(size);
        return kNoErr;
    });
}

AIErr AIAPI SetPathSegmentCount(AIArtHandle path, int16_t count) {
    PATH_CALL("SetPathSegmentCount", [&](HostApp& app) -> AIErr {
        // Called only for its checks, so that a bad handle or another kind of art is reported
        // before the count or the lock is looked at.
        PathOf(app, path);
        if (count < 0) return kBadParameterErr;
        RequireUnlocked(CurrentDocument(app), ArtIdOf(path));
        Check(CurrentDocument(app).SetSegmentCount(ArtIdOf(path), static_cast<size_t>(count)));
        return kNoErr;
    });
}

AIErr AIAPI GetPathSegments(AIArtHandle path, int16_t first, int16_t count,
                            AIPathSegment* segments) {
    PATH_CALL("GetPathSegments", [&](HostApp& app) -> AIErr {
        const model::PathData& data = PathOf(app, path);
        RequireSegments(data, first, count);
        // An empty range writes nothing, so the array may then be null.
        if (count > 0) RequireArguments(segments);
        for (int16_t i = 0; i < count; ++i) {
            // The index is added as int, and RequireSegments has already bounded it by the number
            // of segments.
            const model::Segment& s = data.segments[static_cast<size_t>(first + i)];
            segments[i] = AIPathSegment{
                {s.p.h, s.p.v}, {s.in.h, s.in.v}, {s.out.h, s.out.v}, s.corner ? 1 : 0};
        }
        return kNoErr;
    });
}

AIErr AIAPI SetPathSegments(AIArtHandle path, int16_t first, int16_t count,
                            const AIPathSegment* segments) {
    PATH_CALL("SetPathSegments", [&](HostApp& app) -> AIErr {
        RequireSegments(PathOf(app, path), first, count);
        // An empty range ends here, before the array and the lock are checked, so null segments
        // are accepted with count 0.
        if (count == 0) return kNoErr;
        RequireArguments(segments);
        RequireUnlocked(CurrentDocument(app), ArtIdOf(path));
        // The whole range is converted before the document is touched, so the model receives it in
        // one call.
        std::vector<model::Segment> written;
        written.reserve(static_cast<size_t>(count));
        for (int16_t i = 0; i < count; ++i) {
            const AIPathSegment& s = segments[i];
            written.push_back(
                {{s.p.h, s.p.v}, {s.in.h, s.in.v}, {s.out.h, s.out.v}, s.corner != 0});
        }
        Check(CurrentDocument(app).SetSegments(ArtIdOf(path), static_cast<size_t>(first), written));
        return kNoErr;
    });
}

AIErr AIAPI GetPathClosed(AIArtHandle path, AIBoolean* closed) {
    PATH_CALL("GetPathClosed", [&](HostApp& app) -> AIErr {
        RequireArguments(closed);
        *closed = PathOf(app, path).closed;
        return kNoErr;
    });
}

AIErr AIAPI SetPathClosed(AIArtHandle path, AIBoolean closed) {
    // PathOf is again called only to check the handle and kind; any nonzero closed value closes
    // the path.
    PATH_CALL("SetPathClosed", [&](HostApp& app) -> AIErr {
        PathOf(app, path);
        RequireUnlocked(CurrentDocument(app), ArtIdOf(path));
        Check(CurrentDocument(app).SetPathClosed(ArtIdOf(path), closed != 0));
        return kNoErr;
    });
}

const AIPathSuite kPathSuite = {GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                                SetPathSegments,     GetPathClosed,       SetPathClosed};

#define STYLE_CALL(function, ...) SUITE_CALL(kAIPathStyleSuite, function, __VA_ARGS__)

constexpr double kPercent = 100.0;

// Kind tells the reader which member of c holds the value, so both are set together. A cyan of
// 0.25 comes out as 25.
AIColor ColorOf(const model::ProcessColor& c) {
    AIColor color{};
    color.kind = kFourColor;
    color.c.f = AIFourColorStyle{c.cyan * kPercent, c.magenta * kPercent, c.yellow * kPercent,
                                 c.black * kPercent};
    return color;
}

// The model colour, or nothing for the "none" colour.
std::optional<model::ProcessColor> ProcessColorOf(const AIColor& color) {
    // An empty result means "no paint" and is a valid answer; a kind not listed here is a failure
    // instead.
    switch (color.kind) {
        case kFourColor:
            return model::ProcessColor{color.c.f.cyan / kPercent, color.c.f.magenta / kPercent,
                                       color.c.f.yellow / kPercent, color.c.f.black / kPercent};
        case kGrayColor:
            // A grey of 40 becomes black 0.4 with the other inks at 0, and is read back as a
            // four-colour value with black 40.
            return model::ProcessColor{0, 0, 0, color.c.gray / kPercent};
        case kNoneColor:
            return std::nullopt;
        default:
            Fail(kBadParameterErr);
    }
}

AIErr AIAPI GetPathStyle(AIArtHandle path, AIPathStyle* style) {
    STYLE_CALL("GetPathStyle", [&](HostApp& app) -> AIErr {
        RequireArguments(style);
        const model::PathStyle& s = PathOf(app, path).style;
        // Starting from zero gives defined values to the fields that the model has no counterpart
        // for. The caller's structure is written only once this one is complete.
        AIPathStyle result{};
        result.fillPaint = s.fillOn;
        result.fill.color = ColorOf(s.fillColor);
        result.strokePaint = s.strokeOn;
        result.stroke.color = ColorOf(s.strokeColor);
        result.stroke.width = s.strokeWidth;
        // The interface's dash array has a fixed size, so a longer model pattern is cut to its
        // first kMaxDashComponents entries, and length reports the number copied.
        const size_t dashes = std::min<size_t>(s.dashes.size(), kMaxDashComponents);
        result.stroke.dash.length = static_cast<int16_t>(dashes);
        result.stroke.dash.offset = s.dashOffset;
        std::copy_n(s.dashes.begin(), dashes, result.stroke.dash.array);
        *style = result;
        return kNoErr;
    });
}

AIErr AIAPI SetPathStyle(AIArtHandle path, const AIPathStyle* style) {
    STYLE_CALL("SetPathStyle", [&](HostApp& app) -> AIErr {
        RequireArguments(style);
        // Works on a copy of the current style, so whatever is not assigned below keeps its value
        // and an early return leaves the path as it was.
        model::PathStyle s = PathOf(app, path).style;
        const std::optional<model::ProcessColor> fill = ProcessColorOf(style->fill.color);
        const std::optional<model::ProcessColor> stroke = ProcessColorOf(style->stroke.color);
        // Paint is on only if the caller asks for it and the colour is not "none". With fillPaint
        // 1 and kNoneColor, fillOn becomes false and the previous fill colour stays stored.
        s.fillOn = style->fillPaint && fill;
        if (fill) s.fillColor = *fill;
        s.strokeOn = style->strokePaint && stroke;
        if (stroke) s.strokeColor = *stroke;
        s.strokeWidth = style->stroke.width;
        const int16_t dashes = style->stroke.dash.length;
        // Must come before the assign, which uses the length to form a pointer range inside the
        // fixed array. A length of 0 is valid and clears the dashes.
        if (dashes < 0 || dashes > kMaxDashComponents) return kBadParameterErr;
        s.dashes.assign(style->stroke.dash.array, style->stroke.dash.array + dashes);
        s.dashOffset = style->stroke.dash.offset;
        Check(CurrentDocument(app).SetPathStyle(ArtIdOf(path), s));
        return kNoErr;
    });
}

const AIPathStyleSuite kPathStyleSuite = {GetPathStyle, SetPathStyle};

}  // namespace

void RegisterPathServices(SuiteRegistry& registry) {
    registry.Add(kAIPathSuite, kAIPathSuiteVersion, &kPathSuite);
    registry.Add(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &kPathStyleSuite);
}

}  // namespace host
