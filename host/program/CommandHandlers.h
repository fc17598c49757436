// The handlers behind the command table, one group per file.
#pragma once

#include "ScriptCommands.h"

namespace host::program::commands {

// DocumentCommands.cpp
void New(CommandContext& c);
void Open(CommandContext& c);
// The path is optional: a document without a file needs it, and one with a file accepts only that
// same path.
void Save(CommandContext& c);
void SaveAs(CommandContext& c);
// Takes a title, then hidden and locked, both optional and in either order. The new layer becomes
// the current one.
void Layer(CommandContext& c);
// Takes left, top, right and bottom, with vertical values growing upward as in TextBounds.
void Rect(CommandContext& c);
void SelectFrame(CommandContext& c);
void Deselect(CommandContext& c);
// Selects the frame by its ID first, so the earlier selection is lost.
void DeleteFrame(CommandContext& c);
void MoveFrame(CommandContext& c);
// Takes off or on; on needs a selected art that lies in a group.
void Isolation(CommandContext& c);
void Undo(CommandContext& c);
void Redo(CommandContext& c);
// Acts on the selection as it stands, without choosing a tool.
void DeleteSelection(CommandContext& c);

// PointerCommands.cpp
void Tool(CommandContext& c);
void ToolOff(CommandContext& c);
void Hover(CommandContext& c);
void Drag(CommandContext& c);
void Click(CommandContext& c);
void DoubleClick(CommandContext& c);

// ExtensionCommands.cpp
void OpenPanel(CommandContext& c);
void ClosePanel(CommandContext& c);
void Panel(CommandContext& c);
void Dialog(CommandContext& c);

// ReplayCommands.cpp
void Press(CommandContext& c);
void Release(CommandContext& c);
void CancelPress(CommandContext& c);
void IsolateAt(CommandContext& c);
void Zoom(CommandContext& c);
void WindowDocument(CommandContext& c);
void Close(CommandContext& c);
void UpdateMenus(CommandContext& c);
void CloseDialog(CommandContext& c);

// ScriptCommands.cpp
void Answer(CommandContext& c);
void Tick(CommandContext& c);
void Snap(CommandContext& c);
void CodePage(CommandContext& c);
void Restart(CommandContext& c);
void Dump(CommandContext& c);
void ShowPanel(CommandContext& c);
void Report(CommandContext& c);

// FaultCommands.cpp
void Fault(CommandContext& c);
void Calls(CommandContext& c);
void Judge(CommandContext& c);

}  // namespace host::program::commands
