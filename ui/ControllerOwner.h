// What the panel's and the dialog's controllers use of the plug-in that owns them, given at
// construction: the owner outlives its controllers.
#pragma once

#include "AITypes.h"

class ControllerOwner {
  public:
    // The plug-in whose application context a listener enters before it works on a document.
    virtual SPPluginRef OwnerPluginRef() const = 0;
    // Replaces the frame collection and the panel's list from a scan of the document.
    virtual void RebuildFrameList() = 0;

  protected:
    ~ControllerOwner() = default;
};
