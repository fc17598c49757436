// Shared by the suites of the user's interaction with the host (menus, tools, timers, views and
// snapping, hit testing, undo): the registration of each family.
#pragma once

#include "DocumentHandles.h"
#include "HostApp.h"
#include "Interaction.h"
#include "SuiteRegistry.h"

namespace host {

void RegisterMenuSuite(SuiteRegistry& registry);
void RegisterToolSuite(SuiteRegistry& registry);
void RegisterTimerSuite(SuiteRegistry& registry);
void RegisterViewSuites(SuiteRegistry& registry);  // AI Document View, AI Cursor Snap
void RegisterHitTestSuite(SuiteRegistry& registry);
void RegisterUndoSuite(SuiteRegistry& registry);

}  // namespace host
