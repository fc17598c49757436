// Built only by its test: the model's include path holds the model and the layers below it.
#include "hostcall/Errors.h"
#include "model/LayoutFrame.h"
#include "prefs/LayoutPreferences.h"
