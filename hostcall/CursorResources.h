// The tool's cursor resources from the AI User Suite: made once the host has started, disposed
// here and nowhere else, at the host's shut-down notification or at the latest when the holder
// goes.
#pragma once

#include "AITypes.h"
#include "hostcall/HostResult.h"

class CursorResources {
  public:
    CursorResources() = default;
    ~CursorResources() { Dispose().Ignore("resources the host keeps are its own to drop"); }
    CursorResources(CursorResources&& other) noexcept : handle_(other.handle_) {
        other.handle_ = nullptr;
    }
    CursorResources& operator=(CursorResources&&) = delete;
    CursorResources(const CursorResources&) = delete;
    CursorResources& operator=(const CursorResources&) = delete;

    // Makes the resources for the plug-in unless they exist; answers the host's code.
    AIErr Create(SPPluginRef plugin);
    // Disposes of them, if they exist; answers the host's code (0 when there were none). They
    // count as gone either way: the host has them back or refused them for good.
    zorlat::HostStatus Dispose();
    AICursorResourcesHandle Get() const { return handle_; }

  private:
    AICursorResourcesHandle handle_ = nullptr;
};
