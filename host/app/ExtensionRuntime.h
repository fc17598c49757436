// The extension runtime as the stand-in host drives it: the relay of the bridge library
// PlugPlugOwl.dll in the application folder, loaded with the OS loader. The plug-in loads the
// same file, so both reach the same loaded module and see the same state. Without the library
// the runtime is empty: nothing is open, nothing is registered, deliveries reach no one.
//
// It delivers as a real runtime does: an event the plug-in dispatches reaches an extension only
// while its page is loaded and listens to that type. The plug-in opening an extension is not
// enough; its page must load first (PageLoaded), and what was sent before is lost. Whether an
// event reached a page is decided by the state at the first look after it was dispatched, and
// every change of a page's state looks first, so the two cannot be confused.
//
// The plug-in's texts are bytes in the platform's code page; a page's are Unicode. Like the
// host's own runtime, this one hands a page the plug-in's events decoded from the code page (as
// UTF-8) and hands the plug-in a page's events encoded in it, so that a Japanese frame ID shows
// as itself under code page 932. Sent() keeps the bytes as the plug-in sent them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CodePage.h"
#include "DynamicLibrary.h"
#include "Faults.h"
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

    // With faults, every bridge call the plug-in makes is a host call that they count and may
    // fail, as "PlugPlugOwl/<function>".
    explicit ExtensionRuntime(std::filesystem::path folder, Faults* faults = nullptr);
    ~ExtensionRuntime();
    ExtensionRuntime(const ExtensionRuntime&) = delete;
    ExtensionRuntime& operator=(const ExtensionRuntime&) = delete;

    // Loads the library on first use; false when it is missing or lacks the relay.
    bool Available();
    std::filesystem::path LibraryFile() const { return folder_ / kZorlatBridgeFileName; }
    const std::string& LoadError() const { return error_; }

    void Reset();
    // The code page the plug-in's texts are in; UTF-8 until set.
    void SetCodePage(os::CodePage page) { codePage_ = page; }
    // From an extension to the plug-in's listeners of type; answers how many were called. The
    // data are bytes as the plug-in reads them.
    int32_t Deliver(const std::string& type, const char* data);
    // The same for an event a page sent: its text (UTF-8) is encoded in the code page first;
    // characters the code page lacks become '?', as the host's conversion makes them.
    int32_t DeliverFromPage(const std::string& type, const char* text);
    int32_t DeliverEvent(const std::string& type, const ZorlatBridgeEvent* event);

    int32_t ListenerCount(const char* type = nullptr);
    std::optional<Listener> ListenerAt(const char* type, int32_t index);

    // Everything the plug-in dispatched, whether a page received it or not.
    std::vector<SentEvent> Sent();
    void ClearSent();
    // Sent() then ClearSent().
    std::vector<SentEvent> TakeSent();

    bool IsOpen(const char* extensionId);
    std::vector<std::string> OpenExtensions();
    // The runtime's close button: the page goes, with what it received; false when not open.
    bool Close(const char* extensionId);

    // The open extension's page has loaded and listens to these full event types; from now on
    // it receives them. False, and nothing changes, when the extension is not open.
    bool PageLoaded(const std::string& extensionId, std::vector<std::string> listenedTypes);
    // Open with its page loaded.
    bool IsPageReady(const std::string& extensionId);
    // What the page received since the last take, oldest first, its texts decoded from the code
    // page as UTF-8 (bytes the code page cannot decode become U+FFFD); nothing for a page not
    // loaded.
    std::vector<SentEvent> TakeReceived(const std::string& extensionId);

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
        decltype(&ZorlatRelaySetCallHook) setCallHook = nullptr;
    };

    struct Page {
        std::vector<std::string> listenedTypes;
        std::vector<SentEvent> received;
    };
    // Moves what the plug-in dispatched since the last look out of the bridge: into the list
    // Sent() answers and to every loaded page that listens to its type. A page whose extension
    // the plug-in has closed goes first.
    void Look();

    static int32_t CheckBridgeCall(int32_t function, void* context);

    std::filesystem::path folder_;
    Faults* faults_;
    os::CodePage codePage_ = os::CodePage::kUtf8;
    std::vector<SentEvent> dispatched_;
    std::map<std::string, Page> pages_;  // loaded pages by extension ID
    os::DynamicLibrary library_;
    Relay relay_;
    bool tried_ = false;
    bool available_ = false;
    std::string error_;
};

}  // namespace host
