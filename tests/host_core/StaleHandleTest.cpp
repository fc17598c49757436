// A released handle stays released: it answers kBadHandleErr even when the host gives its
// object's memory to the next object of the kind, and a handle of one kind never names an
// object of another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AIFilePathSuite.h"
#include "AIUnicodeStringSuite.h"
#include "ATECharFeaturesSuite.h"
#include "HostApp.h"
#include "HostHandles.h"
#include "HostSuitesFixture.h"
#include "ObjectHandles.h"
#include "ReleaseMarks.h"
#include "StandInSuites.h"
#include "TextObjects.h"

namespace {

// Checks that a handle stops working once it is released or presented as another kind. The fixture
// tests go through the host's suite tables: one makes an object, releases it, makes a second and
// then tries the first handle again, while the other passes a string handle to the character
// features suite. Whatever they make must also be given back, because the inherited TearDown
// expects the ledger to end at zero. The remaining tests need no host: one drives the slot table
// directly, and one compares release function names with the ledger kinds they give back.
class StaleHandles : public HostSuites {};

// One kind of short-lived object: how to make one, use it, release it, and where its object
// lives in the host.
struct Kind {
    const char* name;
    std::function<void*()> make;               // a new handle
    std::function<AIErr(void*)> use;           // a call that reads the object
    std::function<AIErr(void*)> release;       // gives the handle back
    std::function<const void*(void*)> object;  // the host's object behind a live handle
    // When true, the test insists that the second object has the first one's address; when false,
    // the addresses are not compared at all.
    bool memoryReused;                         // the host reuses the released object's memory
};

TEST_F(StaleHandles, AReleasedHandleAnswersBadHandleAfterItsMemoryIsReused) {
    auto* strings =
        Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    auto* paths = Acquire<AIFilePathSuite>(kAIFilePathSuite, kAIFilePathSuiteVersion);
    auto* features =
        Acquire<ATECharFeaturesSuite>(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion);
    // Kind holds every handle as void*, so one loop can drive all three kinds; these casts restore
    // the type each suite expects.
    auto text = [](void* h) { return static_cast<AIUnicodeStringRef>(h); };
    auto path = [](void* h) { return static_cast<AIFilePathRef>(h); };
    auto set = [](void* h) { return static_cast<ATECharFeaturesRef>(h); };

    const Kind kinds[] = {
        {"unicode string",
         [&]() -> void* {
             AIUnicodeStringRef made = nullptr;
             // EXPECT is used because a fatal ASSERT returns without a value, which does not
             // compile in a lambda that returns a handle.
             EXPECT_EQ(strings->NewFromUTF8("abc", 3, &made), kNoErr);
             return made;
         },
         [&](void* h) {
             // The length is never read; only the error code tells whether the handle was
             // accepted.
             size_t length = 0;
             return strings->Length(text(h), &length);
         },
         [&](void* h) { return strings->Dispose(text(h)); },
         [&](void* h) { return &host::ResolveString(app, text(h)); }, true},
        {"file path",
         [&]() -> void* {
             AIUnicodeStringRef name = nullptr;
             EXPECT_EQ(strings->NewFromUTF8("/tmp/a", 6, &name), kNoErr);
             AIFilePathRef made = nullptr;
             EXPECT_EQ(paths->NewFromText(name, &made), kNoErr);
             // The name is disposed of here so that the path is the only object left for the
             // caller to release; otherwise the ledger check in TearDown would fail.
             EXPECT_EQ(strings->Dispose(name), kNoErr);
             return made;
         },
         [&](void* h) {
             AIBoolean exists = 0;
             return paths->Exists(path(h), false, &exists);
         },
         [&](void* h) { return paths->Delete(path(h)); },
         [&](void* h) { return &host::ResolvePath(app, path(h)); }, false},
        {"character features",
         [&]() -> void* {
             ATECharFeaturesRef made = nullptr;
             EXPECT_EQ(features->Initialize(&made), kNoErr);
             return made;
         },
         [&](void* h) { return features->SetFontSize(set(h), 9.0F); },
         [&](void* h) { return features->Release(set(h)); },
         [&](void* h) { return &host::ResolveCharFeatures(app, set(h)); }, false},
    };
    for (const Kind& kind : kinds) {
        void* released = kind.make();
        // Taken while the handle is live, and afterwards only compared as an address, never
        // dereferenced.
        const void* object = kind.object(released);
        ASSERT_EQ(kind.release(released), kNoErr) << kind.name;
        void* next = kind.make();
        if (kind.memoryReused) {
            ASSERT_EQ(kind.object(next), object)
                << kind.name << ": the memory went to the next one";
        }
        EXPECT_NE(next, released) << kind.name;
        // The next object must still be live here: where memory is reused, the stale handle's old
        // address then holds a valid object, so only the handle itself can reveal that it is out
        // of date.
        EXPECT_EQ(kind.use(released), kBadHandleErr) << kind.name << ": used after release";
        EXPECT_EQ(kind.release(released), kBadHandleErr) << kind.name << ": released twice";
        // Runs after the refused second release, so it would fail if that call had released the
        // new object instead.
        EXPECT_EQ(kind.use(next), kNoErr) << kind.name << ": the next one is untouched";
        EXPECT_EQ(kind.release(next), kNoErr) << kind.name;
    }
}

TEST_F(StaleHandles, AHandleOfOneKindNamesNothingOfAnother) {
    auto* strings =
        Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    auto* features =
        Acquire<ATECharFeaturesSuite>(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion);
    AIUnicodeStringRef text = nullptr;
    ASSERT_EQ(strings->NewFromUTF8("abc", 3, &text), kNoErr);
    // The cast changes only the pointer's type, so the suite receives the string handle's bits
    // unchanged.
    EXPECT_EQ(features->SetFontSize(reinterpret_cast<ATECharFeaturesRef>(text), 9.0F),
              kBadHandleErr);
    EXPECT_EQ(features->Release(reinterpret_cast<ATECharFeaturesRef>(text)), kBadHandleErr);
    EXPECT_EQ(strings->Dispose(text), kNoErr) << "the string is still its own";
}

TEST(ObjectHandles, ASlotTakenAgainAnswersOnlyToItsNewGeneration) {
    host::ObjectHandles handles;
    int first = 0;
    int second = 0;
    const uint64_t a = handles.Issue(host::LedgerKind::kUnicodeString, &first);
    handles.Retire(a);
    const uint64_t b = handles.Issue(host::LedgerKind::kUnicodeString, &second);
    // The low 32 bits hold the generation, so the shift leaves the kind and slot; these match
    // although a and b are different handles.
    EXPECT_EQ(b >> 32, a >> 32) << "the freed slot is taken first";
    EXPECT_EQ(handles.Find(host::LedgerKind::kUnicodeString, a), nullptr);
    EXPECT_EQ(handles.Find(host::LedgerKind::kUnicodeString, b), &second);
    handles.Retire(a);
    EXPECT_EQ(handles.Find(host::LedgerKind::kUnicodeString, b), &second)
        << "retiring a stale handle again leaves the slot's new object alone";
    EXPECT_EQ(handles.Find(host::LedgerKind::kTextRange, b), nullptr);
    EXPECT_EQ(handles.Find(host::LedgerKind::kUnicodeString, 0), nullptr);
    // Two handles were issued and one was retired; had the repeated retirement counted, this would
    // be 0.
    EXPECT_EQ(handles.LiveCount(), 1u);
}

}  // namespace

namespace {

// The release functions say what they give back where they are defined, so the sweep's leak
// judgement asks the host instead of keeping its own list.
TEST(ReleaseMarks, NameWhatEachReleaseFunctionGivesBack) {
    using host::LedgerKind;
    struct Case {
        const char* call;
        // Order matters when vectors are compared, and an empty list means the call gives nothing
        // back.
        std::vector<LedgerKind> kinds;
    };
    // The key is the suite name, a slash and the function name. The last two entries expect an
    // empty list: one names a function that creates an object, the other a suite with no function.
    const Case cases[] = {
        {"AI Unicode String Suite/Dispose", {LedgerKind::kUnicodeString}},
        {"SP Basic Suite/ReleaseSuite", {LedgerKind::kSuite}},
        {"SP Blocks Suite/FreeBlock", {LedgerKind::kBlock}},
        {"AI MdMemory Suite/MdMemoryDisposeHandle",
         {LedgerKind::kMatchingArtBlock, LedgerKind::kMemoryHandle}},
        {"ATE CharFeatures Suite/Release", {LedgerKind::kCharFeatures}},
        {"AI User Suite/DisposeCursorResources", {LedgerKind::kCursorResources}},
        {"AI Unicode String Suite/NewFromUTF8", {}},
        {"AI Unicode String Suite", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(host::KindsReleasedBy(c.call), c.kinds) << c.call;
}

}  // namespace
