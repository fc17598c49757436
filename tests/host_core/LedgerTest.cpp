// The ledger counts two sorts of objects: those known by address, in its table, and the
// short-lived ones, in the slot their handle names. Both answer the same queries, both go into
// the leak report, and neither may be taken for the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AIUnicodeStringSuite.h"
#include "ATECharFeaturesSuite.h"
#include "HostSuitesFixture.h"
#include "Ledger.h"

namespace {

using host::Ledger;
using host::LedgerKind;

const void* AsObject(uint64_t handle) { return reinterpret_cast<const void*>(handle); }

TEST(Ledger, AHandlesAcquisitionsAreCountedInItsSlotUntilTheLast) {
    Ledger ledger;
    int record = 0;
    const uint64_t hit = ledger.Issue(LedgerKind::kHitRef, &record, "hit reference");
    ledger.Open(LedgerKind::kHitRef, AsObject(hit), "hit reference");  // another reference
    EXPECT_EQ(ledger.Count(LedgerKind::kHitRef, AsObject(hit)), 2);
    EXPECT_EQ(ledger.Outstanding(LedgerKind::kHitRef), 2);
    EXPECT_EQ(ledger.Describe(), "hit reference hit reference x2\n");

    EXPECT_FALSE(ledger.Release(LedgerKind::kHitRef, hit)) << "one reference is still held";
    EXPECT_EQ(ledger.Find(LedgerKind::kHitRef, hit), &record);
    EXPECT_TRUE(ledger.Release(LedgerKind::kHitRef, hit)) << "the last reference";
    EXPECT_EQ(ledger.Find(LedgerKind::kHitRef, hit), nullptr) << "the handle is stale now";
    EXPECT_FALSE(ledger.IsOpen(LedgerKind::kHitRef, AsObject(hit)));
    EXPECT_FALSE(ledger.Release(LedgerKind::kHitRef, hit)) << "released once too often";
    EXPECT_FALSE(ledger.Close(LedgerKind::kHitRef, AsObject(hit))) << "released once too often";
    EXPECT_EQ(ledger.Outstanding(), 0);
    EXPECT_EQ(ledger.Describe(), "");
}

TEST(Ledger, TheLeakReportListsTableEntriesAndHandlesTogether) {
    Ledger ledger;
    int block = 0;
    int text = 0;
    ledger.Open(LedgerKind::kBlock, &block, "block");
    const uint64_t string = ledger.Issue(LedgerKind::kUnicodeString, &text, "unicode string");
    ledger.Issue(LedgerKind::kTextRange, &text, {});
    EXPECT_EQ(ledger.Outstanding(), 3);
    EXPECT_EQ(ledger.Describe(),
              "block block x1\ntext range (unnamed) x1\nunicode string unicode string x1\n");
    EXPECT_TRUE(ledger.Close(LedgerKind::kUnicodeString, AsObject(string)))
        << "the generic release finds the handle's slot";
    EXPECT_EQ(ledger.Find(LedgerKind::kUnicodeString, string), nullptr);
    EXPECT_EQ(ledger.Totals(), (std::map<LedgerKind, int64_t>{{LedgerKind::kBlock, 1},
                                                              {LedgerKind::kTextRange, 1}}));
}

// Model identities (dictionary references) have bits where a handle has its kind: one that is
// no live handle is an object of the table like any other, and a live handle's count is not
// touched by it.
TEST(Ledger, AValueShapedLikeAHandleThatNoSlotIssuedIsCountedInTheTable) {
    Ledger ledger;
    int object = 0;
    const uint64_t handle = ledger.Issue(LedgerKind::kUnicodeString, &object, "unicode string");
    const uint64_t kindField = uint64_t{0xff} << 56;
    const uint64_t dictionaryKind = (static_cast<uint64_t>(LedgerKind::kDictionaryRef) + 1) << 56;
    const uint64_t kinds[] = {
        handle + 1,                                // the slot's next generation
        (handle & ~kindField) | dictionaryKind,    // the slot and generation, another kind
        dictionaryKind | (uint64_t{1} << 32) | 1,  // a slot that was never issued
    };
    for (const uint64_t value : kinds) {
        SCOPED_TRACE(value);
        ledger.Open(LedgerKind::kDictionaryRef, AsObject(value), "dictionary");
        ledger.Open(LedgerKind::kDictionaryRef, AsObject(value), "dictionary");
        EXPECT_EQ(ledger.Count(LedgerKind::kDictionaryRef, AsObject(value)), 2);
        EXPECT_EQ(ledger.Count(LedgerKind::kUnicodeString, AsObject(handle)), 1);
        EXPECT_TRUE(ledger.Close(LedgerKind::kDictionaryRef, AsObject(value)));
        EXPECT_TRUE(ledger.Close(LedgerKind::kDictionaryRef, AsObject(value)));
        EXPECT_FALSE(ledger.IsOpen(LedgerKind::kDictionaryRef, AsObject(value)));
    }
    EXPECT_EQ(ledger.Outstanding(), 1);
    EXPECT_EQ(ledger.Find(LedgerKind::kUnicodeString, handle), &object);
}

TEST(Ledger, ANameMadeAtRunTimeOutlivesTheCallersTextAndIsKeptFromTheFirstAcquisition) {
    Ledger ledger;
    int suite = 0;
    std::string name = "AI Cursor Snap Suite";
    ledger.OpenNamed(LedgerKind::kSuite, &suite, name);
    name.assign(40, 'x');  // the caller's text changes
    ledger.OpenNamed(LedgerKind::kSuite, &suite, name);
    EXPECT_EQ(ledger.Describe(), "suite AI Cursor Snap Suite x2\n");
    EXPECT_EQ(ledger.Name("access to a").text(), ledger.Name(std::string("access to a")).text())
        << "one copy per distinct text";
    EXPECT_TRUE(ledger.Close(LedgerKind::kSuite, &suite));
    EXPECT_TRUE(ledger.Close(LedgerKind::kSuite, &suite));
    EXPECT_EQ(ledger.Outstanding(), 0);
}

class LedgerHandles : public HostSuites {};

// A handle whose kind field a caller rewrote names the slot and generation of a live object of
// another kind; it must not reach that object as if it were of the kind the field now says.
TEST_F(LedgerHandles, AHandleWhoseKindFieldWasRewrittenNamesNothing) {
    auto* strings =
        Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    auto* features =
        Acquire<ATECharFeaturesSuite>(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion);
    AIUnicodeStringRef text = nullptr;
    ASSERT_EQ(strings->NewFromUTF8("abc", 3, &text), kNoErr);
    const uint64_t kindField = uint64_t{0xff} << 56;
    const uint64_t featuresKind = (static_cast<uint64_t>(LedgerKind::kCharFeatures) + 1) << 56;
    auto* forged = reinterpret_cast<ATECharFeaturesRef>(
        (reinterpret_cast<uint64_t>(text) & ~kindField) | featuresKind);
    EXPECT_EQ(features->SetFontSize(forged, 9.0F), kBadHandleErr);
    EXPECT_EQ(features->Release(forged), kBadHandleErr);
    EXPECT_EQ(app.ledger().Count(LedgerKind::kUnicodeString, text), 1);
    EXPECT_EQ(strings->Dispose(text), kNoErr) << "the string is still its own";
}

}  // namespace
