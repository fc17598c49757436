// The host's own tools, which get no messages: the selection tools select the art pressed on
// and move it on release, the rectangle tool draws a closed four-point path between press and
// release. The plug-ins hear of what they changed as of any user action.
#pragma once

#include "Interaction.h"
#include "Tools.h"
#include "model/Document.h"

namespace host {

// Button down with a host tool; the art it took is kept in the press. tolerance is in artwork
// points.
void PressHostTool(const ToolRecord& tool, model::Document& document, PointerPress& press,
                   double tolerance);
// Button up with a host tool at where.
void ReleaseHostTool(const ToolRecord& tool, model::Document& document, const PointerPress& press,
                     model::Point where);

}  // namespace host
