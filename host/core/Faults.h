// Fault injection: any suite function, named by suite and function, fails with a chosen code on
// its Nth call or from then on; or the Kth host call of any kind fails. Every suite function
// reports its call here first, so the same counters tell how many call sites a run reached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AITypes.h"

namespace host {

// One per suite function, defined as a static beside the function.
struct CallSite {
    const char* suite;
    const char* function;
    CallSite(const char* suiteName, const char* functionName);
    int32_t id;  // dense index into the fault counters
};

// How often one host function was called.
struct FunctionCalls {
    std::string suite;
    std::string function;
    int64_t calls = 0;
};

enum class FaultMode {
    kOnce,        // only the chosen call fails
    kFromThenOn,  // the chosen call and every later one fail
};

class Faults {
  public:
    // The nth call (1-based) of suite/function fails with code.
    void FailFunction(std::string suite, std::string function, int64_t nth, AIErr code,
                      FaultMode mode = FaultMode::kOnce);
    // The kth host call counted from now (1-based), whatever function, fails with code.
    void FailCall(int64_t k, AIErr code, FaultMode mode = FaultMode::kOnce);
    // Removes every rule and restarts the counting of FailCall; call counts stay.
    void Clear();

    // Called on entry of every suite function: counts the call and gives the code to fail with,
    // or 0. Every suite call comes here, so with no rule planned and no trace it only counts.
    AIErr Check(const CallSite& site) {
        ++calls_;
        if (static_cast<size_t>(site.id) >= siteCalls_.size()) GrowSites(site.id);
        const int64_t siteCount = ++siteCalls_[static_cast<size_t>(site.id)];
        if (!planned_) return kNoErr;
        return CheckPlanned(site, siteCount);
    }

    int64_t Calls() const { return calls_; }
    int64_t Calls(std::string_view suite, std::string_view function) const;
    int64_t Injected() const { return injected_; }
    // Every function called at least once, with its calls, sorted by suite and function.
    std::vector<FunctionCalls> CalledFunctions() const;
    // Whether any rule is waiting to fail a call.
    bool HasRules() const { return !callRules_.empty() || !functionRules_.empty(); }

    // When on, every call is appended to the trace as "suite/function".
    void SetTracing(bool on) {
        tracing_ = on;
        UpdatePlanned();
    }
    const std::vector<std::string>& Trace() const { return trace_; }
    void ClearTrace() { trace_.clear(); }

    // Last injected call, for reports.
    const std::string& LastInjected() const { return lastInjected_; }

  private:
    void GrowSites(int32_t id);
    void UpdatePlanned() { planned_ = !callRules_.empty() || !functionRules_.empty() || tracing_; }
    // Host calls since the last Clear, which FailCall counts from.
    int64_t CallsSinceRule() const { return calls_ - callsAtClear_; }
    AIErr CheckPlanned(const CallSite& site, int64_t siteCount);

    struct FunctionRule {
        std::string suite;
        std::string function;
        int64_t nth;
        AIErr code;
        FaultMode mode;
    };
    struct CallRule {
        int64_t k;
        AIErr code;
        FaultMode mode;
    };
    std::vector<FunctionRule> functionRules_;
    std::vector<CallRule> callRules_;
    std::vector<int64_t> siteCalls_;
    int64_t calls_ = 0;
    int64_t callsAtClear_ = 0;
    int64_t injected_ = 0;
    bool tracing_ = false;
    bool planned_ = false;  // a rule or the trace: only then does a call do more than count
    std::vector<std::string> trace_;
    std::string lastInjected_;
};

}  // namespace host
