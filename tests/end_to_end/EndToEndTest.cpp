#include "EndToEndTest.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "SPCallers.h"
#include "model/Dictionary.h"

namespace end_to_end_test {

namespace {

// Set by SetUp and cleared by TearDown or the destructor. While it is null, CheckedMain has no
// real entry point to call and answers with an error.
EndToEndTest* gRunningTest = nullptr;

// Messages after which the plug-in holds more or less for the rest of its life: start-up and
// shut-down, and the host's application-started and application-shutdown notifications
// (late suites, cursor resources).
bool ChangesLongLivedHoldings(const char* caller, const char* selector, void* message) {
    // Start-up and shut-down both come from this caller, so its messages are exempt without a look
    // at the selector. A notification without a message or a type counts as ordinary and is
    // checked.
    if (std::strcmp(caller, kSPInterfaceCaller) == 0) return true;
    if (std::strcmp(caller, kCallerAINotifier) == 0 && message) {
        const char* type = static_cast<AINotifierMessage*>(message)->type;
        if (!type) return false;
        return std::strcmp(type, kAIApplicationStartedNotifier) == 0 ||
               std::strcmp(type, kAIApplicationShutdownNotifier) == 0;
    }
    (void)selector;
    return false;
}

// Null covers three cases: no dictionary, no such key, and an entry that is not a string. The
// result points into the art's own dictionary, so it must not be kept across a change to the
// document.
const std::string* StringEntry(const host::model::Art& art, const char* key) {
    const host::model::Dictionary* dictionary = art.dictionary();
    if (!dictionary) return nullptr;
    const host::model::DictionaryEntry* entry = dictionary->Find(host::model::InternKey(key));
    return entry ? std::get_if<std::string>(entry) : nullptr;
}

// Climbs until a layer has no parent, so art in a nested sublayer yields the outermost layer. An
// unknown layer gives null.
const host::model::Layer* TopLevelLayerOf(const host::model::Document& document, ArtId art) {
    const host::model::Layer* layer = document.FindLayer(document.LayerOfArt(art));
    while (layer && layer->parent()) layer = layer->parent();
    return layer;
}

// Visits a piece of art before its children and its children before its next sibling. Only the
// nesting depth costs stack, since siblings are handled by the loop.
template <class Visit>
void WalkArt(const host::model::Art* art, Visit& visit) {
    for (; art; art = art->nextSibling()) {
        visit(*art);
        WalkArt(art->firstChild(), visit);
    }
}

template <class Visit>
void WalkDocument(const host::model::Document& document, Visit visit) {
    for (size_t i = 0; i < document.topLevelLayerCount(); ++i)
        WalkArt(document.TopLevelLayer(i)->group(), visit);
}

}  // namespace

// The close tag is searched only behind the open tag, so a stray one in front does no harm:
// "</a><a>x</a>" gives "x" here, where markup::ExtractElement reports the element as absent.
std::optional<std::string> ElementOf(const std::string& payload, const std::string& name) {
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const size_t begin = payload.find(open);
    if (begin == std::string::npos) return std::nullopt;
    const size_t end = payload.find(close, begin + open.size());
    if (end == std::string::npos) return std::nullopt;
    return payload.substr(begin + open.size(), end - begin - open.size());
}

EndToEndTest::EndToEndTest() : user_(session.app()) {}

EndToEndTest::~EndToEndTest() {
    if (gRunningTest == this) gRunningTest = nullptr;
}

AIErr EndToEndTest::CheckedMain(const char* caller, const char* selector, void* message) {
    EndToEndTest* test = gRunningTest;
    if (!test) return kCantHappenErr;
    const bool check =
        test->checkEveryMessage && !ChangesLongLivedHoldings(caller, selector, message);
    std::map<host::LedgerKind, int64_t> before;
    if (check) before = test->Holdings();
    const AIErr result = test->realMain_(caller, selector, message);
    if (check) {
        std::string what = std::string(caller) + " / " + selector;
        if (std::strcmp(caller, kCallerAINotifier) == 0 && message &&
            static_cast<AINotifierMessage*>(message)->type)
            what += std::string(" / ") + static_cast<AINotifierMessage*>(message)->type;
        // A non-fatal check, because the function must still return the plug-in's result to the
        // host.
        EXPECT_EQ(before, test->Holdings())
            << "the plug-in kept what it acquired for " << what << ":\n"
            << test->session.ledger().Describe();
    }
    return result;
}

void EndToEndTest::SetUp() {
    // The bridge's state outlives a test in the loaded module; listeners of an earlier test
    // name code and objects that are gone.
    runtime().Reset();
    realMain_ = session.plugin().main;
    ASSERT_NE(realMain_, nullptr);
    gRunningTest = this;
    session.plugin().main = &EndToEndTest::CheckedMain;
    // A test that has to inject faults before start-up overrides StartsInSetUp and calls
    // StartApplication itself.
    if (StartsInSetUp()) StartApplication();
}

void EndToEndTest::StartApplication() {
    ASSERT_EQ(user().StartApplication(), kNoErr);
    ASSERT_TRUE(session.plugin().started);
    user().NewDocument();
    // Drops whatever was sent during start-up, so that a test's first look at the sent events
    // shows only its own.
    TakeSent();
}

AIErr EndToEndTest::UnloadAndReload(const std::function<void()>& whileUnloaded) {
    // The real entry point goes back in before the code is unloaded. Reloading may put it at
    // another address, so it is read afresh below before CheckedMain takes its place again.
    session.plugin().main = realMain_;
    const AIErr unloaded = app().UnloadCode(session.plugin());
    if (unloaded != kNoErr) return unloaded;
    whileUnloaded();
    const AIErr reloaded = app().ReloadCode(session.plugin());
    realMain_ = session.plugin().main;
    if (realMain_) session.plugin().main = &EndToEndTest::CheckedMain;
    return reloaded;
}

// The order matters: quitting still runs through CheckedMain, which needs gRunningTest and
// realMain_, so both are given up last. A test that has already quit skips that step but still
// gets the ledger check.
void EndToEndTest::TearDown() {
    if (session.plugin().started) {
        EXPECT_EQ(user().QuitApplication(), kNoErr);
        EXPECT_FALSE(session.plugin().started);
    }
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    runtime().Reset();
    session.plugin().main = realMain_;
    gRunningTest = nullptr;
}

std::vector<FrameInDocument> EndToEndTest::Frames() {
    std::vector<FrameInDocument> frames;
    const host::model::Document& doc = document();
    WalkDocument(doc, [&](const host::model::Art& art) {
        const std::string* id = StringEntry(art, "kZORLAT_IDStr");
        if (!id || id->empty() || art.kind() != host::model::ArtKind::kGroup) return;
        FrameInDocument frame;
        frame.id = *id;
        frame.group = art.id();
        for (const host::model::Art* child = art.firstChild(); child; child = child->nextSibling())
            frame.members.push_back(child->id());
        // The second member supplies the rectangle, measured without its stroke so that the line
        // width does not enlarge it. With fewer members, or if the bounds fail, the field keeps
        // its initial value.
        if (frame.members.size() > 1) {
            host::model::BoundsOptions noStroke;
            noStroke.withStroke = false;
            auto bounds = doc.ArtBounds(frame.members[1], noStroke);
            if (bounds.ok()) frame.rectangle = bounds.value();
        }
        if (const host::model::Layer* layer = TopLevelLayerOf(doc, art.id()))
            frame.layerTitle = layer->title();
        frames.push_back(frame);
    });
    return frames;
}

std::optional<FrameInDocument> EndToEndTest::FrameWithId(const std::string& id) {
    for (FrameInDocument& frame : Frames())
        if (frame.id == id) return frame;
    return std::nullopt;
}

const host::model::Layer* EndToEndTest::FrameLayer() {
    return document().FindLayerByTitle(kFrameLayerTitle);
}

// Counts paths without a dictionary that lie directly in a layer's group. Paths inside a frame
// have an ordinary group as parent and are left out.
size_t EndToEndTest::FeedbackPathCount() {
    size_t count = 0;
    WalkDocument(document(), [&](const host::model::Art& art) {
        if (art.kind() != host::model::ArtKind::kPath || art.dictionary()) return;
        const host::model::Art* parent = art.parent();
        if (parent && parent->kind() == host::model::ArtKind::kLayerGroup &&
            !StringEntry(art, "kZORLAT_IDStr"))
            ++count;
    });
    return count;
}

bool EndToEndTest::SelectedAlone(const FrameInDocument& frame) {
    std::vector<ArtId> selected = Selected();
    // The host counts a group whose members are all selected as selected itself.
    std::vector<ArtId> wanted = frame.members;
    wanted.push_back(frame.group);
    auto key = [](ArtId a) { return a.value; };
    auto less = [&](ArtId a, ArtId b) { return key(a) < key(b); };
    // Both lists are sorted by id because the order of selection does not matter, only which art
    // is selected.
    std::sort(selected.begin(), selected.end(), less);
    std::sort(wanted.begin(), wanted.end(), less);
    if (selected != wanted) {
        std::string text = "selected:";
        for (ArtId a : selected) text += " " + std::to_string(a.value);
        text +=
            "; frame " + frame.id + ": group " + std::to_string(frame.group.value) + ", members";
        for (ArtId a : wanted) text += " " + std::to_string(a.value);
        ADD_FAILURE() << text;
    }
    return selected == wanted;
}

// Empty when the document has no dictionary, no such entry, or an entry that is not a 32-bit
// integer.
std::optional<int32_t> EndToEndTest::NextFrameNumber() {
    const host::model::Dictionary* dictionary =
        document().FindDictionary(document().documentDictionary());
    if (!dictionary) return std::nullopt;
    const host::model::DictionaryEntry* entry =
        dictionary->Find(host::model::InternKey("kZorlat_DKNextMOID"));
    if (!entry) return std::nullopt;
    if (const int32_t* value = std::get_if<int32_t>(entry)) return *value;
    return std::nullopt;
}

std::vector<SentEvent> EndToEndTest::TakeSent() {
    std::vector<SentEvent> events;
    for (const host::ExtensionRuntime::SentEvent& sent : runtime().TakeSent()) {
        SentEvent event;
        event.type = sent.type.value_or("");
        for (const char* prefix : {kPanelPrefix, kDialogPrefix}) {
            // Searching backwards from position 0 can only match at the very start. A type with
            // neither prefix is kept whole.
            if (event.type.rfind(prefix, 0) == 0) {
                event.type = event.type.substr(std::strlen(prefix));
                break;
            }
        }
        event.data = sent.data.value_or("");
        events.push_back(event);
    }
    return events;
}

// Uses up the events like TakeSent, so their data can no longer be read afterwards.
std::vector<std::string> EndToEndTest::TakeSentTypes() {
    std::vector<std::string> types;
    for (const SentEvent& event : TakeSent()) types.push_back(event.type);
    return types;
}

std::map<host::LedgerKind, int64_t> EndToEndTest::Holdings() {
    std::map<host::LedgerKind, int64_t> totals = session.ledger().Totals();
    // One dictionary reference may come or go between two snapshots, so up to one is accepted and
    // the kind is then left out of the comparison.
    EXPECT_LE(totals[host::LedgerKind::kDictionaryRef], 1) << session.ledger().Describe();
    totals.erase(host::LedgerKind::kDictionaryRef);
    // Kinds at zero are removed; otherwise a kind that went up and back to zero would differ from
    // one never recorded.
    for (auto it = totals.begin(); it != totals.end();)
        it = it->second == 0 ? totals.erase(it) : std::next(it);
    return totals;
}

int32_t EndToEndTest::DeliverPanel(const std::string& name, const std::string& data) {
    // Taken whatever checkEveryMessage says, so deliveries are checked even in tests that switch
    // the other check off.
    const auto before = Holdings();
    const int32_t called = user().DeliverExtensionEvent(kPanelPrefix + name, data.c_str());
    EXPECT_EQ(before, Holdings()) << "the plug-in kept what it acquired for the panel's " << name
                                  << ":\n"
                                  << session.ledger().Describe();
    return called;
}

int32_t EndToEndTest::DeliverDialog(const std::string& name, const std::string& data) {
    const auto before = Holdings();
    const int32_t called = user().DeliverExtensionEvent(kDialogPrefix + name, data.c_str());
    EXPECT_EQ(before, Holdings()) << "the plug-in kept what it acquired for the dialog's " << name
                                  << ":\n"
                                  << session.ledger().Describe();
    return called;
}

// A failure here ends only this helper, not the test that called it.
void EndToEndTest::ChooseFrameTool() { ASSERT_EQ(user().ChooseTool(kToolName), kNoErr); }

// The one suite a refused release left acquired, given back so that the fixture's ledger check
// judges the rest; nothing when none or more than one is left.
void GiveBackTheOneSuiteLeft(host::HostApp& app) {
    const std::string described = app.ledger().Describe();
    const std::string prefix = std::string(host::LedgerKindName(host::LedgerKind::kSuite)) + " ";
    const size_t start = described.find(prefix);
    const size_t end = described.rfind(" x1\n");
    // Goes on only if the description is a single line made of the suite kind, a name and a count
    // of one; the name is what lies between.
    if (start != 0 || end == std::string::npos || described.find('\n') + 1 != described.size())
        return;
    const std::string name = described.substr(prefix.size(), end - prefix.size());
    // The version is not taken from the description, so 1 to 63 are tried until the host accepts a
    // release.
    for (int32_t version = 1; version < 64; ++version)
        if (app.basicSuite()->ReleaseSuite(name.c_str(), version) == kNoErr) return;
}

}  // namespace end_to_end_test
