/*
 * Runs a host application for each test and accounts for what the test takes from it. Construction
 * starts the host on a scratch folder, opens a new document and acquires the suites, noting each
 * one in a list. That list drives the release, after which the host's ledger must show nothing
 * outstanding. A restart goes through the same release and check before it builds a second host on
 * the same folder. The string helpers dispose what they read, so they leave nothing behind in the
 * ledger.
 */
#include "SuiteTestSupport.h"

#include <random>

#include "StandInSuites.h"

namespace host_suites_test {

// Two random numbers go into the name, so test processes running at the same time are very
// unlikely to share a folder.
ScratchFolder::ScratchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("zorlat-suites-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The overload taking an error code does not throw on a file system error, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

SuiteTest::SuiteTest() { StartHost(); }

// Members go in reverse order of declaration: edit, then app, then folder_. The host is therefore
// gone before its folder is removed.
SuiteTest::~SuiteTest() = default;

void SuiteTest::StartHost() {
    host::HostOptions options;
    options.preferencesFolder = folder_.path();
    // Has to come first: the editor needs a document of app, and Acquire goes through its basic
    // suite.
    app = std::make_unique<host::HostApp>(options, host::StandInSuites());
    edit = std::make_unique<host::DocumentEditor>(app->documents().New());
    art = Acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
    doc = Acquire<AIDocumentSuite>(kAIDocumentSuite, kAIDocumentSuiteVersion);
    matching = Acquire<AIMatchingArtSuite>(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
    memory = Acquire<AIMdMemorySuite>(kAIMdMemorySuite, kAIMdMemorySuiteVersion);
    dict = Acquire<AIDictionarySuite>(kAIDictionarySuite, kAIDictionarySuiteVersion);
    path = Acquire<AIPathSuite>(kAIPathSuite, kAIPathSuiteVersion);
    style = Acquire<AIPathStyleSuite>(kAIPathStyleSuite, kAIPathStyleSuiteVersion);
    layers = Acquire<AILayerSuite>(kAILayerSuite, kAILayerSuiteVersion);
    textFrame = Acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
    fonts = Acquire<AIFontSuite>(kAIFontSuite, kAIFontSuiteVersion);
    range = Acquire<ATETextRangeSuite>(kATETextRangeSuite, kATETextRangeSuiteVersion);
    features = Acquire<ATECharFeaturesSuite>(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion);
    ateFont = Acquire<ATEFontSuite>(kATEFontSuite, kATEFontSuiteVersion);
    isolation = Acquire<AIIsolationModeSuite>(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
    prefs = Acquire<AIPreferenceSuite>(kAIPreferenceSuite, kAIPreferenceSuiteVersion);
    strings = Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

void SuiteTest::ReleaseSuites() {
    for (auto& [name, version] : acquired_)
        EXPECT_EQ(app->basicSuite()->ReleaseSuite(name, version), kNoErr) << name;
    // Keeps a suite from being released twice and tells TearDown that the check has been made.
    acquired_.clear();
}

void SuiteTest::ExpectLedgerEmpty() {
    ReleaseSuites();
    EXPECT_EQ(app->ledger().Outstanding(), 0) << app->ledger().Describe();
}

void SuiteTest::TearDown() {
    // An empty list means the test has already made the check and may have destroyed app since.
    if (!acquired_.empty()) ExpectLedgerEmpty();
}

// Handles, references and suite pointers copied before this call belong to the old host and must
// not be used after it. The suite members themselves are set anew by StartHost.
void SuiteTest::RestartHost() {
    ExpectLedgerEmpty();
    edit.reset();
    app.reset();
    StartHost();
}

AIUnicodeStringRef SuiteTest::NewString(const std::u16string& text) {
    AIUnicodeStringRef made = nullptr;
    EXPECT_EQ(
        strings->NewFromUTF16(reinterpret_cast<const uint16_t*>(text.data()), text.size(), &made),
        kNoErr);
    return made;
}

// Consumes the string: it is disposed once its UTF-16 units are copied out, so the caller must not
// use or dispose it again.
std::u16string SuiteTest::Take(AIUnicodeStringRef text) {
    size_t length = 0;
    EXPECT_EQ(strings->Length(text, &length), kNoErr);
    std::u16string result(length, u'\0');
    EXPECT_EQ(strings->GetUTF16(text, reinterpret_cast<uint16_t*>(result.data()), length, &length),
              kNoErr);
    EXPECT_EQ(strings->Dispose(text), kNoErr);
    return result;
}

std::u16string SuiteTest::ArtName(AIArtHandle handle) {
    AIUnicodeStringRef name = nullptr;
    if (art->GetArtName(handle, &name, nullptr) != kNoErr) return u"<error>";
    return Take(name);
}

std::u16string SuiteTest::LayerTitle(AILayerHandle layer) {
    AIUnicodeStringRef title = nullptr;
    if (layers->GetLayerTitle(layer, &title) != kNoErr) return u"<error>";
    return Take(title);
}

AIDictKey SuiteTest::Key(const char* text) {
    AIDictKey key = nullptr;
    EXPECT_EQ(dict->Key(text, &key), kNoErr) << text;
    return key;
}

}  // namespace host_suites_test
