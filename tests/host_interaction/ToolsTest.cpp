// The AI Tool Suite through its C table, and the messages a tool receives while the user picks
// it, moves the pointer, presses, drags and releases.
#include <string>
#include <vector>

#include "AIToolSuite.h"
#include "InteractionTestSupport.h"

namespace host_interaction_test {
namespace {

// Registers tools through the suite's function table, then acts as the user and checks the
// messages the plug-in receives. Registration is checked against the host's own toolbox records as
// well as the suite's getters. Messages gather in the fixture until Take or TakeNames removes
// them, so a test empties them after its setup to compare only what follows. Pointer actions need
// an open document and a chosen tool that asks for them.
class ToolsTest : public InteractionTest {
  protected:
    ToolsTest() { tools = Acquire<AIToolSuite>(kAIToolSuite, kAIToolSuiteVersion); }

    AIToolHandle AddTool(const char* name, int32_t options, AIToolType sameGroup = kNoTool,
                         AIToolType sameToolset = kNoTool) {
        // The last two fields name existing tools by number, so a tool to be joined has to be
        // registered first; kNoTool asks for neither relation.
        AIAddToolData data{"Title", "Tip", 0, 16050, 16051, kPNGIconType, sameGroup, sameToolset};
        AIToolHandle tool = nullptr;
        EXPECT_EQ(tools->AddTool(pluginRef(), name, &data, options, &tool), kNoErr) << name;
        return tool;
    }

    const AIToolSuite* tools = nullptr;
};

TEST_F(ToolsTest, RegistrationKeepsTheDescription) {
    AIAddToolData data{
        "レイアウト枠作成ツール", "tooltip", 7, 16050, 16051, kPNGIconType, kNoTool, kNoTool};
    AIToolHandle tool = nullptr;
    // Asserted rather than expected, because the record is dereferenced right after and exists
    // only if the registration worked.
    ASSERT_EQ(
        tools->AddTool(pluginRef(), "ZORLAT Tool", &data, kToolWantsToTrackCursorOption, &tool),
        kNoErr);
    const host::ToolRecord& record = *app->interaction().tools().PluginTool(tool);
    EXPECT_EQ(record.title, "レイアウト枠作成ツール");
    EXPECT_EQ(record.tooltip, "tooltip");
    EXPECT_EQ(record.helpID, 7);
    EXPECT_EQ(record.normalIconResID, 16050);
    EXPECT_EQ(record.darkIconResID, 16051);
    EXPECT_EQ(record.iconType, kPNGIconType);
    const char* name = nullptr;
    EXPECT_EQ(tools->GetToolName(tool, &name), kNoErr);
    EXPECT_STREQ(name, "ZORLAT Tool");
    int32_t options = 0;
    EXPECT_EQ(tools->GetToolOptions(tool, &options), kNoErr);
    EXPECT_EQ(options, kToolWantsToTrackCursorOption);
    AIToolType number = kNoTool;
    // Handle to number and back must give the same handle, whatever the number is.
    EXPECT_EQ(tools->GetToolNumberFromHandle(tool, &number), kNoErr);
    AIToolHandle back = nullptr;
    EXPECT_EQ(tools->GetToolHandleFromNumber(number, &back), kNoErr);
    EXPECT_EQ(back, tool);
    // The refusal rests on the name alone: the options differ from the first registration and the
    // call is still turned down.
    EXPECT_EQ(tools->AddTool(pluginRef(), "ZORLAT Tool", &data, 0, nullptr), kBadParameterErr)
        << "a name is one tool";
}

TEST_F(ToolsTest, ToolNumbersByNameAndToolboxGroups) {
    AIToolType number = kNoTool;
    EXPECT_EQ(tools->GetToolNumberFromName("QUELTAR Tools", &number), kNotFoundErr);
    EXPECT_EQ(number, kNoTool) << "left as it was when there is no such tool";
    AIToolType rectangle = kNoTool;
    ASSERT_EQ(tools->GetToolNumberFromName("Rectangle Tool", &rectangle), kNoErr);
    AIToolHandle handle = nullptr;
    EXPECT_EQ(tools->GetToolHandleFromNumber(rectangle, &handle), kNotFoundErr)
        << "host tools have no plug-in handle";

    AIToolHandle family = AddTool("QUELTAR Tools", 0);
    // The number exists only once the tool is registered; the same lookup failed at the start of
    // this test.
    ASSERT_EQ(tools->GetToolNumberFromName("QUELTAR Tools", &number), kNoErr);
    AIToolHandle joined = AddTool("Joined", 0, number);
    AIToolHandle alone = AddTool("Alone", 0);
    AIToolHandle sameSet = AddTool("Same Set", 0, kNoTool, number);
    const host::Toolbox& box = app->interaction().tools();
    // Sharing a group leaves the toolsets apart, while sharing a toolset, as checked further down,
    // brings the group with it.
    EXPECT_EQ(box.PluginTool(joined)->group, box.PluginTool(family)->group);
    EXPECT_NE(box.PluginTool(joined)->toolset, box.PluginTool(family)->toolset);
    EXPECT_NE(box.PluginTool(alone)->group, box.PluginTool(family)->group)
        << "without a same-group tool, a group of its own";
    EXPECT_EQ(box.PluginTool(sameSet)->toolset, box.PluginTool(family)->toolset);
    EXPECT_EQ(box.PluginTool(sameSet)->group, box.PluginTool(family)->group);

    AIAddToolData badGroup{"T", "T", 0, 16050, 16051, kPNGIconType, 9999, kNoTool};
    EXPECT_EQ(tools->AddTool(pluginRef(), "Bad", &badGroup, 0, nullptr), kBadParameterErr);
    // The refused tool must leave no record behind under its name.
    EXPECT_EQ(box.FindByName("Bad"), nullptr);
}

TEST_F(ToolsTest, ChoosingAndLeavingATool) {
    OpenDocument();
    AIToolHandle first = AddTool("First", 0);
    AIToolHandle second = AddTool("Second", 0);
    EXPECT_EQ(user().ChooseTool("First"), kNoErr);
    EXPECT_EQ(user().ChooseTool("First"), kNoErr) << "choosing it again sends nothing";
    EXPECT_EQ(user().ChooseTool("Second"), kNoErr);
    EXPECT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
    std::vector<Received> received = Take();
    // Four choices give four messages: the repeated choice adds none, changing from First to
    // Second gives two, and choosing the host tool only deselects Second. The size is asserted
    // because the loop indexes the expected array by it.
    ASSERT_EQ(received.size(), 4u);
    const std::pair<const char*, AIToolHandle> expected[] = {{"AI Tool/AI Select", first},
                                                             {"AI Tool/AI Deselect", first},
                                                             {"AI Tool/AI Select", second},
                                                             {"AI Tool/AI Deselect", second}};
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].Name(), expected[i].first) << i;
        EXPECT_EQ(received[i].tool, expected[i].second) << i;
    }
    // Starts as a real handle, so the null expected below shows that the call wrote it.
    AIToolHandle selected = first;
    EXPECT_EQ(tools->GetSelectedTool(&selected), kNoErr);
    EXPECT_EQ(selected, nullptr) << "a host tool is chosen";
    EXPECT_EQ(tools->SetSelectedTool(second), kNoErr) << "a plug-in chooses a tool";
    // Only a selection arrives, since the tool being left belongs to the host and the plug-in
    // hears nothing of it.
    EXPECT_EQ(TakeNames(), std::vector<std::string>{"AI Tool/AI Select"});
    EXPECT_THROW(user().ChooseTool("Missing"), std::runtime_error);
}

TEST_F(ToolsTest, PointerMessagesCarryTheCursorAndAnEventInWindowPixels) {
    OpenDocument();
    AIToolHandle tool = AddTool("Tracker", kToolWantsToTrackCursorOption);
    user().ChooseTool("Tracker");
    // A reference to the host's own view, so the zoom and origin set here take part in the
    // conversion to window pixels.
    host::ViewRecord& view = app->interaction().views().ViewOf(*app->currentDocument());
    view.zoom = 2;
    view.origin = {0, 100};
    // Drops the message sent by choosing the tool, so the pointer messages start at index 0.
    Take();
    user().MovePointer({10, 20}, kAIEventModifierShift);
    // Two steps from (10, 20) to (30, 60) put the drags at (20, 40) and (30, 60). With the cursor
    // tracking before and the press and release around them, that makes five messages.
    user().Drag({10, 20}, {30, 60}, 2);
    std::vector<Received> received = Take();
    const char* names[] = {"AI Tool/AI Track Cursor", "AI Tool/AI Mouse Down",
                           "AI Tool/AI Mouse Drag", "AI Tool/AI Mouse Drag", "AI Tool/AI Mouse Up"};
    ASSERT_EQ(received.size(), std::size(names));
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].Name(), names[i]) << i;
        EXPECT_EQ(received[i].tool, tool) << i;
        EXPECT_TRUE(received[i].hasEvent) << i;
    }
    EXPECT_EQ(received[0].cursor.h, 10);
    EXPECT_EQ(received[0].cursor.v, 20);
    EXPECT_EQ(received[0].event.where.h, 20) << "(10 - 0) * 2";
    // The vertical axis flips: the document's grows upwards and the window's downwards, so the
    // point is subtracted from the origin before the zoom applies.
    EXPECT_EQ(received[0].event.where.v, 160) << "(100 - 20) * 2, downwards";
    EXPECT_EQ(received[0].event.modifiers, kAIEventModifierShift);
    EXPECT_EQ(received[0].pressure, 0) << "button up";
    EXPECT_EQ(received[2].cursor.h, 20);
    EXPECT_EQ(received[2].cursor.v, 40);
    EXPECT_EQ(received[3].cursor.h, 30);
    EXPECT_EQ(received[2].pressure, 1) << "button down";
    EXPECT_EQ(received[4].cursor.v, 60);
}

TEST_F(ToolsTest, OptionsDecideWhichPointerMessagesATakes) {
    OpenDocument();
    AddTool("Quiet", kToolDoesntWantDragMessagesOption);
    user().ChooseTool("Quiet");
    // Removes the selection message, which would otherwise come first in the list compared below.
    Take();
    user().MovePointer({1, 1});
    // All three drag steps are withheld, yet the press and the release still arrive: the option
    // covers only the steps between them.
    user().Drag({1, 1}, {5, 5}, 3);
    EXPECT_EQ(TakeNames(),
              (std::vector<std::string>{"AI Tool/AI Mouse Down", "AI Tool/AI Mouse Up"}))
        << "no cursor tracking without the option, no drag steps with the other";
}

TEST_F(ToolsTest, PointerActionsAUserCannotDoAreRefused) {
    AddTool("Tool", 0);
    // Choosing a tool works without a document; only the press that follows needs one.
    user().ChooseTool("Tool");
    EXPECT_THROW(user().Press({0, 0}), std::runtime_error) << "no document";
    OpenDocument();
    EXPECT_THROW(user().DragTo({0, 0}), std::runtime_error) << "no press";
    EXPECT_THROW(user().Release({0, 0}), std::runtime_error) << "no press";
    user().Press({0, 0});
    EXPECT_THROW(user().Press({0, 0}), std::runtime_error) << "pressed already";
    // The refused second press leaves the first one in progress, so this release is still
    // accepted.
    user().Release({0, 0});
}

TEST_F(ToolsTest, ForeignHandlesAndFaults) {
    int dummy = 0;
    // A non-null pointer that did not come from AddTool, to show that handles are checked for more
    // than null.
    auto* foreign = reinterpret_cast<AIToolHandle>(&dummy);
    const char* name = nullptr;
    int32_t options = 0;
    EXPECT_EQ(tools->GetToolName(foreign, &name), kBadHandleErr);
    EXPECT_EQ(tools->SetToolOptions(nullptr, 0), kBadHandleErr);
    EXPECT_EQ(tools->GetToolOptions(foreign, &options), kBadHandleErr);
    EXPECT_EQ(tools->SetSelectedTool(foreign), kBadHandleErr);
    AIToolType number = kNoTool;
    // The lookup of this host tool normally succeeds, so the error below can only come from the
    // fault, and the number must stay untouched.
    app->faults().FailFunction(kAIToolSuite, "GetToolNumberFromName", 1,
                               AI_FOURCC('F', 'A', 'I', 'L'));
    EXPECT_EQ(tools->GetToolNumberFromName("Rectangle Tool", &number),
              AI_FOURCC('F', 'A', 'I', 'L'));
    EXPECT_EQ(number, kNoTool);
}

}  // namespace
}  // namespace host_interaction_test
