// One layout frame of the document: a group holding a one-point path, a rectangle, two
// diagonals and a label text, recognised by the frame ID in the group's art dictionary.
// The record only borrows the art handles; the document owns the art.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "AITypes.h"

// The frame's rectangle as the panel shows it: top-left corner and a size that is never
// negative, in document points with the vertical axis growing upwards.
// How a frame's label looks: its anchor's offset from the frame's left edge, its font's
// PostScript name and its size, in points.
struct LabelLook {
    AIReal offsetX;
    std::string fontName;
    AIReal fontSize;
};

// The look the current preferences give, the defaults without them.
LabelLook CurrentLabelLook();

struct FrameDisplayRect {
    AIReal x = 0;
    AIReal y = 0;
    AIReal width = 0;
    AIReal height = 0;
};

// Corners chosen by plain greater-than comparisons, so a mirrored rectangle reports the same.
FrameDisplayRect DisplayRectOf(const AIRealRect& bounds);

// The frame ID stored on an art, narrow text in the platform code page; empty when the art has
// no ID entry (or one that is not text). Throws ai::Error when the host cannot read it: an ID
// that cannot be read is never taken for "no ID".
std::string FrameIdOfArt(AIArtHandle art);
// The same with the ID entry's dictionary key made by the caller, for scans over many arts.
std::string FrameIdOfArt(AIArtHandle art, AIDictKey idKey);
// The same for an art the host has just said has a dictionary (a scan asks that itself, since
// most arts have none): the dictionary is opened at once.
std::string FrameIdOfArtWithDictionary(AIArtHandle art, AIDictKey idKey);
// The dictionary key of the ID entry. Throws ai::Error when the host cannot make it.
AIDictKey FrameIdKey();

class LayoutFrame {
  public:
    // The type of a group that has no type entry.
    static constexpr int32_t kNoFrameType = -1;

    // --- identity and binding ---
    // Binds the record to a group, reading its children in the order point, rectangle,
    // diagonal 1, diagonal 2, label; stops quietly at the first child it cannot get.
    void AttachToGroup(AIArtHandle group);
    // Forgets every handle.
    void Clear();
    bool Contains(AIArtHandle art) const;
    // As FrameIdOfArt for the group.
    std::string GetFrameId() const;
    // Writes the ID entry, then the label text and the group's name. Throws ai::Error or
    // ATE::Exception; when the entry cannot be written nothing has changed.
    void SetFrameId(const std::string& id);
    // Only the ID entry. Throws ai::Error.
    void WriteIdEntry(const std::string& id);
    // kNoFrameType when the group has no integer type entry; throws ai::Error when the host
    // cannot read it, so that a rebuild never replaces a stored type by "none".
    int32_t GetFrameType() const;
    // Throws ai::Error.
    void SetFrameType(int32_t type);

    // --- artwork ---
    // Creates the group and its five members from rect (left, top, right, bottom) and writes
    // the identity last: whole or not at all. On a failure what was made is disposed, every
    // handle is null again and the error (ai::Error or ATE::Exception) is thrown.
    // With a type, the type entry is written too; with a container, the group goes on top
    // inside it instead of at the insertion point. The label takes the current preferences'
    // look, read once.
    void Build(const AIRealRect& rect, const std::string& id,
               std::optional<int32_t> type = std::nullopt, AIArtHandle container = nullptr);
    // Disposes the group with its members, if there is one, and forgets every handle. A host
    // failure is dropped: it is the clean-up of a failure already being reported.
    void RemoveArtwork() noexcept;
    // The point text inside groupArt at anchor, showing id in the look's font and size.
    // Throws ai::Error or ATE::Exception.
    AIArtHandle CreateLabel(AIRealPoint anchor, const std::string& id, const LabelLook& look);
    // Rebuilds the artwork when rect differs in any coordinate from the rectangle's bounds:
    // the group stays with all it carries (dictionary entries, name, attributes, other art
    // inside it) and only the five members are replaced, the new ones built behind the old
    // ones first, the old ones disposed last. On a failure while building, the new
    // members are removed and the record and the frame stay as they were; the error is thrown.
    void SetBounds(const AIRealRect& rect);
    // Selects every member art; the group is not addressed. Host failures are ignored.
    void Select() const;

    // --- texts ---
    // The rectangle's bounds without stroke as the panel shows them; nothing when the host
    // cannot give them (the rectangle was deleted, say).
    std::optional<FrameDisplayRect> DisplayRect() const;
    // "ID: (X,Y) - (W,H)" in the platform code page; only "ID:" when the bounds cannot be read.
    // Throws ai::Error when a number cannot be converted.
    std::string GetSummaryText() const;
    // The same line appended to text, with the frame ID given by a caller that has just read it
    // from this frame's group (a rebuild's scan), so the dictionary is not read a second time
    // and the line is written where it goes. Throws as GetSummaryText; text may then hold part.
    void AppendSummaryText(std::string& text, std::string_view frameId) const;

    AIArtHandle groupArt = nullptr;
    AIArtHandle pointArt = nullptr;
    AIArtHandle diagonalArt1 = nullptr;
    AIArtHandle diagonalArt2 = nullptr;
    AIArtHandle labelArt = nullptr;
    AIArtHandle rectangleArt = nullptr;
};
