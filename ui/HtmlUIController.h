// The base of the two extension controllers: owns one copy of the bridge library PlugPlugOwl.dll
// (its own handle and function pointers), opens and closes its extension, registers listeners
// and sends events. A controller whose library did not load is still usable: it opens nothing,
// registers nothing and drops what it sends.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "AITypes.h"
#include "ui/ExtensionEvent.h"
#include "ui/NativeLibrary.h"

// One listener registration: the event type is prefix followed by name.
struct EventListenerEntry {
    const char* prefix;
    const char* name;
    ExtensionListenerProc listener;
};

class HtmlUIController {
  public:
    // Loads the library from the host's application folder. A failure to make the library's
    // path (a host error while appending the file name, or making the host string) throws
    // ai::Error; every other failure leaves the controller degraded.
    explicit HtmlUIController(const char* extensionId);
    HtmlUIController(const HtmlUIController&) = delete;
    HtmlUIController& operator=(const HtmlUIController&) = delete;
    // Hands the bridge on: a controller built by library code that is about to go, or has
    // gone, is rebuilt by the code loaded now from what the old one held.
    HtmlUIController(HtmlUIController&& other) noexcept = default;

    // 0: releases the library if it was loaded
    virtual ~HtmlUIController();
    // 1, 2: the bridge's result, or 0 without doing anything when the function is missing
    virtual AIErr LoadExtension();
    virtual AIErr UnloadExtension();
    // 3, 4: register or remove the derived class's listeners (see AddListeners)
    virtual AIErr AddEventListeners() = 0;
    virtual AIErr RemoveEventListeners() = 0;
    // 5: builds and sends the controller's own payload
    virtual AIErr SendPayload() = 0;
    // 6: reads an incoming payload into the controller
    virtual void ParsePayload(const char* data) = 0;

    // Sends {type, scope 1, app ID "Zorlat", no extension ID, payload}; dropped without the
    // dispatch function. False only when the bridge refused the event: the callers whose
    // message must not be lost act on it (the panel's list), the others send again later.
    bool SendEvent(const std::string& type, const std::string& payload);

    // Registers the listeners again when an earlier registration was refused by the bridge (a
    // controller without the add function has none to make); answers the registration's result.
    AIErr EnsureListeners();

    const char* ExtensionId() const { return extensionId.c_str(); }
    bool IsLibraryLoaded() const { return static_cast<bool>(library); }

    // Before the plug-in's code is unloaded: the listeners registered so far are removed, for
    // the bridge must not keep pointers into code that is gone; when the bridge refuses a
    // removal, the library is kept loaded for good instead. ResumeListening, run by the code
    // loaded again, registers them anew. Answers kListenerKeptErr when neither was possible.
    AIErr SuspendListening();
    void ResumeListening();
    // Whether the bridge's dispatch resolved.
    bool CanDispatch() const { return dispatchEvent != nullptr; }

    // What listeners caught instead of letting it reach the bridge: how many and the last code.
    static int64_t ContainedListenerFailures();
    static AIErr LastContainedListenerFailure();

    // The code LoadPlugPlugLibrary answers when the library is missing, refused or incomplete.
    static constexpr AIErr kCannotLoadBridge = AI_FOURCC('C', 'A', 'N', 'T');
    // SuspendListening's code when the bridge kept a listener and the code could not be kept.
    static constexpr AIErr kListenerKeptErr = AI_FOURCC('L', 'S', 'T', 'N');
    // The bridge's file name, in the host's application folder.
    static constexpr char kBridgeFileName[] = kPlugPlugBridgeFileName;

  protected:
    // Walks the entries in order with the add function and this controller as context; stops at
    // the first non-zero result, or with 1 at once when the function is missing. Answers the
    // last result (0 when every registration succeeded).
    AIErr AddListeners(std::span<const EventListenerEntry> entries);
    // The same walk with the remove function.
    AIErr RemoveListeners(std::span<const EventListenerEntry> entries);

    // A listener for the bridge that calls a member of the derived class:
    //   Listen<&Derived::OnSomething>, where OnSomething takes (const ExtensionEvent&) when it
    //   reads the event, or nothing when it does not.
    // A null context is ignored; so is a null event for a member that reads it. Nothing thrown
    // leaves the listener: it is counted and reported as a failure code instead.
    template <auto Member>
    static void Listen(const ExtensionEvent* event, void* context) noexcept;

  private:
    // Fills the six bridge fields; answers a host result code (kCannotLoadBridge when the
    // library is missing, refused or lacks a function; the functions found before stay set).
    AIErr LoadPlugPlugLibrary();
    // The number of tries per listener when it is removed: a listener left behind would call
    // into a controller that is gone.
    static constexpr int kRemovalTries = 3;
    static void ContainListenerFailure() noexcept;

    template <typename>
    struct MemberTraits;
    template <typename Derived>
    struct MemberTraits<void (Derived::*)(const ExtensionEvent&)> {
        using Class = Derived;
        static constexpr bool kReadsEvent = true;
    };
    template <typename Derived>
    struct MemberTraits<void (Derived::*)()> {
        using Class = Derived;
        static constexpr bool kReadsEvent = false;
    };

    zorlat::native::LibraryHandle library;
    PlugPlugLoadExtensionProc loadExtension;
    PlugPlugUnloadExtensionProc unloadExtension;
    PlugPlugAddEventListenerProc addEventListener;
    PlugPlugRemoveEventListenerProc removeEventListener;
    PlugPlugDispatchEventProc dispatchEvent;
    // A copy: the text the controller was made with lives in the library's own data, which an
    // unload takes away.
    std::string extensionId;
    // Whether the bridge holds this controller's listeners, and whether they are to be
    // registered again after a reload.
    bool listening = false;
    bool resumeListening = false;
    bool registrationRefused = false;  // the bridge refused the last registration
};

template <auto Member>
void HtmlUIController::Listen(const ExtensionEvent* event, void* context) noexcept {
    using Traits = MemberTraits<decltype(Member)>;
    if (!context) return;
    if (Traits::kReadsEvent && !event) return;
    auto* controller =
        static_cast<typename Traits::Class*>(static_cast<HtmlUIController*>(context));
    try {
        if constexpr (Traits::kReadsEvent)
            (controller->*Member)(*event);
        else
            (controller->*Member)();
    } catch (...) {
        ContainListenerFailure();
    }
}
