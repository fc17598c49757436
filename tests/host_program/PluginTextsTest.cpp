// The host program speaks to the plug-in with its own copies of the plug-in's fixed texts; they
// must be the plug-in's. The plug-in's headers are read here for the comparison only.
#include <gtest/gtest.h>

#include <string_view>

#include "PluginTexts.h"
#include "model/FrameKeys.h"
#include "tool/ToolTexts.h"
#include "ui/DialogMessages.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/PanelMessages.h"

namespace {

namespace program = host::program;

// Views compare by content, so two separate constants with the same characters are equal. They own
// nothing, which is fine for constants that live as long as the program.
struct TextPair {
    const char* name;
    std::string_view host;
    std::string_view plugin;
    // GoogleTest finds this by argument-dependent lookup and shows the name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const TextPair& c, std::ostream* os) { *os << c.name; }
};

// Each pair becomes a test of its own, so one text that differs does not hide the others.
class HostCopy : public testing::TestWithParam<TextPair> {};

// On failure both texts are printed, and the test's name tells which pair it was.
TEST_P(HostCopy, EqualsThePlugInsText) { EXPECT_EQ(GetParam().host, GetParam().plugin); }

// The host's constant comes first and the plug-in's second; swapping them would only mislabel a
// failure. The names on the two sides need not match: kFrameRowElement is held against
// kFrameElement, and kDialogRequestEvent against kGetParamsRequest. A text is compared only if it
// has a line here, so a new copy in the host needs a new pair. The first field becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostCopy,
    testing::Values(
        TextPair{"FrameToolName", program::kFrameToolName, kToolName},
        TextPair{"PanelExtensionId", program::kPanelExtensionId, kPanelExtensionId},
        TextPair{"DialogExtensionId", program::kDialogExtensionId, kDialogExtensionId},
        TextPair{"PanelEventPrefix", program::kPanelEventPrefix, kPanelEventPrefix},
        TextPair{"DialogEventPrefix", program::kDialogEventPrefix, kDialogEventPrefix},
        TextPair{"UpdateClicked", program::kUpdateClickedEvent, zorlat::panel::kUpdateClicked},
        TextPair{"HideAllClicked", program::kHideAllClickedEvent, zorlat::panel::kHideAllClicked},
        TextPair{"ItemSelect", program::kItemSelectEvent, zorlat::panel::kItemSelect},
        TextPair{"PanelReady", program::kPanelReadyEvent, zorlat::panel::kPanelReady},
        TextPair{"UpdatePanel", program::kUpdatePanelEvent, zorlat::panel::kUpdatePanel},
        TextPair{"ClearList", program::kClearListEvent, zorlat::panel::kClearList},
        TextPair{"AddFrame", program::kAddFrameEvent, zorlat::panel::kAddFrame},
        TextPair{"UpdatePreferences", program::kUpdatePreferencesEvent,
                 zorlat::panel::kUpdatePreferences},
        TextPair{"DialogReady", program::kDialogReadyEvent, zorlat::dialog::kDialogReady},
        TextPair{"DialogRequest", program::kDialogRequestEvent, zorlat::dialog::kGetParamsRequest},
        TextPair{"DialogResponse", program::kDialogResponseEvent,
                 zorlat::dialog::kGetParamsResponse},
        TextPair{"ItemElement", program::kItemElement, zorlat::panel::kItemElement},
        TextPair{"IdElement", program::kIdElement, zorlat::panel::kIdElement},
        TextPair{"LocXElement", program::kLocXElement, zorlat::panel::kLocXElement},
        TextPair{"LocYElement", program::kLocYElement, zorlat::panel::kLocYElement},
        TextPair{"WidthElement", program::kWidthElement, zorlat::panel::kWidthElement},
        TextPair{"HeightElement", program::kHeightElement, zorlat::panel::kHeightElement},
        TextPair{"HideElement", program::kHideElement, zorlat::panel::kHideElement},
        TextPair{"FrameRowElement", program::kFrameRowElement, zorlat::panel::kFrameElement},
        TextPair{"CancelledElement", program::kCancelledElement, zorlat::dialog::kCancelledElement},
        TextPair{"FrameIdKey", program::kFrameIdKey, kFrameIdKey},
        TextPair{"FrameTypeKey", program::kFrameTypeKey, kFrameTypeKey},
        TextPair{"NextFrameIdKey", program::kNextFrameIdKey, kNextFrameIdKey},
        TextPair{"FrameLayerTitle", program::kFrameLayerTitle, kFrameLayerTitle}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
