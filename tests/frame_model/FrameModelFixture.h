// A started plug-in, in-process, with one open document: the model's classes are driven
// directly, the document is set up and read back through the host's editor and model.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "DocumentHandles.h"
#include "HostSession.h"
#include "hostcall/Errors.h"
#include "model/FrameArtwork.h"
#include "plugin/ZorlatPlugin.h"
#include "prefs/LayoutPreferences.h"

extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

namespace frame_model_test {

using host::model::ArtId;
using host::model::LayerId;
using host::model::Point;
using host::model::Rect;

class FrameModelSession {
  public:
    explicit FrameModelSession(host::os::CodePage page) : session(PluginMain, page), page_(page) {}

    // Start-up of the plug-in and a new document with its one layer, "Layer 1".
    void Start() {
        // A handle left by an earlier session names art of a document that is gone.
        FrameInsertionArt = nullptr;
        ASSERT_EQ(session.Startup(), kNoErr);
        session.app().documents().New();
    }
    // Shut-down, after which the ledger must be where it was before start-up.
    void Finish() {
        EXPECT_EQ(session.Quit(), kNoErr);
        EXPECT_EQ(gCurrentPreferences, nullptr);
        EXPECT_EQ(gCurrentPlugin, nullptr);
        EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    }

    host::model::Document& document() { return *session.app().currentDocument(); }
    host::DocumentEditor editor() { return host::DocumentEditor(document()); }
    ZorlatPlugin& plugin() { return *gCurrentPlugin; }
    const host::model::Art& art(AIArtHandle handle) {
        const host::model::Art* found = document().FindArt(host::ArtIdOf(handle));
        if (!found) throw std::runtime_error("no such art");
        return *found;
    }
    bool exists(AIArtHandle handle) { return document().FindArt(host::ArtIdOf(handle)) != nullptr; }
    // The frame layer as the document has it: front-most top-level layer with the title.
    const host::model::Layer* frameLayer() {
        for (size_t i = 0; i < document().topLevelLayerCount(); ++i) {
            const host::model::Layer* layer = document().TopLevelLayer(i);
            if (layer->title() == u"Zorlat DO NOT MODIFY") return layer;
        }
        return nullptr;
    }
    size_t layerCount() { return document().topLevelLayerCount(); }
    // A string or integer entry of an art's dictionary, as the document stores it.
    const host::model::DictionaryEntry* entry(AIArtHandle handle, const char* key) {
        const host::model::Dictionary* dictionary = art(handle).dictionary();
        return dictionary ? dictionary->Find(host::model::InternKey(key)) : nullptr;
    }
    const host::model::DictionaryEntry* documentEntry(const char* key) {
        const host::model::Dictionary* dictionary =
            document().FindDictionary(document().documentDictionary());
        return dictionary->Find(host::model::InternKey(key));
    }

    bool shiftJis() const { return page_ == host::os::CodePage::kShiftJis; }
    // "枠" followed by the digits, in the session's platform code page.
    std::string PlatformId(const std::string& digits) const {
        return (shiftJis() ? std::string("\x98\x67") : std::string("枠")) + digits;
    }

    zorlat_test::HostSession session;

  private:
    host::os::CodePage page_;
};

// A plain fixture for cases where the code page plays no part.
class FrameModelTest : public ::testing::Test, public FrameModelSession {
  protected:
    FrameModelTest() : FrameModelSession(host::os::CodePage::kUtf8) {}
    void SetUp() override { Start(); }
    void TearDown() override { Finish(); }
};

// Cases with text that crosses between the platform code page and Unicode.
class FrameTextTest : public ::testing::TestWithParam<host::os::CodePage>,
                      public FrameModelSession {
  protected:
    FrameTextTest() : FrameModelSession(GetParam()) {}
    void SetUp() override { Start(); }
    void TearDown() override { Finish(); }
};

inline std::string CodePageName(const ::testing::TestParamInfo<host::os::CodePage>& info) {
    return info.param == host::os::CodePage::kUtf8 ? "Utf8" : "ShiftJis";
}

#define FRAME_MODEL_CODE_PAGES(suite)                                                \
    INSTANTIATE_TEST_SUITE_P(                                                        \
        CodePages, suite,                                                            \
        ::testing::Values(host::os::CodePage::kUtf8, host::os::CodePage::kShiftJis), \
        frame_model_test::CodePageName)

// The rectangle as the model keeps a path: segments with equal control points and corners.
inline std::vector<host::model::Segment> StraightSegments(std::initializer_list<Point> points) {
    std::vector<host::model::Segment> segments;
    for (Point p : points) segments.push_back({p, p, p, true});
    return segments;
}

}  // namespace frame_model_test
