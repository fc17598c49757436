// The pages name every extension, prefix, event and element in one JavaScript module; each of
// those values must be the plug-in's own, and every name there must be compared here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "ui/DialogMessages.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/ExtensionMarkup.h"
#include "ui/PanelMessages.h"

namespace {

// Every `NAME = "value"` and `name: "value"` of the module.
std::map<std::string, std::string> ReadWireNames() {
    // If the file cannot be opened, the text stays empty and so does the map; the test checks for
    // that before it compares anything.
    std::ifstream file(ZORLAT_WIRE_NAMES_FILE, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    std::map<std::string, std::string> names;
    // Group 1 is the name and group 2 the text between double quotes. Values in single quotes or
    // built from expressions do not match and would go unseen.
    const std::regex assignment(R"re((\w+)\s*[:=]\s*"([^"]*)")re");
    // A name that occurs twice in the module keeps its last value.
    for (auto it = std::sregex_iterator(source.begin(), source.end(), assignment);
         it != std::sregex_iterator(); ++it)
        names[(*it)[1].str()] = (*it)[2].str();
    return names;
}

// The preference elements are written inline by the message builder, so they are read back
// from a message it built.
std::string PreferenceElement(std::string_view name) {
    // The two values differ, so a precision element mixed up with the autosort element would show.
    // The fallback "absent" equals neither of them.
    zorlat::panel::PreferenceSnapshot preferences;
    preferences.precision = 3;
    preferences.autoSort = 1;
    const std::string message = zorlat::panel::BuildPreferencesMessage(preferences);
    return std::string(zorlat::markup::ExtractElement(message, name).value_or("absent"));
}

// Pairs a name used in the script with the value the plug-in defines for it.
struct WireName {
    const char* script;
    std::string_view plugin;
};

// Works by elimination: each name is erased from the map once it has been compared, so whatever
// remains at the end is a name this test does not know. A name added to the module therefore needs
// a row here.
TEST(ExtensionWireNames, EqualThePlugInsDefinitions) {
    namespace panel = zorlat::panel;
    namespace dialog = zorlat::dialog;
    const WireName kNames[] = {
        {"PANEL_EXTENSION_ID", kPanelExtensionId},
        {"DIALOG_EXTENSION_ID", kDialogExtensionId},
        {"PANEL_EVENT_PREFIX", kPanelEventPrefix},
        {"DIALOG_EVENT_PREFIX", kDialogEventPrefix},
        {"updateClicked", panel::kUpdateClicked},
        {"hideAllClicked", panel::kHideAllClicked},
        {"panelReady", panel::kPanelReady},
        {"itemSelect", panel::kItemSelect},
        {"updatePanel", panel::kUpdatePanel},
        {"clearList", panel::kClearList},
        {"addFrame", panel::kAddFrame},
        {"updatePreferences", panel::kUpdatePreferences},
        {"dialogReady", dialog::kDialogReady},
        {"getParamsRequest", dialog::kGetParamsRequest},
        {"getParamsResponse", dialog::kGetParamsResponse},
        {"payload", zorlat::markup::kPayloadElement},
        {"item", panel::kItemElement},
        {"id", panel::kIdElement},
        {"locx", panel::kLocXElement},
        {"locy", panel::kLocYElement},
        {"width", panel::kWidthElement},
        {"height", panel::kHeightElement},
        {"visible", panel::kVisibleElement},
        {"frameRow", panel::kFrameElement},
        {"hide", panel::kHideElement},
        {"sizeDefault", dialog::kDefaultElement},
        {"cancelled", dialog::kCancelledElement},
    };
    std::map<std::string, std::string> script = ReadWireNames();
    ASSERT_FALSE(script.empty()) << "nothing read from " << ZORLAT_WIRE_NAMES_FILE;
    for (const WireName& name : kNames) {
        // Checked first because the subscript below would insert an empty value for a missing
        // name.
        ASSERT_TRUE(script.contains(name.script)) << name.script;
        EXPECT_EQ(script[name.script], name.plugin) << name.script;
        script.erase(name.script);
    }
    // The dialog's width and height are the panel's element names too.
    EXPECT_EQ(std::string_view(dialog::kWidthElement), panel::kWidthElement);
    // The module has one name each for width and height, compared above with the panel's
    // constants, so the dialog's constants must stay equal to those.
    EXPECT_EQ(std::string_view(dialog::kHeightElement), panel::kHeightElement);

    // These two have no constant to go into the table. The script's value is used as the element
    // name to look up in a built message, and finding the number put in there proves that the
    // names agree.
    ASSERT_TRUE(script.contains("precision"));
    EXPECT_EQ(PreferenceElement(script["precision"]), "3");
    ASSERT_TRUE(script.contains("autosort"));
    EXPECT_EQ(PreferenceElement(script["autosort"]), "1");
    script.erase("precision");
    script.erase("autosort");

    // Reports each leftover with its value instead of stopping at the first.
    for (const auto& [name, value] : script)
        ADD_FAILURE() << "a wire name the plug-in's definitions do not cover: " << name << " = "
                      << value;
}

}  // namespace
