/*
 * Builds the readable report as one string, from top to bottom: the document with its frames, the
 * panel's rows, then the questions and alerts. Frames turns each frame into a row of text cells
 * and Table lays them out, measuring all rows before it writes the first. Document and panel are
 * read from separate sources, and the panel and the texts are reported even when no document is
 * open.
 */
#include "StateReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "DocumentFrames.h"
#include "ExtensionRuntime.h"
#include "PluginTexts.h"
#include "TextForOutput.h"

namespace host::program {

namespace {

// Shortest text that reads back as the same value: 50, 12.5, -0.25.
std::string NumberText(double value) {
    // A double's shortest text has at most 24 characters, as in -2.2250738585072014e-308, so 32
    // suffice and the error code is not looked at.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), written.ptr);
}

// Characters, not bytes, so that a Japanese ID lines up with the rest.
size_t Width(const std::string& utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a character; leaving them out counts `é`, two bytes,
        // as 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Rows of cells as columns padded to their widest cell, two spaces apart; a row's last cell is
// not padded.
void Table(std::string& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows)
        for (size_t i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) widths.push_back(0);
            widths[i] = std::max(widths[i], Width(row[i]));
        }
    for (const auto& row : rows) {
        std::string line = "  ";
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // With a widest cell of 3, `50` gets 3 - 2 + 2 = 3 blanks.
            if (i + 1 < row.size()) line.append(widths[i] - Width(row[i]) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
}

void Frames(std::string& out, const model::Document& document) {
    const std::vector<FrameInDocument> frames = FramesOf(document);
    out += "Frames (" + std::to_string(frames.size()) + ")" + (frames.empty() ? "\n" : ":\n");
    if (frames.empty()) return;
    std::vector<std::vector<std::string>> rows = {{"ID", "X", "Y", "W", "H", "layer", ""}};
    for (const FrameInDocument& frame : frames) {
        std::vector<std::string> row = {ValidUtf8(frame.id)};
        if (frame.bounds) {
            const FrameBox box = BoxOf(*frame.bounds);
            for (double value : {box.x, box.y, box.width, box.height})
                row.push_back(NumberText(value));
        } else {
            // Dashes fill all four columns, so the layer stays under its heading.
            row.insert(row.end(), {"-", "-", "-", "-"});
        }
        row.push_back(ToUtf8Text(frame.layerTitle));
        // The empty cell of an unselected frame leaves padding at the line's end, which Table
        // strips.
        row.push_back(frame.selected ? "(selected)" : "");
        rows.push_back(std::move(row));
    }
    Table(out, rows);
}

// A single text stays on the line of its heading; with two or more, each starts an indented line
// of its own.
void Told(std::string& out, const char* what, const std::vector<std::u16string>& texts) {
    out += std::string("The plug-in ") + what + ":";
    if (texts.empty()) out += " nothing";
    for (const std::u16string& text : texts)
        out += (texts.size() == 1 ? " \"" : "\n  \"") + ToUtf8Text(text) + "\"";
    out += "\n";
}

}  // namespace

std::string ReportState(ScriptSession& session) {
    HostApp& app = session.app();
    std::string out;
    if (const model::Document* document = app.currentDocument()) {
        const std::filesystem::path file = app.documents().FileOf(*document);
        out += "Document: " + (file.empty() ? std::string("untitled") : PathText(file)) +
               (document->modified() ? ", modified\n" : ", not modified\n");
        Frames(out, *document);
    } else {
        out += "Document: none open\n";
    }
    // Taken from what the panel's page received, not from the frames above, so a difference
    // between the two shows.
    const std::vector<std::string> rows = session.mirror().shownRows();
    out += std::string("Panel (") +
           (app.extensions().IsOpen(kPanelExtensionId) ? "open" : "closed") + "), " +
           std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows") +
           (rows.empty() ? "\n" : ":\n");
    for (const std::string& row : rows) out += "  " + ValidUtf8(row) + "\n";
    Told(out, "asked", session.Questions());
    Told(out, "told", session.Alerts());
    return out;
}

}  // namespace host::program
