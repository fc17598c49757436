// Whether the document is whole after a story: every art that carries a frame ID is a group
// holding its five members in order, and a fresh rebuild of the frame list lists exactly those
// frames.
#pragma once

#include <string>
#include <vector>

#include "HostApp.h"

namespace zorlat_reliability {

// The IDs of every art that carries one, in document order; a problem per malformed frame.
std::vector<std::string> FramesInDocument(const host::model::Document& document,
                                          std::vector<std::string>& problems);

// Whether a selection change makes the plug-in send the panel a new list (it clears the list
// first); the sweep asks once, without faults, before a story acts.
bool RebuildsOnSelectionChange(host::HostApp& app);

// Checks the frames' members and, when `compareRebuild`, asks the plug-in for a fresh rebuild
// (a selection change, no faults) and compares what it sends the panel with the document;
// answers the problems found.
std::vector<std::string> CheckDocumentWhole(host::HostApp& app, bool compareRebuild);

}  // namespace zorlat_reliability
