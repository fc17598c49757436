// Whether the host shows an extension, through the AI CSXS Extension Suite.
#pragma once

// False when the suite is not held, the call fails, or the host answers not visible: in each of
// those cases the caller opens the extension.
bool IsExtensionVisible(const char* extensionId);
