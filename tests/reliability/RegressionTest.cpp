// Faults the sweep and the misuse table found, each kept by a test named after what broke.
#include <gtest/gtest.h>

#include "HostSession.h"

namespace {

constexpr int64_t kAllSuiteCount = 121;  // base, own and late tables

// A second application-started notification made a second set of cursor resources and took the
// late suite a second time; shut-down gave back one of each.
TEST(Regression, RepeatedApplicationStartedLeakedCursorResourcesAndTheLateSuite) {
    zorlat_test::HostSession session;
    session.Launch();
    EXPECT_EQ(session.AppStarted(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::CursorResources), 1);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::Suite), kAllSuiteCount);
    EXPECT_EQ(session.Quit(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

}  // namespace
