// AI CSXS Extension Suite: answered from what the bridge library has open.
#include "AICSXSExtensionSuite.h"
#include "ExtensionRuntime.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

AIErr AIAPI IsExtensionVisible(const char* extensionId, AIBoolean* visible) {
    SUITE_CALL(kAICSXSExtensionSuite, "IsExtensionVisible", [&](HostApp& app) -> AIErr {
        RequireArguments(extensionId, visible);
        *visible = app.extensions().IsOpen(extensionId) ? 1 : 0;
        return kNoErr;
    });
}

const AICSXSExtensionSuite kExtensionSuite = {IsExtensionVisible};

}  // namespace

void RegisterExtensionServices(SuiteRegistry& registry) {
    registry.Add(kAICSXSExtensionSuite, kAICSXSExtensionSuiteVersion, &kExtensionSuite);
}

}  // namespace host
