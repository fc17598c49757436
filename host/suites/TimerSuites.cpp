// AI Timer Suite: the plug-ins' repeating timers.
#include "AITimerSuite.h"
#include "HostHandles.h"
#include "InteractionSuites.h"
#include "SuiteCall.h"

namespace host {

namespace {

// Gives plug-ins a table of C functions that create, list, inspect and re-time repeating timers
// and switch them on or off. Each function wraps its work in a lambda that TIMER_CALL runs with
// the HostApp; the functions have no return of their own, so the macro has to supply the result.
// The records live in the registry behind app.interaction().timers(), and a handle is turned into
// its record by ResolveTimer on every use.
#define TIMER_CALL(function, ...) SUITE_CALL(kAITimerSuite, function, __VA_ARGS__)

// Fail must not return, since a null record would be dereferenced on the next line. Callers
// therefore use the result without a test of their own.
TimerRecord& ResolveTimer(HostApp& app, AITimerHandle handle) {
    TimerRecord* timer = app.interaction().timers().Find(handle);
    if (!timer) Fail(kBadHandleErr);
    return *timer;
}

AIErr AIAPI AddTimer(SPPluginRef plugin, const char* name, int32_t period, AITimerHandle* timer) {
    TIMER_CALL("AddTimer", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        PluginRecord& owner = ResolvePlugin(app, plugin);
        // Tested before Add, so a period of 0 or less leaves no timer behind.
        if (period < 1) return kBadParameterErr;
        TimerRecord& record = app.interaction().timers().Add(owner, name, period);
        // The handle is optional; a caller that passes null can still reach the timer through
        // GetNthTimer.
        if (timer) *timer = record.Handle();
        return kNoErr;
    });
}

// The text handed out belongs to the timer's record and is no copy, so it lasts only as long as
// that record and its name.
AIErr AIAPI GetTimerName(AITimerHandle timer, const char** name) {
    TIMER_CALL("GetTimerName", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        *name = ResolveTimer(app, timer).name.c_str();
        return kNoErr;
    });
}

AIErr AIAPI GetTimerActive(AITimerHandle timer, AIBoolean* active) {
    TIMER_CALL("GetTimerActive", [&](HostApp& app) -> AIErr {
        RequireArguments(active);
        *active = ResolveTimer(app, timer).active;
        return kNoErr;
    });
}

AIErr AIAPI SetTimerActive(AITimerHandle timer, AIBoolean active) {
    TIMER_CALL("SetTimerActive", [&](HostApp& app) -> AIErr {
        app.interaction().timers().SetActive(ResolveTimer(app, timer), active != 0);
        return kNoErr;
    });
}

AIErr AIAPI GetTimerPeriod(AITimerHandle timer, int32_t* period) {
    TIMER_CALL("GetTimerPeriod", [&](HostApp& app) -> AIErr {
        RequireArguments(period);
        *period = ResolveTimer(app, timer).period;
        return kNoErr;
    });
}

AIErr AIAPI SetTimerPeriod(AITimerHandle timer, int32_t period) {
    TIMER_CALL("SetTimerPeriod", [&](HostApp& app) -> AIErr {
        TimerRecord& record = ResolveTimer(app, timer);
        // The handle is resolved first, so a bad handle together with a bad period answers
        // kBadHandleErr.
        if (period < 1) return kBadParameterErr;
        record.period = period;
        // The wait starts afresh from now: at time 1000 a new period of 50 makes the timer due at
        // 1050, whatever was left of the old wait.
        record.due = app.interaction().timers().now() + period;
        return kNoErr;
    });
}

AIErr AIAPI GetTimerPlugin(AITimerHandle timer, SPPluginRef* plugin) {
    TIMER_CALL("GetTimerPlugin", [&](HostApp& app) -> AIErr {
        RequireArguments(plugin);
        *plugin = ResolveTimer(app, timer).plugin->Ref();
        return kNoErr;
    });
}

AIErr AIAPI CountTimers(int32_t* count) {
    TIMER_CALL("CountTimers", [&](HostApp& app) -> AIErr {
        RequireArguments(count);
        *count = static_cast<int32_t>(app.interaction().timers().timers().size());
        return kNoErr;
    });
}

AIErr AIAPI GetNthTimer(int32_t index, AITimerHandle* timer) {
    TIMER_CALL("GetNthTimer", [&](HostApp& app) -> AIErr {
        RequireArguments(timer);
        const auto& timers = app.interaction().timers().timers();
        // With three timers the indexes 0 to 2 pass, while -1 and 3 are refused.
        if (index < 0 || static_cast<size_t>(index) >= timers.size()) return kBadParameterErr;
        *timer = timers[static_cast<size_t>(index)]->Handle();
        return kNoErr;
    });
}

// The functions are matched to the suite's members by position, so their order here must follow
// the struct's declaration.
const AITimerSuite kTimerSuite = {AddTimer,       GetTimerName,   GetTimerActive,
                                  SetTimerActive, GetTimerPeriod, SetTimerPeriod,
                                  GetTimerPlugin, CountTimers,    GetNthTimer};

}  // namespace

void RegisterTimerSuite(SuiteRegistry& registry) {
    registry.Add(kAITimerSuite, kAITimerSuiteVersion, &kTimerSuite);
}

}  // namespace host
