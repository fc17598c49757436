// The page's Host menu, for a tester: fail the next call, or every call from now on, of a host
// function the plug-in has called, and clear that again; and after each action, what came of
// it: the plug-in's answer, its alerts, the judge's verdict on the document and the host
// resources it holds, by kind. Nothing fails unless the person asks.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AITypes.h"
#include "Faults.h"
#include "ScriptSession.h"

namespace host::serve {

class HostMenu {
  public:
    explicit HostMenu(program::ScriptSession& session) : session_(session) {}

    // The functions the plug-in has called, with their counts, for the menu's list.
    nlohmann::json Calls() const;
    // Plans a fault from the page's message (`function`, `mode`, `code`); throws
    // std::invalid_argument for a wrong one. Answers the script's words for it.
    std::vector<std::string> PlanFault(const nlohmann::json& message);
    void ClearFaults();

    // One action of the person was done; `code` is what the plug-in answered to it.
    void ActionDone(std::string action, AIErr code);
    void Alert(const std::u16string& text);

    // What the page shows: the planned faults, the last action's answer and alerts, the
    // verdict and the resources outstanding by kind.
    nlohmann::json State();

  private:
    struct Planned {
        std::string suite;
        std::string function;
        bool always;
        std::string code;
        int64_t callsAtPlan;
    };

    nlohmann::json Verdict();

    program::ScriptSession& session_;
    std::vector<Planned> planned_;
    std::string lastAction_;
    AIErr lastAnswer_ = kNoErr;
    std::vector<std::string> alerts_;      // during the action being done
    std::vector<std::string> lastAlerts_;  // during the last action
    // The verdict is read again only when the document or the typed IDs changed.
    struct VerdictKey {
        uint32_t serial = 0;
        uint64_t revision = 0;
        size_t typed = 0;
        bool operator==(const VerdictKey&) const = default;
    };
    std::optional<VerdictKey> verdictKey_;
    nlohmann::json verdict_;
};

}  // namespace host::serve
