/*
 * Reads the command line, starts the session with the plug-in, opens a document, starts the web
 * server and runs the main loop until a quit input arrives. The server and the quit signals feed
 * one InputQueue, which ServeSession empties. The order of shutdown matters: recovery files are
 * written while the session still holds the documents, the ServeSession goes before the server it
 * refers to, and the session quits last.
 */
#include "ServeMain.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "DynamicLibrary.h"
#include "ProgramMain.h"
#include "QuitSignals.h"
#include "RequestGuard.h"
#include "ServeSession.h"
#include "UserActions.h"
#include "WebServer.h"

namespace host::serve {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: zorlat-host serve [DOCUMENT] [--port N] [--prefs FILE] [--plugin FILE]\n"
    "                         [--code-page utf8|932] [--folder DIR]\n"
    "         serves the application with the plug-in as a page on 127.0.0.1 (port 0 or none:\n"
    "         any free port) and prints its address; File > Open and Save As work on\n"
    "         documents in DIR (default: the working folder). Ctrl-C (or SIGTERM, or on\n"
    "         Windows Ctrl-Break or closing the console) quits.\n";

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// What the command line leaves out: any free port, the plug-in beside the executable, UTF-8, and
// the working folder for documents. An empty prefs becomes the default preferences file in
// ServeMain.
struct Arguments {
    std::optional<std::filesystem::path> document;
    uint16_t port = 0;
    std::optional<std::filesystem::path> prefs;
    std::filesystem::path plugin = os::ExecutableFolder() / os::PluginFileName();
    os::CodePage codePage = os::CodePage::kUtf8;
    std::filesystem::path folder = std::filesystem::current_path();
};

// Fills arguments and returns the problem, or an empty string when all went well. The first
// element is not looked at. A repeated option replaces the earlier value, but a second document is
// refused. An option that ends the line without its value reaches the last branch: a final
// "--port" gives "unexpected argument '--port'".
std::string Read(const std::vector<std::string>& given, Arguments& arguments) {
    for (size_t i = 1; i < given.size(); ++i) {
        const std::string& option = given[i];
        const bool hasValue = i + 1 < given.size();
        if (option == "--port" && hasValue) {
            const std::string& text = given[++i];
            unsigned value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // The number must fill the whole text and fit a port: "8080" passes, while "80x" stops
            // early at the x, "65536" is too large and an empty text is no number.
            if (error != std::errc() || end != text.data() + text.size() || value > 65535)
                return "not a port: '" + text + "'";
            arguments.port = static_cast<uint16_t>(value);
        } else if (option == "--prefs" && hasValue) {
            arguments.prefs = PathOf(given[++i]);
        } else if (option == "--plugin" && hasValue) {
            arguments.plugin = PathOf(given[++i]);
        } else if (option == "--folder" && hasValue) {
            arguments.folder = PathOf(given[++i]);
        } else if (option == "--code-page" && hasValue) {
            const std::string& page = given[++i];
            const std::optional<os::CodePage> codePage = os::CodePageOption(page);
            if (!codePage) return "unknown code page '" + page + "'";
            arguments.codePage = *codePage;
        } else if (!arguments.document && !option.starts_with("--")) {
            arguments.document = PathOf(option);
        } else {
            return "unexpected argument '" + option + "'";
        }
    }
    return {};
}

}  // namespace

int ServeMain(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
    Arguments arguments;
    if (std::string problem = Read(given, arguments); !problem.empty()) {
        err << "zorlat-host: " << problem << "\n" << kUsage;
        return kUsageError;
    }
    std::error_code error;
    // Made absolute first, so the folder no longer depends on the working folder.
    arguments.folder = std::filesystem::absolute(arguments.folder, error);
    if (error || !std::filesystem::is_directory(arguments.folder, error)) {
        err << "zorlat-host: the documents folder " << arguments.folder.string()
            << " is not a folder\n";
        return kUsageError;
    }
    // Set up before the session and the server, so that threads they start on Linux inherit the
    // blocked signals.
    QuitSignals signals;
    InputQueue inputs;

    program::SessionOptions options;
    options.plugin = arguments.plugin;
    options.applicationFolder = os::ExecutableFolder();
    options.codePage = arguments.codePage;
    options.preferencesFile = arguments.prefs.value_or(program::DefaultPreferencesFile());
    const std::filesystem::path prefsFolder = options.preferencesFile.parent_path();
    // A bare file name has an empty parent path, so there is no folder to create.
    if (!prefsFolder.empty() && !std::filesystem::exists(prefsFolder, error))
        std::filesystem::create_directories(prefsFolder, error);

    program::ScriptSession session(options);
    if (!session.Start(err)) return kFailed;
    bool clean = true;
    {
        UserActions user = session.actions();
        if (arguments.document) {
            // This path is used as given and need not lie in the documents folder.
            model::Result<model::Document*> opened = user.OpenDocument(*arguments.document);
            if (!opened.ok()) {
                err << "zorlat-host: cannot open " << arguments.document->string() << ": "
                    << (opened.message().empty() ? model::StatusName(opened.status())
                                                 : opened.message())
                    << "\n";
                session.Quit(err);
                return kFailed;
            }
        } else {
            user.NewDocument();
        }

        // All three folders lie under "web" beside the executable; each address prefix is tied to
        // one of them.
        StaticFiles files;
        const std::filesystem::path web = os::ExecutableFolder() / "web";
        files.Mount("/", web / "page");
        files.Mount("/extensions/", web / "extensions");
        files.Mount("/images/", web / "images");
        WebServer server(inputs, std::move(files));
        const std::string token = NewToken();
        uint16_t port = 0;
        try {
            port = server.Start(arguments.port, token);
        } catch (const std::exception& problem) {
            err << "zorlat-host: " << problem.what() << "\n";
            session.Quit(err);
            return kFailed;
        }
        signals.Forward(inputs);
        // Printed after Start, because with port 0 the real port is known just then; endl flushes
        // it, so a program reading the output gets the address at once.
        out << "http://127.0.0.1:" << port << "/?token=" << token << std::endl;
        {
            ServeSession serve(session, inputs, server, DocumentFolder(arguments.folder));
            try {
                serve.Run();
            } catch (const std::exception& fault) {
                // A fault of the host itself: the session ends, but the documents are kept.
                err << "zorlat-host: " << fault.what() << "\n";
                serve.WriteRecoveryFiles(err);
                server.Stop();
                session.Quit(err);
                return kFailed;
            }
            // An ordinary quit asks the page nothing about unsaved changes, so documents still
            // modified are written here, before Quit.
            serve.WriteRecoveryFiles(err);
        }
        server.Stop();
    }
    clean = session.Quit(err);
    signals.Finished();
    return clean ? kDone : kFailed;
}

}  // namespace host::serve
