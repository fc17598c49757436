// Built with the tool's include paths: the tool tells the plug-in object what happened and knows
// no controller, so the panel's header is out of its reach.
#include "ui/ZorlatPanelController.h"
