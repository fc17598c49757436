/*
 * Loads the bridge library on first need, binds its relay functions and passes events between the
 * plug-in and simulated extension pages. Calls to the relay are guarded by Available(), so without
 * the library they turn into zeros, empty lists or false. Events going out wait in the bridge
 * until Look() copies them into dispatched_ and into each page that listens, then empties the
 * bridge. Methods that read those lists or change a page's state call Look() first, because which
 * pages get an event depends on pages_ at that moment.
 */
#include "ExtensionRuntime.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "Utf.h"

namespace host {

namespace {
// Text a page reads: the plug-in's bytes decoded from its code page, as UTF-8.
std::optional<std::string> PageText(const std::optional<std::string>& bytes, os::CodePage page) {
    // An absent text stays absent, so a page can tell it from an empty one.
    if (!bytes) return std::nullopt;
    return Utf16ToUtf8(os::PlatformToUtf16(*bytes, page));
}

template <typename Function>
bool Resolve(const os::DynamicLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.Symbol(name));
    return function != nullptr;
}
}  // namespace

ExtensionRuntime::ExtensionRuntime(std::filesystem::path folder, Faults* faults)
    : folder_(std::move(folder)), faults_(faults) {}

ExtensionRuntime::~ExtensionRuntime() {
    // The bridge may stay loaded (the plug-in holds it too): it must not call a runtime gone.
    if (available_) relay_.setCallHook(nullptr, nullptr);
}

// The bridge calls this hook with the runtime as context. The function number indexes kSites
// directly, so the rows must stay in the order of the bridge's function numbers; the range is
// checked before the table is read.
int32_t ExtensionRuntime::CheckBridgeCall(int32_t function, void* context) {
    static const CallSite kSites[kZorlatBridgeFunctionCount] = {
        {"PlugPlugOwl", "PlugPlugLoadExtension"},    {"PlugPlugOwl", "PlugPlugUnloadExtension"},
        {"PlugPlugOwl", "PlugPlugAddEventListener"}, {"PlugPlugOwl", "PlugPlugRemoveEventListener"},
        {"PlugPlugOwl", "PlugPlugDispatchEvent"},
    };
    auto* runtime = static_cast<ExtensionRuntime*>(context);
    if (!runtime || !runtime->faults_ || function < 0 || function >= kZorlatBridgeFunctionCount)
        return 0;
    return runtime->faults_->Check(kSites[function]);
}

bool ExtensionRuntime::Available() {
    if (tried_) return available_;
    // Set before the first check, so a failed load is remembered too: later calls answer false at
    // once and error_ keeps the reason.
    tried_ = true;
    std::error_code ignored;
    if (!std::filesystem::exists(LibraryFile(), ignored)) {
        error_ = "no " + LibraryFile().string();
        return false;
    }
    if (!library_.Load(LibraryFile())) {
        error_ = library_.Error();
        return false;
    }
    Relay& r = relay_;
    // The chain stops at the first missing symbol, leaving the later pointers null. After the
    // unload below, those already filled point into a library this object no longer holds, so
    // relay_ may be used only while available_ is true.
    available_ = Resolve(library_, "ZorlatRelayReset", r.reset) &&
                 Resolve(library_, "ZorlatRelayDeliver", r.deliver) &&
                 Resolve(library_, "ZorlatRelayDeliverEvent", r.deliverEvent) &&
                 Resolve(library_, "ZorlatRelayListenerCount", r.listenerCount) &&
                 Resolve(library_, "ZorlatRelayGetListener", r.getListener) &&
                 Resolve(library_, "ZorlatRelaySentCount", r.sentCount) &&
                 Resolve(library_, "ZorlatRelayGetSent", r.getSent) &&
                 Resolve(library_, "ZorlatRelayClearSent", r.clearSent) &&
                 Resolve(library_, "ZorlatRelayIsExtensionOpen", r.isOpen) &&
                 Resolve(library_, "ZorlatRelayOpenExtensionCount", r.openCount) &&
                 Resolve(library_, "ZorlatRelayOpenExtension", r.openAt) &&
                 Resolve(library_, "ZorlatRelayCloseExtension", r.close) &&
                 Resolve(library_, "ZorlatRelayCallCount", r.callCount) &&
                 Resolve(library_, "ZorlatRelayFailCall", r.failCall) &&
                 Resolve(library_, "ZorlatRelayHasDispatch", r.hasDispatch) &&
                 Resolve(library_, "ZorlatRelaySetCallHook", r.setCallHook);
    if (!available_) {
        error_ = LibraryFile().string() + " lacks the relay";
        library_.Unload();
        return false;
    }
    // The hook keeps this raw pointer, which holds because the class cannot be copied and the
    // destructor takes the hook out.
    if (faults_) r.setCallHook(&ExtensionRuntime::CheckBridgeCall, this);
    return available_;
}

void ExtensionRuntime::Reset() {
    dispatched_.clear();
    pages_.clear();
    if (Available()) relay_.reset();
}

int32_t ExtensionRuntime::Deliver(const std::string& type, const char* data) {
    return Available() ? relay_.deliver(type.c_str(), data) : 0;
}

int32_t ExtensionRuntime::DeliverFromPage(const std::string& type, const char* text) {
    // Null data and a UTF-8 code page need no conversion. Otherwise only the data is encoded; the
    // type goes out as given.
    if (!text || codePage_ == os::CodePage::kUtf8) return Deliver(type, text);
    // Text that Utf8ToUtf16 gives no value for is decoded by the platform's UTF-8 conversion
    // instead, so it is still delivered.
    const std::string bytes = os::Utf16ToPlatform(
        Utf8ToUtf16(text).value_or(os::PlatformToUtf16(text, os::CodePage::kUtf8)), codePage_);
    return Deliver(type, bytes.c_str());
}

int32_t ExtensionRuntime::DeliverEvent(const std::string& type, const ZorlatBridgeEvent* event) {
    return Available() ? relay_.deliverEvent(type.c_str(), event) : 0;
}

int32_t ExtensionRuntime::ListenerCount(const char* type) {
    return Available() ? relay_.listenerCount(type) : 0;
}

std::optional<ExtensionRuntime::Listener> ExtensionRuntime::ListenerAt(const char* type,
                                                                       int32_t index) {
    Listener listener;
    if (!Available() || relay_.getListener(type, index, &listener.function, &listener.context) !=
                            kZorlatBridgeNoError)
        return std::nullopt;
    return listener;
}

void ExtensionRuntime::Look() {
    if (!Available()) return;
    // An event sent just before the plug-in closed its extension is lost to that page as well,
    // though it still enters dispatched_.
    std::erase_if(pages_, [&](const auto& page) { return relay_.isOpen(page.first.c_str()) == 0; });
    auto copy = [](const char* text) -> std::optional<std::string> {
        if (!text) return std::nullopt;
        return std::string(text);
    };
    const int32_t count = relay_.sentCount();
    for (int32_t i = 0; i < count; ++i) {
        ZorlatBridgeEvent event{};
        if (relay_.getSent(i, &event) != kZorlatBridgeNoError) break;
        SentEvent sent{copy(event.type), event.scope, copy(event.appId), copy(event.extensionId),
                       copy(event.data)};
        // Types are compared as the plug-in's raw bytes, before decoding; scope and the IDs do not
        // filter. With "a" and "b" waiting and one page listening to "a", that page gets one event
        // and dispatched_ gets two. An event without a type reaches no page.
        if (sent.type)
            for (auto& [id, page] : pages_)
                if (std::find(page.listenedTypes.begin(), page.listenedTypes.end(), *sent.type) !=
                    page.listenedTypes.end())
                    page.received.push_back({PageText(sent.type, codePage_), sent.scope,
                                             PageText(sent.appId, codePage_),
                                             PageText(sent.extensionId, codePage_),
                                             PageText(sent.data, codePage_)});
        // Moved only after the pages have read from it.
        dispatched_.push_back(std::move(sent));
    }
    // Without this the next look would copy the same events again.
    relay_.clearSent();
}

std::vector<ExtensionRuntime::SentEvent> ExtensionRuntime::Sent() {
    Look();
    return dispatched_;
}

void ExtensionRuntime::ClearSent() {
    // Looking first lets waiting events still reach their pages before the list is emptied.
    Look();
    dispatched_.clear();
}

std::vector<ExtensionRuntime::SentEvent> ExtensionRuntime::TakeSent() {
    Look();
    return std::exchange(dispatched_, {});
}

bool ExtensionRuntime::IsOpen(const char* extensionId) {
    return Available() && relay_.isOpen(extensionId) != 0;
}

std::vector<std::string> ExtensionRuntime::OpenExtensions() {
    std::vector<std::string> ids;
    if (!Available()) return ids;
    const int32_t count = relay_.openCount();
    for (int32_t i = 0; i < count; ++i)
        if (const char* id = relay_.openAt(i)) ids.emplace_back(id);
    return ids;
}

bool ExtensionRuntime::Close(const char* extensionId) {
    if (!Available() || !extensionId) return false;
    // What the page received up to now was its own; what comes after is lost.
    Look();
    // The page goes even when the relay then refuses to close the extension.
    pages_.erase(extensionId);
    return relay_.close(extensionId) == kZorlatBridgeNoError;
}

bool ExtensionRuntime::PageLoaded(const std::string& extensionId,
                                  std::vector<std::string> listenedTypes) {
    if (!IsOpen(extensionId.c_str())) return false;
    // What was sent before the page listened is lost.
    Look();
    // A page loaded again under the same ID replaces the old one, along with anything it had
    // received and not yet handed over.
    pages_[extensionId] = Page{std::move(listenedTypes), {}};
    return true;
}

bool ExtensionRuntime::IsPageReady(const std::string& extensionId) {
    // Both checks are needed: after the plug-in closes an extension, its entry stays in pages_
    // until the next look.
    return pages_.contains(extensionId) && IsOpen(extensionId.c_str());
}

std::vector<ExtensionRuntime::SentEvent> ExtensionRuntime::TakeReceived(
    const std::string& extensionId) {
    Look();
    auto page = pages_.find(extensionId);
    if (page == pages_.end()) return {};
    // The exchange leaves an empty list behind, so each event is handed over once, while Sent()
    // still lists it.
    return std::exchange(page->second.received, {});
}

int32_t ExtensionRuntime::CallCount(int32_t function) {
    return Available() ? relay_.callCount(function) : 0;
}

void ExtensionRuntime::FailCall(int32_t function, int32_t nth, int32_t code) {
    if (Available()) relay_.failCall(function, nth, code);
}

bool ExtensionRuntime::HasDispatch() { return Available() && relay_.hasDispatch() != 0; }

}  // namespace host
