// The texts by which the document remembers its frames: dictionary keys and the frame layer's
// title. They are stored in users' files, so they never change.
#pragma once

// Art dictionary of a frame group: the frame ID (string) and the frame type (integer).
inline constexpr char kFrameIdKey[] = "kZORLAT_IDStr";
inline constexpr char kFrameTypeKey[] = "kZORLAT_TypeStr";
// Document dictionary: the next frame number to hand out (integer).
inline constexpr char kNextFrameIdKey[] = "kZorlat_DKNextMOID";
// Title of the top-level layer that receives new frames.
inline constexpr char kFrameLayerTitle[] = "Zorlat DO NOT MODIFY";
