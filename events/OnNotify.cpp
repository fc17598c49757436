// What each notification does to the plug-in.
#include "Errors.h"
#include "SuitePointers.h"
#include "ZorlatPlugin.h"

using namespace zorlat;

namespace {
const AIErr kNotifyFailed = AI_FOURCC('E', 'P', 'N', ' ');
}

AIErr ZorlatPlugin::OnNotify(AINotifierMessage* message) {
    AIErr result = kNoErr;
    try {
        if (message->notifier == appShutdownNotifier && cursorResources) {
            result = sAIUser()->DisposeCursorResources(cursorResources);
            cursorResources = nullptr;
        }
    } catch (...) {
        return kNotifyFailed;
    }
    return result;
}
