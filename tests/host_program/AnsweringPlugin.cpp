// A stand-in plug-in for the host program's tests of how answers are reported: it answers a
// chosen code to one kind of message and 0 to everything else. The environment variable
// ZORLAT_ANSWERING_PLUGIN chooses, as WHEN=CODE with a four-character CODE:
//   startup   answers CODE to "Startup"
//   tool      registers the layout-frame tool's name and answers CODE when it is chosen
//   shutdown  answers CODE to "Shutdown"
#include <cstdlib>
#include <cstring>
#include <string>

#include "AIToolSuite.h"
#include "SPBasicSuite.h"
#include "SPCallers.h"
#include "SPMessageData.h"

namespace {

struct Plan {
    std::string when;
    AIErr code = kNoErr;
};

Plan ReadPlan() {
    Plan plan;
    const char* text = std::getenv("ZORLAT_ANSWERING_PLUGIN");
    if (!text) return plan;
    const std::string value = text;
    const size_t equals = value.find('=');
    if (equals == std::string::npos || value.size() != equals + 5) return plan;
    plan.when = value.substr(0, equals);
    const char* code = value.c_str() + equals + 1;
    plan.code = AI_FOURCC(code[0], code[1], code[2], code[3]);
    return plan;
}

const AIToolSuite* gTools = nullptr;

AIErr Startup(SPMessageData* message, const Plan& plan) {
    if (plan.when == "startup") return plan.code;
    if (plan.when != "tool") return kNoErr;
    const void* suite = nullptr;
    if (AIErr error = message->basic->AcquireSuite(kAIToolSuite, kAIToolSuiteVersion, &suite))
        return error;
    gTools = static_cast<const AIToolSuite*>(suite);
    AIAddToolData data{"Frames", "Frames", 0, 16050, 16051, kPNGIconType, kNoTool, kNoTool};
    AIToolHandle tool = nullptr;
    return gTools->AddTool(message->self, "ZORLAT Tool", &data, 0, &tool);
}

AIErr Shutdown(SPMessageData* message, const Plan& plan) {
    if (gTools) {
        message->basic->ReleaseSuite(kAIToolSuite, kAIToolSuiteVersion);
        gTools = nullptr;
    }
    return plan.when == "shutdown" ? plan.code : kNoErr;
}

}  // namespace

AI_EXPORT AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept {
    const Plan plan = ReadPlan();
    auto* data = static_cast<SPMessageData*>(message);
    if (std::strcmp(caller, kSPInterfaceCaller) == 0) {
        if (std::strcmp(selector, kSPInterfaceStartupSelector) == 0) return Startup(data, plan);
        if (std::strcmp(selector, kSPInterfaceShutdownSelector) == 0) return Shutdown(data, plan);
    }
    if (std::strcmp(caller, kCallerAITool) == 0 &&
        std::strcmp(selector, kSelectorAISelectTool) == 0 && plan.when == "tool")
        return plan.code;
    return kNoErr;
}
