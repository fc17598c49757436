/*
 * Plays the pages' side of loading: a fixed table pairs each extension with the events its page
 * handles and its ready event, and LoadOpenedPages walks that table. An extension that is closed
 * or whose page is already ready is skipped, so the function can be called after every script
 * line.
 */
#include "PlayedPages.h"

#include <string>
#include <vector>

#include "ExtensionRuntime.h"
#include "PluginTexts.h"

namespace host::program {

namespace {

struct PlayedPage {
    const char* extensionId;
    const char* prefix;
    std::vector<const char*> listensTo;  // the plug-in's events this page handles
    const char* readyEvent;
};

const std::vector<PlayedPage>& Pages() {
    static const std::vector<PlayedPage> pages = {
        {kPanelExtensionId,
         kPanelEventPrefix,
         {kClearListEvent, kAddFrameEvent, kUpdatePanelEvent, kUpdatePreferencesEvent},
         kPanelReadyEvent},
        {kDialogExtensionId, kDialogEventPrefix, {kDialogRequestEvent}, kDialogReadyEvent},
    };
    return pages;
}

}  // namespace

void LoadOpenedPages(ScriptSession& session) {
    ExtensionRuntime& runtime = session.app().extensions();
    for (const PlayedPage& page : Pages()) {
        if (!runtime.IsOpen(page.extensionId) || runtime.IsPageReady(page.extensionId)) continue;
        std::vector<std::string> types;
        for (const char* name : page.listensTo) types.push_back(std::string(page.prefix) + name);
        // Registers the full event types before the ready event goes out, so the page is already
        // listening if the plug-in answers that event at once.
        runtime.PageLoaded(page.extensionId, std::move(types));
        // The plug-in does not read the ready events' payload.
        session.actions().DeliverExtensionEvent(std::string(page.prefix) + page.readyEvent,
                                                "<payload></payload>");
    }
}

}  // namespace host::program
