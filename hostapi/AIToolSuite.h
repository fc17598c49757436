#ifndef HOSTAPI_AITOOLSUITE_H
#define HOSTAPI_AITOOLSUITE_H

#include "AITypes.h"

#define kAIToolSuite "AI Tool Suite"
#define kAIToolSuiteVersion 18

/* Tool numbers name tools in the toolbox; kNoTool stands for none. */
typedef int32_t AIToolType;
#define kNoTool (-2)

/* Tool options. */
enum {
    kToolWantsToTrackCursorOption = 0x1, /* "AI Track Cursor" while the pointer moves, button up */
    kToolDoesntWantDragMessagesOption = 0x2 /* no "AI Mouse Drag" between press and release */
};

/* Icon types of AIAddToolData. */
enum {
    kInvalidIconType = 0,
    kSVGIconType = 1,
    kPNGIconType = 2 /* images stored as resources of type "PNGI" */
};

/* What the toolbox shows of a new tool. Texts are in the platform encoding and copied. */
typedef struct AIAddToolData {
    const char* title;
    const char* tooltip;
    int32_t helpID;
    int32_t normalIconResID;  /* icon for the light interface */
    int32_t darkIconResID;    /* icon for the dark interface */
    int32_t iconType;         /* kPNGIconType etc. */
    AIToolType sameGroupAs;   /* joins that tool's toolbox group; kNoTool for a group of its own */
    AIToolType sameToolsetAs; /* joins that tool's set inside the group; kNoTool for its own */
} AIAddToolData;

/* Names are plain strings in the platform encoding, compared byte for byte. Tools live until
   the host quits. */
typedef struct AIToolSuite {
    /* Registers a tool; its messages arrive as "AI Tool" with the handle given in *tool (may be
       null). kBadParameterErr when the name is taken or sameGroupAs / sameToolsetAs name no
       tool. */
    AIErr(AIAPI* AddTool)(SPPluginRef plugin, const char* name, const AIAddToolData* data,
                          int32_t options, AIToolHandle* tool);
    /* The tool's name, owned by the host. */
    AIErr(AIAPI* GetToolName)(AIToolHandle tool, const char** name);
    /* The tool's title, owned by the host. */
    AIErr(AIAPI* GetToolTitle)(AIToolHandle tool, const char** title);
    AIErr(AIAPI* GetToolOptions)(AIToolHandle tool, int32_t* options);
    AIErr(AIAPI* SetToolOptions)(AIToolHandle tool, int32_t options);
    /* The number of the host's or a plug-in's tool with that name; kNotFoundErr, with *number
       left as it was, when there is none. */
    AIErr(AIAPI* GetToolNumberFromName)(const char* name, AIToolType* number);
    AIErr(AIAPI* GetToolNumberFromHandle)(AIToolHandle tool, AIToolType* number);
    /* The plug-in tool with that number; kNotFoundErr for a host tool or none. */
    AIErr(AIAPI* GetToolHandleFromNumber)(AIToolType number, AIToolHandle* tool);
    /* The chosen plug-in tool, null while a host tool is chosen. */
    AIErr(AIAPI* GetSelectedTool)(AIToolHandle* tool);
    /* Chooses the tool as the user would: "AI Deselect" to the previous plug-in tool, then
       "AI Select" to this one. */
    AIErr(AIAPI* SetSelectedTool)(AIToolHandle tool);
    /* The plug-in that added the tool; borrowed. */
    AIErr(AIAPI* GetToolPlugin)(AIToolHandle tool, SPPluginRef* plugin);
} AIToolSuite;

#endif
