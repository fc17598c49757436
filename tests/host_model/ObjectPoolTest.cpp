/*
 * Checks that a pool hands out the place freed last, destroys each object exactly once and takes a
 * place back when a constructor throws. The tests watch a static count that constructors raise and
 * the destructor lowers, and compare raw addresses from before and after a free. Both tests share
 * the count, so each has to bring it back to 0.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/ObjectPool.h"

namespace host::model {
namespace {

struct Counted {
    static inline int live = 0;
    std::string text;
    explicit Counted(std::string t, bool fail = false) : text(std::move(t)) {
        // Throwing before the count goes up keeps it balanced, since no destructor runs for an
        // object whose constructor threw.
        if (fail) throw std::runtime_error("refused");
        ++live;
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --live; }
};

TEST(ObjectPool, AFreedPlaceIsTheNextMadeAndEveryObjectIsDestroyedOnce) {
    ObjectPool<Counted> pool;
    std::vector<ObjectPool<Counted>::Owned> owned;
    // Past one block, so that the objects of a second block are kept apart from the first's.
    for (int i = 0; i < 2000; ++i)
        owned.push_back(pool.MakeOwned("an object's text, too long for the short buffer"));
    EXPECT_EQ(Counted::live, 2000);
    Counted* freed = owned[7].get();
    owned[7].reset();
    EXPECT_EQ(Counted::live, 1999);
    owned[7] = pool.MakeOwned("again");
    EXPECT_EQ(owned[7].get(), freed);
    EXPECT_EQ(owned[7]->text, "again");
    EXPECT_EQ(owned[1999]->text, "an object's text, too long for the short buffer");
    owned.clear();
    EXPECT_EQ(Counted::live, 0);
}

TEST(ObjectPool, AConstructorThatThrowsGivesItsPlaceBack) {
    ObjectPool<Counted> pool;
    Counted* first = pool.Make("first");
    pool.Free(first);
    EXPECT_THROW(pool.Make("refused", true), std::runtime_error);
    EXPECT_EQ(Counted::live, 0);
    Counted* next = pool.Make("next");
    // The failed construction stood between the free and this one, so meeting the same address
    // shows the place was not lost.
    EXPECT_EQ(next, first);
    pool.Free(next);
}

}  // namespace
}  // namespace host::model
