// Built only by its test, which expects it to fail: with the model's include path, the panel
// controller, a layer above the model, is not found.
#include "model/LayoutFrame.h"
#include "ui/ZorlatPanelController.h"
