// The tool's fixed texts and resource numbers. Keys of shown texts are looked up in the
// localized string table, whose text for a key is the key itself when it has no other.
#pragma once

#include <cstdint>

// Registration.
inline constexpr char kToolName[] = "ZORLAT Tool";
inline constexpr char kToolTitleKey[] = "レイアウト枠作成ツール";  // shown: title and tooltip
// The product family's tool whose toolbox group this tool joins when it exists.
inline constexpr char kFamilyToolName[] = "QUELTAR Tools";
inline constexpr int32_t kToolIconResourceId = 16050;      // "PNGI", light interface
inline constexpr int32_t kToolDarkIconResourceId = 16051;  // "PNGI", dark interface
inline constexpr int32_t kToolCursorResourceId = 16060;    // "PNGI", 24 x 24 with alpha

// Snap control strings, passed to the host unchanged; their letters are the host's business.
inline constexpr char kTrackingSnapControl[] = "ATFGPLM v i o";
inline constexpr char kReleaseSnapControl[] = "ATFGP v i o";

// The timer that retries moving the insertion point off the frame layer.
inline constexpr char kResetInsertionPointTimerName[] = "ResetInsertionPointTimer";
inline constexpr int32_t kResetInsertionPointTimerPeriod = 10;  // host timer units

// The top-level layer of a sibling plug-in's objects, which the tool leaves alone.
inline constexpr char kSiblingLayerTitle[] = "Brelvin DO NOT MODIFY";

// Shown to the user.
inline constexpr char kIsolationModeRefusalKey[] = "編集モードではレイアウト枠を作成できません。";
inline constexpr char kConvertArtQuestionKey[] = "レイアウト枠に変更しますか？";
// Why a creation made nothing when the document's counter of frame numbers is at its top.
inline constexpr char kNoFrameNumberLeftKey[] =
    "レイアウト枠の番号が上限に達したため、レイアウト枠を作成できません。";
