#ifndef HOSTAPI_AIMENUSUITE_H
#define HOSTAPI_AIMENUSUITE_H

#include "AITypes.h"

#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 11

/* Menu group options. */
enum {
    kMenuGroupSeparatorAboveOption = 0x1,   /* a separator line above the group's items */
    kMenuGroupAddAboveNearGroupOption = 0x2 /* placed before the near group, not after it */
};

/* Menu item options. */
enum {
    kMenuItemWantsUpdateOption = 0x1,  /* the item receives "AI Menu" / "AI Update" */
    kMenuItemIgnoreDisableOption = 0x2 /* the item can be chosen even while disabled */
};

/* The group name is taken already. */
#define kMenuGroupExistsErr AI_FOURCC('M', 'G', 'R', '!')

/* Where a new item goes and what it shows. groupName is in the platform encoding; the item text
   stays owned by the caller, and a null one gives the item an empty text. */
typedef struct AIPlatformAddMenuItemDataUS {
    const char* groupName;
    AIUnicodeStringRef itemText;
} AIPlatformAddMenuItemDataUS;

/* Group and item names and keys are plain strings in the platform encoding, compared byte for
   byte in that encoding. Groups and items live until the host quits; their handles stay
   valid that long. */
typedef struct AIMenuSuite {
    /* Adds an item with the key into the group named by data; choosing it sends "AI Menu" /
       "AI Go" to the plug-in. *item (may be null) receives the handle. kNotFoundErr when the
       group does not exist. */
    AIErr(AIAPI* AddMenuItem)(SPPluginRef plugin, const char* key,
                              const AIPlatformAddMenuItemDataUS* data, int32_t options,
                              AIMenuItemHandle* item);
    /* Adds a group next to nearGroup (after it, or before it with
       kMenuGroupAddAboveNearGroupOption); a null nearGroup or one the host lacks puts the group
       last. *group (may be null) receives the handle. kMenuGroupExistsErr when the name is
       taken. */
    AIErr(AIAPI* AddMenuGroup)(const char* name, int32_t options, const char* nearGroup,
                               AIMenuGroupHandle* group);
    /* Adds a group that is the submenu of the item; the item then opens it instead of being
       chosen. *group (may be null) receives the handle. kMenuGroupExistsErr when the name is
       taken, kBadParameterErr when the item has a submenu already. */
    AIErr(AIAPI* AddMenuGroupAsSubMenu)(const char* name, int32_t options, AIMenuItemHandle item,
                                        AIMenuGroupHandle* group);
    /* Groups in menu order, the host's own included. */
    AIErr(AIAPI* CountMenuGroups)(int32_t* count);
    /* kBadParameterErr for an index outside 0 .. count-1. */
    AIErr(AIAPI* GetNthMenuGroup)(int32_t index, AIMenuGroupHandle* group);
    /* The group's name in the platform encoding, owned by the host; valid until the next menu
       call. */
    AIErr(AIAPI* GetMenuGroupName)(AIMenuGroupHandle group, const char** name);
    /* The item's key in the platform encoding, owned by the host. */
    AIErr(AIAPI* GetMenuItemKey)(AIMenuItemHandle item, const char** key);
    /* Gives the item's text as a new host string (release it). */
    AIErr(AIAPI* GetItemText)(AIMenuItemHandle item, AIUnicodeStringRef* text);
    /* Copies the text; the caller keeps its string. */
    AIErr(AIAPI* SetItemText)(AIMenuItemHandle item, AIUnicodeStringRef text);
    /* Shows the check mark when check is non-zero, hides it otherwise. */
    AIErr(AIAPI* CheckItem)(AIMenuItemHandle item, AIBoolean check);
    AIErr(AIAPI* IsItemChecked)(AIMenuItemHandle item, AIBoolean* checked);
    AIErr(AIAPI* EnableItem)(AIMenuItemHandle item);
    AIErr(AIAPI* DisableItem)(AIMenuItemHandle item);
    AIErr(AIAPI* IsItemEnabled)(AIMenuItemHandle item, AIBoolean* enabled);
    AIErr(AIAPI* GetMenuItemOptions)(AIMenuItemHandle item, int32_t* options);
    AIErr(AIAPI* SetMenuItemOptions)(AIMenuItemHandle item, int32_t options);
    /* The group that holds the item. */
    AIErr(AIAPI* GetItemMenuGroup)(AIMenuItemHandle item, AIMenuGroupHandle* group);
    /* The item whose submenu the group is, null for a group of the menu bar's menus. */
    AIErr(AIAPI* GetMenuGroupParentItem)(AIMenuGroupHandle group, AIMenuItemHandle* item);
    /* The plug-in that added the item; borrowed. */
    AIErr(AIAPI* GetMenuItemPlugin)(AIMenuItemHandle item, SPPluginRef* plugin);
} AIMenuSuite;

#endif
