// The two extensions' pages as the program plays them. A page loads once the plug-in has opened
// its extension: it listens to the plug-in's events for it and reports ready, as the real page
// does on load; only then does it receive anything.
#pragma once

#include "ScriptSession.h"

namespace host::program {

// Loads the page of every extension the plug-in has opened whose page has not loaded yet.
void LoadOpenedPages(ScriptSession& session);

}  // namespace host::program
