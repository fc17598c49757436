/*
 * Translates between an extension, its wire name, its ID and its event types; unknown names and
 * types give an empty optional, which the caller has to refuse.
 */
#include "ExtensionRelay.h"

#include "PluginTexts.h"

namespace host::serve {

using namespace host::program;

const char* ExtensionName(Extension extension) {
    return extension == Extension::kPanel ? "panel" : "dialog";
}

const char* ExtensionId(Extension extension) {
    return extension == Extension::kPanel ? kPanelExtensionId : kDialogExtensionId;
}

std::optional<Extension> ExtensionNamed(std::string_view name) {
    if (name == "panel") return Extension::kPanel;
    if (name == "dialog") return Extension::kDialog;
    return std::nullopt;
}

std::optional<Extension> ExtensionOfType(std::string_view type) {
    // The panel's prefix is tried first, so a dialog prefix that began with it would hand dialog
    // events to the panel.
    if (type.starts_with(kPanelEventPrefix)) return Extension::kPanel;
    if (type.starts_with(kDialogEventPrefix)) return Extension::kDialog;
    return std::nullopt;
}

}  // namespace host::serve
