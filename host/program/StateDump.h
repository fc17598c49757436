// The `dump` command's report: one JSON object on one line.
//
//   document   null, or {"file": path or null, "modified": bool}
//   frames     every art carrying a non-empty frame ID, in document order:
//              {"id", "type" (integer or null), "left", "top", "right", "bottom" (of the
//              frame's rectangle without stroke; null when it has none), "selected", "layer"}
//   layers     top-level layers, front-most first: {"title", "visible", "editable", "printed",
//              "template", "art": how many paths and texts it holds}
//   counter    the document's next-frame-number entry, or null
//   isolation  whether the document is in isolation mode
//   tool       the chosen tool's name, or null
//   snap       whether the pointer snaps to points
//   codepage   "utf8" or "932", the platform code page the host emulates
//   panel      what the open panel's page received and shows (empty and null while it is
//              closed): {"open", "rows": the list as the clear and add messages built it, in the
//              order shown (sorted by ID when the preferences ask for it), "item": the
//              elements of the last item message as strings (an object), or null,
//              "preferences": the last preferences message's elements, or null}
//   dialog     {"open", "request": the elements of the last size request its page received,
//              or null}
//   alerts, questions   every text shown so far, in order
//   sent       the events the plug-in dispatched since the previous dump, at most the newest
//              10,000 (SentSinceDump::kSentKept), oldest first: {"type", "data"}
//   sent_dropped  how many events before those were dispatched since the previous dump and
//              are not listed (0 unless more than 10,000 came)
//   outstanding         the ledger's count of unreleased host resources
//
// Texts of the document (IDs, titles) are written as UTF-8; bytes that are not valid UTF-8 are
// replaced by U+FFFD, as are unpaired surrogates.
#pragma once

#include <string>

#include "ScriptSession.h"

namespace host::program {

// Takes the sent events from the session, so the next dump lists only newer ones.
std::string DumpState(ScriptSession& session);

}  // namespace host::program
