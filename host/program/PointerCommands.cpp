// The layout-frame tool and the pointer, in artwork coordinates.
#include "CommandHandlers.h"
#include "PluginTexts.h"
#include "Tools.h"

namespace host::program::commands {

namespace {
// Takes a pair of neighbouring arguments, x first: Drag reads its start from arguments 0 and 1 and
// its end from 2 and 3.
model::Point PointAt(CommandContext& c, size_t index) {
    return {c.Number(index), c.Number(index + 1)};
}
}  // namespace

void Tool(CommandContext& c) { c.Answered(c.session().actions().ChooseTool(kFrameToolName)); }

void ToolOff(CommandContext& c) {
    c.Answered(c.session().actions().ChooseTool(Toolbox::kSelectionTool));
}

void Hover(CommandContext& c) { c.Answered(c.session().actions().MovePointer(PointAt(c, 0))); }

void Drag(CommandContext& c) {
    const model::Point from = PointAt(c, 0);
    const model::Point to = PointAt(c, 2);
    // A fifth argument sets the step count, from 1 to 10000; with only the four coordinates
    // count() is 4 and the drag uses 4 steps.
    const int steps = c.count() > 4 ? static_cast<int>(c.Integer(4, 1, 10000)) : 4;
    c.Answered(c.session().actions().Drag(from, to, steps));
}

void Click(CommandContext& c) { c.Answered(c.session().actions().Click(PointAt(c, 0))); }

void DoubleClick(CommandContext& c) {
    const model::Point where = PointAt(c, 0);
    UserActions user = c.session().actions();
    c.Answered(user.Click(where));
    c.Answered(user.Click(where));
    user.IsolateGroupAt(where);
    c.Answered(kNoErr);
}

}  // namespace host::program::commands
