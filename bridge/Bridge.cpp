// The extension runtime's state behind PlugPlugOwl.dll. Everything runs on the host's main
// thread, one call at a time, so nothing is locked; listeners may call back into the bridge.
#define ZORLAT_BRIDGE_BUILDING
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <list>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ZorlatBridge.h"

// The exports must be callable through the function types the plug-in looks them up with.
static_assert(std::is_convertible_v<decltype(&PlugPlugLoadExtension), PlugPlugLoadExtensionProc>);
// Convertibility is tested, not sameness: noexcept has been part of a function's type since C++17,
// and a pointer to a noexcept function converts to one without it, but not the other way round.
static_assert(
    std::is_convertible_v<decltype(&PlugPlugUnloadExtension), PlugPlugUnloadExtensionProc>);
static_assert(
    std::is_convertible_v<decltype(&PlugPlugAddEventListener), PlugPlugAddEventListenerProc>);
static_assert(
    std::is_convertible_v<decltype(&PlugPlugRemoveEventListener), PlugPlugRemoveEventListenerProc>);
#ifndef ZORLAT_BRIDGE_WITHOUT_DISPATCH
static_assert(std::is_convertible_v<decltype(&PlugPlugDispatchEvent), PlugPlugDispatchEventProc>);
#endif

namespace {

// The type is an own copy, so the caller's text may go once the call returns. The context is only
// compared and handed back, never read through.
struct Registration {
    std::string type;
    ZorlatBridgeListener listener;
    void* context;
    // Identifies the registration across a delivery that changes the list.
    uint64_t serial;
};

// A dispatched event, copied because the plug-in frees its texts when the call returns.
struct SentEvent {
    // An optional keeps a null text apart from an empty one, so ZorlatRelayGetSent can answer null
    // exactly where null was sent.
    std::optional<std::string> type;
    int32_t scope = 0;
    std::optional<std::string> appId;
    std::optional<std::string> extensionId;
    std::optional<std::string> data;
};

// A countdown used once: ZorlatRelayFailCall sets it, CountCall takes one off per call, and at 0
// it is spent.
struct FailurePlan {
    int32_t callsLeft = 0;  // 0: no plan
    int32_t code = 0;
};

struct BridgeState {
    std::list<std::string> openExtensions;  // a list, so that handed-out texts stay put
    std::vector<Registration> registrations;
    std::deque<SentEvent> sent;  // a deque never moves its elements, so texts stay put
    // This array and the plans are indexed by the header's function numbers, 0 to 4, so
    // kZorlatBridgeFunctionCount must stay above the highest of them.
    std::array<int32_t, kZorlatBridgeFunctionCount> calls{};
    std::array<FailurePlan, kZorlatBridgeFunctionCount> plans{};
    // Keeps growing even through ZorlatRelayReset; starting again at 1 would let a delivery under
    // way take a new registration for one in its snapshot.
    uint64_t nextSerial = 1;
    ZorlatBridgeCallHook hook = nullptr;
    void* hookContext = nullptr;
};

BridgeState gState;

// Only PlugPlugDispatchEvent uses this, so a build without that function leaves it unused. The
// copy may throw bad_alloc, which the caller has to catch.
[[maybe_unused]] std::optional<std::string> CopyText(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

// The pointer belongs to the string inside the optional and holds only until that string is
// changed or destroyed.
const char* TextOf(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

// Counts the call and answers the planned failure, if this is the planned call.
std::optional<int32_t> CountCall(int32_t function) {
    ++gState.calls[function];
    // When the hook answers non-zero the plan below is not counted down, so a planned failure then
    // falls one call later.
    if (gState.hook)
        if (int32_t code = gState.hook(function, gState.hookContext)) return code;
    FailurePlan& plan = gState.plans[function];
    // With callsLeft 2, the first call lowers it to 1 and goes on; the second lowers it to 0 and
    // answers the code; later calls stop at the first test. A planned code of 0 still fills the
    // optional, so that call answers 0 without doing its work.
    if (plan.callsLeft > 0 && --plan.callsLeft == 0) return plan.code;
    return std::nullopt;
}

// Looks for the serial, not for type, listener and context: the same three removed and added again
// during a delivery are a new registration, which that delivery does not call.
bool StillRegistered(uint64_t serial) {
    return std::any_of(gState.registrations.begin(), gState.registrations.end(),
                       [&](const Registration& r) { return r.serial == serial; });
}

int32_t DeliverTo(const char* type, const ZorlatBridgeEvent* event) noexcept {
    if (!type) return 0;
    // A snapshot, because a listener may add or remove listeners while it runs.
    std::vector<Registration> targets;
    try {
        for (const Registration& r : gState.registrations)
            if (r.type == type) targets.push_back(r);
    } catch (const std::bad_alloc&) {
        // No listener has run yet, so 0 is the true count.
        return 0;
    }
    int32_t called = 0;
    for (const Registration& target : targets) {
        // Asked anew before each call. With serials 1, 2 and 3 in the snapshot, if listener 1
        // removes 2 and adds a fourth, only 1 and 3 are called and the answer is 2.
        if (!StillRegistered(target.serial)) continue;
        // No catch: a C++ exception must not cross this C call, and terminating shows the fault.
        target.listener(event, target.context);
        ++called;
    }
    return called;
}

// Compares the texts, not the addresses, and needs a non-null ID, so callers test for null first.
std::list<std::string>::iterator FindOpen(const char* extensionId) {
    return std::find(gState.openExtensions.begin(), gState.openExtensions.end(), extensionId);
}

}  // namespace

int32_t PlugPlugLoadExtension(const char* extensionId) noexcept {
    // This comes before the argument check, here and in the other exports, so a call with a null
    // argument is counted too and can use up a plan.
    if (auto planned = CountCall(kZorlatBridgeLoadExtension)) return *planned;
    if (!extensionId) return kZorlatBridgeBadArgument;
    if (FindOpen(extensionId) != gState.openExtensions.end()) return kZorlatBridgeNoError;
    try {
        gState.openExtensions.emplace_back(extensionId);
    } catch (const std::bad_alloc&) {
        return kZorlatBridgeOutOfMemory;
    }
    return kZorlatBridgeNoError;
}

int32_t PlugPlugUnloadExtension(const char* extensionId) noexcept {
    if (auto planned = CountCall(kZorlatBridgeUnloadExtension)) return *planned;
    if (!extensionId) return kZorlatBridgeBadArgument;
    // The relay function does not count calls, so an unload counts once and a close by the user
    // not at all.
    return ZorlatRelayCloseExtension(extensionId);
}

int32_t PlugPlugAddEventListener(const char* type, ZorlatBridgeListener listener,
                                 void* context) noexcept {
    if (auto planned = CountCall(kZorlatBridgeAddEventListener)) return *planned;
    if (!type || !listener) return kZorlatBridgeBadArgument;
    // Types are compared by content, listener and context by address.
    for (const Registration& r : gState.registrations)
        if (r.type == type && r.listener == listener && r.context == context)
            return kZorlatBridgeNoError;
    try {
        // If this throws, the list is as it was. A serial may be lost, which does no harm, since
        // serials need only be unique.
        gState.registrations.push_back({type, listener, context, gState.nextSerial++});
    } catch (const std::bad_alloc&) {
        return kZorlatBridgeOutOfMemory;
    }
    return kZorlatBridgeNoError;
}

int32_t PlugPlugRemoveEventListener(const char* type, ZorlatBridgeListener listener,
                                    void* context) noexcept {
    if (auto planned = CountCall(kZorlatBridgeRemoveEventListener)) return *planned;
    if (!type || !listener) return kZorlatBridgeBadArgument;
    auto& list = gState.registrations;
    auto found = std::find_if(list.begin(), list.end(), [&](const Registration& r) {
        return r.type == type && r.listener == listener && r.context == context;
    });
    if (found == list.end()) return kZorlatBridgeNotFound;
    // Erasing keeps the others in order, which delivery and the index of ZorlatRelayGetListener
    // rely on.
    list.erase(found);
    return kZorlatBridgeNoError;
}

#ifndef ZORLAT_BRIDGE_WITHOUT_DISPATCH
int32_t PlugPlugDispatchEvent(const ZorlatBridgeEvent* event) noexcept {
    if (auto planned = CountCall(kZorlatBridgeDispatchEvent)) return *planned;
    if (!event || !event->type) return kZorlatBridgeBadArgument;
    try {
        // The copy is completed before the sent list is touched, so running out of memory halfway
        // leaves no partial event there.
        SentEvent copy;
        copy.type = CopyText(event->type);
        copy.scope = event->scope;
        copy.appId = CopyText(event->appId);
        copy.extensionId = CopyText(event->extensionId);
        copy.data = CopyText(event->data);
        gState.sent.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        return kZorlatBridgeOutOfMemory;
    }
    return kZorlatBridgeNoError;
}
#endif

// Ends the life of the texts handed out by ZorlatRelayGetSent and ZorlatRelayOpenExtension. If a
// listener calls this during a delivery, the remaining targets are no longer registered and are
// skipped.
void ZorlatRelayReset(void) noexcept {
    gState.openExtensions.clear();
    gState.registrations.clear();
    gState.sent.clear();
    gState.calls.fill(0);
    gState.plans.fill(FailurePlan{});
}

int32_t ZorlatRelayDeliver(const char* type, const char* data) noexcept {
    // The record lives on this stack frame and borrows the caller's texts, so a listener must copy
    // what it wants to keep.
    const ZorlatBridgeEvent event{type, 1, "ILST", nullptr, data};
    return DeliverTo(type, &event);
}

// The type argument alone picks the listeners; event->type is not looked at, so the two may
// differ.
int32_t ZorlatRelayDeliverEvent(const char* type, const ZorlatBridgeEvent* event) noexcept {
    return DeliverTo(type, event);
}

int32_t ZorlatRelayListenerCount(const char* type) noexcept {
    return static_cast<int32_t>(
        std::count_if(gState.registrations.begin(), gState.registrations.end(),
                      [&](const Registration& r) { return !type || r.type == type; }));
}

int32_t ZorlatRelayGetListener(const char* type, int32_t index, ZorlatBridgeListener* listener,
                               void** context) noexcept {
    if (index < 0) return kZorlatBridgeNotFound;
    for (const Registration& r : gState.registrations) {
        if (type && r.type != type) continue;
        // Skips matches until index reaches 0: with index 1 the first match lowers it to 0 and is
        // passed over, and the second is answered.
        if (index-- > 0) continue;
        if (listener) *listener = r.listener;
        if (context) *context = r.context;
        return kZorlatBridgeNoError;
    }
    return kZorlatBridgeNotFound;
}

int32_t ZorlatRelaySentCount(void) noexcept { return static_cast<int32_t>(gState.sent.size()); }

int32_t ZorlatRelayGetSent(int32_t index, ZorlatBridgeEvent* event) noexcept {
    if (!event) return kZorlatBridgeBadArgument;
    // The sign is tested before the cast, which would turn -1 into a huge position.
    if (index < 0 || static_cast<size_t>(index) >= gState.sent.size()) return kZorlatBridgeNotFound;
    const SentEvent& sent = gState.sent[static_cast<size_t>(index)];
    *event = {TextOf(sent.type), sent.scope, TextOf(sent.appId), TextOf(sent.extensionId),
              TextOf(sent.data)};
    return kZorlatBridgeNoError;
}

void ZorlatRelayClearSent(void) noexcept { gState.sent.clear(); }

int32_t ZorlatRelayIsExtensionOpen(const char* extensionId) noexcept {
    return extensionId && FindOpen(extensionId) != gState.openExtensions.end() ? 1 : 0;
}

int32_t ZorlatRelayOpenExtensionCount(void) noexcept {
    return static_cast<int32_t>(gState.openExtensions.size());
}

const char* ZorlatRelayOpenExtension(int32_t index) noexcept {
    if (index < 0) return nullptr;
    for (const std::string& id : gState.openExtensions)
        if (index-- == 0) return id.c_str();
    return nullptr;
}

int32_t ZorlatRelayCloseExtension(const char* extensionId) noexcept {
    if (!extensionId) return kZorlatBridgeBadArgument;
    auto found = FindOpen(extensionId);
    if (found == gState.openExtensions.end()) return kZorlatBridgeNotFound;
    // The argument may be the very pointer ZorlatRelayOpenExtension handed out; erasing frees that
    // text, so it must not be read after this.
    gState.openExtensions.erase(found);
    return kZorlatBridgeNoError;
}

int32_t ZorlatRelayCallCount(int32_t function) noexcept {
    if (function < 0 || function >= kZorlatBridgeFunctionCount) return 0;
    return gState.calls[function];
}

void ZorlatRelayFailCall(int32_t function, int32_t nth, int32_t code) noexcept {
    if (function < 0 || function >= kZorlatBridgeFunctionCount) return;
    // Replaces an earlier plan, spent or not. An nth of 3 lets two calls through and fails the
    // third; a negative one is stored as 0, no plan.
    gState.plans[function] = {nth > 0 ? nth : 0, code};
}

void ZorlatRelaySetCallHook(ZorlatBridgeCallHook hook, void* context) noexcept {
    // Only the pointers are kept, so the context must outlive the hook's installation.
    gState.hook = hook;
    gState.hookContext = context;
}

// Fixed at compile time by the same macro that leaves the export out.
int32_t ZorlatRelayHasDispatch(void) noexcept {
#ifdef ZORLAT_BRIDGE_WITHOUT_DISPATCH
    return 0;
#else
    return 1;
#endif
}
