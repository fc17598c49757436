// A stand-in host with one open document and the document suites acquired through the basic
// suite, as a plug-in holds them. Every test ends with the ledger as empty as it began.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AIArtSuite.h"
#include "AIDictionarySuite.h"
#include "AIDocumentSuite.h"
#include "AIFontSuite.h"
#include "AIIsolationModeSuite.h"
#include "AILayerSuite.h"
#include "AIMatchingArtSuite.h"
#include "AIMdMemorySuite.h"
#include "AIPathStyleSuite.h"
#include "AIPathSuite.h"
#include "AIPreferenceSuite.h"
#include "AITextFrameSuite.h"
#include "AIUnicodeStringSuite.h"
#include "ATECharFeaturesSuite.h"
#include "ATEFontSuite.h"
#include "ATETextRangeSuite.h"
#include "DocumentEditor.h"
#include "DocumentHandles.h"
#include "HostApp.h"
#include "core/Utf.h"

namespace host_suites_test {

inline std::string CodeText(AIErr code) {
    char text[12];
    AIErrToText(code, text);
    return text;
}

// Codes compare as their four characters in failure messages.
#define EXPECT_CODE(expected, actual) EXPECT_EQ(CodeText(expected), CodeText(actual))
#define ASSERT_OK(call) ASSERT_EQ(CodeText(kNoErr), CodeText(call))

inline std::u16string U(const char* utf8) { return *host::Utf8ToUtf16(utf8); }

// A preferences folder of the test's own, removed with it.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class SuiteTest : public ::testing::Test {
  protected:
    SuiteTest();
    ~SuiteTest() override;
    void TearDown() override;

    template <typename Suite>
    const Suite* Acquire(const char* name, int32_t version) {
        const void* table = nullptr;
        EXPECT_EQ(app->basicSuite()->AcquireSuite(name, version, &table), kNoErr) << name;
        acquired_.emplace_back(name, version);
        return static_cast<const Suite*>(table);
    }

    // Releases the acquired suites and checks that nothing else is outstanding.
    void ExpectLedgerEmpty();
    // A fresh application on the same preferences folder, as a second run of the host.
    void RestartHost();

    host::model::Document& document() { return *app->currentDocument(); }
    static AIArtHandle H(host::model::ArtId id) { return host::ArtHandle(id); }
    static AILayerHandle H(host::model::LayerId id) { return host::LayerHandle(id); }

    // Host strings made and read back by the tests; each is disposed here.
    AIUnicodeStringRef NewString(const std::u16string& text);
    std::u16string Take(AIUnicodeStringRef text);
    std::u16string ArtName(AIArtHandle art);
    std::u16string LayerTitle(AILayerHandle layer);
    AIDictKey Key(const char* text);

    ScratchFolder folder_;
    std::unique_ptr<host::HostApp> app;
    std::unique_ptr<host::DocumentEditor> edit;

    const AIArtSuite* art = nullptr;
    const AIDocumentSuite* doc = nullptr;
    const AIMatchingArtSuite* matching = nullptr;
    const AIMdMemorySuite* memory = nullptr;
    const AIDictionarySuite* dict = nullptr;
    const AIPathSuite* path = nullptr;
    const AIPathStyleSuite* style = nullptr;
    const AILayerSuite* layers = nullptr;
    const AITextFrameSuite* textFrame = nullptr;
    const AIFontSuite* fonts = nullptr;
    const ATETextRangeSuite* range = nullptr;
    const ATECharFeaturesSuite* features = nullptr;
    const ATEFontSuite* ateFont = nullptr;
    const AIIsolationModeSuite* isolation = nullptr;
    const AIPreferenceSuite* prefs = nullptr;
    const AIUnicodeStringSuite* strings = nullptr;

  private:
    void StartHost();
    void ReleaseSuites();
    std::vector<std::pair<const char*, int32_t>> acquired_;
};

}  // namespace host_suites_test
