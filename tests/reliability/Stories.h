// The user stories the sweep runs: each prepares its document without faults, then acts as the
// user would while host calls fail.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "HostSession.h"
#include "UserActions.h"
#include "model/Document.h"

namespace zorlat_reliability {

// What a story works with. The session is started (unless the story is the application's own
// start and quit) and, after `prepare`, has a document with two frames and one ordinary
// rectangle.
struct StoryContext {
    zorlat_test::HostSession& session;
    host::UserActions& user;
    host::model::ArtId firstFrame;   // group of frame "1"
    host::model::ArtId secondFrame;  // group of frame "2"
    host::model::ArtId plainArt;     // an ordinary rectangle, no frame
    std::string workFolder;          // a folder of its own, for saved files
    // Quits nothing: after the story quit, ends this application and starts a fresh one (the
    // plug-in loaded anew, the preferences read back from their file) and gives it.
    // `session` and `user` above belong to the ended application from then on. Empty where the
    // run cannot give a fresh application.
    std::function<zorlat_test::HostSession&()> restart = {};
};

struct Story {
    const char* name;
    const char* what;
    // True when the story is start-up and shut-down itself: the sweep then neither starts nor
    // quits the application around it.
    bool isApplicationLifetime;
    void (*act)(StoryContext& context);
    // Why the started plug-in cannot be driven through this story (it registered no tool, menu
    // item or listener for it), or null. A story that cannot run is reported, never passed.
    const char* (*unavailable)(host::HostApp& app);
    // What the story sets up beyond the common document, without faults; may be null.
    void (*prepare)(StoryContext& context) = nullptr;
    // IDs the user types in the story: frames may share them, and the counter need not pass
    // them, because the user chose them.
    std::set<std::string> givenIds = {};
    // True when the story needs `StoryContext::restart`.
    bool restarts = false;
    // False when the story opens the panel itself; the others start with the panel open and
    // its page loaded, so that what the page shows is judged after every run.
    bool panelWatched = true;
};

const std::vector<Story>& Stories();
const Story* FindStory(const std::string& name);

// Sets up the document every other story starts from: a frame layer with frames "1" and "2"
// (made on the model, as a saved document would hold them), an ordinary layer with one plain
// rectangle, and the document counter at 3.
void PrepareDocument(StoryContext& context);

// Opens the panel as the user does (its menu item) and plays its page: loaded, listening to the
// plug-in's panel events, reporting ready. Nothing when the plug-in has no menu item.
void OpenWatchedPanel(StoryContext& context);

// Event types as the extensions send them.
std::string PanelEvent(const char* name);
std::string DialogEvent(const char* name);

}  // namespace zorlat_reliability
