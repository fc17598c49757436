// The layout-frame tool: its place in the toolbox, the pointer's tracking with snapping and the
// live feedback, and the release that creates, selects or converts. The plug-in owns one and
// hands it each tool and timer message.
#pragma once

#include "AIToolSuite.h"
#include "AITypes.h"
#include "SPMessageData.h"

class FrameCollection;
class LayoutFrame;

// What the tool uses of the plug-in that owns it, handed to every call that needs it (the tool
// keeps no pointer to it, so moving the owner leaves nothing stale).
class FrameToolOwner {
  public:
    // The current collection, built first when no rebuild has made one yet.
    virtual FrameCollection& EnsureFrameList() = 0;
    // A new frame's record is held by the collection: the owner tells whoever shows the list.
    // What it throws takes the creation back.
    virtual void FrameCreated(LayoutFrame& frame) = 0;
    // A click on empty canvas asks for a frame's size: the owner opens the size dialog, whose
    // answer makes the frame later. Answers 0, or a code when the dialog cannot open or its
    // answer could not be heard.
    virtual AIErr AskFrameSize() = 0;
    // The cursor resources the tool's cursor comes from; null before the host has started.
    virtual AICursorResourcesHandle ToolCursorResources() const = 0;

  protected:
    ~FrameToolOwner() = default;
};

class FrameTool {
  public:
    // Start-up step: adds the tool to the host's toolbox; answers the host's code.
    AIErr Register(SPPluginRef plugin);

    AIErr OnTrackCursor(FrameToolOwner& owner, AIToolMessage* message);
    AIErr OnMouseDown(AIToolMessage* message);
    AIErr OnMouseDrag(AIToolMessage* message);
    AIErr OnMouseUp(FrameToolOwner& owner, AIToolMessage* message);
    AIErr OnSelect(AIToolMessage* message);
    // Leaves the frame layer; a failure is retried by the timer, and answers 0.
    AIErr OnDeselect(AIToolMessage* message);
    AIErr OnTimer(AITimerMessage* message);

    // Makes a frame over the rectangle spanned by the press and the release
    // (FrameCollection::CreateFrame), tells the owner of it and answers 0. Throws what the
    // creation throws, which has then taken back what it made.
    AIErr CreateFrameFromDrag(FrameToolOwner& owner);
    // The same for a frame of the size the dialog answered, from the point pressed: width to
    // the right, height downwards, in artwork units.
    AIErr CreateFrameOfSize(FrameToolOwner& owner, AIReal width, AIReal height);

  private:
    // The tool's pointer position snapped by the host under the control string, the raw
    // position when the host cannot snap it. Throws ai::Error when the view or snap suite
    // cannot be acquired.
    AIRealPoint SnapCursor(const AIToolMessage& message, const char* control, bool withFlags);
    // The release of a click (press equal to release): the size dialog, selecting a frame, or
    // converting art. Answers the undo's result when it opens the dialog or makes a frame, else
    // 0; throws what its steps throw.
    AIErr OnClick(FrameToolOwner& owner, const AIToolMessage& message, AIErr undoResult);

    AIToolHandle toolHandle = nullptr;
    AIRealPoint dragStart{0, 0};
    AIRealPoint dragEnd{0, 0};
};
