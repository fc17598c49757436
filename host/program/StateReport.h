// The `report` command's text: the state told for a person, not for a program (`dump` is the
// one for programs). For example:
//
//   Document: untitled, modified
//   Frames (2):
//     ID  X   Y    W    H    layer
//     2   50  500  120  80   Zorlat DO NOT MODIFY
//     1   50  750  200  150  Zorlat DO NOT MODIFY  (selected)
//   Panel (open), 2 rows:
//     1: (50,750) - (200,150)
//     2: (50,500) - (120,80)
//   The plug-in asked: "レイアウト枠に変更しますか？"
//   The plug-in told: nothing
//
// X and Y are the frame's top-left corner and W and H its size, in document points (y grows
// upwards); frames are listed in the host's art order, front-most first. What the plug-in asked
// or told the user is every question and alert of the run so far, in order.
#pragma once

#include <string>

#include "ScriptSession.h"

namespace host::program {

std::string ReportState(ScriptSession& session);

}  // namespace host::program
