/*
 * Counts host calls per call site and decides which of them fail. A site takes a dense id when it
 * is constructed, and that id indexes both the process-wide name list and a Faults object's own
 * counters. Check counts a call and comes to CheckPlanned when a rule or the trace is on. Rules
 * store absolute call numbers worked out when they are added, so matching is a plain comparison
 * with the counters.
 */
#include "Faults.h"

#include <algorithm>

namespace host {

namespace {
// Call sites are numbered once per process, in the order their functions are first entered.
int32_t NextSiteId() {
    static int32_t next = 0;
    return next++;
}
struct SiteName {
    const char* suite;
    const char* function;
};
std::vector<SiteName>& SiteNames() {
    static std::vector<SiteName> names;
    return names;
}
}  // namespace

CallSite::CallSite(const char* suiteName, const char* functionName)
    : suite(suiteName), function(functionName), id(NextSiteId()) {
    // The id and the entry are made in the same order, so SiteNames()[id] names this site.
    SiteNames().push_back({suiteName, functionName});
}

void Faults::FailFunction(std::string suite, std::string function, int64_t nth, AIErr code,
                          FaultMode mode) {
    // Counting starts at the rule, so "the nth call" means from now on.
    int64_t already = Calls(suite, function);
    // With 3 calls already counted and nth 2, the rule stores 5.
    functionRules_.push_back({std::move(suite), std::move(function), already + nth, code, mode});
    UpdatePlanned();
}

void Faults::FailCall(int64_t k, AIErr code, FaultMode mode) {
    // Check counts a call before testing it, so after 10 calls k = 1 stores 11 and the very next
    // call matches.
    callRules_.push_back({CallsSinceRule() + k, code, mode});
    UpdatePlanned();
}

void Faults::Clear() {
    functionRules_.clear();
    callRules_.clear();
    // Injected(), LastInjected() and the trace also keep their values.
    callsAtClear_ = calls_;
    UpdatePlanned();
}

void Faults::GrowSites(int32_t id) { siteCalls_.resize(static_cast<size_t>(id) + 1, 0); }

AIErr Faults::CheckPlanned(const CallSite& site, int64_t siteCount) {
    if (tracing_) trace_.push_back(std::string(site.suite) + "/" + site.function);

    AIErr code = kNoErr;
    const int64_t sinceRule = CallsSinceRule();
    // Call rules come before function rules, and within a list the first match in order of adding
    // gives the code. A kOnce rule stays listed after it fires, but the count has then passed its
    // number.
    for (const CallRule& rule : callRules_) {
        if (sinceRule == rule.k || (rule.mode == FaultMode::kFromThenOn && sinceRule > rule.k)) {
            code = rule.code;
            break;
        }
    }
    if (code == kNoErr) {
        for (const FunctionRule& rule : functionRules_) {
            if (rule.function != site.function || rule.suite != site.suite) continue;
            if (siteCount == rule.nth ||
                (rule.mode == FaultMode::kFromThenOn && siteCount > rule.nth)) {
                code = rule.code;
                break;
            }
        }
    }
    if (code != kNoErr) {
        ++injected_;
        lastInjected_ = std::string(site.suite) + "/" + site.function;
    }
    return code;
}

int64_t Faults::Calls(std::string_view suite, std::string_view function) const {
    const auto& names = SiteNames();
    int64_t sum = 0;
    // The counters may be shorter than the name list, since they grow only when a site with a
    // higher id is called.
    for (size_t id = 0; id < siteCalls_.size() && id < names.size(); ++id) {
        if (names[id].suite == suite && names[id].function == function) sum += siteCalls_[id];
    }
    return sum;
}

std::vector<FunctionCalls> Faults::CalledFunctions() const {
    const auto& names = SiteNames();
    std::vector<FunctionCalls> called;
    for (size_t id = 0; id < siteCalls_.size() && id < names.size(); ++id) {
        if (siteCalls_[id] == 0) continue;
        // One function may have several sites (a table shared by two suite versions).
        auto same = std::find_if(called.begin(), called.end(), [&](const FunctionCalls& f) {
            return f.suite == names[id].suite && f.function == names[id].function;
        });
        if (same != called.end())
            same->calls += siteCalls_[id];
        else
            called.push_back({names[id].suite, names[id].function, siteCalls_[id]});
    }
    std::sort(called.begin(), called.end(), [](const FunctionCalls& a, const FunctionCalls& b) {
        return a.suite != b.suite ? a.suite < b.suite : a.function < b.function;
    });
    return called;
}

}  // namespace host
