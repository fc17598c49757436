/*
 * Plans faults in the application's Faults on a tester's request and reports what each action led
 * to. PlanFault enters a fault there and keeps its own record in planned_, from which State later
 * drops the ones that are spent. Alerts collect while an action runs and ActionDone turns them
 * into the last action's, so it has to be called after them. Verdict keeps its result until the
 * document or the typed IDs change, since State asks for it each time.
 */
#include "HostMenu.h"

#include <map>
#include <stdexcept>

#include "DocumentJudge.h"
#include "Interaction.h"
#include "SessionRecorder.h"
#include "TextForOutput.h"

namespace host::serve {

using nlohmann::json;

namespace {

// A message that is not a JSON object is refused the same way, as find then returns the end.
std::string TextField(const json& message, const char* name) {
    const auto found = message.find(name);
    if (found == message.end() || !found->is_string())
        throw std::invalid_argument(std::string("the message needs '") + name + "' as a string");
    return found->get<std::string>();
}

}  // namespace

json HostMenu::Calls() const {
    const Faults& faults = session_.app().faults();
    json functions = json::array();
    for (const FunctionCalls& f : faults.CalledFunctions())
        functions.push_back({{"name", f.suite + "/" + f.function}, {"calls", f.calls}});
    return {{"t", "calls"},
            {"total", faults.Calls()},
            {"failed", faults.Injected()},
            {"functions", functions}};
}

std::vector<std::string> HostMenu::PlanFault(const json& message) {
    const std::string name = TextField(message, "function");
    // The last slash splits the name, so a suite name may hold slashes and a function name may
    // not. Neither part may be empty.
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
        throw std::invalid_argument("'function' is SUITE/FUNCTION, such as AI Art Suite/NewArt");
    const std::string mode = TextField(message, "mode");
    if (mode != "next" && mode != "always")
        throw std::invalid_argument("'mode' is \"next\" or \"always\"");
    std::string code = "FALT";
    if (message.contains("code")) code = TextField(message, "code");
    bool printable = code.size() == 4;
    // Bytes above 0x7f fail whether char is signed or not: they are either negative or not below
    // 0x7f. The length of four matters below, where code[0] to code[3] are read.
    for (char ch : code) printable = printable && ch >= 0x20 && ch < 0x7f;
    if (!printable) throw std::invalid_argument("'code' is four characters, such as FALT");
    Faults& faults = session_.app().faults();
    Planned planned{name.substr(0, slash), name.substr(slash + 1), mode == "always", code, 0};
    // The count at planning is the mark State compares with: planned at 7 calls, a "next" fault is
    // spent once the count reads 8.
    planned.callsAtPlan = faults.Calls(planned.suite, planned.function);
    faults.FailFunction(planned.suite, planned.function, 1,
                        static_cast<AIErr>(AI_FOURCC(code[0], code[1], code[2], code[3])),
                        planned.always ? FaultMode::kFromThenOn : FaultMode::kOnce);
    planned_.push_back(planned);
    return {"fault", ScriptWord(name), mode, ScriptWord(code)};
}

// Both go together; otherwise State would go on showing faults that no longer apply.
void HostMenu::ClearFaults() {
    session_.app().faults().Clear();
    planned_.clear();
}

void HostMenu::ActionDone(std::string action, AIErr code) {
    // What the notifications after the action answered counts too, when the action itself
    // answered nothing wrong.
    AIErr& notified = session_.app().interaction().notificationResult();
    // The action's own error wins over one from the notifications. The stored result is reset next
    // through the reference, so it cannot be reported again for the following action.
    lastAnswer_ = code != kNoErr ? code : notified;
    notified = kNoErr;
    lastAction_ = std::move(action);
    lastAlerts_ = std::move(alerts_);
    alerts_.clear();
}

void HostMenu::Alert(const std::u16string& text) { alerts_.push_back(program::ToUtf8Text(text)); }

json HostMenu::Verdict() {
    HostApp& app = session_.app();
    const model::Document* document = app.currentDocument();
    const VerdictKey key{document ? document->serial() : 0, document ? document->revision() : 0,
                         session_.typedIds().size()};
    // An unset key equals no key, so the first call goes on to compute. Without a document the
    // serial and revision are 0.
    if (verdictKey_ == key) return verdict_;
    // While the button is down the document changes at every drag step by the tool's preview,
    // which the host takes back at the release; the verdict, a walk of the whole document, is
    // read again once the press is over, so a step costs what it drew.
    if (verdictKey_ && app.interaction().press().has_value()) return verdict_;
    verdictKey_ = key;
    const program::DocumentState state = program::ReadDocumentState(app);
    // Stays empty without a document. The texts are made valid UTF-8 because the JSON library by
    // default throws on other bytes when it writes them out.
    json problems = json::array();
    if (state.hasDocument)
        for (const std::string& problem :
             program::CheckDocumentState(state, session_.typedIds(), program::DocumentState{}))
            problems.push_back(program::ValidUtf8(problem));
    verdict_ = {{"document", state.hasDocument}, {"problems", problems}};
    return verdict_;
}

json HostMenu::State() {
    const Faults& faults = session_.app().faults();
    // A "next" fault is done once its function was called again.
    std::erase_if(planned_, [&](const Planned& p) {
        // Faults planned as "always" stay listed until ClearFaults.
        return !p.always && faults.Calls(p.suite, p.function) > p.callsAtPlan;
    });
    json planned = json::array();
    for (const Planned& p : planned_)
        planned.push_back({{"function", p.suite + "/" + p.function},
                           {"mode", p.always ? "always" : "next"},
                           {"code", p.code}});
    json kinds = json::object();
    // Kinds with nothing outstanding are left out, so an empty object means that no resources are
    // held.
    for (const auto& [kind, count] : session_.app().ledger().Totals())
        if (count != 0) kinds[LedgerKindName(kind)] = count;
    return {{"faults", planned},
            {"action", lastAction_},
            {"answer", lastAnswer_ == kNoErr ? std::string("0") : program::CodeText(lastAnswer_)},
            {"alerts", lastAlerts_},
            {"judge", Verdict()},
            {"outstanding", kinds},
            {"failed", faults.Injected()}};
}

}  // namespace host::serve
