// The texts the panel's edits show the user, as keys of the localized string table (a key's
// text is the key itself without a translation).
#pragma once

namespace zorlat::panel {

// Alerts of the edit check, in the order the checks run.
inline constexpr char kEmptyIdMessage[] = "入力値が不正です。";
inline constexpr char kInvalidIdMessage[] = "無効な数値です。";
inline constexpr char kIdOutOfRangeMessage[] =
    "値は 1 から 999999 までの範囲でなければなりません。";

// The Edit menu's names for a panel edit, set whether or not the edit is accepted.
inline constexpr char kUpdateUndoText[] = "Undo UpdateObjects";
inline constexpr char kUpdateRedoText[] = "Redo UpdateObjects";

}  // namespace zorlat::panel
