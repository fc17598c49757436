/*
 * Registers the menu, tool, timer, view, hit test and undo suites with the registry in a single
 * call.
 */
#include "InteractionSuites.h"

#include "SuiteFamilies.h"

namespace host {

void RegisterInteractionServices(SuiteRegistry& registry) {
    RegisterMenuSuite(registry);
    RegisterToolSuite(registry);
    RegisterTimerSuite(registry);
    RegisterViewSuites(registry);
    RegisterHitTestSuite(registry);
    RegisterUndoSuite(registry);
}

}  // namespace host
