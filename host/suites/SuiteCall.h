// The frame of every suite function: fault injection first, then the body, with every host
// failure and exception turned into a result code. Nothing thrown reaches the plug-in.
#pragma once

#include <new>

#include "Faults.h"
#include "HostApp.h"
#include "HostFailure.h"

namespace host {

template <typename Body>
AIErr RunSuiteCall(const CallSite& site, Body&& body) noexcept {
    HostApp* app = HostApp::Current();
    if (!app) return kCantHappenErr;
    if (AIErr injected = app->faults().Check(site)) return injected;
    try {
        return body(*app);
    } catch (const HostFailure& failure) {
        return failure.code;
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryErr;
    } catch (...) {
        return kCantHappenErr;
    }
}

// Opens a suite function: SUITE_CALL(kAIUnicodeStringSuite, "Dispose", [&](HostApp& app) {...})
#define SUITE_CALL(suite, function, ...)                      \
    do {                                                      \
        static const ::host::CallSite site_{suite, function}; \
        return ::host::RunSuiteCall(site_, __VA_ARGS__);      \
    } while (0)

// Refuses null out-parameters and arguments with kBadParameterErr.
template <typename... Pointers>
void RequireArguments(const Pointers*... pointers) {
    if ((!pointers || ...)) Fail(kBadParameterErr);
}

}  // namespace host
