#include "ExtensionRuntime.h"

#include <system_error>
#include <utility>

namespace host {

namespace {
template <typename Function>
bool Resolve(const os::DynamicLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.Symbol(name));
    return function != nullptr;
}
}  // namespace

ExtensionRuntime::ExtensionRuntime(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool ExtensionRuntime::Available() {
    if (tried_) return available_;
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
                 Resolve(library_, "ZorlatRelayHasDispatch", r.hasDispatch);
    if (!available_) {
        error_ = LibraryFile().string() + " lacks the relay";
        library_.Unload();
    }
    return available_;
}

void ExtensionRuntime::Reset() {
    if (Available()) relay_.reset();
}

int32_t ExtensionRuntime::Deliver(const std::string& type, const char* data) {
    return Available() ? relay_.deliver(type.c_str(), data) : 0;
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

std::vector<ExtensionRuntime::SentEvent> ExtensionRuntime::Sent() {
    std::vector<SentEvent> events;
    if (!Available()) return events;
    auto copy = [](const char* text) -> std::optional<std::string> {
        if (!text) return std::nullopt;
        return std::string(text);
    };
    const int32_t count = relay_.sentCount();
    for (int32_t i = 0; i < count; ++i) {
        ZorlatBridgeEvent event{};
        if (relay_.getSent(i, &event) != kZorlatBridgeNoError) break;
        events.push_back({copy(event.type), event.scope, copy(event.appId), copy(event.extensionId),
                          copy(event.data)});
    }
    return events;
}

void ExtensionRuntime::ClearSent() {
    if (Available()) relay_.clearSent();
}

std::vector<ExtensionRuntime::SentEvent> ExtensionRuntime::TakeSent() {
    std::vector<SentEvent> events = Sent();
    ClearSent();
    return events;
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
    return Available() && relay_.close(extensionId) == kZorlatBridgeNoError;
}

int32_t ExtensionRuntime::CallCount(int32_t function) {
    return Available() ? relay_.callCount(function) : 0;
}

void ExtensionRuntime::FailCall(int32_t function, int32_t nth, int32_t code) {
    if (Available()) relay_.failCall(function, nth, code);
}

bool ExtensionRuntime::HasDispatch() { return Available() && relay_.hasDispatch() != 0; }

}  // namespace host
