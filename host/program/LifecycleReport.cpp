/*
 * Runs one plug-in through load, start-up, the started and shutdown notifications, and shut-down,
 * writing the report to one stream and failures to another. The host's ledger is read twice: while
 * the plug-in is running, and after shut-down, when it must be empty for a result of 0.
 */
#include "LifecycleReport.h"

#include <map>

namespace host {

namespace {

std::string CodeText(AIErr code) {
    char text[12];
    AIErrToText(code, text);
    return text;
}

void ListAcquisitions(const Ledger& ledger, std::ostream& out) {
    for (const auto& [kind, count] : ledger.Totals())
        out << "  " << LedgerKindName(kind) << ": " << count << "\n";
}

}  // namespace

int RunLifecycle(HostApp& app, const std::filesystem::path& file, std::ostream& out,
                 std::ostream& err) {
    // A pointer, because the reference LoadPlugin returns has to outlive the try block.
    PluginRecord* plugin = nullptr;
    try {
        plugin = &app.LoadPlugin(file);
    } catch (const std::exception& error) {
        err << "zorlat-host: " << error.what() << "\n";
        return 1;
    }
    out << "loaded " << file.string() << "\n";
    if (AIErr error = app.Startup(*plugin)) {
        err << "zorlat-host: start-up failed with " << CodeText(error) << "\n";
        return 1;
    }
    // An error answered to a notification is reported but does not change the exit code.
    if (AIErr error = app.Notify(kAIApplicationStartedNotifier))
        err << "zorlat-host: application-started notification answered " << CodeText(error) << "\n";

    out << "plug-in name: " << plugin->name << "\n";
    out << "notifiers:\n";
    for (const auto& notifier : app.notifiers())
        out << "  " << notifier->name << " -> " << notifier->type << "\n";
    out << "outstanding acquisitions:\n";
    ListAcquisitions(app.ledger(), out);

    if (AIErr error = app.Notify(kAIApplicationShutdownNotifier))
        err << "zorlat-host: application-shutdown notification answered " << CodeText(error)
            << "\n";
    // The result is kept until the ledger has been checked, so leftovers are listed even when
    // shut-down itself failed.
    AIErr result = app.Shutdown(*plugin);
    out << "shut down: " << CodeText(result) << "\n";
    if (app.ledger().Outstanding() != 0) {
        err << "zorlat-host: left outstanding after shut-down:\n" << app.ledger().Describe();
        return 1;
    }
    out << "nothing outstanding\n";
    return result == kNoErr ? 0 : 1;
}

}  // namespace host
