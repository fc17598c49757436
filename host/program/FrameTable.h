// The frames of a document as a table for other programs: ID, X, Y, W, H (the panel's numbers)
// and the layer, one frame a row in the order given, as tab-separated text, CSV or JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CodePage.h"
#include "DocumentFrames.h"

namespace host::program {

enum class TableFormat { kTsv, kCsv, kJson };

// "tsv", "csv" or "json"; empty for any other text.
std::optional<TableFormat> TableFormatOption(std::string_view name);

// TSV and CSV start with a header row; every line ends in a line feed, CSV's in CR LF as its
// rules ask. IDs are read in the given code page and written as UTF-8. A frame whose rectangle
// cannot be measured has empty number cells (null in JSON). In TSV a tab or line break inside
// a cell becomes a blank, as the panel copies its list; in both, a text cell that a spreadsheet
// would take for a formula is written with a leading apostrophe, so it stays text.
std::string FrameTable(const std::vector<FrameInDocument>& frames, TableFormat format,
                       os::CodePage codePage);

}  // namespace host::program
