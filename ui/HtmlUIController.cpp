#include "HtmlUIController.h"

#include "Errors.h"
#include "HostText.h"
#include "NativeLibrary.h"
#include "Plugin.h"
#include "SuitePointers.h"

namespace {

int64_t gContainedFailures = 0;
AIErr gLastContainedFailure = kNoErr;

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(zorlat::native::FindFunction(library, name));
    return function != nullptr;
}

}  // namespace

HtmlUIController::HtmlUIController(const char* extensionId_)
    : library(nullptr),
      loadExtension(nullptr),
      unloadExtension(nullptr),
      addEventListener(nullptr),
      removeEventListener(nullptr),
      dispatchEvent(nullptr),
      extensionId(extensionId_) {
    // A degraded controller is still a controller; only a failure to build the path throws.
    (void)LoadPlugPlugLibrary();
}

HtmlUIController::~HtmlUIController() {
    if (library) {
        zorlat::native::CloseLibrary(library);
        library = nullptr;
    }
}

AIErr HtmlUIController::LoadPlugPlugLibrary() {
    using zorlat::HostPath;
    using zorlat::UnicodeText;
    const UnicodeText fileName = UnicodeText::FromPlatform(kBridgeFileName);

    const AIFoldersSuite* folders = zorlat::sAIFolders();
    const AIFilePathSuite* paths = zorlat::sAIFilePath();
    if (!folders || !paths) return kSuiteNotFoundErr;

    HostPath file;
    if (AIErr error = folders->FindFolder(kAIApplicationFolderType, false, file.Out()))
        return error;
    ai::Check(paths->AddComponent(file.Get(), fileName.Get()));

    AIBoolean exists = false;
    if (AIErr error = paths->Exists(file.Get(), false, &exists)) return error;
    if (!exists) return kCannotLoadBridge;

    UnicodeText fullPath;
    if (AIErr error = paths->GetFullPath(file.Get(), fullPath.Out())) return error;
    library = zorlat::native::OpenLibrary(fullPath.ToUtf16());
    if (!library) return kCannotLoadBridge;

    // In this order; the first missing name ends the lookup and leaves the rest null.
    if (!Resolve(library, "PlugPlugLoadExtension", loadExtension) ||
        !Resolve(library, "PlugPlugUnloadExtension", unloadExtension) ||
        !Resolve(library, "PlugPlugAddEventListener", addEventListener) ||
        !Resolve(library, "PlugPlugRemoveEventListener", removeEventListener) ||
        !Resolve(library, "PlugPlugDispatchEvent", dispatchEvent))
        return kCannotLoadBridge;
    return kNoErr;
}

AIErr HtmlUIController::LoadExtension() {
    return loadExtension ? loadExtension(extensionId) : kNoErr;
}

AIErr HtmlUIController::UnloadExtension() {
    return unloadExtension ? unloadExtension(extensionId) : kNoErr;
}

AIErr HtmlUIController::AddListeners(std::span<const EventListenerEntry> entries) {
    return WalkListeners(entries, addEventListener);
}

AIErr HtmlUIController::RemoveListeners(std::span<const EventListenerEntry> entries) {
    return WalkListeners(entries, removeEventListener);
}

AIErr HtmlUIController::WalkListeners(std::span<const EventListenerEntry> entries,
                                      PlugPlugAddEventListenerProc function) {
    AIErr result = kNoErr;
    for (const EventListenerEntry& entry : entries) {
        if (!function) return 1;
        const std::string type = std::string(entry.prefix) + entry.name;
        result = function(type.c_str(), entry.listener, static_cast<void*>(this));
        if (result != kNoErr) break;
    }
    return result;
}

void HtmlUIController::SendEvent(const std::string& type, const std::string& payload) {
    if (!dispatchEvent) return;
    ExtensionEvent event{type.c_str(), kExtensionEventScope, kExtensionEventAppId, nullptr,
                         payload.c_str()};
    (void)dispatchEvent(&event);
}

void HtmlUIController::ContainListenerFailure() noexcept {
    const AIErr code = zorlat::CodeOfCurrentException(kCantHappenErr);
    ++gContainedFailures;
    gLastContainedFailure = code;
    zorlat::AlertFailure(code);
}

int64_t HtmlUIController::ContainedListenerFailures() { return gContainedFailures; }

AIErr HtmlUIController::LastContainedListenerFailure() { return gLastContainedFailure; }
