// AI Matching Art Suite and AI MdMemory Suite: queries in document order, result blocks.
#include <cstring>
#include <vector>

#include "SuiteTestSupport.h"

namespace host_suites_test {
namespace {

using host::model::ArtId;

// Checks art queries and the memory blocks that carry their results. Query runs a list of specs
// and NamesAndDispose turns the block into a string of names, so a test can compare content and
// order in one step. The block belongs to the caller and is given back through the memory suite,
// whose handles are the same pointers under another type. The tests also cover refused arguments,
// the ledger entries of blocks and a query over a large document.
class MatchingArtSuites : public SuiteTest {
  protected:
    // The names of the matching arts in result order, and the block disposed.
    std::string Query(std::vector<AIMatchingArtSpec> specs) {
        AIArtHandle** matches = nullptr;
        // Starts at -1, so a count that was never written does not pass for an empty result; it
        // goes on to the disposal of a null block, which is refused.
        int32_t count = -1;
        EXPECT_EQ(matching->GetMatchingArt(specs.data(), static_cast<int16_t>(specs.size()),
                                           &matches, &count),
                  kNoErr);
        return NamesAndDispose(matches, count);
    }
    // An empty result has no block to dispose. Otherwise the names are collected first, because
    // the handles live inside the block and are gone once it is disposed.
    std::string NamesAndDispose(AIArtHandle** matches, int32_t count) {
        if (count == 0) {
            EXPECT_EQ(matches, nullptr) << "no match gives no block";
            return "";
        }
        std::string names;
        for (int32_t i = 0; i < count; ++i) {
            if (!names.empty()) names += ' ';
            names += host::Utf16ToUtf8(ArtName((*matches)[i]));
        }
        EXPECT_EQ(memory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches)),
                  kNoErr);
        return names;
    }
    // Returns the id it was given, so it can wrap the call that adds the art.
    ArtId Named(ArtId id, const char16_t* name) {
        edit->SetName(id, name);
        return id;
    }
};

TEST_F(MatchingArtSuites, SpecsFilterByKindAndAttributesInDocumentOrder) {
    // Back layer "L1" holds p3; front layer "L2" holds group g (path p1, text t1, sub-layer S with
    // path p2).
    edit->AddAtBack(true);
    // Taken before L2 is added, while the original layer is still the first one. Layers go in
    // front of the existing ones although art is now added at the back, so L2 ends up ahead of it
    // and S ahead of g.
    const auto back = edit->FirstLayer();
    Named(edit->AddRectangle({0, 1, 1, 0}, edit->LayerGroup(back)), u"p3");
    const auto front = edit->AddLayer(u"L2");
    const ArtId g = Named(edit->AddGroup(edit->LayerGroup(front)), u"g");
    const ArtId p1 = Named(edit->AddRectangle({0, 1, 1, 0}, g), u"p1");
    const ArtId t1 = Named(edit->AddText({0, 0}, u"x", "ArialMT", 12, g), u"t1");
    const auto sub = edit->AddSubLayer(front, u"S");
    Named(edit->AddRectangle({0, 1, 1, 0}, edit->LayerGroup(sub)), u"p2");
    // Selects everything inside g but not g itself; the group then counts as selected and as fully
    // selected in the cases below.
    edit->Select(p1);
    edit->Select(t1);
    edit->Lock(t1, true);

    struct Case {
        const char* what;
        std::vector<AIMatchingArtSpec> specs;
        const char* names;
    };
    // A spec gives the art type, the attributes to look at and the values they must have.
    // {kPathArt, kArtSelected, 0} therefore asks for paths with the selected bit clear: p1 drops
    // out and p2 and p3 stay. With two specs, t1 fits both but is listed once, and the order
    // follows the document, not the specs.
    const Case cases[] = {
        {"everything, layer groups left out", {{kAnyArt, 0, 0}}, "p2 g p1 t1 p3"},
        {"paths", {{kPathArt, 0, 0}}, "p2 p1 p3"},
        {"groups", {{kGroupArt, 0, 0}}, "g"},
        {"texts", {{kTextFrameArt, 0, 0}}, "t1"},
        {"selected, groups with them", {{kAnyArt, kArtSelected, kArtSelected}}, "g p1 t1"},
        {"fully selected", {{kAnyArt, kArtFullySelected, kArtFullySelected}}, "g p1 t1"},
        {"unselected paths", {{kPathArt, kArtSelected, 0}}, "p2 p3"},
        {"selected and locked",
         {{kAnyArt, kArtSelected | kArtLocked, kArtSelected | kArtLocked}},
         "t1"},
        {"either spec, each art once",
         {{kTextFrameArt, 0, 0}, {kAnyArt, kArtSelected, kArtSelected}},
         "g p1 t1"},
        {"nothing matches", {{kGroupArt, kArtLocked, kArtLocked}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Query(c.specs), c.names) << c.what;

    AIArtHandle** matches = nullptr;
    int32_t count = 0;
    ASSERT_OK(matching->GetSelectedArt(&matches, &count));
    EXPECT_EQ(NamesAndDispose(matches, count), "g p1 t1");
    const AIMatchingArtSpec badType{7, 0, 0};
    EXPECT_CODE(kBadArtTypeErr, matching->GetMatchingArt(&badType, 1, &matches, &count));
    // The spec is bad here too, yet the error is about the parameter, so the zero count is refused
    // before the type is looked at.
    EXPECT_CODE(kBadParameterErr, matching->GetMatchingArt(&badType, 0, &matches, &count));
}

TEST_F(MatchingArtSuites, ResultBlocksAreLedgeredAndDisposedOnce) {
    edit->AddRectangle({0, 1, 1, 0});
    const AIMatchingArtSpec all{kAnyArt, 0, 0};
    AIArtHandle** matches = nullptr;
    int32_t count = 0;
    ASSERT_OK(matching->GetMatchingArt(&all, 1, &matches, &count));
    EXPECT_EQ(app->ledger().Outstanding(host::LedgerKind::kMatchingArtBlock), 1);
    const auto block = reinterpret_cast<AIMdMemoryHandle>(matches);
    size_t size = 0;
    void* data = nullptr;
    ASSERT_OK(memory->MdMemoryGetSize(block, &size));
    // Only one rectangle exists, so the block holds one handle and its size covers the data alone.
    EXPECT_EQ(size, sizeof(AIArtHandle));
    ASSERT_OK(memory->MdMemoryLock(block, &data));
    EXPECT_EQ(data, static_cast<void*>(*matches)) << "the handle points at its data";
    ASSERT_OK(memory->MdMemoryDisposeHandle(block));
    EXPECT_CODE(kBadHandleErr, memory->MdMemoryDisposeHandle(block)) << "disposed twice";
    EXPECT_CODE(kBadHandleErr, memory->MdMemoryGetSize(block, &size));

    AIMdMemoryHandle own = nullptr;
    ASSERT_OK(memory->MdMemoryNewHandle(24, &own));
    // Handles made by the caller are counted under their own kind, apart from result blocks.
    EXPECT_EQ(app->ledger().Outstanding(host::LedgerKind::kMemoryHandle), 1);
    ASSERT_OK(memory->MdMemoryLock(own, &data));
    // Fills all the bytes asked for, so a block that is too small has a chance to show up as
    // memory damage.
    std::memset(data, 0xAB, 24);
    ASSERT_OK(memory->MdMemoryDisposeHandle(own));
    EXPECT_CODE(kBadHandleErr, memory->MdMemoryDisposeHandle(nullptr));
}

// A document of the size the benchmark uses: the query answers every art once, in order.
TEST_F(MatchingArtSuites, HundredThousandArtsInOneQuery) {
    constexpr int kGroups = 20000;
    std::vector<ArtId> expected;
    expected.reserve(kGroups * 5);
    // With art added at the back, the order of creation is the document order: each group followed
    // by its four rectangles. That lets expected be filled while the document is built.
    edit->AddAtBack(true);
    for (int i = 0; i < kGroups; ++i) {
        const ArtId group = edit->AddGroup();
        expected.push_back(group);
        for (int k = 0; k < 4; ++k) expected.push_back(edit->AddRectangle({0, 1, 1, 0}, group));
    }
    const AIMatchingArtSpec all{kAnyArt, 0, 0};
    AIArtHandle** matches = nullptr;
    int32_t count = 0;
    ASSERT_OK(matching->GetMatchingArt(&all, 1, &matches, &count));
    // Must stop the test on failure, since the loop indexes expected by count and would run past
    // its 20000 * 5 = 100000 elements if count were larger.
    ASSERT_EQ(count, kGroups * 5);
    // Counts the differences and checks once, so a shifted result gives one failure instead of up
    // to 100000.
    size_t mismatches = 0;
    for (int32_t i = 0; i < count; ++i)
        mismatches += (*matches)[i] != H(expected[static_cast<size_t>(i)]);
    EXPECT_EQ(mismatches, 0u);
    ASSERT_OK(memory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches)));
}

}  // namespace
}  // namespace host_suites_test
