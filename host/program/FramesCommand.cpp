#include "FramesCommand.h"

#include <filesystem>
#include <optional>

#include "FrameTable.h"
#include "ScriptRunner.h"
#include "TextForOutput.h"
#include "model/DocumentFile.h"

namespace host::program {

namespace {

struct FramesArguments {
    std::optional<std::string> document;
    TableFormat format = TableFormat::kTsv;
    os::CodePage codePage = os::CodePage::kUtf8;
};

// Empty when the arguments are fine; otherwise what is wrong with them.
std::string Read(const std::vector<std::string>& given, FramesArguments& arguments) {
    for (size_t i = 0; i < given.size(); ++i) {
        const std::string& option = given[i];
        const bool hasValue = i + 1 < given.size();
        if (option == "--format" && hasValue) {
            const std::string& name = given[++i];
            const std::optional<TableFormat> format = TableFormatOption(name);
            if (!format) return "unknown format '" + name + "' (tsv, csv or json)";
            arguments.format = *format;
        } else if (option == "--code-page" && hasValue) {
            const std::string& page = given[++i];
            const std::optional<os::CodePage> codePage = os::CodePageOption(page);
            if (!codePage) return "unknown code page '" + page + "'";
            arguments.codePage = *codePage;
        } else if (!arguments.document && !option.starts_with("--")) {
            arguments.document = option;
        } else {
            return "unexpected argument '" + option + "'";
        }
    }
    if (!arguments.document) return "no document given";
    return {};
}

}  // namespace

int RunFrames(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
    FramesArguments arguments;
    if (std::string problem = Read(given, arguments); !problem.empty()) {
        err << "zorlat-host frames: " << problem << "\nusage:\n" << kFramesUsage;
        return kScriptFailed;
    }
    const std::string& name = *arguments.document;
    model::Result<std::unique_ptr<model::Document>> document =
        model::OpenDocument(std::filesystem::path(std::u8string(name.begin(), name.end())));
    if (!document.ok()) {
        err << "zorlat-host frames: cannot read the document: " << document.message() << "\n";
        return kScriptFailed;
    }
    out << FrameTable(FramesOf(*document.value()), arguments.format, arguments.codePage);
    out.flush();
    if (!out) {
        err << "zorlat-host frames: cannot write the table\n";
        return kRunFailed;
    }
    return 0;
}

}  // namespace host::program
