/*
 * Asks the host whether an extension is shown, treating any failure to get an answer as not
 * visible.
 */
#include "ui/ExtensionVisibility.h"

#include "AICSXSExtensionSuite.h"
#include "hostcall/SuitePointers.h"

bool IsExtensionVisible(const char* extensionId) {
    const auto* suite = zorlat::HeldSuite<AICSXSExtensionSuite>(zorlat::kAICSXSExtensionSlot);
    if (!suite || !extensionId) return false;
    AIBoolean visible = false;
    if (suite->IsExtensionVisible(extensionId, &visible) != kNoErr) return false;
    return visible != 0;
}
