#include "ui/ExtensionVisibility.h"

#include "hostcall/InteractionCalls.h"

bool IsExtensionVisible(const char* extensionId) {
    if (!extensionId) return false;
    // Not held yet, or not answered: the caller opens the extension, which is harmless when it
    // is open already.
    return zorlat::ExtensionCalls::IsVisible(extensionId).ValueOr(false);
}
