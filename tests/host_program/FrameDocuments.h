// Documents for the program's tests, made straight on the model: frames as the plug-in draws
// them (a group of point, rectangle, two diagonals and label, carrying the frame ID), and
// ordinary filled rectangles.
#pragma once

#include <optional>
#include <string>

#include "DocumentEditor.h"

namespace host_program_test {

// A frame on the layer, in front of its other art.
host::model::ArtId AddFrame(host::DocumentEditor& edit, host::model::LayerId layer,
                            const host::model::Rect& rect, const std::string& id,
                            std::optional<int32_t> type = std::nullopt);

// A rectangle filled with the process colour and not stroked, in front on the layer.
host::model::ArtId AddFilledRectangle(host::DocumentEditor& edit, host::model::LayerId layer,
                                      const host::model::Rect& rect,
                                      host::model::ProcessColor fill);

inline constexpr host::model::ProcessColor kRed{0, 1, 1, 0};
inline constexpr host::model::ProcessColor kGreen{1, 0, 1, 0};
inline constexpr host::model::ProcessColor kBlue{1, 1, 0, 0};

}  // namespace host_program_test
