/*
 * Renders frames as a table in one of three text formats. Each frame first becomes a row of UTF-8
 * text with an optional box. TSV and CSV then share one line builder, which is handed the cell
 * function of its format, while JSON is built from the same rows and column names. Text cells of
 * the two delimited formats are guarded against being run as formulas by a spreadsheet; numbers
 * and JSON values go out unguarded.
 */
#include "FrameTable.h"

#include <array>
#include <nlohmann/json.hpp>

#include "TextForOutput.h"
#include "core/NumberText.h"

namespace host::program {

namespace {

using json = nlohmann::ordered_json;

// The order is shared: NumberCells and Json fill the columns by position, so a change here must be
// made there too.
constexpr std::array<const char*, 6> kColumns = {"ID", "X", "Y", "W", "H", "layer"};

struct Row {
    std::string id;
    std::optional<FrameBox> box;
    std::string layer;
};

Row RowOf(const FrameInDocument& frame, os::CodePage codePage) {
    Row row;
    // The stored ID is narrow text, so `codePage` must be the one it was written in; the layer
    // title is UTF-16 already and needs one step less.
    row.id = ToUtf8Text(os::PlatformToUtf16(frame.id, codePage));
    if (frame.bounds) row.box = BoxOf(*frame.bounds);
    row.layer = ToUtf8Text(frame.layerTitle);
    return row;
}

// A plain decimal number stays a number in a spreadsheet; any other text whose first mark, after
// blanks, is "=", "+", "-" or "@", or that begins with a tab or a carriage return, is run as a
// formula. The panel's copied list keeps the same rule.
bool IsPlainNumber(std::string_view cell) {
    // Takes a sign, digits and a fraction with digits of its own: "-12.5" passes, while "5.", ".5"
    // and "1e3" do not.
    size_t at = !cell.empty() && (cell[0] == '+' || cell[0] == '-') ? 1 : 0;
    const auto digits = [&] {
        const size_t start = at;
        while (at < cell.size() && cell[at] >= '0' && cell[at] <= '9') ++at;
        return at > start;
    };
    if (!digits()) return false;
    if (at < cell.size() && cell[at] == '.') {
        ++at;
        if (!digits()) return false;
    }
    return at == cell.size();
}

bool ReadsAsFormula(std::string_view cell) {
    // Numbers are let through first, so "-5" stays as it is while "-5+1" counts as a formula.
    if (cell.empty() || IsPlainNumber(cell)) return false;
    if (cell.front() == '\t' || cell.front() == '\r') return true;
    const size_t first = cell.find_first_not_of(" \t\r\n\f\v");
    return first != std::string_view::npos &&
           std::string_view("=+-@").find(cell[first]) != std::string_view::npos;
}

// The apostrophe goes before the text as given, so the check reads the cell before a TSV cell's
// tabs and line breaks become blanks.
std::string GuardedText(std::string cell, std::string_view original) {
    if (ReadsAsFormula(original)) cell.insert(0, 1, '\'');
    return cell;
}

std::string TsvCell(std::string cell) {
    // Kept from before the replacement: a cell that begins with a tab would otherwise begin with a
    // plain blank and miss the guard.
    const std::string original = cell;
    for (char& c : cell)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return GuardedText(std::move(cell), original);
}

std::string CsvCell(std::string cell) {
    const std::string original = cell;
    // Guarded before quoting, so that the apostrophe lands inside the quotes: =A,B becomes
    // "'=A,B". A guarded cell without commas, quotes or line breaks is returned unquoted.
    cell = GuardedText(std::move(cell), original);
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<std::string> NumberCells(const std::optional<FrameBox>& box) {
    // Four empty cells keep the layer in its own column.
    if (!box) return {"", "", "", ""};
    return {NumberToText(box->x), NumberToText(box->y), NumberToText(box->width),
            NumberToText(box->height)};
}

std::string Delimited(const std::vector<Row>& rows, char separator, std::string_view lineEnd,
                      std::string (*textCell)(std::string)) {
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i) out += separator;
            out += cells[i];
        }
        // Every line gets the ending, the last one included, and without frames the header still
        // stands alone.
        out += lineEnd;
    };
    line(std::vector<std::string>(kColumns.begin(), kColumns.end()));
    for (const Row& row : rows) {
        std::vector<std::string> cells = {textCell(row.id)};
        for (std::string& number : NumberCells(row.box)) cells.push_back(std::move(number));
        cells.push_back(textCell(row.layer));
        line(cells);
    }
    return out;
}

std::string Json(const std::vector<Row>& rows) {
    json frames = json::array();
    for (const Row& row : rows) {
        json frame = {{kColumns[0], row.id}};
        const std::optional<FrameBox>& box = row.box;
        // A missing box gives null, not 0, so it cannot be mistaken for a frame at the origin.
        frame[kColumns[1]] = box ? json(box->x) : json(nullptr);
        frame[kColumns[2]] = box ? json(box->y) : json(nullptr);
        frame[kColumns[3]] = box ? json(box->width) : json(nullptr);
        frame[kColumns[4]] = box ? json(box->height) : json(nullptr);
        frame[kColumns[5]] = row.layer;
        frames.push_back(std::move(frame));
    }
    // dump throws on text that is not valid UTF-8, so rows must hold converted text.
    return frames.dump(2) + "\n";
}

}  // namespace

// Names match exactly, in lower case; anything else gives nothing, which leaves the reply to the
// caller.
std::optional<TableFormat> TableFormatOption(std::string_view name) {
    if (name == "tsv") return TableFormat::kTsv;
    if (name == "csv") return TableFormat::kCsv;
    if (name == "json") return TableFormat::kJson;
    return std::nullopt;
}

std::string FrameTable(const std::vector<FrameInDocument>& frames, TableFormat format,
                       os::CodePage codePage) {
    std::vector<Row> rows;
    rows.reserve(frames.size());
    for (const FrameInDocument& frame : frames) rows.push_back(RowOf(frame, codePage));
    switch (format) {
        case TableFormat::kTsv:
            return Delimited(rows, '\t', "\n", TsvCell);
        case TableFormat::kCsv:
            return Delimited(rows, ',', "\r\n", CsvCell);
        case TableFormat::kJson:
            return Json(rows);
    }
    return {};
}

}  // namespace host::program
