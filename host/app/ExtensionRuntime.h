// The extension runtime as the stand-in host drives it: the relay of the bridge library
// PlugPlugOwl.dll in the application folder, loaded with the OS loader. The plug-in loads the
// same file, so both reach the same loaded module and see the same state. Without the library
// the runtime is empty: nothing is open, nothing is registered, deliveries reach no one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "ZorlatBridge.h"

namespace host {

class ExtensionRuntime {
  public:
    // An event the plug-in dispatched, copied out of the bridge; null texts stay absent.
    struct SentEvent {
        std::optional<std::string> type;
        int32_t scope = 0;
        std::optional<std::string> appId;
        std::optional<std::string> extensionId;
        std::optional<std::string> data;
    };
    struct Listener {
        ZorlatBridgeListener function = nullptr;
        void* context = nullptr;
    };

    explicit ExtensionRuntime(std::filesystem::path folder);

    // Loads the library on first use; false when it is missing or lacks the relay.
    bool Available();
    std::filesystem::path LibraryFile() const { return folder_ / kZorlatBridgeFileName; }
    const std::string& LoadError() const { return error_; }

    void Reset();
    // From an extension to the plug-in's listeners of type; answers how many were called.
    int32_t Deliver(const std::string& type, const char* data);
    int32_t DeliverEvent(const std::string& type, const ZorlatBridgeEvent* event);

    int32_t ListenerCount(const char* type = nullptr);
    std::optional<Listener> ListenerAt(const char* type, int32_t index);

    std::vector<SentEvent> Sent();
    void ClearSent();
    // Sent() then ClearSent().
    std::vector<SentEvent> TakeSent();

    bool IsOpen(const char* extensionId);
    std::vector<std::string> OpenExtensions();
    bool Close(const char* extensionId);

    int32_t CallCount(int32_t function);
    void FailCall(int32_t function, int32_t nth, int32_t code);
    bool HasDispatch();

  private:
    struct Relay {
        decltype(&ZorlatRelayReset) reset = nullptr;
        decltype(&ZorlatRelayDeliver) deliver = nullptr;
        decltype(&ZorlatRelayDeliverEvent) deliverEvent = nullptr;
        decltype(&ZorlatRelayListenerCount) listenerCount = nullptr;
        decltype(&ZorlatRelayGetListener) getListener = nullptr;
        decltype(&ZorlatRelaySentCount) sentCount = nullptr;
        decltype(&ZorlatRelayGetSent) getSent = nullptr;
        decltype(&ZorlatRelayClearSent) clearSent = nullptr;
        decltype(&ZorlatRelayIsExtensionOpen) isOpen = nullptr;
        decltype(&ZorlatRelayOpenExtensionCount) openCount = nullptr;
        decltype(&ZorlatRelayOpenExtension) openAt = nullptr;
        decltype(&ZorlatRelayCloseExtension) close = nullptr;
        decltype(&ZorlatRelayCallCount) callCount = nullptr;
        decltype(&ZorlatRelayFailCall) failCall = nullptr;
        decltype(&ZorlatRelayHasDispatch) hasDispatch = nullptr;
    };

    std::filesystem::path folder_;
    os::DynamicLibrary library_;
    Relay relay_;
    bool tried_ = false;
    bool available_ = false;
    std::string error_;
};

}  // namespace host
