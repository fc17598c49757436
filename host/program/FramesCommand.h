// `zorlat-host frames DOCUMENT [--format tsv|csv|json] [--code-page utf8|932]`: the frames of a
// document file as a table, read by the host's own reader without loading the plug-in.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace host::program {

inline constexpr const char* kFramesUsage =
    "       zorlat-host frames DOCUMENT [--format tsv|csv|json] [--code-page utf8|932]\n"
    "         prints the document's frames, front-most first: ID, X, Y, W, H and layer\n"
    "         (default tsv), without loading the plug-in\n";

// arguments are those after `frames`. 0 printed; 2 a wrong command line or a document that
// cannot be read, with the reason on err.
int RunFrames(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace host::program
