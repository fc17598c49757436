#include "ui/HtmlUIController.h"

#include "hostcall/ApplicationCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/FailureAlert.h"
#include "hostcall/HostText.h"
#include "ui/NativeLibrary.h"

namespace {

int64_t gContainedFailures = 0;
AIErr gLastContainedFailure = kNoErr;

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(zorlat::native::FindFunction(library, name));
    return function != nullptr;
}

}  // namespace

HtmlUIController::HtmlUIController(const char* id)
    : loadExtension(nullptr),
      unloadExtension(nullptr),
      addEventListener(nullptr),
      removeEventListener(nullptr),
      dispatchEvent(nullptr),
      extensionId(id ? id : "") {
    // Only a failure to build the path throws.
    zorlat::HostStatus(LoadPlugPlugLibrary())
        .Ignore("a controller without the bridge is still a controller: it sends nothing");
}

HtmlUIController::~HtmlUIController() = default;

AIErr HtmlUIController::LoadPlugPlugLibrary() {
    using zorlat::HostPath;
    using zorlat::UnicodeText;
    const UnicodeText fileName = UnicodeText::FromPlatform(kBridgeFileName);

    using zorlat::FilePathCalls;
    HostPath file;
    if (AIErr error = zorlat::FolderCalls::Find(kAIApplicationFolderType, false, file.Out()).Code())
        return error;
    FilePathCalls::AddComponent(file.Get(), fileName.Get()).Check();

    const zorlat::HostResult<bool> exists = FilePathCalls::Exists(file.Get(), false);
    if (!exists.Ok()) return exists.Code();
    if (!exists.Value()) return kCannotLoadBridge;

    UnicodeText fullPath;
    if (AIErr error = FilePathCalls::FullPath(file.Get(), fullPath.Out()).Code()) return error;
    library = zorlat::native::LibraryHandle(zorlat::native::OpenLibrary(fullPath.ToUtf16()));
    if (!library) return kCannotLoadBridge;

    // In this order; the first missing name ends the lookup and leaves the rest null.
    void* bridge = library.Get();
    if (!Resolve(bridge, "PlugPlugLoadExtension", loadExtension) ||
        !Resolve(bridge, "PlugPlugUnloadExtension", unloadExtension) ||
        !Resolve(bridge, "PlugPlugAddEventListener", addEventListener) ||
        !Resolve(bridge, "PlugPlugRemoveEventListener", removeEventListener) ||
        !Resolve(bridge, "PlugPlugDispatchEvent", dispatchEvent))
        return kCannotLoadBridge;
    return kNoErr;
}

AIErr HtmlUIController::LoadExtension() {
    return loadExtension ? loadExtension(extensionId.c_str()) : kNoErr;
}

AIErr HtmlUIController::UnloadExtension() {
    return unloadExtension ? unloadExtension(extensionId.c_str()) : kNoErr;
}

AIErr HtmlUIController::AddListeners(std::span<const EventListenerEntry> entries) {
    AIErr result = kNoErr;
    for (const EventListenerEntry& entry : entries) {
        if (!addEventListener) return 1;
        const std::string type = std::string(entry.prefix) + entry.name;
        result = addEventListener(type.c_str(), entry.listener, static_cast<void*>(this));
        if (result != kNoErr) break;
    }
    // A walk that stopped part-way has registered the entries before the failure; the bridge
    // keeps one registration per listener, so registering again later completes it.
    if (!entries.empty()) listening = true;
    registrationRefused = result != kNoErr;
    return result;
}

AIErr HtmlUIController::EnsureListeners() {
    if (!registrationRefused || !addEventListener) return kNoErr;
    return AddEventListeners();
}

AIErr HtmlUIController::RemoveListeners(std::span<const EventListenerEntry> entries) {
    if (!removeEventListener) return 1;
    // Every listener is removed, whatever the others answer: the walk does not stop at a
    // refusal, and a refused removal is tried again.
    AIErr first = kNoErr;
    for (const EventListenerEntry& entry : entries) {
        const std::string type = std::string(entry.prefix) + entry.name;
        AIErr result = kNoErr;
        for (int attempt = 0; attempt < kRemovalTries; ++attempt) {
            result = removeEventListener(type.c_str(), entry.listener, static_cast<void*>(this));
            if (result == kNoErr) break;
        }
        if (first == kNoErr) first = result;
    }
    listening = false;
    return first;
}

AIErr HtmlUIController::SuspendListening() {
    if (!listening) return kNoErr;
    resumeListening = true;
    if (RemoveEventListeners() == kNoErr) return kNoErr;
    // The bridge kept a listener that points into this library's code, and the host unloads the
    // code whatever the answer: the code stays loaded for good instead, so that the listener
    // still finds it. Registering again after the reload adds nothing the bridge holds twice.
    return zorlat::native::PinOwnLibrary() ? kNoErr : kListenerKeptErr;
}

void HtmlUIController::ResumeListening() {
    if (!resumeListening) return;
    resumeListening = false;
    zorlat::HostStatus(AddEventListeners())
        .Ignore("listeners the bridge refuses are registered again when the page opens");
}

bool HtmlUIController::SendEvent(const std::string& type, const std::string& payload) {
    if (!dispatchEvent) return true;
    ExtensionEvent event{type.c_str(), kExtensionEventScope, kExtensionEventAppId, nullptr,
                         payload.c_str()};
    return dispatchEvent(&event) == kNoErr;
}

void HtmlUIController::ContainListenerFailure() noexcept {
    const AIErr code = zorlat::CodeOfCurrentException(kCantHappenErr);
    ++gContainedFailures;
    gLastContainedFailure = code;
    zorlat::AlertFailure(code);
}

int64_t HtmlUIController::ContainedListenerFailures() { return gContainedFailures; }

AIErr HtmlUIController::LastContainedListenerFailure() { return gLastContainedFailure; }
