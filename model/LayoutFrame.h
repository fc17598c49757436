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
struct FrameDisplayRect {
    AIReal x = 0;
    AIReal y = 0;
    AIReal width = 0;
    AIReal height = 0;
};

// Corners chosen by plain greater-than comparisons, so a mirrored rectangle reports the same.
FrameDisplayRect DisplayRectOf(const AIRealRect& bounds);

// The frame ID stored on an art, empty when it has none or it cannot be read. Narrow text in
// the platform code page.
std::string FrameIdOfArt(AIArtHandle art);
// The same with the ID entry's dictionary key made by the caller, for scans over many arts.
std::string FrameIdOfArt(AIArtHandle art, AIDictKey idKey);
// The dictionary key of the ID entry; false when the host cannot make it.
bool FrameIdKey(AIDictKey* key);

class LayoutFrame {
  public:
    // --- identity and binding ---
    // Binds the record to a group, reading its children in the order point, rectangle,
    // diagonal 1, diagonal 2, label; stops quietly at the first child it cannot get.
    void AttachToGroup(AIArtHandle group);
    // Forgets every handle.
    void Clear();
    bool Contains(AIArtHandle art) const;
    std::string GetFrameId() const;
    // Writes the ID entry (failures ignored), then the label text and the group's name (a
    // failure of either throws ai::Error or ATE::Exception).
    void SetFrameId(const std::string& id);
    // -1 when the group has no type entry or it cannot be read.
    int32_t GetFrameType() const;
    // Host failures are ignored.
    void SetFrameType(int32_t type);

    // --- artwork ---
    // Creates the group and its five members from rect (left, top, right, bottom) and writes
    // the identity last. Never throws: a failing step leaves the later handles null and the
    // group without an ID, so it is not taken for a frame.
    void Build(const AIRealRect& rect, const std::string& id);
    // The point text inside groupArt at anchor, showing id in the sub-label font and size.
    // Throws ai::Error or ATE::Exception.
    AIArtHandle CreateLabel(AIRealPoint anchor, const std::string& id);
    // Rebuilds the artwork when rect differs in any coordinate from the rectangle's bounds,
    // keeping ID and type. Throws ai::Error when the old group cannot be disposed.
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
    // The same line with the frame ID given by a caller that has just read it from this
    // frame's group (a rebuild's scan), so the dictionary is not read a second time.
    std::string GetSummaryText(std::string_view frameId) const;

    AIArtHandle groupArt = nullptr;
    AIArtHandle pointArt = nullptr;
    AIArtHandle diagonalArt1 = nullptr;
    AIArtHandle diagonalArt2 = nullptr;
    AIArtHandle labelArt = nullptr;
    AIArtHandle rectangleArt = nullptr;
};
